#pragma once

// PageCanvas: where a report page is drawn, in page units of 1/96 inch from the paper's top
// left corner. The painter behind it (screen preview, printer, PDF) scales the units to its
// device; the layout never depends on the device.

#include "reports/reportfont.h"

#include <cstdint>
#include <string_view>

namespace kf {

class PageCanvas
{
public:
    virtual ~PageCanvas() = default;

    // One segment of a line, in black, its top at y, placed in the box from x to x + width
    // (a point when width is 0) by align: 0 from the left edge, 1 centred on the box, 2 ending
    // at the right edge. Tabs expand. A text wider than a box of some width is shortened with
    // an ellipsis; nothing is clipped.
    virtual void DrawText(const ReportFont& font, int32_t x, int32_t y, int32_t width, int align,
                          std::u16string_view text) = 0;
    // A black rule from x1 to x2, thickness units thick, centred on y.
    virtual void DrawRule(int32_t x1, int32_t x2, int32_t y, int32_t thickness) = 0;
    // The progress chart of a data type (30, 36, 99) in the rectangle, for the trend-line
    // report: speed and, for the tests, accuracy below it.
    virtual void DrawTrendChart(int dataType, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        (void)dataType, (void)x, (void)y, (void)width, (void)height;
    }
};

} // namespace kf
