/*
 * Turns a key-delay block into KeyHeat. A KeyDelayPage scores the block with the user's pass and
 * full-mark speeds, and each item of the block is then paired with its score by character. The two
 * paces come from the same conversion the page uses.
 */
#include "reports/keyheat.h"

#include "session/keydelaypage.h"

#include <algorithm>
#include <map>

namespace kf {

KeyHeat RateKeyDelays(const KeyDelayBlock& block, uint32_t singlePass, uint32_t singleFullmark)
{
    KeyHeat heat;
    heat.fullmarkPace = KeyDelayPage::PaceOf(singleFullmark);
    heat.passPace = KeyDelayPage::PaceOf(singlePass);
    KeyDelayPage page;
    page.Score(block, singlePass, singleFullmark);
    // The page keeps only the characters that scored above 0; the others were fast enough.
    std::map<char16_t, uint32_t> scores;
    for (const KeyDelayScore& s : page.Entries())
        scores[s.ch] = s.score;
    for (const KeyDelayItem& item : block.Items()) {
        KeyHeatItem h;
        h.ch = item.ch;
        h.delayMs = item.averageMs;
        const auto it = scores.find(item.ch);
        h.score = it == scores.end() ? 0 : it->second;
        // The largest average delay over every item, scored or not.
        heat.slowestDelay = std::max<uint32_t>(heat.slowestDelay, item.averageMs);
        heat.items.push_back(h);
    }
    return heat;
}

} // namespace kf
