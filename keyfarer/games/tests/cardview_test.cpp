/*
 * Tests the card game through the shared rig: how a row of cards is dealt across the field, how a
 * key folds or crosses the first waiting card, and how a new row follows once no card waits. The
 * rig advances the hand-driven clock in timer steps, so card rising and folding are seen only
 * after a Run.
 */
#include "games/cardview.h"

#include "gamefixture.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using Rig = test::GameRig<CCardView>;
using Card = CCardView::Card;

const std::u16string kText = u"the quick brown fox jumps over the lazy dog and keeps on running far away";

TEST(CardView, RowsStartFiftyTo149FromTheLeftAndKeepClearOfTheRightEdge)
{
    // Each of forty rigs sets a different clock second before dealing, and every rule below must
    // hold for each of them.
    for (int seconds = 0; seconds < 40; ++seconds) {
        Rig rig(kText, 800, 480);
        rig.clock.seconds = seconds;
        rig.game->DealForTesting();
        const auto& cards = rig.game->Cards();
        ASSERT_FALSE(cards.empty());
        EXPECT_GE(cards[0].x, 50);
        EXPECT_LE(cards[0].x, 149);
        for (size_t i = 0; i < cards.size(); ++i) {
            const Card& c = cards[i];
            const auto& look = CCardView::kLooks[size_t(c.look)];
            EXPECT_EQ(c.textIndex, int(i));
            EXPECT_EQ(c.shown, 20);
            EXPECT_EQ(c.step, 5);
            EXPECT_GE(c.baseLine, 240);
            EXPECT_LT(c.baseLine, 300);
            // Look and base line come from one draw: a base line of 260 gives (260 - 240) * 3 / 60
            // = 1.
            EXPECT_EQ(c.look, (c.baseLine - 240) * 3 / 60); // both come from one draw
            if (i + 1 < cards.size()) {
                // The gap runs from the end of this card's strip to the next card's left edge, and
                // must stay below 30 pixels.
                const int gap = cards[i + 1].x - (c.x + look.stripDx + CCardView::kStripWidth);
                EXPECT_GE(gap, 0);
                EXPECT_LT(gap, 30);
            }
            // The strip must end at least 50 pixels before the right edge, so on an 800 field it
            // ends by 750.
            EXPECT_LE(c.x + look.stripDx + CCardView::kStripWidth, 800 - 50);
        }
        // The card that did not fit begins the next row.
        EXPECT_EQ(rig.game->NextIndex(), cards.size());
    }
}

TEST(CardView, AFieldTooNarrowForOneCardDealsNoneAndKeepsTrying)
{
    // A field 150 wide takes no card; with no card, a key answers 0 and nothing is counted.
    Rig rig(kText, 150, 480);
    rig.Run(300);
    EXPECT_TRUE(rig.game->Cards().empty());
    EXPECT_EQ(rig.game->NextIndex(), 0u);
    int32_t index = 0;
    EXPECT_EQ(rig.Key(u't', index), 0);
    // Widening the field lets the next deal succeed, so dealing is retried on timer steps rather
    // than given up.
    rig.game->Resize(800, 480);
    rig.Run(30);
    EXPECT_FALSE(rig.game->Cards().empty());
}

TEST(CardView, KeysFoldOrCrossTheFirstWaitingCard)
{
    struct Case
    {
        bool allowError;
        char16_t key;
        int answer;
        int state;
        int32_t score;
        int pointer; // the first waiting card after the key
    };
    // With errors allowed, the right letter 't' marks the card done for +100 and a wrong 'x'
    // crosses it for -100; in both cases the pointer moves on. With errors not allowed, a wrong
    // key answers 0 and changes nothing.
    for (const Case& c : {Case{true, u't', 1, CCardView::kDone, 100, 1}, Case{true, u'x', 1, CCardView::kCrashed, -100, 1},
                          Case{false, u'x', 0, CCardView::kWaiting, 0, 0}}) {
        Rig rig(kText, 800, 480);
        rig.game->SetAllowErrorKey(c.allowError);
        rig.Run(30 * 20); // dealt and risen
        ASSERT_GT(rig.game->Cards().size(), 2u);
        const int full = CCardView::kLooks[size_t(rig.game->Cards()[0].look)].height;
        EXPECT_EQ(rig.game->Cards()[0].shown, full);
        int32_t index = 99;
        SCOPED_TRACE(char(c.key));
        EXPECT_EQ(rig.Key(c.key, index), c.answer);
        // The index is written only when the key counts; it then names card 0.
        EXPECT_EQ(index, c.answer ? 0 : 99);
        EXPECT_EQ(rig.game->Cards()[0].state, c.state);
        EXPECT_EQ(rig.game->Score(), c.score);
        EXPECT_EQ(rig.game->FirstWaiting(), c.pointer);
        rig.Run(30 * 20);
        // A done card folds to 20 pixels; a crossed one stays at full height.
        EXPECT_EQ(rig.game->Cards()[0].shown, c.state == CCardView::kDone ? 20 : full);
    }
}

TEST(CardView, ARowIsDealtAgainOnceNoCardWaits)
{
    Rig rig(kText, 800, 480);
    rig.Run(30);
    const size_t first = rig.game->Cards().size();
    ASSERT_GT(first, 0u);
    int32_t index = 0;
    for (size_t i = 0; i < first; ++i)
        ASSERT_EQ(rig.Key(u'x', index), 1); // every card crossed
    // Each crossed card adds one miss and -100, and plays one crash sound; the next timer step
    // deals a row that starts where the first row stopped in the text.
    EXPECT_EQ(rig.game->Misses(), int(first));
    EXPECT_EQ(rig.game->Score(), -100 * int(first));
    rig.Run(30);
    ASSERT_FALSE(rig.game->Cards().empty());
    EXPECT_EQ(rig.game->Cards()[0].textIndex, int(first));
    EXPECT_EQ(rig.sounds.played.size(), first);
    EXPECT_EQ(rig.sounds.played[0], u"card_crash.wav");
}

} // namespace
} // namespace kf
