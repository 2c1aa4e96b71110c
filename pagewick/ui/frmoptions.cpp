/*
 * Shows a modal skinned dialog with one ON/OFF choice, preset from the reminder index it is given,
 * and saves the chosen index to the options file in the settings folder. The arrow button only
 * opens the choice's list. The OK button, Return and Enter all run OK(), which stores the current
 * index, writes the file and accepts. Back and Exit only reject the dialog, so nothing is written.
 */
#include "ui/frmoptions.h"
#include "core/uitext.h"

#include "core/settingsfiles.h"
#include "platform/filesystem.h"
#include "ui/imagebutton.h"
#include "ui/skin.h"

#include <QComboBox>
#include <QShortcut>

namespace pw {

frmOptions::frmOptions(const AppContext& context, int reminderIndex, QWidget* parent)
    : SkinnedWindow(*context.skin, QStringLiteral("options_bg"), parent), m_context(context),
      m_reminderIndex(reminderIndex)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QString::fromUtf8(Tr("Options")));
    setStyleSheet(Skin::StyleSheet());
    setModal(true);
    const Skin& skin = WindowSkin();

    m_cmbSR = new QComboBox(this);
    m_cmbSR->setObjectName(QStringLiteral("cmbSR"));
    m_cmbSR->addItems({QString::fromUtf8(Tr("ON")), QString::fromUtf8(Tr("OFF"))});
    // Only 1 selects OFF. Any other index, such as 0, -1 or 5, shows ON.
    m_cmbSR->setCurrentIndex(reminderIndex == 1 ? 1 : 0);
    m_cmbSR->setGeometry(24, 114, 200, 30);
    auto* arrow = new ImageButton(skin, QStringLiteral("btn_arrow"), QString::fromUtf8(Tr("Open")), this);
    arrow->setObjectName(QStringLiteral("imgArrow"));
    arrow->move(230, 116);
    // The image button has no value of its own; it only drops down the combo's list.
    connect(arrow, &QAbstractButton::clicked, m_cmbSR, &QComboBox::showPopup);

    auto* ok = new ImageButton(skin, QStringLiteral("btn_ok"), QString::fromUtf8(Tr("OK")), this);
    ok->setObjectName(QStringLiteral("imgOK"));
    ok->move(260, 196);
    connect(ok, &QAbstractButton::clicked, this, &frmOptions::OK);
    auto* back = new ImageButton(skin, QStringLiteral("btn_back"), QString::fromUtf8(Tr("Back")), this);
    back->setObjectName(QStringLiteral("imgBack"));
    back->move(148, 196);
    connect(back, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* exit = new ImageButton(skin, QStringLiteral("btn_close"), QString::fromUtf8(Tr("Exit")), this);
    exit->setObjectName(QStringLiteral("imgExit"));
    exit->setToolTip(QString::fromUtf8(Tr("Exit")));
    exit->move(340, 8);
    connect(exit, &QAbstractButton::clicked, this, &QDialog::reject);

    // Enter is the "O K" button, Escape the "Cancel" button.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &frmOptions::OK);
}

void frmOptions::OK()
{
    // The index follows the order of the items added above: 0 is ON and 1 is OFF.
    m_reminderIndex = m_cmbSR->currentIndex();
    // The file is written before accept(), so the index is already saved by the time the dialog
    // reports that it was accepted.
    WriteOptionsFile(JoinPath(ToNative(SettingsFolder(m_context)), kOptionsFileName), m_reminderIndex);
    accept();
}

} // namespace pw
