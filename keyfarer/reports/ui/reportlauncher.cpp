/*
 * Takes a report from its template to the preview or the printer. MakeReportContext gathers the
 * user's profile, layout and local dates. PrepareReport needs the data supplier; it loads the
 * template, preferring a copy in the interface language, and lays it out on the shared printer's
 * page with one set of Qt font metrics. PreviewReport hands the result to a modal preview dialog,
 * and PrintDiploma chains these steps after its privilege and offer checks.
 */
#include "reports/ui/reportlauncher.h"

#include "content/interfacelanguage.h"
#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/path.h"
#include "platform/qt/qtext.h"
#include "reports/diplomaoffer.h"
#include "reports/printpreview_diploma.h"
#include "reports/printreport.h"
#include "reports/ui/reportdates.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

namespace kf {

namespace {

const QtReportFontMetrics& Metrics()
{
    // One function-local static serves every report, so the line-height cache inside the metrics
    // lasts for the whole run.
    static QtReportFontMetrics metrics;
    return metrics;
}

void ShowError(const ReportEnvironment& env, std::u16string_view key, QWidget* owner,
               const std::vector<FormatArg>& args = {})
{
    // Without a callback the message is dropped silently.
    if (env.showError)
        env.showError(key, owner, args);
}

CDlgPrintPreview::Setup PreviewSetup(const ReportEnvironment& env, const TrendChartPainter& charts)
{
    CDlgPrintPreview::Setup setup;
    setup.look = env.look;
    setup.texts = env.texts;
    // A missing profile counts as asking for the print dialog, as does any nonzero
    // ShowPrintDialog.
    setup.showPrintDialog = !env.options || env.options->ShowPrintDialog() != 0;
    setup.charts = charts;
    // Captures env by reference, so the dialog's callbacks must not run after the environment is
    // gone.
    setup.showError = [&env](std::u16string_view key, QWidget* owner, const QStringList& args) {
        std::vector<FormatArg> formatted;
        for (const QString& a : args)
            formatted.emplace_back(FromQString(a));
        ShowError(env, key, owner, formatted);
    };
    setup.showNotice = [&env](std::u16string_view key, QWidget* owner, const QStringList& args) {
        std::vector<FormatArg> formatted;
        for (const QString& a : args)
            formatted.emplace_back(FromQString(a));
        if (env.showNotice)
            env.showNotice(key, owner, formatted);
    };
    return setup;
}

} // namespace

ReportContext MakeReportContext(const ReportEnvironment& env)
{
    ReportContext context;
    context.strings = StringTable();
    if (env.options)
        context.TakeProfile(*env.options);
    // The layout needs both the profile and the supplier's data folder; if either is missing, the
    // context keeps its default layout.
    if (env.options && env.supplier)
        context.UseLayoutOf(*env.options, env.supplier->DataFolder());
    UseLocalDates(context);
    return context;
}

bool PrepareReport(ReportEnvironment& env, CPrintReport& report, std::u16string_view file,
                   QWidget* owner)
{
    // The printer is created on first use and kept in the environment, so later reports share its
    // page setup.
    if (!env.printer)
        env.printer = std::make_shared<ReportPrinter>();
    if (!env.supplier)
        return false;
    // The template in the interface language ("printtempl_result_de.txt") where one is shipped.
    const std::u16string localised = LocalisedFileName(file, ShownInterfaceLanguage());
    // The localised name is used only when it differs and that file exists under the data folder's
    // Template directory; otherwise the given name is loaded.
    if (localised != file && FileExists(env.supplier->DataFolder() + u"Template\\" + localised))
        file = localised;
    env.supplier->SetErrorKey(u"IDS_ERR_LOADREPORTTEMPL");
    if (!env.supplier->LoadTemplateFile(u"Template\\", file, true))
        return false;
    size_t length = 0;
    const uint8_t* bytes = env.supplier->GetResult(&length);
    const std::u16string text = BytesToUtf16(ByteSpan(bytes, length));
    // Both the metrics and the page are set before LoadTemplate, so the layout uses the real
    // metrics and the printer's paper.
    report.SetFontMetrics(&Metrics());
    report.UsePrinterPage(env.printer->Page());
    if (!report.LoadTemplate(text)) {
        ShowError(env, u"IDS_ERR_LOADREPORTTEMPL", owner,
                  {FormatArg(u"Template\\" + std::u16string(file))});
        return false;
    }
    // Paper that is too small is only reported; the function still returns true.
    if (report.PaperTooSmall())
        ShowError(env, u"IDS_ERR_PAPERSIZE", owner);
    return true;
}

void PreviewReport(ReportEnvironment& env, std::unique_ptr<CPrintReport> report,
                   const TrendChartPainter& charts, QWidget* parent)
{
    // The dialog is a local, so runPreview must be finished with it before it returns.
    CDlgPrintPreview dialog(PreviewSetup(env, charts), std::move(report), env.printer, parent);
    if (env.runPreview)
        env.runPreview(dialog);
    else
        dialog.exec();
}

bool PrintDiploma(ReportEnvironment& env, const CResultRecord& record, bool printAtOnce,
                  QWidget* parent)
{
    if (!env.privileges || !env.privileges->AllowDiploma())
        return false;
    // A stopped test or one below the pass mark gets a word why, not a certificate.
    const DiplomaOffer offer = OfferDiploma(record, env.options ? *env.options : CUserProfile());
    if (!offer.offered) {
        if (env.showError)
            env.showError(offer.reasonKey, parent, {});
        return false;
    }
    auto diploma = std::make_unique<CPrintPreview_Diploma>(MakeReportContext(env), record);
    if (!PrepareReport(env, *diploma, CPrintPreview_Diploma::TemplateFile(record), parent))
        return false;
    if (printAtOnce) {
        const bool ask = !env.options || env.options->ShowPrintDialog() != 0;
        // Printing at once returns the printer's result, and the report is destroyed when the
        // function returns.
        return env.printer->Print(parent, *diploma, ask, {});
    }
    PreviewReport(env, std::move(diploma), {}, parent);
    return true;
}

} // namespace kf
