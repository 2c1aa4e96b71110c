/*
 * Builds the statistics property sheet from its own copy of a StatisticsEnvironment. Pages are
 * added by privilege and by the keyboard layout, and each report kind whose pageOf finds a page is
 * bound to that page. The Print button sends the active page's bound report through the
 * environment's handler, and Save as CSV writes the rank page's class results. The active page
 * index is kept in a file-level variable that every sheet of the run shares.
 */
#include "reports/ui/statisticssheet.h"

#include "content/privileges.h"
#include "reports/printreport.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_keys.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
#include "reports/ui/reportkinds.h"
#include "skin/ui/anibutton.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrobasedialog.h"
#include "platform/lasterror.h"
#include "platform/qt/qtext.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kf {

namespace {

// SetLastActivePage keeps this at zero or above; the constructor falls back to the first page when
// it is past the page count.
int g_lastActivePage = 0;

} // namespace

const StatisticsSheet::PageReport* StatisticsSheet::ReportOf(const CTavroPropertyPage* page) const
{
    // A null page finds no report.
    for (const PageReport& report : m_reports)
        if (page && report.page == page)
            return &report;
    return nullptr;
}

int StatisticsSheet::LastActivePage()
{
    return g_lastActivePage;
}

void StatisticsSheet::SetLastActivePage(int index)
{
    g_lastActivePage = index < 0 ? 0 : index;
}

StatisticsSheet::StatisticsSheet(const StatisticsEnvironment& env, QWidget* parent)
    : CTavroPropertySheet(env.look, env.texts,
                          ToQString(LookupText(env.texts, u"IDS_WT_STATSTISTIC")), parent),
      m_env(env)
{
    // The pages keep a reference to the sheet's copy of the environment.
    m_progress = new CDlgStat_Progress(m_env);
    AddPage(m_progress);
    if (m_env.privileges && m_env.privileges->ShowHistoryPage()) {
        m_history = new CDlgStat_History(m_env);
        AddPage(m_history);
    }
    if (m_env.privileges && m_env.privileges->ShowRankPage()) {
        m_rank = new CDlgStat_Rank(m_env);
        AddPage(m_rank);
    }
    if (m_env.keyboardLayout) {
        m_keys = new CDlgStat_Keys(m_env);
        AddPage(m_keys);
    }
    // Binding comes after the pages exist; a kind without pageOf, or whose pageOf gives null,
    // binds nothing.
    for (const ReportKind& kind : ReportKinds())
        if (kind.sheet.pageOf)
            if (CTavroPropertyPage* page = kind.sheet.pageOf(*this))
                m_reports.push_back({page, &kind});

    // Starts the button row empty before the sheet's own buttons are added.
    ClearButtons();
    // Print needs both the privilege and a handler; Save as CSV needs the privilege and a rank
    // page.
    const bool mayPrint = m_env.privileges && m_env.privileges->AllowStatPrint();
    if (mayPrint && m_env.printReport)
        AddButton(u"IDS_CT_PRINT", kIdPrint);
    // The class results go out where printing is allowed: the rank page already shows them.
    if (mayPrint && m_rank)
        AddButton(u"IDS_CT_SAVECSV", kIdSaveCsv);
    CAniButton* close = AddButton(u"IDS_CT_CLOSE", kIdClose);
    close->SetDefault(true);
    connect(this, &CTavroPropertySheet::buttonClicked, this, [this](int id) {
        if (id == kIdPrint)
            PrintActivePage();
        else if (id == kIdSaveCsv)
            SaveRankCsv();
    });
    // Each page change records the index and updates both buttons; a button that was not added is
    // skipped.
    connect(this, &CTavroPropertySheet::activePageChanged, this, [this](int index) {
        SetLastActivePage(index);
        // A page without a report (the keys page) disables the button.
        if (CAniButton* print = Button(kIdPrint))
            print->setEnabled(ReportOf(Page(index)) != nullptr);
        if (CAniButton* csv = Button(kIdSaveCsv))
            csv->setEnabled(Page(index) == m_rank);
    });

    // Example: a remembered index of 3 on a sheet with only the progress and keys pages (count 2)
    // opens page 0.
    const int first = g_lastActivePage < PageCount() ? g_lastActivePage : 0;
    SetActivePage(first);
    // The CSV button is set for the opening page by the same rule the page-change handler uses.
    if (CAniButton* csv = Button(kIdSaveCsv))
        csv->setEnabled(Page(ActiveIndex()) == m_rank);
}

StatisticsSheet::~StatisticsSheet() = default;

bool StatisticsSheet::PrintActivePage()
{
    if (!m_env.printReport)
        return false;
    // Returns false without a handler or when the active page has no bound report.
    const PageReport* report = ReportOf(Page(ActiveIndex()));
    if (!report)
        return false;
    StatisticsPrintRequest request;
    // The bound kind fills the request from its page before the program's handler gets it.
    report->kind->sheet.fill(request, *report->page);
    m_env.printReport(request);
    return true;
}

bool StatisticsSheet::SaveRankCsv()
{
    if (!m_rank)
        return false;
    const std::u16string suggested =
        FromQString(QDir::home().filePath(ToQString(LookupText(m_env.texts, u"IDS_WT_STAT_RANK")) +
                                          QStringLiteral(".csv")));
    std::u16string path;
    if (m_env.askCsvPath) {
        path = m_env.askCsvPath(this, suggested);
    } else {
        CTavroBaseDialog::ModalScope dim;
        path = FromQString(QFileDialog::getSaveFileName(
            this, ToQString(LookupText(m_env.texts, u"IDS_CT_SAVECSV")), ToQString(suggested),
            ToQString(LookupText(m_env.texts, u"IDS_FILTER_FORCSV"))));
    }
    // An empty path, whether from cancelling the dialog or from askCsvPath, ends quietly.
    if (path.empty())
        return false;
    // A name without a suffix gets ".csv": "results" becomes "results.csv", while "results.txt" is
    // kept.
    if (QFileInfo(ToQString(path)).suffix().isEmpty())
        path += u".csv";
    if (m_rank->SaveClassCsv(path))
        return true;
    // The failure is told with the path in native separators and the text of GetLastError; without
    // showError it stays silent.
    if (m_env.showError)
        m_env.showError(u"IDS_ERR_SAVECSV", this,
                        {FromQString(QDir::toNativeSeparators(ToQString(path))),
                         ErrorMessageText(GetLastError())});
    return false;
}

} // namespace kf
