#include "reports/ui/statisticssheet.h"

#include "content/privileges.h"
#include "reports/ui/dlgstat_history.h"
#include "reports/ui/dlgstat_keys.h"
#include "reports/ui/dlgstat_progress.h"
#include "reports/ui/dlgstat_rank.h"
#include "skin/ui/anibutton.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

namespace kf {

namespace {

int g_lastActivePage = 0;

} // namespace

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

    ClearButtons();
    if (m_env.privileges && m_env.privileges->AllowStatPrint() && m_env.printReport)
        AddButton(u"IDS_CT_PRINT", kIdPrint);
    CAniButton* close = AddButton(u"IDS_CT_CLOSE", kIdClose);
    close->SetDefault(true);
    connect(this, &CTavroPropertySheet::buttonClicked, this, [this](int id) {
        if (id == kIdPrint)
            PrintActivePage();
    });
    connect(this, &CTavroPropertySheet::activePageChanged, this, [this](int index) {
        SetLastActivePage(index);
        // The keys page has no report.
        if (CAniButton* print = Button(kIdPrint))
            print->setEnabled(m_keys == nullptr || Page(index) != m_keys);
    });

    const int first = g_lastActivePage < PageCount() ? g_lastActivePage : 0;
    SetActivePage(first);
}

StatisticsSheet::~StatisticsSheet() = default;

bool StatisticsSheet::PrintActivePage()
{
    if (!m_env.printReport)
        return false;
    StatisticsPrintRequest request;
    CTavroPropertyPage* page = Page(ActiveIndex());
    if (page == m_progress) {
        request.report = StatisticsPrintRequest::kTrendLine;
        request.progress = m_progress;
    } else if (page && page == m_history) {
        request.report = StatisticsPrintRequest::kHistory;
        request.history = m_history;
    } else if (page && page == m_rank) {
        request.report = StatisticsPrintRequest::kRank;
        request.rank = m_rank;
    } else {
        return false;
    }
    m_env.printReport(request);
    return true;
}

} // namespace kf
