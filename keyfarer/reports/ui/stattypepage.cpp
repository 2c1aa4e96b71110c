/*
 * Builds the base of statistics pages that show one data type at a time. The constructor lays out
 * a vertical column. A subclass then calls AddHead, which puts a label and the type list in a row
 * on that column, and AddGrid, which puts a stretching grid below. A user's choice in the list and
 * the page's first showing both go through SelectDataType: it moves the list to that code, marks
 * the page loaded and calls the subclass's Load. DataType and DataTypeName read the list, so
 * AddHead must run before them.
 */
#include "reports/ui/stattypepage.h"

#include "reports/ui/statwidgets.h"
#include "skin/typingaspect.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrosimplegrid.h"
#include "users/userprofile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kf {

CStatTypePage::CStatTypePage(const StatisticsEnvironment& env, std::u16string_view titleKey,
                             QWidget* parent)
    : CTavroPropertyPage(env.look, env.texts, ToQString(LookupText(env.texts, titleKey)), parent),
      m_env(env)
{
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(12, 10, 12, 10);
    m_page->setSpacing(8);
}

CKFCombox* CStatTypePage::MakeList(std::span<const ListItem> items, int minimumWidth)
{
    auto* list = new CKFCombox(m_env.look, this);
    for (const ListItem& item : items)
        list->addItem(Text(item.key), item.code);
    list->setMinimumWidth(minimumWidth);
    return list;
}

QHBoxLayout* CStatTypePage::AddHead(std::u16string_view labelKey,
                                    std::span<const ListItem> types, int minimumWidth)
{
    auto* head = new QHBoxLayout;
    head->addWidget(MakeStatLabel(m_env.look, Text(labelKey), this));
    m_types = MakeList(types, minimumWidth);
    head->addWidget(m_types);
    m_page->addLayout(head);
    // activated is emitted only for a user's choice, not for setCurrentIndex, so the index change
    // inside SelectDataType does not come back here.
    connect(m_types, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        SelectDataType(static_cast<uint8_t>(m_types->itemData(index).toInt()));
    });
    return head;
}

void CStatTypePage::AddGrid(std::vector<GridColumn> columns)
{
    m_grid = new CTavroSimpleGrid(m_env.look, this);
    m_grid->Data().SetColumns(std::move(columns));
    m_grid->Refresh();
    m_page->addWidget(m_grid, 1);
}

void CStatTypePage::OnSetActive()
{
    // Any SelectDataType call that finds its code sets m_loaded, so a type chosen before the page
    // is first shown is not loaded a second time here.
    if (!m_loaded)
        SelectDataType(DataType());
}

uint8_t CStatTypePage::DataType() const
{
    // currentIndex is -1 when nothing is selected, and then entry 0 is read.
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return static_cast<uint8_t>(m_types->itemData(index).toInt());
}

QString CStatTypePage::DataTypeName() const
{
    const int index = m_types->currentIndex() < 0 ? 0 : m_types->currentIndex();
    return m_types->itemText(index);
}

void CStatTypePage::SelectDataType(uint8_t dataType)
{
    const int index = m_types->findData(int(dataType));
    // A code that is not in the list leaves the selection, m_loaded and the grid as they were.
    if (index < 0)
        return;
    m_types->setCurrentIndex(index);
    m_loaded = true;
    Load();
}

int32_t CStatTypePage::ErrorFactor() const
{
    return m_env.options ? m_env.options->ErrorFactor() : 5;
}

bool CStatTypePage::WordsPerMinute() const
{
    return m_env.options && m_env.options->SpeedUnitWpm() != 0;
}

} // namespace kf
