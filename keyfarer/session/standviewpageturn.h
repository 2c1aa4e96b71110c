#pragma once

// The page turn of the standard typing view.
//
// CStandPageTurn: the new page is revealed over the old one by one of three effects: it
// slides in from the top, it pushes the old page up, or a wipe uncovers it from left to
// right. Every effect moves 5 pixels per 2 milliseconds; the animation is driven by the time
// that has passed, so a slow repaint shortens the turn instead of stretching it.

#include "session/standviewlayout.h"

#include <cstdint>

namespace kf {

enum class PageTurnEffect : uint8_t {
    SlideFromTop = 0,
    PushUp = 1,
    Wipe = 2,
};
inline constexpr int kPageTurnEffects = 3;

// Where the two page pictures go on one frame: the part src of a picture (in its own
// coordinates) is drawn at dst. An empty rectangle draws nothing.
struct PageTurnFrame
{
    StandRect oldSrc, oldDst;
    StandRect newSrc, newDst;
};

class CStandPageTurn
{
public:
    static constexpr int kPixelsPerStep = 5;
    static constexpr int kMillisecondsPerStep = 2;

    // Starts a turn over a picture of width x height at time now (milliseconds).
    void Start(PageTurnEffect effect, int width, int height, uint32_t now);
    // Moves to the time now; false once the turn has reached its end (or none runs).
    bool Advance(uint32_t now);
    // Ends the turn at once.
    void Finish()
    {
        m_running = false;
        m_offset = m_extent;
    }
    bool Running() const { return m_running; }
    PageTurnEffect Effect() const { return m_effect; }
    // Pixels uncovered so far, and the total (the height, or the width for the wipe).
    int Offset() const { return m_offset; }
    int Extent() const { return m_extent; }
    PageTurnFrame Frame() const;

private:
    PageTurnEffect m_effect = PageTurnEffect::SlideFromTop;
    int m_width = 0;
    int m_height = 0;
    int m_extent = 0;
    int m_offset = 0;
    uint32_t m_start = 0;
    bool m_running = false;
};

} // namespace kf
