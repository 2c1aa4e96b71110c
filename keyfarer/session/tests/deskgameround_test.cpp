// How the desk session counts a key typed into a game: a game that commits its own targets
// names the character hit, an ordered one has the key judged in text order, and the first
// half of a character pair waits for its second.
#include "session/deskgameround.h"

#include "testsupport/deskfixture.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using Outcome = DeskGameRound::KeyOutcome;

struct NoEvents : DeskGameEvents
{
    void ReportMiss(int32_t, uint32_t) override {}
    void GameOver() override {}
};

TEST(DeskGameRoundTest, KeysCountAsTheGameAnswers)
{
    test::ScriptedDeskGame game;
    DeskGameRound round;
    EXPECT_EQ(round.Key(u'a').kind, Outcome::NotJudged); // no host: nothing to judge
    round.SetHost(&game);
    NoEvents events;
    ASSERT_TRUE(round.Start(3, events));

    game.answers = {{DeskGameAnswer::Hit, 7}, {DeskGameAnswer::Miss, -1}, {}};
    const Outcome hit = round.Key(u'a');
    EXPECT_EQ(hit.kind, Outcome::Committed);
    EXPECT_EQ(hit.textIndex, 7);
    const Outcome miss = round.Key(u'b');
    EXPECT_EQ(miss.kind, Outcome::Committed);
    EXPECT_EQ(miss.textIndex, -1);
    EXPECT_EQ(round.Key(u'c').kind, Outcome::NotJudged);

    // An ordered game takes a pair whole with its second half: the first one is handed back
    // to be judged before it. A key that is not a first half drops a held one.
    game.ordered = true;
    const char16_t high = 0xD83D, low = 0xDE00;
    game.answers = {{}, {DeskGameAnswer::Hit, 0}, {}, {}, {DeskGameAnswer::Hit, 0}};
    EXPECT_EQ(round.Key(high).kind, Outcome::NotJudged);
    const Outcome pair = round.Key(low);
    EXPECT_EQ(pair.kind, Outcome::InOrder);
    EXPECT_EQ(pair.heldHalf, high);
    EXPECT_EQ(round.Key(high).kind, Outcome::NotJudged);
    EXPECT_EQ(round.Key(u'x').kind, Outcome::NotJudged);
    EXPECT_EQ(round.Key(low).heldHalf, 0);
    EXPECT_EQ(game.keys.size(), 8u); // every key went to the game

    // Stopped once, however often asked; a new start counts its escapes afresh.
    round.CountEscape();
    round.Stop();
    round.Stop();
    EXPECT_EQ(game.stops, 1);
    EXPECT_EQ(round.Escapes(), 1u);
    ASSERT_TRUE(round.Start(3, events));
    EXPECT_EQ(round.Escapes(), 0u);
}

} // namespace
} // namespace kf
