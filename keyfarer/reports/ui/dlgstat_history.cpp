/*
 * Shows the stored results of the data type chosen in the head list in a grid, and prints the
 * diploma of the selected row. When the base page calls Load, it fills m_list from the supplier
 * and then refreshes the grid, the count label and the diploma button from that list. PrintDiploma
 * reads the selected row's full result back through the same list.
 */
#include "reports/ui/dlgstat_history.h"

#include "content/keyboardlayout.h"
#include "content/layoutkeyreferences.h"
#include "content/privileges.h"
#include "platform/textformat.h"
#include "reports/statdatatypes.h"
#include "reports/statgridrows.h"
#include "reports/ui/statwidgets.h"
#include "skin/ui/anibutton.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"

#include <QHBoxLayout>

namespace kf {

namespace {

constexpr CStatTypePage::ListItem kTypes[] = {
    {u"IDS_USEDATATYPE_TUTORIAL", stat::kTypeLesson},
    {u"IDS_USEDATATYPE_TEST", stat::kTypeTest},
    {u"IDS_USEDATATYPE_OTEST", stat::kTypeOriginalCopyTest},
    {u"IDS_USEDATATYPE_FREETYPE", stat::kTypeFreeTyping}};

} // namespace

CDlgStat_History::CDlgStat_History(const StatisticsEnvironment& env, QWidget* parent)
    : CStatTypePage(env, u"IDS_WT_STAT_HISTORY", parent)
{
    QHBoxLayout* head = AddHead(u"IDS_CT_USERECORD_DATATYPE", kTypes, 150);
    head->addSpacing(16);
    m_count = MakeStatLabel(env.look, QString(), this);
    head->addWidget(m_count);
    head->addStretch(1);
    m_diploma = new CAniButton(env.look, Text(u"IDS_CT_PRINTDIPLOMA"), this);
    // The button stays disabled until a load finds a result that DiplomaPossible accepts.
    m_diploma->setEnabled(false);
    // Without the privilege, or while no desk takes the request, the button is not there.
    m_diploma->setVisible(env.privileges && env.privileges->AllowDiploma() &&
                          static_cast<bool>(env.printDiploma));
    head->addWidget(m_diploma);

    AddGrid(HistoryColumns(env.texts));
    // The label starts at a count of zero; Load writes the real count.
    m_count->setText(ToQString(FormatText(LookupText(env.texts, u"IDS_CT_USERECORD_TIMES"), {0})));

    connect(m_diploma, &QAbstractButton::clicked, this, [this] { PrintDiploma(); });
}

void CDlgStat_History::Load()
{
    // Without a supplier nothing is loaded, and the grid, count and button keep their state.
    if (!m_env.supplier)
        return;
    const int32_t factor = ErrorFactor();
    const bool wpm = WordsPerMinute();
    {
        // The braces end the busy state before the button and count are updated.
        StatisticsBusy busy(m_env, u"IDS_MES_LOADHISTORY");
        // If the load fails, the grid keeps its old rows, but the button and count below are still
        // set from the list.
        if (m_list.Load(*m_env.supplier, DataType(), factor, wpm)) {
            StatCellTexts cells{m_env.texts, wpm, factor, {}};
            // With a keyboard layout, key references in content names are expanded for that
            // layout; without one, contentName stays empty.
            if (const CKeyboardLayout* layout = m_env.keyboardLayout) {
                cells.contentName = [layout](std::u16string_view name) {
                    return ExpandKeyReferences(name, layout->LayoutType(), LayoutKeyReferences(*layout));
                };
            }
            FillHistoryGrid(Grid()->Data(), m_list, cells);
            FitGridColumns(*Grid());
            Grid()->SetCurrentRow(0);
        }
    }
    m_diploma->setEnabled(m_list.DiplomaPossible());
    m_count->setText(ToQString(FormatText(LookupText(m_env.texts, u"IDS_CT_USERECORD_TIMES"),
                                          {static_cast<long long>(m_list.Count())})));
}

bool CDlgStat_History::PrintDiploma()
{
    const int row = Grid()->CurrentRow();
    // The row index is cast to size_t only after the negative check.
    if (row < 0 || !m_env.supplier || !m_env.printDiploma)
        return false;
    CResultRecord record;
    if (!m_list.LoadResult(*m_env.supplier, static_cast<size_t>(row), record))
        return false;
    m_env.printDiploma(record);
    return true;
}

} // namespace kf
