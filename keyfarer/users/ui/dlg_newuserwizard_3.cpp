/*
 * Wizard page 3 chooses the keyboard layout and the hand, plus the box stored as
 * KeyboardAdvanceView. FillLayouts rebuilds the layout list from the wizard's layouts offered for
 * the chosen hand. It selects the preferred name, else the interface language's layout, else "US",
 * else the first row. Changing the hand refills the list and keeps the current layout if it is
 * still offered. OnSetActive fills the page from the profile once, and OnKillActive stores the
 * selection, the hand and the box.
 */
#include "users/ui/dlg_newuserwizard_3.h"

#include "content/interfacelanguage.h"
#include "skin/ui/flatlistbox.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/layoutshownname.h"
#include "users/userprofile.h"

#include <QGridLayout>

#include <string>

namespace kf {

namespace {

// Entries of the hand list ("IDS_WIZARD_3_WHICHHAND_%d"): both hands only; the one-handed
// courses are reached through the options.
constexpr int kHandEntries = 1;

} // namespace

CDlg_NewUserWizard_3::CDlg_NewUserWizard_3(CDlg_Wizard& wizard)
    : CNewUserWizardPage(wizard, 3), m_layouts(new CFlatListbox(Look(), this)),
      m_hand(new CKFCombox(Look(), this)),
      m_advanced(new CKFCheckBox(Look(), Text(u"IDS_WIZARD_3_SHOWSIMPLE"), this))
{
    AddTip(u"IDS_WIZARD_3_KEYBOARD");
    for (int i = 0; i < kHandEntries; ++i)
        m_hand->addItem(Text(u"IDS_WIZARD_3_WHICHHAND_" + std::u16string(1, char16_t(u'0' + i))));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    grid->addWidget(Caption(u"IDS_WIZARD_3_LIST"), 0, 0, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(m_layouts, 0, 1);
    grid->addWidget(Caption(u"IDS_WIZARD_3_COURSETYPE"), 1, 0);
    grid->addWidget(m_hand, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    Column()->addLayout(grid, 1);
    Column()->addWidget(m_advanced);
    // The current row's raw name is passed rather than its shown text, so the same layout is found
    // again among the new hand's entries.
    connect(m_hand, &QComboBox::currentIndexChanged, this, [this] {
        const QListWidgetItem* item = m_layouts->currentItem();
        FillLayouts(item ? item->data(Qt::UserRole).toString() : QString());
    });
}

void CDlg_NewUserWizard_3::FillLayouts(const QString& preferred)
{
    // An empty hand list reports -1, which is read as hand 0.
    const uint32_t hand = uint32_t(std::max(0, m_hand->currentIndex()));
    // Signals from the list are blocked while it is cleared and refilled, so no selection-change
    // signals go out for the emptied or partly filled list.
    const QSignalBlocker block(m_layouts);
    m_layouts->clear();
    int chosen = -1;
    int own = -1;
    int us = -1;
    // Without a layout of its own the account starts with the keyboard of the interface's
    // language: a French learner finds AZERTY chosen.
    const QString ownLayout = LayoutOfLanguage(ShownInterfaceLanguage());
    for (const LayoutListItem& item : Wizard().Layouts()) {
        if (!item.OfferedFor(hand))
            continue;
        const QString name = ToQString(item.DisplayName());
        // Entries with an empty display name are skipped, so no row ever carries an empty stored
        // name.
        if (name.isEmpty())
            continue;
        auto* entry = new QListWidgetItem(LayoutShownName([this](std::u16string_view key) { return Text(key); },
                                                          item.DisplayName()));
        // The raw name kept in UserRole is what matching and OnKillActive use; the shown text
        // comes from LayoutShownName.
        entry->setData(Qt::UserRole, name);
        m_layouts->addItem(entry);
        const int row = m_layouts->count() - 1;
        // Matching is case-insensitive and the first match wins, so a stored "us" selects a row
        // named "US".
        if (chosen < 0 && !preferred.isEmpty() && name.compare(preferred, Qt::CaseInsensitive) == 0)
            chosen = row;
        if (own < 0 && name.compare(ownLayout, Qt::CaseInsensitive) == 0)
            own = row;
        if (us < 0 && name.compare(QStringLiteral("US"), Qt::CaseInsensitive) == 0)
            us = row;
    }
    if (chosen < 0)
        chosen = own >= 0 ? own : us >= 0 ? us : (m_layouts->count() > 0 ? 0 : -1);
    m_layouts->setCurrentRow(chosen);
}

void CDlg_NewUserWizard_3::OnSetActive()
{
    if (m_filled)
        return;
    m_filled = true;
    {
        const QSignalBlocker block(m_hand);
        // The hand list's signals are blocked so that setting the stored hand does not refill the
        // list before FillLayouts below runs. A stored hand outside the list falls back to 0.
        m_hand->setCurrentIndex(Profile().WhichHand() < kHandEntries ? Profile().WhichHand() : 0);
    }
    m_advanced->setChecked(Profile().KeyboardAdvanceView() != 0);
    FillLayouts(ToQString(Profile().KeyboardLayoutFile()));
}

bool CDlg_NewUserWizard_3::OnKillActive()
{
    const QListWidgetItem* item = m_layouts->currentItem();
    // With no row selected, the layout file is stored empty.
    Profile().SetKeyboardLayoutFile(item ? FromQString(item->data(Qt::UserRole).toString()) : std::u16string());
    // A newly chosen layout drops the marker the previous format kept beside it.
    Profile().SetCarriedFlag206(0);
    Profile().SetKeyboardAdvanceView(m_advanced->isChecked() ? 1 : 0);
    Profile().SetWhichHand(uint8_t(std::max(0, m_hand->currentIndex())));
    return true;
}

} // namespace kf
