/*
 * Tests the hit-rat game through GameRig. It covers the spawn interval and cap of rats up for each
 * level, a standing rat's timeline from up to hurry to running away, and how a run-away or a run
 * of empty spawns changes the interval and the lives. It also covers the 48-pixel cells rats may
 * pop from, the way each rat escapes, very small fields, and how keys whack rats. Where a test
 * needs an exact layout it injects rats with AddRatForTesting.
 */
#include "games/hitratview.h"

#include "gamefixture.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using Rig = test::GameRig<CHitRatView>;
using Rat = CHitRatView::Rat;

// 62 distinct characters, so no character repeats within one pass through the text.
const std::u16string kText = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

TEST(HitRatView, LevelTables)
{
    struct Row
    {
        int level;
        uint32_t interval;
        int maxUp;
    };
    for (const Row& r : {Row{0, 3000, 2}, Row{1, 2250, 3}, Row{2, 1500, 4}, Row{3, 750, 8}, Row{4, 500, 12}}) {
        // Both level arguments of the rig get the same value, so each row checks one level alone.
        Rig rig(kText, 800, 480, r.level, r.level);
        EXPECT_EQ(rig.game->SpawnIntervalMs(), r.interval) << r.level;
        EXPECT_EQ(rig.game->MaxUp(), r.maxUp) << r.level;
    }
}

// Follows one level-0 rat through the moments just before and after 3 s and 6 s up. The counter
// rounds: at 2990 ms secondsUp is 2 but the counter shows 3. At 6010 ms the rat runs away and
// costs 100 points.
TEST(HitRatView, ARatLeftStandingHurriesAtThreeSecondsAndRunsAtSix)
{
    Rig rig(kText, 800, 480, 0, 0, true);
    rig.Run(10);
    ASSERT_EQ(rig.game->Rats().size(), 1u);
    const uint32_t birth = rig.game->Rats()[0].birthTime;
    struct Step
    {
        uint32_t at; // ms after birth
        int state, kind, seconds;
        int32_t score;
        int counter; // the digit beside it: its time up, rounded
    };
    for (const Step& s : {Step{400, CHitRatView::kUp, CHitRatView::kKindUp, 0, 0, 0},
                          Step{2990, CHitRatView::kUp, CHitRatView::kKindUp, 2, 0, 3},
                          Step{3010, CHitRatView::kUp, CHitRatView::kKindHurry, 3, 0, 3},
                          Step{5990, CHitRatView::kUp, CHitRatView::kKindHurry, 5, 0, 6},
                          Step{6010, CHitRatView::kRunningAway, -1, -1, -100, 6}}) {
        // Each step runs only the gap from the current clock to birth plus at, so the steps add
        // up. The difference is unsigned, so the table must stay in rising order.
        rig.Run(birth + s.at - rig.clock.ms);
        const Rat& r = rig.game->Rats()[0];
        SCOPED_TRACE(s.at);
        EXPECT_EQ(r.state, s.state);
        // A -1 in the table leaves that field unchecked for the step.
        if (s.kind >= 0) {
            EXPECT_EQ(r.kind, s.kind);
        }
        if (s.seconds >= 0) {
            EXPECT_EQ(r.secondsUp, s.seconds);
        }
        EXPECT_EQ(rig.game->Score(), s.score);
        EXPECT_EQ(rig.game->CounterOf(r), s.counter);
    }
    EXPECT_TRUE(rig.desk.misses.empty()); // running away costs points, not yet a life
    EXPECT_EQ(rig.game->RunAways(), 1);
    // Level 0's 3000 ms is the slowest interval, so the run-away leaves it as it was; at level 3
    // the next test sees it grow by 500.
    EXPECT_EQ(rig.game->SpawnIntervalMs(), 3000u); // already the slowest
    // It costs a life once it has left the field.
    rig.Run(5000);
    ASSERT_FALSE(rig.desk.misses.empty());
    EXPECT_EQ(rig.desk.misses[0].index, 0);
    EXPECT_EQ(rig.game->Misses(), int(rig.desk.misses.size()));
    EXPECT_NE(std::find(rig.sounds.played.begin(), rig.sounds.played.end(), u"hitrat_run.wav"),
              rig.sounds.played.end());
}

TEST(HitRatView, ARunAwaySlowsSpawningWithAutoAdjust)
{
    Rig rig(kText, 800, 480, 3, 0, true);
    rig.Run(10);
    ASSERT_FALSE(rig.game->Rats().empty());
    const uint32_t before = rig.game->SpawnIntervalMs();
    rig.Run(rig.game->Rats()[0].birthTime + 6010 - rig.clock.ms);
    EXPECT_EQ(rig.game->SpawnIntervalMs(), before + 500);
}

