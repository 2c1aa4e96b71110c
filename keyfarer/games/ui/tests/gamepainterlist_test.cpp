// Every game of the list has its painter, found by the game's descriptor: it loads the game's
// pictures from the staged installation and draws the running game.
#include "kf_testpaths.h"

#include "games/gamehost.h"
#include "games/gamelist.h"
#include "games/ui/gamepainter.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kf {
namespace {

class StillClock : public GameClock
{
public:
    uint32_t NowMs() const override { return 1000; }
    int64_t NowSeconds() const override { return 1700000000; }
};

class Silence : public GameSoundPlayer
{
public:
    void PlayGameSound(std::u16string_view) override {}
};

TEST(GamePainterList, EveryListedGameIsDrawnByItsOwnPainter)
{
    const std::u16string install = WithTrailingSeparator(FromUtf8(KF_STAGE_DIR));
    StillClock clock;
    Lcg15 random{5};
    Silence sounds;
    CGameHost host({clock, random, sounds});
    const QRgb untouched = qRgb(1, 2, 3);
    for (const GameDescriptor* descriptor : GameList()) {
        SCOPED_TRACE(descriptor->toolName);
        EXPECT_TRUE(HasGamePainter(*descriptor));
        ASSERT_TRUE(host.StartGame(descriptor->id, u"abc def", 320, 240, {}, nullptr, nullptr, nullptr));
        auto painter = CreateGamePainter(*host.Active());
        ASSERT_NE(painter, nullptr);
        EXPECT_TRUE(painter->LoadPictures(install));
        painter->Resize(320, 240);
        QImage field(320, 240, QImage::Format_ARGB32_Premultiplied);
        field.fill(untouched);
        {
            QPainter p(&field);
            painter->Draw(p);
        }
        // The background covers the whole field.
        EXPECT_NE(field.pixel(0, 0), untouched);
        EXPECT_NE(field.pixel(319, 239), untouched);
        host.StopGame();
    }
}

} // namespace
} // namespace kf
