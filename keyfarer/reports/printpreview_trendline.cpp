/*
 * Draws the progress charts on a single-record report page. MeasureBlocks counts the chart units
 * in the detail and grows the detail height. Paginate spreads the page's leftover height over
 * those units. RenderLine then draws a chart, at that unit height, in place of each chart line.
 * m_units must come from MeasureBlocks before Paginate reads it, and the base SetPage and
 * LoadTemplate call the two in that order.
 */
#include "reports/printpreview_trendline.h"

#include "reports/pagecanvas.h"
#include "platform/textformat.h"

#include <algorithm>

namespace kf {

CPrintPreview_TrendLine::CPrintPreview_TrendLine(ReportContext context, int chartType)
    : CPrintReport(std::move(context)), m_chartType(chartType)
{
    // Any other value falls back to 30, so ChartNameKey and %TRENDLINE_SINGLE% only ever see 30,
    // 36 or 99.
    if (m_chartType != 30 && m_chartType != 36 && m_chartType != 99)
        m_chartType = 30;
}

std::u16string_view CPrintPreview_TrendLine::ChartNameKey(int chartType)
{
    switch (chartType) {
    case 36:
        return u"IDS_SPEEDCHARTTYPE_OSTEST";
    case 99:
        return u"IDS_SPEEDCHARTTYPE_FREETYPE";
    default:
        return u"IDS_SPEEDCHARTTYPE_STEST";
    }
}

CPrintPreview_TrendLine::LineChart CPrintPreview_TrendLine::ChartOfLine(std::u16string_view line) const
{
    if (line.find(u"%TRENDLINE_SINGLE%") != std::u16string_view::npos)
        return {m_chartType, m_chartType == 99 ? 1 : 2};
    if (line.find(u"%TRENDLINE_NORMALTEST%") != std::u16string_view::npos)
        return {30, 2};
    if (line.find(u"%TRENDLINE_ORIGINALCOPYTEST%") != std::u16string_view::npos)
        return {36, 2};
    if (line.find(u"%TRENDLINE_TYPINGATWILL%") != std::u16string_view::npos)
        return {99, 1};
    return {};
}

void CPrintPreview_TrendLine::MeasureBlocks()
{
    CPrintReport::MeasureBlocks();
    m_units = 0;
    m_chartLines = 0;
    for (std::u16string_view line : SplitBlockLines(Template().Detail().text)) {
        const LineChart chart = ChartOfLine(line);
        if (chart.type == 0)
            continue;
        ++m_chartLines;
        // The single chart keeps room for two units whichever type it shows.
        m_units += line.find(u"%TRENDLINE_SINGLE%") != std::u16string_view::npos ? 2 : chart.units;
    }
    SetDetailHeight(DetailHeight() + kUnitGrowth * m_units);
}

bool CPrintPreview_TrendLine::Paginate()
{
    const bool ok = CPrintReport::Paginate();
    m_unitHeight = 0;
    if (m_units > 0) {
        // The chart lines were measured as one normal line each and the growth per unit: both
        // go back to the charts, so the charts and the text lines fill the page between title
        // and foot exactly.
        const PageGeometry& p = Page();
        // Example: height 794, top 94, bottom 132, title 100, detail 300 (with 2 units of growth),
        // foot 50, one chart line of normal height 20. Then free = 794 + 120 + 20 − 94 − 132 − 100
        // − 300 − 50 = 258, and each unit is 129.
        const int64_t free = int64_t(p.height) + int64_t(m_units) * kUnitGrowth +
                             int64_t(m_chartLines) * LineHeight(ReportFontRole::Normal) - p.top -
                             p.bottom - TitleHeight() - DetailHeight() - FootHeight();
        m_unitHeight = int32_t(std::clamp<int64_t>(free / m_units, 0, kMaxUnitHeight));
    }
    return ok;
}

int32_t CPrintPreview_TrendLine::DetailExtent() const
{
    const PageGeometry& p = Page();
    // The single detail block runs at least down to the foot's top, so RenderBlock does not stop
    // before chart lines that were made taller than their measured normal line.
    return std::max(DetailHeight(), p.height - p.bottom - FootHeight() - p.top - TitleHeight());
}

void CPrintPreview_TrendLine::AddPageValues(PlaceholderValues& values) const
{
    CPrintReport::AddPageValues(values);
    const ReportContext& c = Context();
    values.Set(u"DATE_CREATE", c.DateTime(c.accountCreated));
    values.Set(u"DATE_LASTUSE", u"");
    values.Set(u"TIMES_USAGE", FormatText(u"%ld", {c.usageCount}));
    values.Set(u"DURATION_TEST", c.Duration(c.testTimeMs / 1000));
    values.Set(u"DURATION_PRACTICE", c.Duration(c.practiceTimeMs / 1000));
    values.Set(u"TRENDLINE_CHARTNAME", c.Text(ChartNameKey(m_chartType)));
}

int32_t CPrintPreview_TrendLine::RenderLine(PageCanvas& canvas, std::u16string_view line, int align,
                                            int32_t y) const
{
    const LineChart chart = ChartOfLine(line);
    if (chart.type == 0)
        return CPrintReport::RenderLine(canvas, line, align, y);
    const PageGeometry& p = Page();
    const int32_t height = chart.units * m_unitHeight;
    canvas.DrawTrendChart(chart.type, p.left, y, p.TextWidth(), height);
    return height;
}

} // namespace kf
