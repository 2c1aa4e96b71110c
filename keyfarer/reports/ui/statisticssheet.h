#pragma once

// StatisticsSheet: the modal sheet "IDS_WT_STATSTISTIC" the desk's statistics command opens.
// Pages, in order: progress (always), history (privilege ShowHistoryPage), rank (privilege
// ShowRankPage), and keys (the user's keyboard tinted by his key delays; when the environment
// has the keyboard layout). It opens on the page that was active when a statistics sheet was last
// closed in this run (the first at the start). Buttons: "IDS_CT_CLOSE", and with the
// privilege AllowStatPrint and a print handler in the environment "IDS_CT_PRINT", which
// sends the print request of the report bound to the active page (StatisticsPrintRequest,
// statisticsreports.h) to the program.
//
// The program opens it from the desk's command handler:
//
//     StatisticsEnvironment env = ...;        // look, texts, supplier, options, privileges
//     env.printReport = [](const StatisticsPrintRequest& r) { ShowStatisticsReport(...); };
//     env.printDiploma = [desk](const CResultRecord& record) { ... };      // message 1257
//     StatisticsSheet sheet(env, desk);
//     sheet.exec();
//
// The pages only read: nothing is written while the sheet is open.

#include "reports/ui/statisticsenvironment.h"
#include "skin/ui/tavropropertysheet.h"
#include "platform/codes.h"

#include <functional>
#include <vector>

namespace kf {

class CDlgStat_History;
class CDlgStat_Keys;
class CDlgStat_Progress;
class CDlgStat_Rank;
struct ReportKind;

class StatisticsSheet : public CTavroPropertySheet
{
    Q_OBJECT
public:
    StatisticsSheet(const StatisticsEnvironment& env, QWidget* parent = nullptr);
    ~StatisticsSheet() override;

    CDlgStat_Progress* ProgressPage() const { return m_progress; }
    // Null when the privileges leave the page out.
    CDlgStat_History* HistoryPage() const { return m_history; }
    CDlgStat_Rank* RankPage() const { return m_rank; }
    CDlgStat_Keys* KeysPage() const { return m_keys; }

    // The print request of the active page, as the Print button sends it; false (nothing
    // sent) without a handler or for a page that has no report (the keys page: the button is
    // disabled there).
    bool PrintActivePage();
    // "Save as CSV..." of the rank page (shown beside Print, enabled on the rank page): asks
    // for the file and writes the class results. False when cancelled or failed.
    bool SaveRankCsv();

    // The page index the next sheet opens on (kept for the run of the program).
    static int LastActivePage();
    static void SetLastActivePage(int index);

    static constexpr int kIdClose = kIdOk;
    static constexpr int kIdPrint = 1201;
    static constexpr int kIdSaveCsv = 1202;

private:
    // A report bound to its page: the Print button on that page sends the report's request.
    struct PageReport
    {
        CTavroPropertyPage* page;
        const ReportKind* kind;
    };

    const PageReport* ReportOf(const CTavroPropertyPage* page) const;

    StatisticsEnvironment m_env;
    std::vector<PageReport> m_reports;
    CDlgStat_Progress* m_progress = nullptr;
    CDlgStat_History* m_history = nullptr;
    CDlgStat_Rank* m_rank = nullptr;
    CDlgStat_Keys* m_keys = nullptr;
};

} // namespace kf
