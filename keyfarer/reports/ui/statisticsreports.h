#pragma once

// The statistics sheet's reports (the print request, message 1258): the trend line of the
// progress page, the history page's list and the rank page's list, each read from its page as
// it stands (the chosen chart type, data type and rank order), previewed with the print
// preview. The trend line draws the progress page's own charts in their printing variant.
//
// Which report a page prints is its descriptor's (reportkinds.h); the program shows whatever
// report the request makes, without knowing the kinds.

#include "reports/reportcontext.h"
#include "reports/ui/reportlauncher.h"
#include "reports/ui/statisticsenvironment.h"

namespace kf {

class CDlgStat_Progress;
struct ProgressChartInput;
struct ProgressChartTitles;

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
