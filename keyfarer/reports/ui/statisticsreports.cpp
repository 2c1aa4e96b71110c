#include "reports/ui/statisticsreports.h"

#include "platform/qt/qtext.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/printpreview_trendline.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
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
    return [&page](QPainter& painter, int dataType, const QRect& rect) {
        const auto type = static_cast<uint8_t>(dataType);
        page.EnsureLoaded(type);
        DrawTrendChart(painter, page.ChartInput(type), page.ChartTitles(), rect);
    };
}

bool ShowStatisticsReport(ReportEnvironment& env, const StatisticsPrintRequest& request,
                          QWidget* parent)
{
    std::unique_ptr<CPrintReport> report;
    std::u16string_view file;
    TrendChartPainter charts;
    if (request.report == StatisticsPrintRequest::kTrendLine && request.progress) {
        report = std::make_unique<CPrintPreview_TrendLine>(MakeReportContext(env),
                                                           request.progress->ChartType());
        file = CPrintPreview_TrendLine::kTemplateFile;
        charts = ProgressPageCharts(*request.progress);
    } else if (request.report == StatisticsPrintRequest::kHistory && request.history) {
        report = std::make_unique<CPrintPreview_History>(MakeReportContext(env),
                                                         request.history->List().Items(),
                                                         FromQString(request.history->DataTypeName()));
        file = CPrintPreview_History::kTemplateFile;
    } else if (request.report == StatisticsPrintRequest::kRank && request.rank) {
        report = std::make_unique<CPrintPreview_Rank>(MakeReportContext(env),
                                                      request.rank->List().Entries());
        file = CPrintPreview_Rank::kTemplateFile;
    } else {
        return false;
    }
    if (!PrepareReport(env, *report, file, parent))
        return false;
    PreviewReport(env, std::move(report), charts, parent);
    return true;
}

} // namespace kf
