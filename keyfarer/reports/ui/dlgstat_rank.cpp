/*
 * Ranks every account's totals for the chosen data type and method in a grid. The head holds the
 * base page's type list and a method list whose items carry the method number as data. Load fills
 * m_list from the supplier, and SelectMethod re-sorts it without reloading; either way, ShowRows
 * redraws the grid from the list. SaveClassCsv does not use the grid or the list; it summarises
 * the account folder directly.
 */
#include "reports/ui/dlgstat_rank.h"

#include "platform/csv.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "reports/classsummary.h"
#include "reports/statdatatypes.h"
#include "reports/statgridrows.h"
#include "reports/ui/statwidgets.h"
#include "skin/typingaspect.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/tavrosimplegrid.h"
#include "users/pump_typingdata.h"

#include <QHBoxLayout>

namespace kf {

namespace {

constexpr CStatTypePage::ListItem kTypes[] = {
    {u"IDS_RANKDATATYPE_STEST", stat::kTypeTest},
    {u"IDS_RANKDATATYPE_OSTEST", stat::kTypeOriginalCopyTest},
    {u"IDS_RANKDATATYPE_FREETYPE", stat::kTypeFreeTyping}};
// Item i selects rank method i + 2.
constexpr CStatTypePage::ListItem kMethods[] = {
    {u"IDS_RANKTITLE_NETSPEED", rank_method::kNetSpeed},
    {u"IDS_RANKTITLE_CROSSSPEED", rank_method::kGrossSpeed},
    {u"IDS_RANKTITLE_DURATION", rank_method::kDuration},
    {u"IDS_RANKTITLE_STROKECOUNT", rank_method::kGrossStrokes},
    {u"IDS_RANKTITLE_NETCOUNT", rank_method::kNetStrokes}};

} // namespace

CDlgStat_Rank::CDlgStat_Rank(const StatisticsEnvironment& env, QWidget* parent)
    : CStatTypePage(env, u"IDS_WT_STAT_RANK", parent)
{
    QHBoxLayout* head = AddHead(u"IDS_CT_RANK_TYPE", kTypes, 140);
    head->addSpacing(20);
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_RANKMETHOD"), this));
    m_methods = MakeList(kMethods, 140);
    head->addWidget(m_methods);
    head->addStretch(1);

    AddGrid(RankColumns(env.texts));

    connect(m_methods, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { SelectMethod(m_methods->itemData(index).toInt()); });
}

void CDlgStat_Rank::SelectMethod(int method)
{
    // A method that is not in the list is ignored.
    const int index = m_methods->findData(method);
    if (index < 0)
        return;
    m_methods->setCurrentIndex(index);
    // Sorting reuses the loaded totals; nothing is read again.
    m_list.Sort(method);
    ShowRows();
}

void CDlgStat_Rank::Load()
{
    if (!m_env.supplier)
        return;
    StatisticsBusy busy(m_env, u"IDS_MES_LOADRANK");
    // After a failure the rows keep their names and positions and show zeros.
    m_list.Load(*m_env.supplier, DataType(), ErrorFactor(), WordsPerMinute());
    ShowRows();
}

bool CDlgStat_Rank::SaveClassCsv(std::u16string_view path) const
{
    if (!m_env.supplier) {
        // Without a supplier there is no account folder to read, so the last error is set here;
        // every other failure keeps the error of the call that failed.
        SetLastError(err::InvalidHandle);
        return false;
    }
    ClassFilter filter;
    filter.type = static_cast<uint8_t>(DataType());
    std::vector<PupilSummary> pupils;
    // Only this page's data type is summarised, with the page's error factor.
    if (!SummarizeClass(m_env.supplier->Store().AccountFolder(), filter, ErrorFactor(), pupils))
        return false;
    std::string text;
    // Each table row, in the page's speed unit, is appended as one CSV line.
    for (const CsvRow& row : ClassTable(pupils, WordsPerMinute()))
        text += CsvLine(row);
    // The whole text goes out in a single atomic write.
    return WriteFileAtomic(path, ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void CDlgStat_Rank::ShowRows()
{
    const StatCellTexts cells{m_env.texts, WordsPerMinute(), ErrorFactor()};
    FillRankGrid(Grid()->Data(), m_list, cells);
    FitGridColumns(*Grid());
}

} // namespace kf
