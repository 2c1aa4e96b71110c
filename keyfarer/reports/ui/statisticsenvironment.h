#pragma once

// What the statistics sheet and its pages take from the program: the look and texts, the
// data supplier with the signed-in user's file open, the user's options record, the
// privileges, the wait notice, and the desk's two print requests. The program fills it from
// the desk's environment; tests and tools fill it from objects of their own. Nothing here is
// owned; everything must outlive the sheet.

#include "skin/textlookup.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace kf {

class CDlgStat_History;
class CDlgStat_Progress;
class CDlgStat_Rank;
class CKeyboardLayout;
class CPrivileges;
class CPump_TypingData;
class CResultRecord;
class CTypingAspect;
class CUserProfile;
struct PreparedReport;
struct ReportContext;

// The statistics print request (message 1258): the report, the page that holds its
// data, and the report made from that page as it stands. The sheet fills it from the report
// bound to its active page (statisticsreports.h); the program shows what `make` returns.
struct StatisticsPrintRequest
{
    static constexpr int kTrendLine = 0; // the progress page's charts
    static constexpr int kHistory = 1;   // the history page's list
    static constexpr int kRank = 2;      // the rank page's list, in its current order
    int report = kTrendLine;
    // The page of the report (at most one is set; a report of another page sets none).
    CDlgStat_Progress* progress = nullptr;
    CDlgStat_History* history = nullptr;
    CDlgStat_Rank* rank = nullptr;
    std::function<PreparedReport(ReportContext context)> make;
};

struct StatisticsEnvironment
{
    // The program's look (the keys page draws the on-screen keyboard with it).
    const CTypingAspect* look = nullptr;
    TextLookup texts;
    CPump_TypingData* supplier = nullptr;
    // The signed-in user's options record: rating options, totals, the key-delay block.
    const CUserProfile* options = nullptr;
    const CPrivileges* privileges = nullptr;
    // The wait notice while a page loads (may be empty).
    std::function<void(std::u16string_view statusKey)> beginBusy;
    std::function<void()> endBusy;
    // The user's keyboard layout for the keys page; null leaves that page out.
    const CKeyboardLayout* keyboardLayout = nullptr;

    // The program's handlers of the two print requests. While one is not set, the button that
    // would send it is hidden (the privileges may hide it too).
    // Message 1258: print the report of the active page (the sheet's Print button).
    std::function<void(const StatisticsPrintRequest& request)> printReport;
    // Message 1257 with "show the preview": the diploma of one stored result (the history
    // page's button), with the loaded 1156-byte record.
    std::function<void(const CResultRecord& record)> printDiploma;
    // The rank page's "Save as CSV...": the file to write (a file dialog when not set; an
    // empty answer cancels) and how a failure is told (nothing when not set).
    std::function<std::u16string(QWidget* owner, std::u16string_view suggested)> askCsvPath;
    std::function<void(std::u16string_view key, QWidget* owner,
                       const std::vector<std::u16string>& args)> showError;
};

// Runs the wait notice for the lifetime of the scope.
class StatisticsBusy
{
public:
    StatisticsBusy(const StatisticsEnvironment& env, std::u16string_view key) : m_env(env)
    {
        if (m_env.beginBusy)
            m_env.beginBusy(key);
    }
    ~StatisticsBusy()
    {
        if (m_env.endBusy)
            m_env.endBusy();
    }
    StatisticsBusy(const StatisticsBusy&) = delete;
    StatisticsBusy& operator=(const StatisticsBusy&) = delete;

private:
    const StatisticsEnvironment& m_env;
};

} // namespace kf
