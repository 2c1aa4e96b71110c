/*
 * Turns one template line into styled segments, recognises the two rule lines and splits a block's
 * text into lines. ParseLineMarkup scans for "<...>" pairs, closes the segment collected so far at
 * each tag and starts a new one whose font, width and right flag come from FontOfTag, WidthOfTag
 * and a search for " right". The report layout calls it for each line that SplitBlockLines yields,
 * both when measuring and when drawing.
 */
#include "reports/linemarkup.h"

#include "platform/utf.h"

namespace kf {

namespace {

// Only the first character decides, lowered by ToLowerAscii, so "<Bold>" and "<b>" both give
// BoldNormal; an empty tag "<>" gives Normal.
ReportFontRole FontOfTag(std::u16string_view tag)
{
    if (tag.empty())
        return ReportFontRole::Normal;
    switch (ToLowerAscii(tag[0])) {
    case u'l':
        return ReportFontRole::Large;
    case u'm':
        return ReportFontRole::Middle;
    case u'b':
        return ReportFontRole::BoldNormal;
    case u's':
        return ReportFontRole::Small;
    default:
        return ReportFontRole::Normal;
    }
}

int32_t WidthOfTag(std::u16string_view tag)
{
    const size_t at = FindNoCase(tag, u" width");
    if (at == std::u16string_view::npos)
        return 0;
    // Skips the six characters of " width", then any non-digits such as "=", so " width=200" and "
    // width 200" both read 200; clamping on each digit keeps a long run at kMaxSegmentWidth
    // without overflow.
    size_t i = at + 6;
    while (i < tag.size() && (tag[i] < u'0' || tag[i] > u'9'))
        ++i;
    int64_t width = 0;
    for (; i < tag.size() && tag[i] >= u'0' && tag[i] <= u'9'; ++i)
        width = std::min<int64_t>(width * 10 + (tag[i] - u'0'), kMaxSegmentWidth);
    return int32_t(width);
}

} // namespace

std::vector<MarkupSegment> ParseLineMarkup(std::u16string_view line)
{
    std::vector<MarkupSegment> segments;
    MarkupSegment current;
    bool tagSeen = false;
    size_t i = 0;
    while (i < line.size()) {
        const size_t open = line.find(u'<', i);
        const size_t close = open == std::u16string_view::npos ? open : line.find(u'>', open + 1);
        // No complete tag is left, either because there is no "<" or because no ">" follows it;
        // the rest, "<" included, becomes text.
        if (close == std::u16string_view::npos) {
            current.text.append(line.substr(i));
            break;
        }
        current.text.append(line.substr(i, open - i));
        // Once a tag has been seen, every segment is kept, even an empty one: "<b><n>x" gives an
        // empty bold segment, then a normal "x".
        if (tagSeen || !current.text.empty())
            segments.push_back(std::move(current));
        // The tag itself: the text after "<" up to ">".
        const std::u16string_view tag = line.substr(open + 1, close - open - 1);
        current = MarkupSegment();
        current.font = FontOfTag(tag);
        current.width = WidthOfTag(tag);
        current.right = FindNoCase(tag, u" right") != std::u16string_view::npos;
        tagSeen = true;
        i = close + 1;
    }
    // An empty line still yields one empty normal segment, because segments is empty at this
    // point.
    if (tagSeen || !current.text.empty() || segments.empty())
        segments.push_back(std::move(current));
    return segments;
}

RuleKind RuleOfLine(std::u16string_view line)
{
    if (line == u"%THICK_LINE%")
        return RuleKind::Thick;
    if (line == u"%LINE%")
        return RuleKind::Thin;
    return RuleKind::None;
}

std::vector<std::u16string_view> SplitBlockLines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    for (;;) {
        // A trailing line feed gives a final empty line: "a\n" splits into "a" and "".
        const size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace kf
