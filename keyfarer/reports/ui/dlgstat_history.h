#pragma once

// CDlgStat_History: the history page of the statistics sheet. It lists the user's stored
// results of one data type (lessons, tests, original-copy tests, free typing), newest first,
// at most 1000, with their speeds, accuracy and errors rated by the user's options, and
// prints the diploma of the selected test through the desk (printDiploma of the environment;
// the button is there with the diploma privilege and a handler).
//
// The history report prints this page's list (StatisticsPrintRequest::kHistory): List()
// with DataTypeName() and the count.

#include "reports/stathistorylist.h"
#include "reports/ui/stattypepage.h"

class QLabel;

namespace kf {

class CAniButton;
class CKFCombox;
class CTavroSimpleGrid;

class CDlgStat_History : public CStatTypePage
{
    Q_OBJECT
public:
    CDlgStat_History(const StatisticsEnvironment& env, QWidget* parent = nullptr);

    const CStatHistoryList& List() const { return m_list; }

    // The diploma of the selected row, as the button does: loads the stored result and hands
    // it to the desk. False when there is no row, the result cannot be read or no handler.
    bool PrintDiploma();

    QLabel* CountLabel() const { return m_count; }
    CAniButton* DiplomaButton() const { return m_diploma; }

private:
    void Load() override;

    CStatHistoryList m_list;
    QLabel* m_count = nullptr;
    CAniButton* m_diploma = nullptr;
};

} // namespace kf
