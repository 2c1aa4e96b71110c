#pragma once

// The program's game clock: the platform's millisecond tick and the seconds since 1970.

#include "games/gameservices.h"
#include "platform/clock.h"

namespace kf {

class SystemGameClock : public GameClock
{
public:
    uint32_t NowMs() const override { return TickCount(); }
    int64_t NowSeconds() const override { return SecondsSince1970(); }
};

} // namespace kf
