/*
 * Turns a practice insight into the desk's two short lists of mixed-up keys and slow key pairs.
 * Each list has at most InsightLists::kShown lines, and each line is filled from an interface text
 * with the characters named by one local helper.
 */
#include "session/insightlists.h"

#include "platform/textformat.h"

namespace kf {

InsightLists MakeInsightLists(const PracticeInsight& insight,
                              const std::function<std::u16string(std::u16string_view)>& text,
                              const std::function<bool(char16_t, std::u16string&)>& keyName)
{
    // The blank always takes its interface text. Another character takes keyName's text when
    // keyName is given and answers true, and otherwise the character itself.
    const auto name = [&](char16_t ch) {
        if (ch == u' ')
            return text(u"IDS_INSIGHT_SPACE");
        std::u16string out;
        if (keyName && keyName(ch, out))
            return out;
        return std::u16string(1, ch);
    };
    InsightLists lists;
    lists.confusionsTitle = text(u"IDS_INSIGHT_CONFUSIONS_T");
    lists.pairsTitle = text(u"IDS_INSIGHT_PAIRS_T");
    for (const InsightConfusion& c : insight.Confusions(InsightLists::kShown))
        lists.confusions.push_back(FormatText(text(u"IDS_INSIGHT_CONFUSION"),
                                              {name(c.struck), name(c.expected), int(c.count)}));
    for (const InsightPair& p : insight.SlowPairs(InsightLists::kShown))
        lists.pairs.push_back(FormatText(text(u"IDS_INSIGHT_PAIR"),
                                         {name(p.first), name(p.second), int(p.meanMs)}));
    return lists;
}

} // namespace kf
