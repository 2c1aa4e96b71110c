#include "reports/ui/dlgstat_history.h"

#include "content/privileges.h"
#include "platform/textformat.h"
#include "reports/statdatatypes.h"
#include "reports/statgridrows.h"
#include "reports/ui/statwidgets.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfcombox.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"
#include "users/userprofile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kf {

namespace {

struct TypeItem
{
    const char16_t* key;
    uint8_t code;
};
constexpr TypeItem kTypes[] = {{u"IDS_USEDATATYPE_TUTORIAL", stat::kTypeLesson},
                               {u"IDS_USEDATATYPE_TEST", stat::kTypeTest},
                               {u"IDS_USEDATATYPE_OTEST", stat::kTypeOriginalCopyTest},
                               {u"IDS_USEDATATYPE_FREETYPE", stat::kTypeFreeTyping}};

} // namespace

CDlgStat_History::CDlgStat_History(const StatisticsEnvironment& env, QWidget* parent)
    : CTavroPropertyPage(env.look, env.texts, ToQString(LookupText(env.texts, u"IDS_WT_STAT_HISTORY")),
                         parent),
      m_env(env)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);

    auto* head = new QHBoxLayout;
    head->addWidget(MakeStatLabel(env.look, Text(u"IDS_CT_USERECORD_DATATYPE"), this));
    m_types = new CKFCombox(env.look, this);
    for (const TypeItem& t : kTypes)
        m_types->addItem(Text(t.key), int(t.code));
    m_types->setMinimumWidth(150);
    head->addWidget(m_types);
    head->addSpacing(16);
    m_count = MakeStatLabel(env.look, QString(), this);
    head->addWidget(m_count);
    head->addStretch(1);
    m_diploma = new CAniButton(env.look, Text(u"IDS_CT_PRINTDIPLOMA"), this);
    m_diploma->setEnabled(false);
    // Without the privilege, or while no desk takes the request, the button is not there.
    m_diploma->setVisible(env.privileges && env.privileges->AllowDiploma() &&
                          static_cast<bool>(env.printDiploma));
    head->addWidget(m_diploma);
    page->addLayout(head);

    m_grid = new CTavroSimpleGrid(env.look, this);
    m_grid->Data().SetColumns(HistoryColumns(env.texts));
    m_grid->Refresh();
    page->addWidget(m_grid, 1);
    m_count->setText(ToQString(FormatText(LookupText(env.texts, u"IDS_CT_USERECORD_TIMES"), {0})));

    connect(m_types, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        SelectDataType(static_cast<uint8_t>(m_types->itemData(index).toInt()));
    });
    connect(m_diploma, &QAbstractButton::clicked, this, [this] { PrintDiploma(); });
}

void CDlgStat_History::OnSetActive()
{
    if (!m_loaded)
        SelectDataType(DataType());
}

uint8_t CDlgStat_History::DataType() const
{
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return static_cast<uint8_t>(m_types->itemData(index).toInt());
}

QString CDlgStat_History::DataTypeName() const
{
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return m_types->itemText(index);
}

void CDlgStat_History::SelectDataType(uint8_t dataType)
{
    const int index = m_types->findData(int(dataType));
    if (index < 0)
        return;
    m_types->setCurrentIndex(index);
    Load();
}

void CDlgStat_History::Load()
{
    m_loaded = true;
    if (!m_env.supplier)
        return;
    const int32_t factor = m_env.options ? m_env.options->ErrorFactor() : 5;
    const bool wpm = m_env.options && m_env.options->SpeedUnitWpm() != 0;
    {
        StatisticsBusy busy(m_env, u"IDS_MES_LOADHISTORY");
        if (m_list.Load(*m_env.supplier, DataType(), factor, wpm)) {
            StatCellTexts cells{m_env.texts, wpm, factor};
            FillHistoryGrid(m_grid->Data(), m_list, cells);
            FitGridColumns(*m_grid);
            m_grid->SetCurrentRow(0);
        }
    }
    m_diploma->setEnabled(m_list.DiplomaPossible());
    m_count->setText(ToQString(FormatText(LookupText(m_env.texts, u"IDS_CT_USERECORD_TIMES"),
                                          {static_cast<long long>(m_list.Count())})));
}

bool CDlgStat_History::PrintDiploma()
{
    const int row = m_grid->CurrentRow();
    if (row < 0 || !m_env.supplier || !m_env.printDiploma)
        return false;
    CResultRecord record;
    if (!m_list.LoadResult(*m_env.supplier, static_cast<size_t>(row), record))
        return false;
    m_env.printDiploma(record);
    return true;
}

} // namespace kf
