/*
 * Lays out and draws a template report. LoadTemplate parses the title, detail and foot blocks,
 * MeasureBlocks sums their line heights from the font metrics, and Paginate fits as many whole
 * detail blocks between title and foot as the page allows. RenderPage fills each block's
 * placeholders and draws it line by line on a PageCanvas. Subclasses supply records and values
 * through virtual hooks, and each new page or template is measured and paginated again.
 */
#include "reports/printreport.h"

#include "reports/pagecanvas.h"

#include <algorithm>

namespace kf {

CPrintReport::CPrintReport(ReportContext context) : m_context(std::move(context)) {}

CPrintReport::~CPrintReport() = default;

void CPrintReport::SetFontMetrics(const ReportFontMetrics* metrics)
{
    // A null pointer falls back to the built-in estimate, so this setter never leaves m_metrics
    // null.
    m_metrics = metrics ? metrics : &m_estimated;
}

void CPrintReport::SetPage(const PageGeometry& page)
{
    m_page = page;
    if (m_template.Valid()) {
        MeasureBlocks();
        Paginate();
    }
}

void CPrintReport::UsePrinterPage(PageGeometry page)
{
    TurnToLandscapeWhenNarrow(page, MinimumWidth());
    SetPage(page);
}

bool CPrintReport::LoadTemplate(std::u16string_view text)
{
    const bool ok = m_template.Parse(text);
    // Layout figures are cleared first, so a failed parse keeps nothing from an earlier template.
    m_titleHeight = m_detailHeight = m_footHeight = 0;
    m_recordsPerPage = m_pageCount = m_currentPage = 0;
    m_paperTooSmall = false;
    if (!ok)
        return false;
    MeasureBlocks();
    Paginate();
    return true;
}

int32_t CPrintReport::LineHeight(ReportFontRole role) const
{
    return std::max(0, m_metrics->LineHeight(FontOf(role)));
}

int32_t CPrintReport::MeasureLine(std::u16string_view line) const
{
    // Rule lines take one normal line's height, the same amount RenderLine advances for them.
    if (RuleOfLine(line) != RuleKind::None)
        return LineHeight(ReportFontRole::Normal);
    int32_t height = 0;
    for (const MarkupSegment& s : ParseLineMarkup(line))
        height = std::max(height, LineHeight(s.font));
    return height;
}

int32_t CPrintReport::MeasureText(std::u16string_view text) const
{
    if (text.empty())
        return 0;
    int64_t height = 0;
    for (std::u16string_view line : SplitBlockLines(text))
        height += MeasureLine(line);
    // The sum is built in 64 bits and capped at INT32_MAX / 4, so a very long block gives a huge
    // but finite height rather than a wrapped one.
    return int32_t(std::min<int64_t>(height, INT32_MAX / 4));
}

void CPrintReport::MeasureBlocks()
{
    m_titleHeight = MeasureText(m_template.Title().text);
    m_detailHeight = MeasureText(m_template.Detail().text);
    m_footHeight = MeasureText(m_template.Foot().text);
}

bool CPrintReport::Paginate()
{
    m_paperTooSmall = false;
    const int64_t need = int64_t(m_detailHeight) + m_footHeight + m_titleHeight;
    // If the blocks fit the paper but not inside the margins, the margins shrink to share the
    // leftover: height 1123 with blocks of 1000 gives top and bottom of 61 each. If the blocks
    // exceed the paper itself, no records are placed.
    if (m_page.height < need + m_page.top + m_page.bottom) {
        if (m_page.height < need) {
            m_paperTooSmall = true;
        } else {
            m_page.top = m_page.bottom = int32_t((m_page.height - need) / 2);
        }
    }
    const int64_t room = int64_t(m_page.height) - m_page.top - m_page.bottom - m_footHeight - m_titleHeight;
    m_recordsPerPage = 0;
    // Only whole detail blocks count: room 700 and a detail of 120 give 5 per page.
    if (!m_paperTooSmall && m_detailHeight > 0 && room > 0)
        m_recordsPerPage = int32_t(room / m_detailHeight);

    // A single-record report always has one page, and a list whose detail never fits has 0.
    // Otherwise the count rounds up: 11 records at 5 per page make 3.
    if (!IsListReport()) {
        m_pageCount = 1;
    } else if (m_recordsPerPage == 0) {
        m_pageCount = 0;
    } else {
        const int32_t records = std::max(0, RecordCount());
        m_pageCount = records / m_recordsPerPage + (records % m_recordsPerPage ? 1 : 0);
    }
    // Brings the current page back into range after pagination; with 0 pages it becomes 0.
    if (m_currentPage >= m_pageCount)
        m_currentPage = std::max(0, m_pageCount - 1);
    return !m_paperTooSmall;
}

bool CPrintReport::HasRecord(int32_t i) const
{
    if (i < 0 || i >= m_recordsPerPage)
        return false;
    // Slot i maps to record page × perPage + i, so the last page may have fewer slots filled.
    const int64_t record = int64_t(m_currentPage) * m_recordsPerPage + i;
    return record < RecordCount();
}

bool CPrintReport::GoToPage(int32_t n)
{
    if (n < 0 || n >= m_pageCount)
        return false;
    m_currentPage = n;
    return true;
}

void CPrintReport::AddPageValues(PlaceholderValues& values) const
{
    values.Set(u"TODAY", m_context.today);
    values.Set(u"USER_NAME", m_context.userName);
}

void CPrintReport::RenderPage(PageCanvas& canvas) const
{
    if (!m_template.Valid())
        return;
    PlaceholderValues page;
    AddPageValues(page);
    const CPrintTemplate& t = m_template;

    if (!t.Title().Empty()) {
        RenderBlock(canvas, FillPlaceholders(t.Title().text, page), t.Title().align, m_page.top,
                    m_page.top + m_titleHeight);
    }
    const int32_t detailTop = m_page.top + m_titleHeight;
    if (!t.Detail().Empty()) {
        if (!IsListReport()) {
            RenderBlock(canvas, FillPlaceholders(t.Detail().text, page), t.Detail().align,
                        detailTop, detailTop + DetailExtent());
        } else {
            for (int32_t i = 0; HasRecord(i); ++i) {
                // Each block starts from a copy of the page values, so a record value such as
                // USER_NAME overrides the page one for that block only.
                PlaceholderValues values = page;
                AddRecordValues(m_currentPage * m_recordsPerPage + i, values);
                const int32_t y = detailTop + i * m_detailHeight;
                RenderBlock(canvas, FillPlaceholders(t.Detail().text, values), t.Detail().align, y,
                            y + m_detailHeight);
            }
        }
    }
    if (!t.Foot().Empty()) {
        const int32_t y = m_page.height - m_page.bottom - m_footHeight;
        RenderBlock(canvas, FillPlaceholders(t.Foot().text, page), t.Foot().align, y, y + m_footHeight);
    }
}

void CPrintReport::RenderBlock(PageCanvas& canvas, std::u16string_view text, int align, int32_t y,
                               int32_t bottom) const
{
    for (std::u16string_view line : SplitBlockLines(text)) {
        // The check is made before each line, so a line that starts inside the block is drawn
        // whole even if it runs past the bottom.
        if (y >= bottom)
            break;
        y += RenderLine(canvas, line, align, y);
    }
}

int32_t CPrintReport::RenderLine(PageCanvas& canvas, std::u16string_view line, int align,
                                 int32_t y) const
{
    const int32_t normal = LineHeight(ReportFontRole::Normal);
    const RuleKind rule = RuleOfLine(line);
    if (rule != RuleKind::None) {
        // Rules run from margin to margin, centred within a normal line's height; thick is 2
        // units, thin is 1.
        canvas.DrawRule(m_page.left, m_page.width - m_page.right, y + normal / 2,
                        rule == RuleKind::Thick ? 2 : 1);
        return normal;
    }
    const std::vector<MarkupSegment> segments = ParseLineMarkup(line);
    int64_t total = 0;
    int32_t height = 0;
    for (const MarkupSegment& s : segments) {
        total += s.width;
        height = std::max(height, LineHeight(s.font));
    }
    // Alignment places the sum of the given widths: with a text width of 600 and widths 200 and 0,
    // centring starts at left + 200.
    int64_t x = m_page.left;
    if (align == 1)
        x = (int64_t(m_page.width) - m_page.left - m_page.right - total) / 2 + m_page.left;
    else if (align == 2)
        x = int64_t(m_page.width) - m_page.right - total;
    for (size_t i = 0; i < segments.size(); ++i) {
        const MarkupSegment& s = segments[i];
        const bool last = i + 1 == segments.size();
        // A last segment marked right sits against the right margin, wherever x has got to.
        if (last && s.right) {
            RenderSegment(canvas, s, m_page.width - m_page.right - s.width, y, align);
            break;
        }
        RenderSegment(canvas, s, x, y, align);
        x += s.width;
    }
    return height;
}

void CPrintReport::RenderSegment(PageCanvas& canvas, const MarkupSegment& s, int64_t x, int32_t y,
                                 int align) const
{
    if (s.text.empty())
        return;
    const ReportFont& font = FontOf(s.font);
    // A segment with a width is a column that starts at x; one without is a point that the
    // line's alignment places its text on.
    const int pointAlign = s.width > 0 ? 0 : align;
    if (s.text.find(u'\t') == std::u16string::npos) {
        canvas.DrawText(font, int32_t(x), y, s.width, pointAlign, s.text);
        return;
    }
    // Tabs: the pieces between them, each at the next stop from the segment's start.
    struct Piece
    {
        std::u16string_view text;
        int64_t offset = 0;
        int32_t width = 0;
    };
    std::vector<Piece> pieces;
    const std::u16string_view text = s.text;
    int64_t at = 0;
    for (size_t start = 0;;) {
        const size_t tab = text.find(u'\t', start);
        Piece p;
        p.text = text.substr(start, tab == std::u16string_view::npos ? tab : tab - start);
        p.offset = at;
        p.width = std::max(0, m_metrics->TextWidth(font, p.text));
        pieces.push_back(p);
        at += p.width;
        if (tab == std::u16string_view::npos)
            break;
        // Each tab moves to the next multiple of kTabStopWidth past the text so far: a piece
        // ending at 50 puts the next at 96, and one ending exactly at 48 also jumps to 96.
        at = (at / kTabStopWidth + 1) * kTabStopWidth;
        start = tab + 1;
    }
    int64_t begin = x;
    // Centring and right alignment use the whole tabbed run's width, which is at, the end of the
    // last piece.
    if (pointAlign == 1)
        begin = x - at / 2;
    else if (pointAlign == 2)
        begin = x - at;
    const int64_t rightEdge = int64_t(m_page.width) - m_page.right;
    // An overrunning run is pulled left to end at the right margin, but it never starts left of
    // the left margin.
    begin = std::max<int64_t>(std::min<int64_t>(begin, rightEdge - at), m_page.left);
    int64_t drawnEnd = begin;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (p.text.empty())
            continue;
        int64_t px = begin + p.offset;
        // The text after a tab never runs past the right margin: it ends there instead, or
        // right after the text before it when even that does not fit.
        if (px + p.width > rightEdge)
            px = std::max<int64_t>(rightEdge - p.width, drawnEnd);
        canvas.DrawText(font, int32_t(px), y, 0, 0, p.text);
        drawnEnd = px + p.width;
    }
}

} // namespace kf
