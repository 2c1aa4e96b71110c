#pragma once

// CDlgStat_Rank: the rank page of the statistics sheet. It compares the totals of every
// account on this computer for one data type (tests, original-copy tests, free typing),
// rated by the signed-in user's options and ordered by one of five rank methods.
//
// The rank report prints this page's list in its current order
// (StatisticsPrintRequest::kRank): List().

#include "reports/statranklist.h"
#include "reports/ui/stattypepage.h"

namespace kf {

class CKFCombox;
class CTavroSimpleGrid;

class CDlgStat_Rank : public CStatTypePage
{
    Q_OBJECT
public:
    CDlgStat_Rank(const StatisticsEnvironment& env, QWidget* parent = nullptr);

    // Chooses a rank method (2..6) as its list does and sorts again.
    void SelectMethod(int method);
    const CStatRankList& List() const { return m_list; }

    CKFCombox* MethodList() const { return m_methods; }

    // Writes the class results of this page's data type (every account of the folder, one
    // row per pupil, as "kftool class export" writes them) to path. False with the last
    // error set when the folder cannot be read or the file cannot be written.
    bool SaveClassCsv(std::u16string_view path) const;

private:
    void Load() override;
    void ShowRows();

    CStatRankList m_list;
    CKFCombox* m_methods = nullptr;
};

} // namespace kf
