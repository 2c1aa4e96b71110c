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
//
// Placing a line's segments follows the column rule: the line starts at the left margin
// (align 0), at (page width - margins - the sum of the given widths) / 2 + left margin
// (align 1) or at page width - right margin - the sum (align 2), counting 0 for a segment
// without a width; each segment then starts where the one before it ended (its start plus its
// given width), and a last segment marked " right" starts at page width - right margin - its
// width. A segment without a width is a point: its text starts there (align 0), is centred on
// it (1) or ends there (2), so a line of plain text is aligned as a whole.
//
// A tab ("\t" in a template) moves the text after it to the next tab stop, every
// kTabStopWidth page units from the start of its segment; a stop past the right margin is
// never used: the text after the tab then ends at the margin instead.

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

// The distance between tab stops: half an inch.
constexpr int32_t kTabStopWidth = 48;

// The segments of a line. A line without tags is one normal segment (also when empty); empty
// text before the first tag makes no segment.
std::vector<MarkupSegment> ParseLineMarkup(std::u16string_view line);

enum class RuleKind { None, Thin, Thick };
RuleKind RuleOfLine(std::u16string_view line);

// Splits a block's text at line feeds (an empty text is one empty line).
std::vector<std::u16string_view> SplitBlockLines(std::u16string_view text);

} // namespace kf
