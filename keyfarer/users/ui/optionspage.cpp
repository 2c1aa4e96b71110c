/*
 * Implements the shared base of the option pages: helper methods build skinned labels, check
 * boxes, edits, lists and titled grid groups, all parented to the page, and record each named
 * control in a name-to-widget map so a refusal can find it again. When the page is left,
 * OnKillActive runs the subclass's Check. A refusal shows its message, focuses the named control
 * and keeps the sheet on the page. OnOK only calls the subclass's Store, so the profile changes
 * only along that path. NumberedKey and NumberedKeys build string keys by appending a number to a
 * prefix.
 */
#include "users/ui/optionspage.h"

#include "platform/codes.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skingroupbox.h"
#include "skin/ui/skinpixmaps.h"
#include "users/ui/loginhost.h"
#include "users/ui/skinlabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace kf {

std::u16string NumberedKey(std::u16string_view prefix, int n)
{
    // The result is the prefix followed by n as EditText renders it.
    return std::u16string(prefix) + EditText(n);
}

// Counts from 0, so a count of 3 gives the prefix with 0, 1 and 2 appended, and a count of 0 or
// less gives an empty vector.
std::vector<std::u16string> NumberedKeys(std::u16string_view prefix, int count)
{
    std::vector<std::u16string> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back(NumberedKey(prefix, i));
    return keys;
}

COptionsPage::COptionsPage(LoginHost& host, CUserProfile& profile, std::u16string_view titleKey,
                           QWidget* parent)
    : CTavroPropertyPage(&host.Look(), host.Texts(), ToQString(host.Text(titleKey)), parent),
      m_host(host), m_profile(profile)
{}

const CPrivileges& COptionsPage::Privileges() const
{
    return m_host.Privileges();
}

QWidget* COptionsPage::Control(const std::string& name) const
{
    const auto it = m_controls.find(name);
    // An unregistered name gives null, which Refuse takes as no control to focus.
    return it == m_controls.end() ? nullptr : it->second;
}

void COptionsPage::Register(const std::string& name, QWidget* control)
{
    // A second registration under the same name replaces the first. The map owns nothing: the
    // widgets belong to the page as their parent.
    m_controls[name] = control;
}

bool COptionsPage::OnKillActive()
{
    // Returning false keeps the sheet on this page. Without a refusal, the tab switch or OK goes
    // on.
    if (const auto refusal = Check()) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

void COptionsPage::OnOK()
{
    Store();
}

void COptionsPage::Refuse(const OptionRefusal& refusal)
{
    // The refusal's range is formatted into the message as its only argument, and the message uses
    // the error style.
    m_host.ShowMessage(refusal.key, this, kMbError, {FormatArg(refusal.range)});
    if (QWidget* control = Control(refusal.control)) {
        control->setFocus(Qt::OtherFocusReason);
        // Only line edits get their text selected, so the next keystroke replaces the refused
        // value. Other controls just take the focus.
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}

QLabel* COptionsPage::Label(std::u16string_view key)
{
    return Label(Text(key));
}

QLabel* COptionsPage::Label(const QString& text)
{
    return MakeSkinLabel(*Look(), text, this);
}

CKFCheckBox* COptionsPage::Box(const std::string& name, std::u16string_view key)
{
    auto* box = new CKFCheckBox(Look(), Text(key), this);
    Register(name, box);
    return box;
}

CFlatEdit* COptionsPage::NumberEdit(const std::string& name, int maxLength)
{
    auto* edit = new CFlatEdit(Look(), this);
    edit->setMaxLength(maxLength);
    // The width fits four digits plus a margin for the frame, whatever maxLength allows.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 24);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Register(name, edit);
    return edit;
}

CFlatEdit* COptionsPage::TextEdit(const std::string& name, int maxLength)
{
    auto* edit = new CFlatEdit(Look(), this);
    edit->setMaxLength(maxLength);
    Register(name, edit);
    return edit;
}

CKFCombox* COptionsPage::List(const std::string& name, const std::vector<std::u16string>& keys)
{
    QStringList texts;
    for (const std::u16string& key : keys)
        texts << Text(key);
    return List(name, texts);
}

CKFCombox* COptionsPage::List(const std::string& name, const QStringList& texts)
{
    auto* list = new CKFCombox(Look(), this);
    list->addItems(texts);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Register(name, list);
    return list;
}

CSkinGroupBox* COptionsPage::Group(std::u16string_view titleKey, QGridLayout*& grid)
{
    auto* group = new CSkinGroupBox(Look(), Text(titleKey), this);
    // The grid is returned through the reference and becomes the group's layout, so callers add
    // their rows to it.
    grid = new QGridLayout(group);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    return group;
}

void COptionsPage::EndGroup(QGridLayout* grid)
{
    // An empty stretching row after the last used one takes up any extra height.
    grid->setRowStretch(grid->rowCount(), 1);
}

QWidget* COptionsPage::WithUnit(QWidget* edit, std::u16string_view unitKey)
{
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(edit);
    row->addWidget(Label(unitKey));
    row->addStretch(1);
    return box;
}

} // namespace kf
