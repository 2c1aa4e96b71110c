#pragma once

// The program's printed reports, one descriptor each in one list: the word "kftool report"
// takes for it, how the statistics sheet prints it from one of its pages (the trend line from
// the progress page, the history and rank lists from theirs, each as the page stands), and how
// it is made from a data folder without a display (folderreports.h). The sheet binds every
// report that has a page of its own to that page (its Print button sends the request); kftool
// takes its reports and its usage line from the same list.
//
// A new report: its report class in reports/, its makers (from its page, from a folder, or
// both), and its line in the list (reportkinds.cpp).

#include "reports/ui/folderreports.h"
#include "reports/ui/reportlauncher.h"
#include "reports/ui/statisticsenvironment.h"

#include <span>
#include <string_view>

namespace kf {

class CTavroPropertyPage;
class StatisticsSheet;

// How a report is printed from a statistics page: its code in the print request, its page
// in the sheet (null when the privileges leave the page out), and the request filled for it
// from that page: the code, the page and the report made from the page as it stands.
struct SheetReport
{
    int code = -1;
    CTavroPropertyPage* (*pageOf)(const StatisticsSheet& sheet) = nullptr;
    void (*fill)(StatisticsPrintRequest& request, CTavroPropertyPage& page) = nullptr;
};

struct ReportKind
{
    std::string_view name; // "kftool report NAME"
    bool perUser = true;   // false: the class, every pupil of the folder (no --user)
    SheetReport sheet;     // code -1: not printed from the statistics sheet
    int (*fromFolder)(FolderReportJob& job) = nullptr;
};

std::span<const ReportKind> ReportKinds();

// The report kftool knows by that name; null when there is none.
const ReportKind* FindReportKind(std::string_view name);

} // namespace kf
