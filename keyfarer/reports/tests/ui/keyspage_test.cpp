// The keys page on the staged look and the shipped US layout.
#include "reports/ui/dlgstat_keys.h"
#include "kf_testpaths.h"

#include "content/keyboardlayout.h"
#include "platform/utf.h"
#include "reports/ui/keyheatview.h"
#include "session/keydelayblock.h"
#include "skin/typingaspect.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kf {
namespace {

const CTypingAspect& Look()
{
    static CTypingAspect look;
    static const bool loaded = look.Init(FromUtf8(std::string(KF_STAGE_DIR) + "/"));
    EXPECT_TRUE(loaded);
    return look;
}

bool LoadUsLayout(CKeyboardLayout& layout)
{
    QFile f(QString::fromUtf8(KF_STAGE_DIR) + QStringLiteral("/Data/KBLayout/US.kbl"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    return layout.LoadLayoutImage(
        ByteSpan(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), true);
}

TEST(KeysPage, TintsTheKeysOfTheLastSavedExercise)
{
    CKeyboardLayout layout;
    ASSERT_TRUE(LoadUsLayout(layout));
    CUserProfile options;
    options.SetSinglePass(120);
    options.SetSingleFullmark(300);
    const KeyDelayBlock block =
        KeyDelayBlock::FromItems({{u'Q', 900}, {u'q', 400}, {u'f', 150}, {u' ', 250}});
    std::copy(block.data(), block.data() + block.size(), options.KeyDelayTable().begin());

    StatisticsEnvironment env;
    env.look = &Look();
    env.texts = [](std::u16string_view key) -> std::u16string {
        if (key == u"IDS_FORMAT_STAT_KEYS_DELAY")
            return u"%s: %d ms";
        return {};
    };
    env.options = &options;
    env.keyboardLayout = &layout;
    CDlgStat_Keys page(env);
    EXPECT_FALSE(page.Heat().Empty());
    EXPECT_TRUE(page.EmptyNotice()->isHidden());

    // Q and q share a key: its tip lists both, slowest first, and it takes the slower's tint.
    CKeyHeatView* keys = page.Keyboard();
    const KeyRef q = keys->Model().KeyForCharacter(u'q');
    ASSERT_TRUE(q);
    EXPECT_EQ(keys->TipText(q), QStringLiteral("Q: 900 ms\nq: 400 ms"));
    EXPECT_EQ(keys->ItemsOn(q).front().score, 1000u);
    EXPECT_EQ(keys->TipText(keys->KeyOf(u' ')), QStringLiteral("Space: 250 ms"));
    EXPECT_TRUE(keys->TipText(keys->Model().KeyForCharacter(u'x')).isEmpty());

    // The tint is drawn over the key (sampled in a corner, away from the labels): the q key
    // is reddish, f greenish.
    keys->resize(keys->sizeHint());
    const QImage image = keys->grab().toImage();
    const auto corner = [](const QRect& r) { return QPoint(r.left() + 6, r.bottom() - 6); };
    const QColor atQ = image.pixelColor(corner(keys->KeyRect(q)));
    const QColor atF =
        image.pixelColor(corner(keys->KeyRect(keys->Model().KeyForCharacter(u'f'))));
    EXPECT_GT(atQ.red(), atQ.green());
    EXPECT_GT(atF.green(), atF.red());
    // Keys without data are grey, not in their finger colours: E, I, D, K and C were not
    // typed, and no part of them may read as a rating.
    for (const char16_t ch : {u'e', u'i', u'd', u'k', u'c'}) {
        const QColor c =
            image.pixelColor(corner(keys->KeyRect(keys->Model().KeyForCharacter(ch))));
        EXPECT_LE(std::abs(c.red() - c.green()) + std::abs(c.green() - c.blue()), 6)
            << char(ch) << " " << c.name().toStdString();
    }
}

TEST(KeysPage, HoverTellsWhatIsStruckInsteadFromThePracticeInsight)
{
    CKeyboardLayout layout;
    ASSERT_TRUE(LoadUsLayout(layout));
    test::TempDir dir;
    CPump_TypingData supplier;
    supplier.SetDataFolder(dir.Folder());
    ASSERT_TRUE(supplier.CreateUserFile(u"anna", CUserProfile()));
    InsightSample s;
    s.confusions = {{u't', u'r', 14}, {u't', u'y', 2}, {u't', u'g', 1}, {u't', u'5', 1},
                    {u'T', u'R', 3}, {u' ', u'n', 4}};
    ASSERT_TRUE(supplier.AddPracticeInsight(s));

    CUserProfile options;
    const KeyDelayBlock block = KeyDelayBlock::FromItems({{u't', 700}});
    std::copy(block.data(), block.data() + block.size(), options.KeyDelayTable().begin());
    StatisticsEnvironment env;
    env.look = &Look();
    env.texts = [](std::u16string_view key) -> std::u16string {
        if (key == u"IDS_FORMAT_STAT_KEYS_DELAY")
            return u"%s: %d ms";
        if (key == u"IDS_FORMAT_STAT_KEYS_STRUCK")
            return u"Instead of %s: %s";
        if (key == u"IDS_FORMAT_STAT_KEYS_STRUCKCOUNT")
            return u"%s %d times";
        if (key == u"IDS_KEYNAME_SPACE")
            return u"Leertaste"; // the key names come in the interface language
        return {};
    };
    env.options = &options;
    env.supplier = &supplier;
    env.keyboardLayout = &layout;
    CDlgStat_Keys page(env);
    EXPECT_EQ(page.Confusions().size(), 6u);
    CKeyHeatView* keys = page.Keyboard();
    // The most frequent three of each character on the key, after its time.
    EXPECT_EQ(keys->TipText(keys->KeyOf(u't')),
              QStringLiteral("t: 700 ms\nInstead of t: r 14 times, y 2 times, 5 1 times\n"
                             "Instead of T: R 3 times"));
    // A key with confusions and no time still has its tip.
    EXPECT_EQ(keys->TipText(keys->KeyOf(u' ')), QStringLiteral("Instead of Leertaste: n 4 times"));
    EXPECT_TRUE(keys->TipText(keys->KeyOf(u'x')).isEmpty());
}

TEST(KeysPage, WithoutASavedExerciseSaysSo)
{
    CUserProfile options;
    StatisticsEnvironment env;
    env.look = &Look();
    env.options = &options;
    CDlgStat_Keys page(env);
    EXPECT_TRUE(page.Heat().Empty());
    EXPECT_FALSE(page.EmptyNotice()->isHidden());
}

} // namespace
} // namespace kf
