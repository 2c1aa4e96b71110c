#pragma once

// The fonts of a printed report: five fonts made from the template's four font groups.

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

enum class ReportFontRole : uint8_t { Large, Middle, Normal, Small, BoldNormal };
constexpr size_t kReportFontCount = 5;

struct ReportFont
{
    std::u16string face = u"Tahoma";
    int32_t size = 90; // tenths of a point
    bool bold = false;

    bool operator==(const ReportFont&) const = default;
};

// The height of one line of a font, and the width of a text in it, in page units (1/96 inch).
// The painter supplies real font metrics; EstimatedFontMetrics stands in where there is no
// painter (tests, fuzzing).
class ReportFontMetrics
{
public:
    virtual ~ReportFontMetrics() = default;
    virtual int32_t LineHeight(const ReportFont& font) const = 0;
    // The advance of a text without tabs; the estimate unless the painter knows better.
    virtual int32_t TextWidth(const ReportFont& font, std::u16string_view text) const;
};

// A font's size in page units: tenths of a point × 96 / 720, rounded.
int32_t FontPixelSize(const ReportFont& font);

// About 1.2 times the pixel size: the height of a line of a common sans face.
class EstimatedFontMetrics : public ReportFontMetrics
{
public:
    int32_t LineHeight(const ReportFont& font) const override;
};

} // namespace kf
