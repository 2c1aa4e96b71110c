// The "Weak pairs" review text: the insight's worst pairs and keys, words that hold them,
// taught characters only, the size asked for, the same text for the same seed.
#include "session/weakpairtext.h"

#include <gtest/gtest.h>

#include <map>

namespace kf {
namespace {

constexpr int64_t kNow = 1'800'000'000;

PracticeInsight Insight()
{
    PracticeInsight in;
    InsightSample s;
    s.pairs = {{u't', u'h', 5, 5 * 400}, {u'e', u' ', 5, 5 * 300}, {u'q', u'z', 5, 5 * 250},
               {u'\r', u'a', 5, 5 * 900}, {u'x', u'y', 1, 900}};
    s.confusions = {{u'r', u't', 9}, {u'r', u'e', 2}, {u'k', u'l', 4}, {u'\t', u'a', 3}};
    in.Add(s, kNow);
    return in;
}

TEST(WeakPairs, TargetsAreTheWorstTaughtPairsAndKeys)
{
    // Line breaks, pairs with too few samples and untaught characters are left out; a blank
    // stays as the edge of a word.
    const WeakPairTargets all = ChooseWeakPairTargets(Insight(), u"");
    const WeakPairTargets want{{u"th", u"e ", u"qz"}, u"rk"};
    EXPECT_EQ(all, want);
    const WeakPairTargets taught = ChooseWeakPairTargets(Insight(), u"thekr");
    const WeakPairTargets wantTaught{{u"th", u"e "}, u"rk"};
    EXPECT_EQ(taught, wantTaught);
    EXPECT_TRUE(ChooseWeakPairTargets(PracticeInsight(), u"").Empty());
}

TEST(WeakPairs, WordsRichInTheTargetsOfTaughtCharactersOnly)
{
    const std::u16string dictionary = u"the then other thick tree free\r\nzebra shore kit moon hat";
    const WeakPairTargets targets{{u"th", u"e "}, u"r"};
    Lcg15 random(7);
    std::u16string text;
    ASSERT_TRUE(MakeWeakPairText(random, dictionary, u"thenor ", targets, 400, text));
    EXPECT_EQ(text.size(), 400u);
    std::map<std::u16string, int> seen;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find(u' ', start), text.size());
        const std::u16string word = text.substr(start, end - start);
        if (end < text.size())
            ++seen[word];
        start = end + 1;
    }
    // "thick", "free", "zebra", "shore", "kit", "moon" and "hat" hold untaught characters;
    // "then" holds "th" only, "the" holds "th" and ends in "e", "other" both "th" and "r",
    // "tree" an "r" and its end: every word drawn holds a target.
    for (const auto& [word, n] : seen)
        EXPECT_TRUE(word == u"the" || word == u"then" || word == u"other" || word == u"tree")
            << std::string(word.begin(), word.end());
    EXPECT_EQ(seen.size(), 4u);
    // Worth 3 ("the": th and e-edge; "other": th and r) against 2 ("then"): drawn more often.
    EXPECT_GT(seen[u"the"], seen[u"then"]);

    // The same seed, the same text.
    Lcg15 again(7);
    std::u16string second;
    ASSERT_TRUE(MakeWeakPairText(again, dictionary, u"thenor ", targets, 400, second));
    EXPECT_EQ(second, text);
}

TEST(WeakPairs, APairNoWordHoldsIsPractisedOnItsOwn)
{
    Lcg15 random(1);
    std::u16string text;
    ASSERT_TRUE(MakeWeakPairText(random, u"moon", u"", WeakPairTargets{{u"qz"}, u""}, 10, text));
    EXPECT_EQ(text, u"qzqz qzqz ");
    // Nothing to practise: no text.
    EXPECT_FALSE(MakeWeakPairText(random, u"moon", u"", WeakPairTargets{{u"e "}, u""}, 10, text));
    EXPECT_TRUE(text.empty());
    EXPECT_FALSE(MakeWeakPairText(random, u"moon", u"", WeakPairTargets{}, 10, text));
}

} // namespace
} // namespace kf
