#pragma once

// Starting a printed report from the program: the diploma of a result (the desk's message
// 1257, from the result sheet or the history page) and, with the statistics sheet, its three
// reports (message 1258). A report's template is read through the data supplier ("Template\"
// + file; error key "IDS_ERR_LOADREPORTTEMPL": a missing template shows that message and no
// report), laid out on the printer's paper with the real font metrics, then previewed or
// printed at once.

#include "reports/ui/dlgprintpreview.h"
#include "reports/ui/reportprinter.h"
#include "platform/textformat.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class QWidget;

namespace kf {

class CControlAspect;
class CPrintReport;
class CPrivileges;
class CPump_TypingData;
class CResultRecord;
class CUserProfile;
struct ReportContext;

struct ReportEnvironment
{
    const CControlAspect* look = nullptr;
    TextLookup texts;
    CPump_TypingData* supplier = nullptr;
    const CUserProfile* options = nullptr;
    const CPrivileges* privileges = nullptr;
    // The program's error box (style: the error icon) for a key and its arguments.
    std::function<void(std::u16string_view key, QWidget* owner, const std::vector<FormatArg>& args)> showError;
    // The program's notice box (the information icon), as above.
    std::function<void(std::u16string_view key, QWidget* owner, const std::vector<FormatArg>& args)> showNotice;
    // The printer and its page setup, kept between reports for the run of the program.
    std::shared_ptr<ReportPrinter> printer;
    // Runs the preview dialog (tests look at it without a modal loop); empty: exec().
    std::function<void(CDlgPrintPreview& dialog)> runPreview;
};

// The context of a report for the signed-in user: his options, names and totals, the program's
// texts and the local date formats.
ReportContext MakeReportContext(const ReportEnvironment& env);

// Reads "Template\" + file into the report on the printer's paper. False when the file
// cannot be read (the supplier has shown "IDS_ERR_LOADREPORTTEMPL"); a template of the wrong
// kind is shown as that message too. A paper too small shows "IDS_ERR_PAPERSIZE" and the
// report goes on without records.
bool PrepareReport(ReportEnvironment& env, CPrintReport& report, std::u16string_view file,
                   QWidget* owner);

// Shows the preview of a prepared report (modal).
void PreviewReport(ReportEnvironment& env, std::unique_ptr<CPrintReport> report,
                   const TrendChartPainter& charts, QWidget* parent);

// A report made from its data, before its template is read: the report, the shipped template
// it lays out with ("Template\" + file), and the charts it draws (the trend line's).
struct PreparedReport
{
    std::unique_ptr<CPrintReport> report;
    std::u16string_view templateFile;
    TrendChartPainter charts;
};

// The diploma of a result: nothing without the "AllowDiploma" privilege; a result that earns
// none (diplomaoffer.h) shows the reason's message instead; the template of free
// typing or of the tests; printAtOnce prints it (the print dialog first when the user's
// "ShowPrintDialog" is on or no printer is chosen), else the preview opens. False when
// nothing was shown or printed.
bool PrintDiploma(ReportEnvironment& env, const CResultRecord& record, bool printAtOnce,
                  QWidget* parent);

} // namespace kf
