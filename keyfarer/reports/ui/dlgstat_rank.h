#pragma once

// CDlgStat_Rank: the rank page of the statistics sheet. It compares the totals of every
// account on this computer for one data type (tests, original-copy tests, free typing),
// rated by the signed-in user's options and ordered by one of five rank methods.
//
// The rank report prints this page's list in its current order
// (StatisticsPrintRequest::kRank): List().

#include "reports/statranklist.h"
#include "reports/ui/statisticsenvironment.h"
#include "skin/ui/tavropropertypage.h"

namespace kf {

class CKFCombox;
class CTavroSimpleGrid;

class CDlgStat_Rank : public CTavroPropertyPage
{
    Q_OBJECT
public:
    CDlgStat_Rank(const StatisticsEnvironment& env, QWidget* parent = nullptr);

    // Builds the rank of the selected type the first time the page is shown.
    void OnSetActive() override;

    // Chooses a data type as its list does and builds the rank again.
    void SelectDataType(uint8_t dataType);
    uint8_t DataType() const;
    QString DataTypeName() const;
    // Chooses a rank method (2..6) as its list does and sorts again.
    void SelectMethod(int method);
    const CStatRankList& List() const { return m_list; }

    CKFCombox* DataTypeList() const { return m_types; }
    CKFCombox* MethodList() const { return m_methods; }
    CTavroSimpleGrid* Grid() const { return m_grid; }

private:
    void Load();
    void ShowRows();

    const StatisticsEnvironment& m_env;
    CStatRankList m_list;
    bool m_loaded = false;
    CKFCombox* m_types = nullptr;
    CKFCombox* m_methods = nullptr;
    CTavroSimpleGrid* m_grid = nullptr;
};

} // namespace kf
