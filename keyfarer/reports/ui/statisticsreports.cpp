/*
 * Connects the statistics print request to the print preview. ProgressPageCharts gives the preview
 * a chart painter that loads and draws the progress page's charts through DrawTrendChart.
 * ShowStatisticsReport builds the report the request makes and previews it.
 */
#include "reports/ui/statisticsreports.h"

#include "platform/qt/qtext.h"
#include "reports/printreport.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/progresschartpainter.h"
#include "reports/ui/statisticsenvironment.h"

#include <QPainter>

namespace kf {

void DrawTrendChart(QPainter& painter, ProgressChartInput input, const ProgressChartTitles& titles,
                    const QRect& rect)
{
    // Free typing has no accuracy chart: its speed chart takes the whole (one unit) band.
    input.singleBand = !input.accuracyChart;
    const ProgressChartLayout layout =
        LayoutProgressChart(ChartRect{rect.x(), rect.y(), rect.width(), rect.height()}, input);
    ProgressChartStyle style = ProgressChartStyle::Print();
    // The page is drawn in units of 1/96 inch: the labels' 9 points are 12 units.
    style.labelFont.setPixelSize(12);
    DrawProgressChart(painter, layout, titles, style);
}

TrendChartPainter ProgressPageCharts(CDlgStat_Progress& page)
{
    // The painter holds a reference to the page, so the page must outlive the painter and any
    // preview that draws with it.
    return [&page](QPainter& painter, int dataType, const QRect& rect) {
        const auto type = static_cast<uint8_t>(dataType);
        // Loading first lets a data type the page has not shown yet be drawn.
        page.EnsureLoaded(type);
        DrawTrendChart(painter, page.ChartInput(type), page.ChartTitles(), rect);
    };
}

bool ShowStatisticsReport(ReportEnvironment& env, const StatisticsPrintRequest& request,
                          QWidget* parent)
{
    if (!request.make)
        return false;
    PreparedReport prepared = request.make(MakeReportContext(env));
    // Nothing is previewed when make returns no report or PrepareReport fails.
    if (!prepared.report || !PrepareReport(env, *prepared.report, prepared.templateFile, parent))
        return false;
    PreviewReport(env, std::move(prepared.report), prepared.charts, parent);
    return true;
}

} // namespace kf
