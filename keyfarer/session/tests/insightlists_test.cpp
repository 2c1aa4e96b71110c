// The desk's short lists from the practice insight.
#include "session/insightlists.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// The insight holds one sample of four confusions and three pairs, added with a fixed time.
TEST(InsightLists, WorstFirstAtMostThreeEachWithKeyNames)
{
    PracticeInsight in;
    InsightSample s;
    // Confusions come out by count, highest first, and at most three of them: 14, 5 and 3 appear,
    // so a-for-s with count 1 is left out.
    s.confusions = {{u't', u'r', 14}, {u'e', u'w', 3}, {u' ', u'n', 5}, {u'a', u's', 1}};
    // Each pair holds a count and a total in ms, and its line shows the total over the count: 1000
    // / 4 is 250, 1200 / 3 is 400, 1800 / 2 is 900. The slowest pair comes first.
    s.pairs = {{u't', u'h', 4, 4 * 250}, {u'e', u' ', 3, 3 * 400}, {u'q', u'u', 2, 2 * 900}};
    in.Add(s, 1'800'000'000);
    const auto text = [](std::u16string_view key) -> std::u16string {
        if (key == u"IDS_INSIGHT_CONFUSION")
            return u"you strike %s for %s: %d times";
        if (key == u"IDS_INSIGHT_PAIR")
            return u"%s then %s: %d ms";
        if (key == u"IDS_INSIGHT_SPACE")
            return u"Space";
        return std::u16string(key);
    };
    // Only 'e' gets a key name; for any other character returning false lets it show as itself,
    // and the space shows as the IDS_INSIGHT_SPACE text.
    const auto names = [](char16_t ch, std::u16string& out) {
        if (ch != u'e')
            return false;
        out = u"E-key";
        return true;
    };
    const InsightLists lists = MakeInsightLists(in, text, names);
    // The title key comes back unchanged, because the text lambda returns unknown keys as they
    // are.
    EXPECT_EQ(lists.confusionsTitle, u"IDS_INSIGHT_CONFUSIONS_T");
    const std::vector<std::u16string> confusions = {u"you strike r for t: 14 times",
                                                    u"you strike n for Space: 5 times",
                                                    u"you strike w for E-key: 3 times"};
    EXPECT_EQ(lists.confusions, confusions);
    // q-u has too few samples.
    const std::vector<std::u16string> pairs = {u"E-key then Space: 400 ms", u"t then h: 250 ms"};
    EXPECT_EQ(lists.pairs, pairs);
    EXPECT_TRUE(MakeInsightLists(PracticeInsight(), text).Empty());
}

} // namespace
} // namespace kf
