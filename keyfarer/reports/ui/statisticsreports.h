#pragma once

// The statistics sheet's reports (the print request, message 1258): the trend line of the
// progress page, the history page's list and the rank page's list, each read from its page as
// it stands (the chosen chart type, data type and rank order), previewed with the print
// preview. The trend line draws the progress page's own charts in their printing variant.
//
// Each report is one descriptor (StatisticsReportKind) that the sheet binds to its page with
// one line (StatisticsSheet::AddReport); the program shows whatever report the request makes,
// without knowing the kinds. A new report of a page: its report class in reports/, its
// descriptor here, and its AddReport line.

#include "reports/reportcontext.h"
#include "reports/ui/reportlauncher.h"
#include "reports/ui/statisticsenvironment.h"

namespace kf {

class CDlgStat_History;
class CDlgStat_Progress;
class CDlgStat_Rank;
struct ProgressChartInput;
struct ProgressChartTitles;

// One report of a statistics page: its code in the print request, the request's pointer to
// its page, and the report made from the page as it stands.
template <typename Page>
struct StatisticsReportKind
{
    int code;
    Page* StatisticsPrintRequest::*page;
    PreparedReport (*make)(Page& page, ReportContext context);
};

extern const StatisticsReportKind<CDlgStat_Progress> kTrendLineReport;
extern const StatisticsReportKind<CDlgStat_History> kHistoryReport;
extern const StatisticsReportKind<CDlgStat_Rank> kRankReport;

// One chart of the trend-line report in the rectangle (page units), in the printing variant
// of the progress chart; a chart without accuracy (free typing) gives its speed chart the
// whole band.
void DrawTrendChart(QPainter& painter, ProgressChartInput input, const ProgressChartTitles& titles,
                    const QRect& rect);

// The charts of the trend-line report, drawn from the progress page (loading a chart type it
// has not loaded yet).
TrendChartPainter ProgressPageCharts(CDlgStat_Progress& page);

// Shows the preview of the report the request makes; false when nothing was shown (no
// report, no template).
bool ShowStatisticsReport(ReportEnvironment& env, const StatisticsPrintRequest& request,
                          QWidget* parent);

} // namespace kf
