#include "reports/reportfont.h"

namespace kf {

int32_t FontPixelSize(const ReportFont& font)
{
    return (font.size * 96 + 360) / 720;
}

int32_t ReportFontMetrics::TextWidth(const ReportFont& font, std::u16string_view text) const
{
    // A little over half the pixel size per character: the average advance of a sans face.
    return int32_t((int64_t(FontPixelSize(font)) * 11 * int64_t(text.size()) + 10) / 20);
}

int32_t EstimatedFontMetrics::LineHeight(const ReportFont& font) const
{
    return (FontPixelSize(font) * 6 + 4) / 5;
}

} // namespace kf
