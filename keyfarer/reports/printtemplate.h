#pragma once

// CPrintTemplate: a print template, the text file that lays out one printed report (the
// diploma of a result, the history and rank lists, the trend-line charts).
//
// The file is INI-style text read with the section text reader's rules:
//
//   [General]  Tag=KEYFARER_PRINT_TEMPL          anything else: nothing is laid out
//   [Font]     normal_font_face / _size / _bold  "Tahoma", 90, 1   (size in tenths of a point;
//              middle_font_...                   "Tahoma", 120, 1   the face at most 31
//              large_font_...                    "Tahoma", 140, 1   characters)
//              small_font_...                    "Tahoma", 90, 1
//   [Title]    item_count, title_0 .. title_N-1, align     the block at the top of every page
//   [Detail]   item_count, detail_0 ..,         align      the block repeated per record
//   [Foot]     item_count, foot_0 ..,           align      the block at the bottom of a page
//
// Lines hold at most 260 characters; align is 0 left, 1 centre, 2 right (any other value keeps
// the previous one, initially left). The lines of a block are joined with line feeds and the
// two-character sequences "\n" and "\t" become a line feed and a tab. A tab moves the text
// after it to the next tab stop; the stops are 48 page units (half an inch) apart, counted
// from the start of the tab's segment, and a text is never moved past the right margin (the
// markup of a line, its columns and alignment: linemarkup.h).
//
// A hostile file cannot make the reader work without end: item_count is taken as at most
// kMaxBlockLines, and font sizes are kept between 1 and 144 points.

#include "reports/reportfont.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class SectionText;

// One of the three blocks of a template, converted and ready to be laid out.
struct TemplateBlock
{
    std::u16string text; // lines joined with line feeds, "\n" and "\t" converted
    int align = 0;       // 0 left, 1 centre, 2 right

    bool Empty() const { return text.empty(); }
};

class CPrintTemplate
{
public:
    static constexpr std::u16string_view kTag = u"KEYFARER_PRINT_TEMPL";
    static constexpr int32_t kMaxBlockLines = 1000;
    static constexpr size_t kMaxLineLength = 260;
    static constexpr size_t kMaxFaceLength = 31;
    static constexpr int32_t kMinFontSize = 10;
    static constexpr int32_t kMaxFontSize = 1440;

    // The starting fonts of the renderer, in force until a template is read: large "Tahoma"
    // 180 bold, middle 120 bold, normal, small and bold normal 90 (only the last bold).
    CPrintTemplate();

    // Reads a template's text. False, with the starting fonts and empty blocks, when its tag
    // is not kTag (the report then lays out nothing).
    bool Parse(std::u16string_view text);
    bool Valid() const { return m_valid; }

    const ReportFont& Font(ReportFontRole role) const { return m_fonts[size_t(role)]; }
    const TemplateBlock& Title() const { return m_title; }
    const TemplateBlock& Detail() const { return m_detail; }
    const TemplateBlock& Foot() const { return m_foot; }

private:
    void ReadFonts(const SectionText& reader);
    static void ReadBlock(const SectionText& reader, std::u16string_view section,
                          std::u16string_view linePrefix, TemplateBlock& block);

    bool m_valid = false;
    std::array<ReportFont, kReportFontCount> m_fonts;
    TemplateBlock m_title;
    TemplateBlock m_detail;
    TemplateBlock m_foot;
};

// Joins lines with line feeds and turns every "\n" into a line feed and every "\t" into a
// tab (a backslash before anything else stays as it is).
std::u16string ExpandBlockText(const std::vector<std::u16string>& lines);

} // namespace kf
