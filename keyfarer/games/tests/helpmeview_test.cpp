/*
 * Tests the help-me game through the shared GameRig fixture. It covers landscapes built anew for
 * each seed, where waiting persons stand and in what order, how the hero follows the next person,
 * how right and wrong keys score, the save counter that cheers on the fifteenth counted save, and
 * fields too small to hold anyone. Most tests advance time with rig.Run, press keys with rig.Key
 * and read the result back through the game's accessors and testing hooks.
 */
#include "games/helpmeview.h"

#include "gamefixture.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using Rig = test::GameRig<CHelpMeView>;
using Obj = CHelpMeView::Obj;

// Builds long material, 40 copies of a 44-unit line (1760 units), so no test runs out of text
// while persons are placed over many screens.
std::u16string LongText()
{
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"the quick brown fox jumps over the lazy dog ";
    return text;
}

// Keeps the order of Objects(); the placement test reads that order as reading order and the hero
// test takes element 0 as the next person.
std::vector<const Obj*> Waiting(const CHelpMeView& game)
{
    std::vector<const Obj*> out;
    for (const auto& o : game.Objects())
        if (o.state == CHelpMeView::kWaiting)
            out.push_back(&o);
    return out;
}

// Checks the tiling rules of the 10x10 map over 20 landscapes. Piece codes 1 to 5 need a filled
// left neighbour unless they are in column 0. A left end needs an empty cell to its left, a single
// piece follows a left end, and a right end follows neither an empty cell nor a left end.
TEST(HelpMeView, LandscapePiecesFollowTheirNeighbours)
{
    Rig rig(LongText());
    for (int screen = 0; screen < 20; ++screen) {
        rig.clock.seconds += 1; // a new seed, a new landscape
        rig.game->NewScreenForTesting();
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 10; ++j) {
                const uint16_t cell = rig.game->MapCell(i, j);
                const int p = CHelpMeView::Platform(cell), s = CHelpMeView::Support(cell);
                // Column 0 gets -1 for its left neighbour. That passes the != 0 checks but fails
                // the == 0 and == kLeftEnd ones, so the test holds only if column 0 never has a
                // left end or a single piece.
                const int left = j > 0 ? CHelpMeView::Platform(rig.game->MapCell(i, j - 1)) : -1;
                if (p >= 1 && p <= 5) {
                    EXPECT_TRUE(j == 0 || left != 0);
                }
                if (p == CHelpMeView::kLeftEnd) {
                    EXPECT_EQ(left, 0);
                }
                if (p == CHelpMeView::kSingle) {
                    EXPECT_EQ(left, CHelpMeView::kLeftEnd);
                }
                if (p == CHelpMeView::kRightEnd) {
                    EXPECT_TRUE(left != 0 && left != CHelpMeView::kLeftEnd);
                }
                const uint16_t above = i > 0 ? rig.game->MapCell(i - 1, j) : 0;
                // Row 0 never has a support. Below a platform comes a support top, below a support
                // a pillar. The platform test comes first, so a cell under one holding both gets a
                // top.
                const int expected = i == 0 ? 0
                                     : CHelpMeView::Platform(above) ? CHelpMeView::kSupportTop
                                     : CHelpMeView::Support(above) ? CHelpMeView::kPillar
                                                                   : 0;
                EXPECT_EQ(s, expected) << i << "," << j;
            }
        }
    }
}

// Over 30 seeds on a 1280x720 field, each waiting person is checked for its column, row, platform
// and place in the sequence: reading order means row by row, then left to right.
TEST(HelpMeView, PersonsStandOnPlatformsInReadingOrderNeverInColumnZero)
{
    for (int screen = 0; screen < 30; ++screen) {
        Rig rig(LongText(), 1280, 720);
        rig.clock.seconds = 1000 + screen; // a new seed, a new landscape
        rig.game->NewScreenForTesting();
        ASSERT_FALSE(Waiting(*rig.game).empty());
        int32_t lastIndex = -1;
        int lastRow = -1, lastColumn = -1;
        for (const Obj* o : Waiting(*rig.game)) {
            // The row counts 96-pixel steps from PersonRowTop. Division truncates, so the x check
            // below proves the person is exactly on a column centre: x 240 gives column 2, and
            // 2*96+48 is 240.
            const int column = (o->x - 48) / 96, row = (o->y - rig.game->PersonRowTop()) / 96;
            EXPECT_EQ(o->x, column * 96 + 48);
            EXPECT_GE(column, 1);
            EXPECT_LT(column, 10);
            EXPECT_LT(row, rig.game->RowsInUse());
            EXPECT_NE(CHelpMeView::Platform(rig.game->MapCell(row, column)), 0);
            EXPECT_TRUE(row > lastRow || (row == lastRow && column > lastColumn));
            // lastIndex starts at -1, so the first person must carry text index 0 and each later
            // one the next index.
            EXPECT_EQ(o->textIndex, lastIndex + 1);
            lastIndex = o->textIndex;
            lastRow = row;
            lastColumn = column;
        }
    }
}

// The hero is Objects()[0] and stands 48 pixels, half a 96-pixel column, left of the first waiting
// person at the same y. After a right key and one more 50 ms tick it stands beside the new first
// person.
TEST(HelpMeView, TheHeroStandsBesideTheNextPerson)
{
    Rig rig(LongText());
    rig.Run(100); // the first tick makes the screen, the next moves the hero
    const auto waiting = Waiting(*rig.game);
    ASSERT_FALSE(waiting.empty());
    const Obj& hero = rig.game->Objects()[0];
    EXPECT_EQ(hero.state, CHelpMeView::kHero);
    EXPECT_EQ(hero.x, waiting[0]->x - 48);
    EXPECT_EQ(hero.y, waiting[0]->y);
    int32_t index = -1;
    ASSERT_EQ(rig.Key(rig.game->CharOf(*waiting[0]), index), 1);
    rig.Run(50);
    const auto next = Waiting(*rig.game);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(rig.game->Objects()[0].x, next[0]->x - 48);
}

