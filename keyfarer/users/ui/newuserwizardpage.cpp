/*
 * Base for the new-user wizard's pages. Each page takes its title from its step number and reaches
 * the host and profile through the wizard. It gives subclasses helpers for stacking tips in a
 * vertical column, for making captions, and for showing error messages owned by the wizard.
 */
#include "users/ui/newuserwizardpage.h"

#include "platform/codes.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/loginhost.h"
#include "users/ui/skinlabel.h"

#include <string>

namespace kf {

namespace {

QString StepTitle(CDlg_Wizard& wizard, int step)
{
    // The key is IDS_WIZARD_STEP followed by the single character u'0' + step, so step 2 reads
    // IDS_WIZARD_STEP2; this gives a digit only for steps 0 to 9.
    return QString::fromStdU16String(
        wizard.Host().Text(u"IDS_WIZARD_STEP" + std::u16string(1, char16_t(u'0' + step))));
}

} // namespace

CNewUserWizardPage::CNewUserWizardPage(CDlg_Wizard& wizard, int step)
    : CTavroPropertyPage(&wizard.Host().Look(), wizard.Host().Texts(), StepTitle(wizard, step)),
      m_wizard(wizard), m_step(step), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(4, 0, 4, 0);
    m_column->setSpacing(10);
}

LoginHost& CNewUserWizardPage::Host() const
{
    return m_wizard.Host();
}

CUserProfile& CNewUserWizardPage::Profile() const
{
    return m_wizard.Profile();
}

void CNewUserWizardPage::ShowError(std::u16string_view key, std::u16string_view argument)
{
    std::vector<FormatArg> args;
    // The argument is passed only when non-empty, so a message without one is formatted with no
    // arguments.
    if (!argument.empty())
        args.emplace_back(argument);
    Host().ShowMessage(key, &m_wizard, kMbError, args);
}

void CNewUserWizardPage::AddTip(std::u16string_view tipKey)
{
    m_column->addWidget(MakeSkinLabel(LookRef(), Text(tipKey), this, LabelKind::Tip));
    m_column->addSpacing(6);
}

QLabel* CNewUserWizardPage::Caption(std::u16string_view key)
{
    // The caption is created with this page as parent but not added to the column; the caller
    // places it.
    return MakeSkinLabel(LookRef(), Text(key), this);
}

} // namespace kf
