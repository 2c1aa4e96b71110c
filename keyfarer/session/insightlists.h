#pragma once

// The short lists the desk shows beside the keyboard from the user's practice insight: the
// keys he mixes up most often ("you strike r for t: 14 times") and his slowest pairs of keys
// ("t then h: 250 ms"). Texts only; the desk draws them.

#include "users/practiceinsight.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

struct InsightLists
{
    static constexpr size_t kShown = 3; // lines of each list

    std::u16string confusionsTitle; // "IDS_INSIGHT_CONFUSIONS_T"
    std::vector<std::u16string> confusions;
    std::u16string pairsTitle; // "IDS_INSIGHT_PAIRS_T"
    std::vector<std::u16string> pairs;
    bool Empty() const { return confusions.empty() && pairs.empty(); }
};

// The lists of an insight, at most kShown lines each, worst first. text looks up an interface
// text key; keyName names a character the way the desk's tips name it (false: the character
// as it is) and the blank is named by "IDS_INSIGHT_SPACE". Characters keep their case: a
// capital struck for a small letter is a mix-up of Shift, not of the key.
InsightLists MakeInsightLists(const PracticeInsight& insight,
                              const std::function<std::u16string(std::u16string_view)>& text,
                              const std::function<bool(char16_t, std::u16string&)>& keyName = {});

} // namespace kf
