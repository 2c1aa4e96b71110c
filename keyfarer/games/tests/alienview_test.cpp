#include "games/alienview.h"

#include "gamefixture.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using Rig = test::GameRig<CAlienView>;
using Ship = CAlienView::Ship;

// Runs until a ship carrying a word exists (or limitMs passed).
bool RunUntilWordShip(Rig& rig, uint32_t limitMs)
{
    for (uint32_t t = 0; t < limitMs; t += 10) {
        rig.Run(10);
        for (const auto& s : rig.game->Ships())
            if (s.state == CAlienView::kFlying)
                return true;
    }
    return false;
}

std::vector<std::u16string> Words(const CAlienView& game)
{
    std::vector<std::u16string> words;
    for (const auto& s : game.Ships())
        if (s.state == CAlienView::kFlying)
            words.emplace_back(game.WordOf(s));
    return words;
}

Ship Flying(int number, int textIndex, int length, int x = 600)
{
    Ship s;
    s.number = number;
    s.textIndex = textIndex;
    s.wordLength = length;
    s.x = x;
    return s;
}

TEST(AlienView, LevelTablesAndRows)
{
    struct Row
    {
        int level;
        uint32_t movePeriod;
        int maxFlying;
    };
    for (const Row& r : {Row{0, 50, 2}, Row{1, 40, 3}, Row{2, 20, 4}, Row{3, 0, 8}, Row{4, 0, 12}}) {
        Rig rig(u"abc", 800, 480, r.level, r.level);
        EXPECT_EQ(rig.game->MovePeriod(), r.movePeriod) << r.level;
        EXPECT_EQ(rig.game->MaxFlying(), r.maxFlying) << r.level;
    }
    Rig rig(u"abc", 800, 480);
    // The rows lie below the score's strip.
    EXPECT_EQ(rig.game->Rows(), (480 - 27 - CAlienView::kScoreBand) / 54);
    EXPECT_EQ(CAlienView::RowTop(0), CAlienView::kScoreBand);
    EXPECT_EQ(rig.desk.interval, 10);
}

TEST(AlienView, WordModeSkipsAWordStartingLikeAFlyingOne)
{
    Rig rig(u"cat cow dog", 800, 480, 4, 4, false);
    ASSERT_TRUE(RunUntilWordShip(rig, 100));
    EXPECT_EQ(Words(*rig.game), std::vector<std::u16string>{u"cat"});
    // Let it fly in far enough for the next ship: cow is skipped while cat flies, dog comes.
    for (int i = 0; i < 400 && Words(*rig.game).size() < 2; ++i)
        rig.Run(10);
    EXPECT_EQ(Words(*rig.game), (std::vector<std::u16string>{u"cat", u"dog"}));
}

TEST(AlienView, OutsideWordModeEveryShipCarriesOneCharacter)
{
    Rig rig(u"  cat", 800, 480, 4, 4, false);
    rig.game->SetWordMode(false);
    ASSERT_TRUE(RunUntilWordShip(rig, 100));
    EXPECT_EQ(Words(*rig.game), std::vector<std::u16string>{u"c"});
    EXPECT_EQ(rig.game->Ships()[0].textIndex, 2); // the blanks were skipped
}

TEST(AlienView, TypingLocksTheTargetAndFinishesTheWord)
{
    Rig rig(u"cat cow", 800, 480);
    rig.game->AddShipForTesting(Flying(0, 0, 3));
    int32_t index = 99;
    struct Step
    {
        char16_t ch;
        int answer;
        int32_t index;
    };
    // c locks cat (index 0), o is wrong (-1) and leaves the lock, a and t finish it.
    for (const Step& s : {Step{u'c', 1, 0}, Step{u'o', 1, -1}, Step{u'a', 1, 1}, Step{u't', 1, 2}}) {
        index = 99;
        EXPECT_EQ(rig.Key(s.ch, index), s.answer) << char(s.ch);
        EXPECT_EQ(index, s.index) << char(s.ch);
    }
    EXPECT_EQ(rig.game->Target(), -1);
    EXPECT_EQ(rig.game->Ships()[0].state, CAlienView::kDestroyed);
    EXPECT_EQ(rig.game->Score(), 100);
    EXPECT_EQ(rig.game->Hits(), 1);
    EXPECT_EQ(rig.sounds.played, std::vector<std::u16string>{u"ALIEN_hit.wav"});
    // Nothing flies now: a key is a wrong stroke all the same.
    EXPECT_EQ(rig.Key(u'x', index), 1);
    EXPECT_EQ(index, -1);
}

