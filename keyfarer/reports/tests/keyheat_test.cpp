#include "reports/keyheat.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

TEST(KeyHeat, RatesEveryCharacterAsTheKeyDelayPageDoes)
{
    // Pass 120 per minute is a pace of 500 ms, full mark 300 is 200 ms.
    const KeyDelayBlock block = KeyDelayBlock::FromItems(
        {{u'q', 900}, {u'z', 700}, {u'e', 500}, {u'r', 350}, {u' ', 200}, {u'a', 90}});
    const KeyHeat heat = RateKeyDelays(block, 120, 300);
    EXPECT_EQ(heat.passPace, 500u);
    EXPECT_EQ(heat.fullmarkPace, 200u);
    EXPECT_EQ(heat.slowestDelay, 900u);
    ASSERT_EQ(heat.items.size(), 6u);
    const std::pair<char16_t, uint32_t> expected[] = {
        {u'q', 1000}, // the slowest of the list
        {u'z', 800},  // halfway from the pass pace to the slowest
        {u'e', 600},  // at the pass pace
        {u'r', 300},  // halfway from the full-mark pace to the pass pace
        {u' ', 0},    // at the full-mark pace: left out by the page, fast here
        {u'a', 0},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(heat.items[i].ch, expected[i].first);
        EXPECT_EQ(heat.items[i].score, expected[i].second) << char(expected[i].first);
    }
    EXPECT_EQ(heat.items[0].delayMs, 900);

    EXPECT_TRUE(RateKeyDelays(KeyDelayBlock(), 120, 300).Empty());
}

} // namespace
} // namespace kf
