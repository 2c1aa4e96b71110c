// The game list as the chooser, the desk and kftool know it, and the game host that makes the
// listed games, hands them their own start options and keeps their shared state.
#include "games/alienview.h"
#include "games/gamehost.h"
#include "games/gamelist.h"
#include "gamefixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kf {
namespace {

TEST(GameList, KeepsEveryGamesNumberTextsIconAndWord)
{
    // The numbers are what the chooser answers and the desk starts games by; the icons index
    // the chooser's strip. Reordering the list would change them.
    struct Expected
    {
        const char16_t* nameKey;
        const char16_t* tipKey;
        int icon;
        const char* toolName;
    };
    const Expected expected[] = {
        {u"IDS_VIEWNAME_HITRAT", u"IDS_VIEWTIPS_HITRAT", 2, "hitrat"},
        {u"IDS_VIEWNAME_ALIEN", u"IDS_VIEWTIPS_ALIEN", 4, "alien"},
        {u"IDS_VIEWNAME_HELPME", u"IDS_VIEWTIPS_HELPME", 1, "helpme"},
        {u"IDS_VIEWNAME_BALLOON", u"IDS_VIEWTIPS_BALLOON", 3, "balloon"},
        {u"IDS_VIEWNAME_CARD", u"IDS_VIEWTIPS_CARD", 0, "card"},
    };
    ASSERT_EQ(GameList().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const GameDescriptor& game = *GameList()[i];
        SCOPED_TRACE(game.toolName);
        EXPECT_EQ(game.id, int(i));
        EXPECT_EQ(std::u16string(game.nameKey), expected[i].nameKey);
        EXPECT_EQ(std::u16string(game.tipKey), expected[i].tipKey);
        EXPECT_EQ(game.icon, expected[i].icon);
        EXPECT_EQ(std::string(game.toolName), expected[i].toolName);
    }
    EXPECT_EQ(GameToolNames(), "hitrat, alien, helpme, balloon, card");
}

TEST(GameList, EveryGameIsMadeByItsDescriptorAndFoundByNumberAndWord)
{
    test::ManualClock clock;
    Lcg15 random{1};
    test::SoundLog sounds;
    GameShelf shelf;
    for (const GameDescriptor* descriptor : GameList()) {
        SCOPED_TRACE(descriptor->toolName);
        const auto game = descriptor->create({clock, random, sounds}, shelf);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(&game->Descriptor(), descriptor);
        EXPECT_EQ(game->Index(), descriptor->id);
        EXPECT_EQ(FindGame(descriptor->id), descriptor);
        EXPECT_EQ(FindGameByToolName(descriptor->toolName), descriptor);
    }
    EXPECT_EQ(FindGame(-1), nullptr);
    EXPECT_EQ(FindGame(int(GameList().size())), nullptr);
    EXPECT_EQ(FindGameByToolName("chess"), nullptr);
    EXPECT_EQ(FindGameByToolName(""), nullptr);
}

struct HostRig
{
    test::ManualClock clock;
    Lcg15 random{1};
    test::SoundLog sounds;
    test::DeskLog desk;
    CGameHost host{{clock, random, sounds}};

    CTypingGameBase* Start(int id, std::u16string_view text, const GameStartOptions& options = {})
    {
        desk.game = host.Game(id);
        return host.StartGame(id, text, 800, 480, options, &desk, &desk, nullptr) ? desk.game : nullptr;
    }
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i) {
            clock.ms += 10;
            desk.game->OnTimer();
        }
    }
};

TEST(GameHost, ListsMakesAndStartsTheGamesInListOrder)
{
    HostRig rig;
    const std::vector<GameChoice> choices = rig.host.Choices();
    ASSERT_EQ(choices.size(), GameList().size());
    for (size_t i = 0; i < choices.size(); ++i) {
        EXPECT_EQ(choices[i].id, GameList()[i]->id);
        EXPECT_EQ(choices[i].icon, GameList()[i]->icon);
        ASSERT_NE(rig.host.Game(choices[i].id), nullptr);
        EXPECT_EQ(&rig.host.Game(choices[i].id)->Descriptor(), GameList()[i]);
    }
    EXPECT_EQ(rig.host.Game(-1), nullptr);
    EXPECT_EQ(rig.host.Game(int(GameList().size())), nullptr);
    EXPECT_FALSE(rig.host.StartGame(int(GameList().size()), u"abc", 800, 480, {}, &rig.desk, &rig.desk, nullptr));
    EXPECT_EQ(rig.host.Active(), nullptr);
}

TEST(GameHost, HandsTheAlienGameItsWordModeAtEveryStart)
{
    HostRig rig;
    GameStartOptions keypad;
    keypad.wordMode = false;
    auto* alien = static_cast<CAlienView*>(rig.Start(CAlienView::kGame.id, u"cat", keypad));
    ASSERT_NE(alien, nullptr);
    EXPECT_FALSE(alien->WordMode());
    ASSERT_EQ(rig.Start(CAlienView::kGame.id, u"cat"), alien);
    EXPECT_TRUE(alien->WordMode());
}

TEST(GameHost, KeepsTheGamesSharedStateToItself)
{
    // With nothing to hand out, the alien game finds its sky empty and notes it on the shelf;
    // another host's alien game has a shelf of its own.
    HostRig first;
    HostRig second;
    auto* one = static_cast<CAlienView*>(first.Start(CAlienView::kGame.id, u""));
    auto* other = static_cast<CAlienView*>(second.Start(CAlienView::kGame.id, u""));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(other, nullptr);
    first.Tick(5);
    EXPECT_TRUE(one->EmptySky());
    EXPECT_FALSE(other->EmptySky());
    // It outlives the game: a new start on the same host still finds it.
    ASSERT_EQ(first.Start(CAlienView::kGame.id, u""), one);
    EXPECT_TRUE(one->EmptySky());
}

} // namespace
} // namespace kf
