#include "games/balloonview.h"

#include "gamefixture.h"

#include <gtest/gtest.h>

#include <set>

namespace kf {
namespace {

using Rig = test::GameRig<CBalloonView>;
using Balloon = CBalloonView::Balloon;

const std::u16string kAlphabet = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Runs the game in timer steps until the balloon count grows; returns the clock then (0 when
// it did not grow within limitMs).
uint32_t RunUntilSpawn(Rig& rig, uint32_t limitMs)
{
    const size_t before = rig.game->Balloons().size();
    for (uint32_t t = 0; t < limitMs; t += 10) {
        rig.Run(10);
        if (rig.game->Balloons().size() > before)
            return rig.clock.ms;
    }
    return 0;
}

int CountFlying(const CBalloonView& game)
{
    int n = 0;
    for (const auto& b : game.Balloons())
        n += b.state == CBalloonView::kFlying;
    return n;
}

TEST(BalloonView, StartsItsTimerAndReseedsFromTheClock)
{
    Rig rig(kAlphabet);
    EXPECT_EQ(rig.desk.timerId, CTypingGameBase::kTimerId);
    EXPECT_EQ(rig.desk.interval, 10);
    EXPECT_EQ(rig.random.State(), 1234u);
    EXPECT_LT(rig.game->TickCounter(), 10000u);
    EXPECT_EQ(rig.game->GameState(), CTypingGameBase::kRunning);
    rig.game->Stop();
    EXPECT_EQ(rig.desk.timerId, 0);
    EXPECT_EQ(rig.game->GameState(), CTypingGameBase::kStopped);
}

TEST(BalloonView, LevelTables)
{
    struct Row
    {
        int level;
        uint32_t spawnMs, movePeriod;
        int step, maxInAir;
    };
    for (const Row& r : {Row{0, 1000, 80, 1, 2}, Row{1, 1000, 50, 1, 3}, Row{2, 1000, 20, 1, 4},
                         Row{3, 667, 15, 2, 8}, Row{4, 334, 20, 5, 12}, Row{9, 334, 20, 5, 12}}) {
        Rig rig(kAlphabet, 800, 480, r.level, r.level);
        SCOPED_TRACE(r.level);
        EXPECT_EQ(CBalloonView::SpawnInterval(r.level), r.spawnMs);
        EXPECT_EQ(rig.game->MovePeriod(), r.movePeriod);
        EXPECT_EQ(rig.game->Kinds()[0].verticalStep, r.step);
        EXPECT_EQ(rig.game->MaxInAir(), r.maxInAir);
    }
}

TEST(BalloonView, AtLevelFourTheFirstBalloonComesAtOnceTheNextNoSoonerThan334MsLater)
{
    Rig rig(kAlphabet, 800, 480, 4, 4, false);
    EXPECT_EQ(RunUntilSpawn(rig, 100), 10u); // the first timer tick
    uint32_t last = 10;
    for (int i = 0; i < 4; ++i) {
        const uint32_t at = RunUntilSpawn(rig, 1000);
        ASSERT_NE(at, 0u);
        EXPECT_GE(at - last, 334u);
        EXPECT_LT(at - last, 334u + 10u); // within one timer step of the interval
        last = at;
    }
    // The balloons carry the text in order, from the top of the sky.
    const auto& balloons = rig.game->Balloons();
    for (size_t i = 0; i < balloons.size(); ++i)
        EXPECT_EQ(balloons[i].textIndex, static_cast<int32_t>(i));
}

TEST(BalloonView, TheRightmostFreeColumnIsNeverChosen)
{
    // A field of five columns, empty: only columns 0 to 3, each of them sometimes.
    std::set<int> seen;
    for (uint32_t seconds = 0; seconds < 120; ++seconds) {
        Rig rig(kAlphabet, 5 * 74 + 20, 480);
        rig.clock.seconds = seconds;
        rig.game->Start(); // reseeds
        ASSERT_EQ(RunUntilSpawn(rig, 20), 10u);
        const int column = rig.game->Balloons()[0].x / 74;
        EXPECT_LE(column, 3);
        seen.insert(column);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST(BalloonView, OccupiedColumnsNearTheTopAreSkipped)
{
    struct Case
    {
        std::vector<int> occupied;
        std::set<int> allowed; // empty: no balloon at all
    };
    const Case cases[] = {
        {{0, 2}, {1, 3}},
        {{1}, {0, 2, 3}},
        {{3}, {0, 1, 2}},
        {{0, 1, 2, 3}, {}}, // all but one occupied
        {{4, 1, 2}, {0}},   // two free: the rightmost of them is never taken
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (uint32_t seconds = 0; seconds < 40; ++seconds) {
            Rig rig(kAlphabet, 5 * 74 + 20, 480, 2, 4, false); // room to sway in column 4
            rig.clock.seconds = seconds;
            rig.game->Start();
            rig.clock.ms = 5000; // long after the last spawn
            for (int column : c.occupied) {
                Balloon b;
                b.x = column * 74;
                b.y = 10;
                b.swayPhase = 0; // drifts right by 2, stays in its column
                b.textIndex = 40;
                rig.game->AddBalloonForTesting(b);
            }
            const size_t before = rig.game->Balloons().size();
            rig.Run(10);
            if (rig.game->Balloons().size() > before)
                seen.insert(rig.game->Balloons().back().x / 74);
        }
        EXPECT_EQ(seen, c.allowed) << "occupied " << c.occupied.size();
    }
}

TEST(BalloonView, AFieldNarrowerThanTwoColumnsMakesNoBalloons)
{
    for (int width : {1, 73, 74, 147}) {
        Rig rig(kAlphabet, width, 480);
        rig.Run(3000);
        EXPECT_TRUE(rig.game->Balloons().empty()) << width;
    }
}

TEST(BalloonView, TheEarlierOfTwoEqualBalloonsBursts)
{
    Rig rig(u"xx", 800, 480, 4, 4, false);
    RunUntilSpawn(rig, 20);
    RunUntilSpawn(rig, 400);
    ASSERT_EQ(CountFlying(*rig.game), 2);

    int32_t index = 99;
    EXPECT_EQ(rig.Key(u'x', index), 1);
    EXPECT_EQ(index, 0);
    const Balloon& first = rig.game->Balloons()[0];
    EXPECT_EQ(first.state, CBalloonView::kBursting);
    EXPECT_EQ(first.kind, CBalloonView::kKindBursting);
    EXPECT_EQ(first.frame, 20);
    EXPECT_EQ(rig.game->Score(), 100);
    EXPECT_EQ(rig.game->Hits(), 1);
    EXPECT_EQ(rig.sounds.played.back(), u"BALLOON_hit.wav");

    EXPECT_EQ(rig.Key(u'x', index), 1);
    EXPECT_EQ(index, 1);
    // Nothing flies any more: a key is ignored, even the right one.
    EXPECT_EQ(rig.Key(u'x', index), 0);
    EXPECT_EQ(rig.game->Score(), 200);
}

TEST(BalloonView, AWrongKeyCostsOnlyWhileABalloonFlies)
{
    Rig rig(kAlphabet);
    int32_t index = 7;
    EXPECT_EQ(rig.Key(u'q', index), 0);
    EXPECT_EQ(index, 7);
    EXPECT_EQ(rig.game->Score(), 0);
    EXPECT_TRUE(rig.sounds.played.empty());

    RunUntilSpawn(rig, 20);
    EXPECT_EQ(rig.Key(u'q', index), 1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(rig.game->Score(), -100);
    EXPECT_EQ(rig.sounds.played.back(), u"BALLOON_err.wav");

    rig.game->SetSound(false);
    rig.Key(u'q', index);
    EXPECT_EQ(rig.sounds.played.size(), 1u);
}

TEST(BalloonView, TheSixthBalloonOnTheGroundEndsTheGame)
{
    // A low sky: the balloons land quickly.
    Rig rig(kAlphabet, 800, 110, 4, 4, false);
    rig.Run(20000);
    ASSERT_EQ(rig.desk.misses.size(), 6u);
    EXPECT_EQ(rig.desk.gameOvers, 1);
    EXPECT_EQ(rig.game->Misses(), 6);
    EXPECT_EQ(rig.game->GameState(), CTypingGameBase::kStopped);
    EXPECT_EQ(rig.game->Score(), -6 * 300);
    for (size_t i = 0; i < rig.desk.misses.size(); ++i) {
        EXPECT_EQ(rig.desk.misses[i].index, static_cast<int32_t>(i));
        EXPECT_GT(rig.desk.misses[i].ms, 0u);
    }
    EXPECT_EQ(std::count(rig.sounds.played.begin(), rig.sounds.played.end(), u"BALLOON_explode.wav"), 6);

    // "Once again": the same game starts over with a clear sky and all its lives.
    rig.game->Reset();
    rig.game->Start();
    EXPECT_TRUE(rig.game->Balloons().empty());
    EXPECT_EQ(rig.game->Misses(), 0);
    EXPECT_EQ(rig.game->Score(), 0);
    EXPECT_EQ(rig.desk.timerId, CTypingGameBase::kTimerId);
}

TEST(BalloonView, AMissLowersTheSpeedAndAClearSkyRaisesItAndGivesALifeBack)
{
    // A low field: the balloons fall its height in the time they take on any field.
    Rig rig(kAlphabet, 800, 110, 2, 2, true);
    for (int t = 0; t < 1500 && rig.game->Misses() == 0; ++t)
        rig.Run(10);
    ASSERT_EQ(rig.game->Misses(), 1);
    EXPECT_EQ(rig.game->SpeedLevel(), 1);
    ASSERT_EQ(rig.desk.misses.size(), 1u);

    // Every balloon is burst as soon as it appears: each spawn finds a clear sky (the
    // balloons still in the air when the first landed go first).
    int32_t burst = 0;
    for (const auto& b : rig.game->Balloons())
        if (b.state == CBalloonView::kFlying)
            rig.Key(rig.text[static_cast<size_t>(b.textIndex)], burst);
    const int ease = rig.game->EaseCounter();
    int spawns = 0;
    for (int t = 0; t < 2000 && rig.game->SpeedLevel() == 1; ++t) {
        const size_t before = rig.game->Balloons().size();
        rig.Run(10);
        if (rig.game->Balloons().size() > before)
            ++spawns;
        int32_t index = 0;
        for (const auto& b : rig.game->Balloons())
            if (b.state == CBalloonView::kFlying)
                rig.Key(rig.text[static_cast<size_t>(b.textIndex)], index);
    }
    EXPECT_EQ(rig.game->SpeedLevel(), 2);
    EXPECT_EQ(rig.game->Misses(), 0);
    EXPECT_EQ(rig.game->EaseCounter(), 0);
    // The level rises at the spawn that takes the counter past 5 (that spawn makes a balloon too).
    EXPECT_EQ(spawns, 6 - ease);
    EXPECT_NE(std::find(rig.sounds.played.begin(), rig.sounds.played.end(), u"BALLOON_upgrade.wav"),
              rig.sounds.played.end());
}

TEST(BalloonView, APausedOrInactiveGameIgnoresTicksAndResumesWhereItWas)
{
    Rig rig(kAlphabet);
    RunUntilSpawn(rig, 20);
    rig.Run(200);
    const Balloon before = rig.game->Balloons()[0];
    const uint32_t ticks = rig.game->TickCounter();

    rig.game->Pause(true);
    rig.Run(5000);
    EXPECT_EQ(rig.game->Balloons().size(), 1u);
    EXPECT_EQ(rig.game->Balloons()[0].x, before.x);
    EXPECT_EQ(rig.game->Balloons()[0].y, before.y);
    EXPECT_EQ(rig.game->TickCounter(), ticks);
    rig.game->Pause(false);
    EXPECT_EQ(rig.game->Balloons()[0].birthTime, before.birthTime + 5000);

    rig.desk.active = false;
    rig.Run(1000);
    EXPECT_EQ(rig.game->Balloons()[0].y, before.y);
    rig.desk.active = true;
    rig.Run(100);
    EXPECT_GT(rig.game->Balloons()[0].y, before.y);
}

TEST(BalloonView, SwayWrapsAtTheEdgesAndHoppersHop)
{
    struct Case
    {
        int x, phase, period, hop, level;
        int wantX, wantDy, wantPhase;
    };
    const int right = 800 - 74;
    const Case cases[] = {
        {100, 0, 100, 0, 2, 102, 1, 1},         // first half: right, down
        {100, 60, 100, 0, 2, 98, 1, 61},        // second half: left
        {100, 60, 100, 0, 0, 99, 1, 61},        // level 0 sways by 1
        {0, 60, 100, 0, 2, right, 1, 61},       // off the left edge: back at the right
        {right, 10, 100, 0, 2, 0, 1, 11},       // past the right edge: back at 0
        {100, 99, 100, 5, 2, 98, -2, 100},      // end of the cycle: a hopper rises
        {100, 99, 100, 4, 2, 98, 0, 100},       // others hang still
        {100, 103, 100, 5, 2, 100, 0, 0},       // after four hop moves the cycle restarts
    };
    for (const Case& c : cases) {
        Rig rig(kAlphabet, 800, 480, c.level, 0, false);
        
        Balloon b;
        b.x = c.x;
        b.y = 100;
        b.swayPhase = c.phase;
        b.swayPeriod = c.period;
        b.hop = c.hop;
        b.lastFrameTime = 500;
        b.birthTime = 500;
        rig.game->AddBalloonForTesting(b);
        // A second balloon fills the sky of difficulty 0: no spawn disturbs the first.
        rig.game->AddBalloonForTesting(Balloon{.x = 300, .y = 100, .lastFrameTime = 500});
        rig.clock.ms = 500; // the next tick is a move tick
        rig.Run(10);
        const Balloon& after = rig.game->Balloons()[0];
        SCOPED_TRACE(testing::Message() << "x " << c.x << " phase " << c.phase << " hop " << c.hop);
        EXPECT_EQ(after.x, c.wantX);
        EXPECT_EQ(after.y - 100, c.wantDy);
        EXPECT_EQ(after.swayPhase, c.wantPhase);
    }
}

TEST(BalloonView, SpriteCells)
{
    struct Case
    {
        uint8_t kind, frame;
        int colour, perRow, column, row;
    };
    for (const Case& c : {Case{0, 0, 0, 10, 0, 0}, Case{0, 0, 3, 10, 0, 3}, Case{1, 3, 2, 10, 3, 2},
                          Case{2, 20, 0, 10, 0, 2}, Case{2, 23, 3, 10, 5, 3}, Case{2, 21, 1, 8, 1, 3}}) {
        Balloon b;
        b.kind = c.kind;
        b.frame = c.frame;
        b.colour = c.colour;
        int column = -1, row = -1;
        CBalloonView::SpriteCell(b, c.perRow, column, row);
        EXPECT_EQ(column, c.column) << int(c.kind) << "/" << int(c.frame) << "/" << c.colour;
        EXPECT_EQ(row, c.row) << int(c.kind) << "/" << int(c.frame) << "/" << c.colour;
    }
}

TEST(BalloonView, TheTextStartsOverAfterItsEndWithoutABalloonThatTime)
{
    Rig rig(u"ab", 800, 480, 4, 4, false);
    RunUntilSpawn(rig, 20);
    RunUntilSpawn(rig, 400);
    // At 690 the spawn finds the text used up and starts it over; the tick after makes the
    // balloon (the last spawn time was not renewed).
    EXPECT_EQ(RunUntilSpawn(rig, 1000), 700u);
    EXPECT_EQ(rig.game->Balloons().back().textIndex, 0);
}

TEST(BalloonView, AnEmptyTextMakesNoBalloons)
{
    Rig rig(u"");
    rig.Run(3000);
    EXPECT_TRUE(rig.game->Balloons().empty());
    int32_t index = 0;
    EXPECT_EQ(rig.Key(u'a', index), 0);
}

} // namespace
} // namespace kf
