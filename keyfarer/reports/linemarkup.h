#pragma once

// The markup of one template line. A tag is text between "<" and ">"; its first letter
// (any case) chooses the font of the text that follows it: "l" large, "m" middle, "b" bold
// normal, "s" small, anything else normal. Inside a tag, " width" followed by digits (the
// first run of decimal digits after it) gives the segment's width in page units, and " right"
// puts a last segment against the right margin. Text before the first tag is in the normal
// font. A "<" without a closing ">" is text.
//
//   <b width=200>Name:<n>%USER_NAME%    "Name:" bold at x, the name normal at x + 200
//
// The lines "%THICK_LINE%" and "%LINE%" (exactly) are rules, not text.

#include "reports/reportfont.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

struct MarkupSegment
{
    ReportFontRole font = ReportFontRole::Normal;
    int32_t width = 0; // page units; 0 when the tag gave none
    bool right = false;
    std::u16string text;

    bool operator==(const MarkupSegment&) const = default;
};

// Widths above this are taken as this (a page is never wider).
constexpr int32_t kMaxSegmentWidth = 100000;

// The segments of a line. A line without tags is one normal segment (also when empty); empty
// text before the first tag makes no segment.
std::vector<MarkupSegment> ParseLineMarkup(std::u16string_view line);

enum class RuleKind { None, Thin, Thick };
RuleKind RuleOfLine(std::u16string_view line);

// Splits a block's text at line feeds (an empty text is one empty line).
std::vector<std::u16string_view> SplitBlockLines(std::u16string_view text);

} // namespace kf
