/*
 * Parses a print template's INI-style text into five fonts and three blocks. Parse first resets
 * the object to the starting fonts, checks the General tag, and then lets ReadFonts and ReadBlock
 * fill the members from the same section reader. m_valid becomes true only after all three blocks
 * are read. ReadBlock gathers each block's numbered lines and hands them to ExpandBlockText, which
 * joins them and converts the escape pairs.
 */
#include "reports/printtemplate.h"

#include "content/sectiontext.h"
#include "platform/textformat.h"

#include <algorithm>

namespace kf {

namespace {

ReportFont StartingFont(int32_t size, bool bold)
{
    ReportFont f;
    f.size = size;
    f.bold = bold;
    return f;
}

} // namespace

CPrintTemplate::CPrintTemplate()
{
    m_fonts[size_t(ReportFontRole::Large)] = StartingFont(180, true);
    m_fonts[size_t(ReportFontRole::Middle)] = StartingFont(120, true);
    m_fonts[size_t(ReportFontRole::Normal)] = StartingFont(90, false);
    m_fonts[size_t(ReportFontRole::Small)] = StartingFont(90, false);
    m_fonts[size_t(ReportFontRole::BoldNormal)] = StartingFont(90, true);
}

bool CPrintTemplate::Parse(std::u16string_view text)
{
    *this = CPrintTemplate();
    // The assignment above throws away any earlier template, so a failed parse leaves the starting
    // fonts, empty blocks and m_valid false.
    SectionText reader;
    reader.AttachText(text);
    // A missing tag reads as the empty default and fails like a wrong one, before any font or
    // block is read.
    if (reader.Text(u"General", u"Tag", u"", 64) != kTag)
        return false;
    ReadFonts(reader);
    ReadBlock(reader, u"Title", u"title_", m_title);
    ReadBlock(reader, u"Detail", u"detail_", m_detail);
    ReadBlock(reader, u"Foot", u"foot_", m_foot);
    m_valid = true;
    return true;
}

void CPrintTemplate::ReadFonts(const SectionText& reader)
{
    struct Group
    {
        std::u16string_view prefix;
        ReportFontRole role;
        int32_t size;
    };
    // These sizes are used when a key is missing and are clamped like read values; bold normal has
    // no group because it is derived from normal after the loop.
    static constexpr Group kGroups[] = {
        {u"normal", ReportFontRole::Normal, 90},
        {u"middle", ReportFontRole::Middle, 120},
        {u"large", ReportFontRole::Large, 140},
        {u"small", ReportFontRole::Small, 90},
    };
    for (const Group& g : kGroups) {
        const std::u16string prefix(g.prefix);
        ReportFont& f = m_fonts[size_t(g.role)];
        f.face = reader.Text(u"Font", prefix + u"_font_face", u"Tahoma", kMaxFaceLength + 1);
        // An empty face value also falls back to Tahoma, not only a missing key.
        if (f.face.empty())
            f.face = u"Tahoma";
        // Sizes are in tenths of a point, so a stored 5 becomes 10 and 2000 becomes 1440.
        f.size = std::clamp(reader.ReadNumber(u"Font", prefix + u"_font_size", g.size),
                            kMinFontSize, kMaxFontSize);
        // A missing key means bold, and any nonzero value counts as bold.
        f.bold = reader.ReadNumber(u"Font", prefix + u"_font_bold", 1) != 0;
    }
    // The bold normal font is the normal face and size, always bold.
    ReportFont bold = m_fonts[size_t(ReportFontRole::Normal)];
    bold.bold = true;
    m_fonts[size_t(ReportFontRole::BoldNormal)] = bold;
}

void CPrintTemplate::ReadBlock(const SectionText& reader, std::u16string_view section,
                               std::u16string_view linePrefix, TemplateBlock& block)
{
    // A negative count reads no lines, and a count of 5000 reads only 1000.
    const int32_t count = std::clamp(reader.ReadNumber(section, u"item_count", 0), 0, kMaxBlockLines);
    std::vector<std::u16string> lines;
    lines.reserve(size_t(count));
    // Keys are the prefix plus the index, e.g. detail_0 to detail_2 for an item_count of 3. A
    // missing line reads as empty but still adds its line feed.
    const std::u16string pattern = std::u16string(linePrefix) + u"%d";
    for (int32_t i = 0; i < count; ++i)
        lines.push_back(reader.Text(section, FormatText(pattern, {i}), u"", kMaxLineLength + 1));
    block.text = ExpandBlockText(lines);
    const int32_t align = reader.ReadNumber(section, u"align", 0);
    // An align outside 0..2 keeps the block's value, which after Parse's reset is 0.
    if (align >= 0 && align <= 2)
        block.align = align;
}

std::u16string ExpandBlockText(const std::vector<std::u16string>& lines)
{
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += u'\n';
        const std::u16string& line = lines[i];
        for (size_t k = 0; k < line.size(); ++k) {
            // The stored characters a, backslash, t, b become a, tab, b; a backslash at the end of
            // a line or before another letter is copied as it is.
            if (line[k] == u'\\' && k + 1 < line.size() && (line[k + 1] == u'n' || line[k + 1] == u't')) {
                out += line[k + 1] == u'n' ? u'\n' : u'\t';
                ++k;
                continue;
            }
            out += line[k];
        }
    }
    return out;
}

} // namespace kf
