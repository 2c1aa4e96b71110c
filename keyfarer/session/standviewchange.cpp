/*
 * Works out the one-line span a keystroke's change covers. It joins the caret cells of characters
 * first to last with any single-character item drawn on that line, widens the span by the margin
 * and clips it to the line's band.
 */
#include "session/standviewchange.h"

#include <algorithm>
#include <vector>

namespace kf {

StandRect ChangedArea(const CStandViewLayout& layout, uint32_t page, int line, uint32_t first,
                      uint32_t last, int margin)
{
    int left = 0, right = 0;
    bool any = false;
    auto add = [&](int l, int r) {
        left = any ? std::min(left, l) : l;
        right = any ? std::max(right, r) : r;
        any = true;
    };
    for (uint32_t offset = first; offset <= last && offset >= first; ++offset) {
        const StandCaret c = layout.CaretAt(page, offset);
        // A caret with zero width still adds one pixel, so its character is not lost from the
        // area.
        if (c.visible && c.line == line)
            add(c.x, c.x + std::max(c.charWidth, 1));
    }
    std::vector<StandDrawItem> items;
    layout.LineItems(page, line, items);
    for (const StandDrawItem& item : items) {
        // A text run draws each character in its own cell, which the loop above covered.
        if (item.end != item.first + 1 || item.end <= first || item.first > last)
            continue;
        add(item.x, item.x + item.width);
    }
    if (!any)
        return {};
    const StandRect band = layout.LineBand(line);
    // Example: cells from 40 to 70 with margin 3 in a band from 10 to 210 give 37 to 73. The clamp
    // keeps the widened span inside the band, and a span clamped to nothing yields an empty
    // rectangle.
    left = std::max(band.left, left - margin);
    right = std::min(band.Right(), right + margin);
    if (right <= left)
        return {};
    return {left, band.top, right - left, band.height};
}

} // namespace kf
