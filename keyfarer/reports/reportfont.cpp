#include "reports/reportfont.h"

namespace kf {

int32_t FontPixelSize(const ReportFont& font)
{
    return (font.size * 96 + 360) / 720;
}

int32_t EstimatedFontMetrics::LineHeight(const ReportFont& font) const
{
    return (FontPixelSize(font) * 6 + 4) / 5;
}

} // namespace kf
