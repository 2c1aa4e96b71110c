#include "reports/ui/dlgstat_rank.h"

#include "reports/statdatatypes.h"
#include "reports/statgridrows.h"
#include "reports/ui/statwidgets.h"
#include "skin/ui/kfcombox.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"
#include "users/userprofile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kf {

namespace {

struct Item
{
    const char16_t* key;
    int code;
};
constexpr Item kTypes[] = {{u"IDS_RANKDATATYPE_STEST", stat::kTypeTest},
                           {u"IDS_RANKDATATYPE_OSTEST", stat::kTypeOriginalCopyTest},
                           {u"IDS_RANKDATATYPE_FREETYPE", stat::kTypeFreeTyping}};
// Item i selects rank method i + 2.
constexpr Item kMethods[] = {{u"IDS_RANKTITLE_NETSPEED", rank_method::kNetSpeed},
                             {u"IDS_RANKTITLE_CROSSSPEED", rank_method::kGrossSpeed},
                             {u"IDS_RANKTITLE_DURATION", rank_method::kDuration},
                             {u"IDS_RANKTITLE_STROKECOUNT", rank_method::kGrossStrokes},
                             {u"IDS_RANKTITLE_NETCOUNT", rank_method::kNetStrokes}};

} // namespace

CDlgStat_Rank::CDlgStat_Rank(const StatisticsEnvironment& env, QWidget* parent)
    : CTavroPropertyPage(env.look, env.texts, ToQString(LookupText(env.texts, u"IDS_WT_STAT_RANK")),
                         parent),
      m_env(env)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_RANK_TYPE"), this));
    m_types = new CKFCombox(env.look, this);
    for (const Item& t : kTypes)
        m_types->addItem(Text(t.key), t.code);
    m_types->setMinimumWidth(140);
    head->addWidget(m_types);
    head->addSpacing(20);
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_RANKMETHOD"), this));
    m_methods = new CKFCombox(env.look, this);
    for (const Item& m : kMethods)
        m_methods->addItem(Text(m.key), m.code);
    m_methods->setMinimumWidth(140);
    head->addWidget(m_methods);
    head->addStretch(1);
    page->addLayout(head);

    m_grid = new CTavroSimpleGrid(env.look, this);
    m_grid->Data().SetColumns(RankColumns(env.texts));
    m_grid->Refresh();
    page->addWidget(m_grid, 1);

    connect(m_types, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        SelectDataType(static_cast<uint8_t>(m_types->itemData(index).toInt()));
    });
    connect(m_methods, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { SelectMethod(m_methods->itemData(index).toInt()); });
}

void CDlgStat_Rank::OnSetActive()
{
    if (!m_loaded)
        SelectDataType(DataType());
}

uint8_t CDlgStat_Rank::DataType() const
{
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return static_cast<uint8_t>(m_types->itemData(index).toInt());
}

QString CDlgStat_Rank::DataTypeName() const
{
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return m_types->itemText(index);
}

void CDlgStat_Rank::SelectDataType(uint8_t dataType)
{
    const int index = m_types->findData(int(dataType));
    if (index < 0)
        return;
    m_types->setCurrentIndex(index);
    Load();
}

void CDlgStat_Rank::SelectMethod(int method)
{
    const int index = m_methods->findData(method);
    if (index < 0)
        return;
    m_methods->setCurrentIndex(index);
    m_list.Sort(method);
    ShowRows();
}

void CDlgStat_Rank::Load()
{
    m_loaded = true;
    if (!m_env.supplier)
        return;
    const int32_t factor = m_env.options ? m_env.options->ErrorFactor() : 5;
    const bool wpm = m_env.options && m_env.options->SpeedUnitWpm() != 0;
    StatisticsBusy busy(m_env, u"IDS_MES_LOADRANK");
    // After a failure the rows keep their names and positions and show zeros.
    m_list.Load(*m_env.supplier, DataType(), factor, wpm);
    ShowRows();
}

void CDlgStat_Rank::ShowRows()
{
    const int32_t factor = m_env.options ? m_env.options->ErrorFactor() : 5;
    const bool wpm = m_env.options && m_env.options->SpeedUnitWpm() != 0;
    const StatCellTexts cells{m_env.texts, wpm, factor};
    FillRankGrid(m_grid->Data(), m_list, cells);
    FitGridColumns(*m_grid);
}

} // namespace kf
