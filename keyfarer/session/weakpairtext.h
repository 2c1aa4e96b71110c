#pragma once

// The "Weak pairs" review: a practice text of dictionary words rich in the pairs of keys the
// user types slowest and the keys he strikes wrongly most often, taken from his practice
// insight (users/practiceinsight.h) and limited to the characters his course has taught.

#include "platform/random.h"
#include "users/practiceinsight.h"

#include <string>
#include <string_view>
#include <vector>

namespace kf {

// What a weak-pair text practises, worst first.
struct WeakPairTargets
{
    std::vector<std::u16string> pairs; // two characters each; a blank stands for a word's edge
    std::u16string keys;               // characters struck wrongly
    bool Empty() const { return pairs.empty() && keys.empty(); }
    friend bool operator==(const WeakPairTargets&, const WeakPairTargets&) = default;
};

// The targets of the insight: its slowest pairs (at most kMaxPairs) and the expected
// characters of its most frequent confusions (at most kMaxKeys, each once), keeping only
// characters in allowed (a blank too, as the edge of a word; everything when allowed is
// empty) and leaving out line breaks and tabs.
struct WeakPairChoice
{
    static constexpr size_t kMaxPairs = 10;
    static constexpr size_t kMaxKeys = 8;
};
WeakPairTargets ChooseWeakPairTargets(const PracticeInsight& insight, std::u16string_view allowed);

// count characters of words separated by blanks (the last word may be cut). The words are
// those of dictionary (blank- or line-separated) made only of allowed characters (any, when
// allowed is empty) that hold a target: a pair inside the word, a pair with a blank at the
// word's start or end, or a wrongly struck key. A word is drawn with a chance in proportion
// to its worth: each target it holds counts more the worse it is. A pair no word holds is
// practised as itself, twice over ("thth"). False, out empty, when nothing holds a target.
bool MakeWeakPairText(Lcg15& random, std::u16string_view dictionary, std::u16string_view allowed,
                      const WeakPairTargets& targets, size_t count, std::u16string& out);

} // namespace kf