// With error keys allowed, a right key saves the first person for +100 and a wrong key crashes it
// for -100 and one miss. Hits follows the answer in each case. With error keys off, a wrong key is
// not judged and nothing changes.
TEST(HelpMeView, RightAndWrongKeys)
{
    struct Case
    {
        bool allowError;
        char16_t key;
        int answer;
        int state;
        int32_t score;
        int missed;
    };
    for (const Case& c : {Case{true, u't', 1, CHelpMeView::kSaved, 100, 0},
                          Case{true, u'x', 1, CHelpMeView::kCrashed, -100, 1},
                          Case{false, u'x', 0, CHelpMeView::kWaiting, 0, 0}}) {
        Rig rig(LongText());
        rig.game->SetAllowErrorKey(c.allowError);
        rig.Run(50);
        ASSERT_FALSE(Waiting(*rig.game).empty());
        const Obj* first = Waiting(*rig.game)[0];
        // The index starts at 99 so the test can tell whether Key wrote it. A judged key sets it
        // to the first person's index 0, and an unjudged key leaves 99.
        int32_t index = 99;
        SCOPED_TRACE(char(c.key));
        EXPECT_EQ(rig.Key(c.key, index), c.answer);
        EXPECT_EQ(index, c.answer ? 0 : 99);
        EXPECT_EQ(first->state, c.state);
        EXPECT_EQ(rig.game->Score(), c.score); // may go below zero
        EXPECT_EQ(rig.game->Misses(), c.missed);
        EXPECT_EQ(rig.game->Hits(), c.answer);
    }
}

// Ticks once, then types the first waiting person's character and requires it to be judged. An
// ASSERT here only leaves this helper, so the calling test goes on.
void SaveNext(Rig& rig)
{
    rig.Run(50);
    const auto waiting = Waiting(*rig.game);
    ASSERT_FALSE(waiting.empty());
    int32_t index = 0;
    ASSERT_EQ(rig.Key(rig.game->CharOf(*waiting[0]), index), 1);
}

// Ten counted saves come first, then three with sound off that do not count. After Reset and
// Start, saves 11 to 14 stay silent and the fifteenth plays save_ok.wav and sets SaveCounter back
// to 0, so the count outlives Reset.
TEST(HelpMeView, TheFifteenthSaveOfTheRunCheersAcrossGames)
{
    Rig rig(LongText(), 1280, 720);
    for (int saves = 1; saves <= 10; ++saves)
        SaveNext(rig);
    // Saves with sound off are not counted.
    rig.game->SetSound(false);
    for (int i = 0; i < 3; ++i)
        SaveNext(rig);
    rig.game->SetSound(true);
    EXPECT_TRUE(rig.sounds.played.empty());
    // A new game goes on counting.
    rig.game->Reset();
    rig.game->Start();
    for (int saves = 11; saves <= 14; ++saves)
        SaveNext(rig);
    EXPECT_TRUE(rig.sounds.played.empty());
    SaveNext(rig);
    EXPECT_EQ(rig.sounds.played, std::vector<std::u16string>{u"save_ok.wav"});
    EXPECT_EQ(rig.game->SaveCounter(), 0);
}

// A 150-wide field, narrower than two 96-pixel tiles, gets no persons and judges no key. A map
// whose only platforms are left ends in column 0 places none of 4 persons. An 80-high field still
// gets persons, with the terrain top at -10 and the person row at 25.
TEST(HelpMeView, FieldsWithoutRoomNeverStall)
{
    // Narrower than two tiles: nobody can stand beside the hero; the game keeps ticking.
    Rig narrow(LongText(), 150, 480);
    narrow.Run(1000);
    EXPECT_TRUE(Waiting(*narrow.game).empty());
    int32_t index = 0;
    EXPECT_EQ(narrow.Key(u't', index), 0);
    // A landscape with no platform right of column 0: the placement gives up on it.
    Rig flat(LongText());
    // The array is value-initialised to zeros. Index i*10 is column 0 of row i, ten cells to a
    // row.
    std::array<uint16_t, 100> bare{};
    for (int i = 0; i < 10; ++i)
        bare[size_t(i * 10)] = CHelpMeView::kLeftEnd;
    flat.game->SetMapForTesting(bare);
    EXPECT_EQ(flat.game->PlacePersonsForTesting(4), 0);
    // A field lower than one tile still gets persons, moved up.
    Rig low(LongText(), 800, 80);
    low.Run(50);
    EXPECT_FALSE(Waiting(*low.game).empty());
    EXPECT_EQ(low.game->TerrainTop(), -10);
    EXPECT_EQ(low.game->PersonRowTop(), 25);
}

// Two characters of material give two waiting persons. Once both are saved and 2 s have passed, no
// one new appears and a key is not judged.
TEST(HelpMeView, WhenTheTextIsUsedUpNoNewPersonsAppear)
{
    Rig rig(u"ab", 800, 480);
    rig.Run(50);
    ASSERT_EQ(Waiting(*rig.game).size(), 2u);
    int32_t index = 0;
    rig.Key(u'a', index);
    rig.Key(u'b', index);
    rig.Run(2000);
    EXPECT_TRUE(Waiting(*rig.game).empty());
    EXPECT_EQ(rig.Key(u'a', index), 0);
}

} // namespace
} // namespace kf