TEST(AlienView, EnterReleasesTheLockWithoutBeingJudged)
{
    Rig rig(u"cat cow", 800, 480);
    rig.game->AddShipForTesting(Flying(0, 0, 3));
    rig.game->AddShipForTesting(Flying(1, 4, 3, 700));
    int32_t index = 99;
    ASSERT_EQ(rig.Key(u'c', index), 1);
    EXPECT_EQ(rig.game->Target(), 0);
    EXPECT_EQ(rig.game->Ships()[0].kind, CAlienView::kKindTargeted);
    EXPECT_EQ(rig.game->GetObjectChar(0), u'a');
    index = 99;
    EXPECT_EQ(rig.Key(u'\r', index), 0);
    EXPECT_EQ(index, 99);
    EXPECT_EQ(rig.game->Target(), -1);
    EXPECT_EQ(rig.game->Ships()[0].kind, CAlienView::kKindFlying);
    EXPECT_EQ(rig.game->GetObjectChar(0), u'c');
    // Without a lock Enter is a wrong stroke.
    EXPECT_EQ(rig.Key(u'\r', index), 1);
    EXPECT_EQ(index, -1);
}

TEST(AlienView, AnEscapeCostsALifeAndSlowsTheGameEvenWithoutAutoAdjust)
{
    Rig rig(u"abcdefgh", 800, 480, 3, 2, false);
    rig.game->AddShipForTesting(Flying(0, 0, 1, 48));
    rig.clock.ms = 500;
    rig.game->OnTimer(); // moves to 47
    rig.game->OnTimer(); // escapes
    ASSERT_EQ(rig.desk.misses.size(), 1u);
    EXPECT_EQ(rig.desk.misses[0].index, 0);
    EXPECT_EQ(rig.game->Misses(), 1);
    EXPECT_EQ(rig.game->SpeedLevel(), 2);
}

TEST(AlienView, TheSixthEscapeEndsTheGame)
{
    Rig rig(u"abcdefgh", 800, 480, 0, 2, false);
    for (int i = 0; i < 6; ++i)
        rig.game->AddShipForTesting(Flying(i, i, 1, 40 - i));
    rig.Run(10);
    EXPECT_EQ(rig.desk.misses.size(), 6u);
    EXPECT_EQ(rig.desk.gameOvers, 1);
    EXPECT_EQ(rig.game->GameState(), CTypingGameBase::kStopped);
}

TEST(AlienView, SixEmptySkySpawnsGiveALifeBackAtTheTopLevel)
{
    // An empty text: no ship is ever made, so every spawn finds the sky empty.
    Rig rig(u"", 800, 480, 4, 2, true);
    rig.game->AddShipForTesting(Flying(0, 0, 1, 10));
    rig.game->AddShipForTesting(Flying(1, 0, 1, 10));
    rig.Run(10);
    ASSERT_EQ(rig.game->Misses(), 2);
    EXPECT_EQ(rig.game->SpeedLevel(), 2); // two escapes
    rig.game->SetSpeedLevel(4);
    // The shared flag counts an empty sky once until a ship is made; a ship made in between
    // clears it, as here by hand.
    for (int i = 1; i <= 6; ++i) {
        rig.shelf.Get<CAlienView::Shared>().emptySky = false;
        rig.Run(10);
        EXPECT_TRUE(rig.game->EmptySky());
        EXPECT_EQ(rig.game->EaseCounter(), i < 6 ? i : 0) << i;
        rig.Run(10); // the flag is set: this spawn counts nothing
        EXPECT_EQ(rig.game->EaseCounter(), i < 6 ? i : 0) << i;
    }
    EXPECT_EQ(rig.game->Misses(), 1);
    EXPECT_EQ(rig.game->SpeedLevel(), 4);
}

TEST(AlienView, PauseShiftsTheShipsClock)
{
    Rig rig(u"abcdefgh", 800, 480, 0, 2, false);
    rig.game->AddShipForTesting(Flying(0, 0, 1, 600));
    rig.game->Pause(true);
    const int x = rig.game->Ships()[0].x;
    rig.Run(5000);
    EXPECT_EQ(rig.game->Ships()[0].x, x);
    rig.game->Pause(false);
    EXPECT_EQ(rig.game->Ships()[0].birthTime, 5000u); // its time on the field skips the pause
    rig.Run(100);
    EXPECT_LT(rig.game->Ships()[0].x, x);
}

} // namespace
} // namespace kf