// With no text no rat is born. The hand-placed rat running at x -48 costs one life. Each 10 ms
// tick then counts an empty spawn. The sixth sets EaseCounter back to 0, returns the life, cuts
// level 2's 1500 ms interval to 1250 and plays the upgrade sound.
TEST(HitRatView, SixSpawnsIntoAnEmptyFieldSpeedUpAndGiveALifeBack)
{
    Rig rig(u"", 800, 480, 2, 2, true); // no text: the field stays empty
    Rat gone;
    gone.state = CHitRatView::kRunningAway;
    gone.kind = CHitRatView::kKindRunLeft;
    gone.x = -48;
    gone.y = 240;
    rig.game->AddRatForTesting(gone);
    for (int i = 1; i <= 5; ++i) {
        rig.Run(10);
        EXPECT_EQ(rig.game->EaseCounter(), i);
    }
    EXPECT_EQ(rig.game->Misses(), 1);
    rig.Run(10);
    EXPECT_EQ(rig.game->EaseCounter(), 0);
    EXPECT_EQ(rig.game->Misses(), 0);
    EXPECT_EQ(rig.game->SpawnIntervalMs(), 1250u);
    EXPECT_EQ(rig.sounds.played.back(), u"hitrat_upgrade.wav");
}

TEST(HitRatView, CellsAndEscapeDirections)
{
    Rig rig(kText, 800, 480); // 16 columns, 10 rows; rows 0 and 1 use columns 5 to 9
    struct Row
    {
        int f, g;
        bool allowed;
    };
    // Rows 0 and 1 allow only columns 5 to 9, other rows allow every column, and cells outside the
    // 16x10 grid are refused.
    for (const Row& r : {Row{4, 0, false}, Row{5, 0, true}, Row{9, 1, true}, Row{10, 1, false}, Row{0, 2, true},
                         Row{15, 9, true}, Row{16, 2, false}, Row{3, 10, false}})
        EXPECT_EQ(rig.game->CellAllowed(r.f, r.g), r.allowed) << r.f << "," << r.g;

    // Many rats: every one is born in an allowed cell, escaping the way its cell says.
    Rig busy(kText + kText + kText, 800, 480, 4, 4, false);
    int seen = 0;
    for (int round = 0; round < 200; ++round) {
        busy.Run(50);
        for (const Rat& r : busy.game->Rats()) {
            if (r.state != CHitRatView::kPopping)
                continue;
            const int f = r.x / 48, g = r.y / 48;
            ++seen;
            ASSERT_TRUE(busy.game->CellAllowed(f, g)) << f << "," << g;
            // Rows 0 and 1 escape upwards. Row 2, and any cell in column 8 or beyond, escapes
            // right, and the rest escape left; for example column 3 of row 5 goes left and column
            // 8 of row 5 goes right.
            const int dir = g < 2 ? CHitRatView::kUpwards : (g == 2 || f >= 8) ? CHitRatView::kRight : CHitRatView::kLeft;
            EXPECT_EQ(r.Dir(), dir) << f << "," << g;
            // Cell() packs column and row as f + 16*g, so column 3 of row 2 is 35.
            EXPECT_EQ(r.Cell(), f + 16 * g);
        }
        int32_t index = 0;
        // Loops over a copy of the rats, so the loop never reads the game's own list while Key
        // acts on it.
        for (const Rat& r : std::vector<Rat>(busy.game->Rats()))
            if (r.state == CHitRatView::kUp)
                busy.Key(busy.game->CharOf(r), index);
    }
    EXPECT_GT(seen, 50);
}

TEST(HitRatView, AFieldWithoutRoomForRatsMakesNoneAndGoesOn)
{
    // 5 x 2 cells: only rows 0 and 1, whose allowed columns start at 5.
    for (const auto& [w, h] : {std::pair{240, 96}, std::pair{47, 47}, std::pair{576, 96}}) {
        // The 240-wide field has columns 0 to 4 only, none of them allowed, and 47x47 holds no
        // whole cell. Each field must still tick for 2 s.
        Rig rig(kText, w, h, 4, 4, false);
        rig.Run(2000);
        SCOPED_TRACE(w);
        for (const Rat& r : rig.game->Rats())
            EXPECT_TRUE(rig.game->CellAllowed(r.x / 48, r.y / 48));
        EXPECT_LE(rig.game->Rats().size(), w == 576 ? 2u : 0u); // 576 wide: column 5 of both rows
    }
}

// Both injected rats are up and show 'a' (units 0 and 1 of "aab"). A wrong key is still judged,
// with answer 1 and index -1, and only plays the error sound. Each 'a' then whacks the first rat
// still up, index 0 before index 1, and two hits give 200.
TEST(HitRatView, KeysWhackTheFirstRatUpShowingThem)
{
    Rig rig(u"aab", 800, 480, 2, 2, false);
    int32_t index = 99;
    EXPECT_EQ(rig.Key(u'a', index), 0); // nothing up yet
    Rat r;
    r.state = CHitRatView::kUp;
    r.kind = CHitRatView::kKindUp;
    r.x = 480;
    r.y = 240;
    r.textIndex = 0;
    rig.game->AddRatForTesting(r);
    r.textIndex = 1;
    r.x = 528;
    rig.game->AddRatForTesting(r);
    EXPECT_EQ(rig.Key(u'x', index), 1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(rig.game->Score(), 0); // a wrong key costs nothing but the sound
    EXPECT_EQ(rig.Key(u'a', index), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(rig.game->Rats()[0].state, CHitRatView::kWhacked);
    EXPECT_EQ(rig.Key(u'a', index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(rig.game->Score(), 200);
    EXPECT_EQ(rig.sounds.played,
              (std::vector<std::u16string>{u"hitrat_err.wav", u"hitrat_hit.wav", u"hitrat_hit.wav"}));
    EXPECT_EQ(rig.Key(u'a', index), 0); // none up any more
}

} // namespace
} // namespace kf
