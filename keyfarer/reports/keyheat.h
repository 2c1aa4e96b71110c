#pragma once

// KeyHeat: how slowly each character of the user's last saved exercise was struck, rated as
// the key-delay page rates it (session/keydelaypage.h): score 0 at the full-mark pace or
// faster, 600 at the pass pace, 1000 for the slowest character of the list. The keys page
// colours the on-screen keyboard by these scores. It reads only the key-delay block the
// profile keeps.

#include "session/keydelayblock.h"

#include <cstdint>
#include <vector>

namespace kf {

struct KeyHeatItem
{
    char16_t ch = 0;
    uint16_t delayMs = 0; // average delay before the character
    uint32_t score = 0;   // 0..1000
};

struct KeyHeat
{
    std::vector<KeyHeatItem> items; // in the block's order (slowest first)
    uint32_t fullmarkPace = 0;      // milliseconds a character at "Single_Fullmark"
    uint32_t passPace = 0;          // milliseconds a character at "Single_Pass"
    uint32_t slowestDelay = 0;      // the largest delay of the list

    bool Empty() const { return items.empty(); }
};

KeyHeat RateKeyDelays(const KeyDelayBlock& block, uint32_t singlePass, uint32_t singleFullmark);

} // namespace kf
