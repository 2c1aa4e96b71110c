/*
 * Builds the one table of report kinds and finds kinds in it by name. Each entry pairs a kftool
 * name with a maker that works from a data folder. A report that a statistics page can print also
 * gets an OnPage binding, which fetches the page from the sheet and fills the print request. The
 * page makers wrap the page's current data in a report object, together with its template file
 * and, for the trend line only, the page's chart painter.
 */
#include "reports/ui/reportkinds.h"

#include "platform/qt/qtext.h"
#include "reports/printpreview_history.h"
#include "reports/printpreview_rank.h"
#include "reports/printpreview_trendline.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
#include "reports/ui/statisticsreports.h"
#include "reports/ui/statisticssheet.h"

namespace kf {

namespace {

PreparedReport TrendLineOf(CDlgStat_Progress& page, ReportContext context)
{
    return {std::make_unique<CPrintPreview_TrendLine>(std::move(context), page.ChartType()),
            CPrintPreview_TrendLine::kTemplateFile, ProgressPageCharts(page)};
}

PreparedReport HistoryOf(CDlgStat_History& page, ReportContext context)
{
    // History and rank reports draw no charts, so their painter is left empty.
    return {std::make_unique<CPrintPreview_History>(std::move(context), page.List().Items(),
                                                    FromQString(page.DataTypeName())),
            CPrintPreview_History::kTemplateFile,
            {}};
}

PreparedReport RankOf(CDlgStat_Rank& page, ReportContext context)
{
    return {std::make_unique<CPrintPreview_Rank>(std::move(context), page.List().Entries()),
            CPrintPreview_Rank::kTemplateFile,
            {}};
}

// A report of the statistics page the sheet gives with Get, which the request carries in Slot.
template <int Code, typename Page, Page* (StatisticsSheet::*Get)() const,
          Page* StatisticsPrintRequest::*Slot, PreparedReport (*Make)(Page&, ReportContext)>
constexpr SheetReport OnPage()
{
    // The lambdas capture nothing, so they convert to SheetReport's plain function pointers; the
    // template arguments carry what a capture would otherwise hold.
    return {Code,
            [](const StatisticsSheet& sheet) -> CTavroPropertyPage* { return (sheet.*Get)(); },
            [](StatisticsPrintRequest& request, CTavroPropertyPage& page) {
                // The cast relies on the page passed in being the one this entry's pageOf returned
                // from the sheet.
                Page& typed = static_cast<Page&>(page);
                request.report = Code;
                request.*Slot = &typed;
                // The maker keeps a reference to the page, so the page must outlive the request's
                // make.
                request.make = [&typed](ReportContext context) {
                    return Make(typed, std::move(context));
                };
            }};
}

using R = StatisticsPrintRequest;
using S = StatisticsSheet;

const ReportKind kReportKinds[] = {
    {"diploma", true, {}, DiplomaFromFolder},
    {"history", true,
     OnPage<R::kHistory, CDlgStat_History, &S::HistoryPage, &R::history, HistoryOf>(),
     HistoryFromFolder},
    {"rank", true, OnPage<R::kRank, CDlgStat_Rank, &S::RankPage, &R::rank, RankOf>(),
     RankFromFolder},
    {"trendline", true,
     OnPage<R::kTrendLine, CDlgStat_Progress, &S::ProgressPage, &R::progress, TrendLineOf>(),
     TrendLineFromFolder},
    {"class", false, {}, ClassFromFolder},
};

} // namespace

std::span<const ReportKind> ReportKinds()
{
    return kReportKinds;
}

const ReportKind* FindReportKind(std::string_view name)
{
    // Names are compared exactly, so case counts: "Rank" finds nothing.
    for (const ReportKind& kind : kReportKinds)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

} // namespace kf
