#include "users/ui/dlg_newuserwizard_6.h"
#include "users/ui/layoutshownname.h"

#include "platform/textformat.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/loginhost.h"
#include "users/ui/optionsheet.h"
#include "users/ui/skinlabel.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QLabel>

namespace kf {

CDlg_NewUserWizard_6::CDlg_NewUserWizard_6(CDlg_Wizard& wizard)
    : CNewUserWizardPage(wizard, 6),
      m_account(MakeSkinLabel(LookRef(), {}, this, LabelKind::Value)),
      m_speed(MakeSkinLabel(LookRef(), {}, this, LabelKind::Value)),
      m_layout(MakeSkinLabel(LookRef(), {}, this, LabelKind::Value)),
      m_options(new CAniButton(Look(), Text(u"IDS_WIZARD_6_OPTION"), this))
{
    AddTip(u"IDS_WIZARD_6_TIPS");
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(12);
    grid->addWidget(Caption(u"IDS_WIZARD_6_SUMMARY1"), 0, 0);
    grid->addWidget(m_account, 0, 1);
    grid->addWidget(Caption(u"IDS_WIZARD_6_SUMMARY2"), 1, 0);
    grid->addWidget(m_speed, 1, 1);
    grid->addWidget(Caption(u"IDS_WIZARD_6_SUMMARY3"), 2, 0);
    grid->addWidget(m_layout, 2, 1);
    grid->setColumnStretch(1, 1);
    Column()->addLayout(grid);
    Column()->addSpacing(8);
    Column()->addWidget(m_options, 0, Qt::AlignLeft);
    Column()->addStretch(1);
    // Every option of the new profile, before the account exists; the summary follows.
    connect(m_options, &QAbstractButton::clicked, this, [this] {
        OptionSheetSetup setup;
        if (RunOptionSheet(Host(), Profile(), setup, &Wizard()))
            OnSetActive();
    });
}

void CDlg_NewUserWizard_6::OnSetActive()
{
    const CUserProfile& p = Profile();
    QString account = ToQString(p.AccountName());
    if (p.FullName() != p.AccountName())
        account += QStringLiteral("  (") + ToQString(p.FullName()) + QLatin1Char(')');
    m_account->setText(account);
    // The target in the unit the user chose on page 2.
    const bool words = p.SpeedUnitWpm() != 0;
    m_speed->setText(ToQString(FormatText(
        Host().Text(words ? u"IDS_WIZARD_6_FWPM" : u"IDS_WIZARD_6_FCPM"),
        {FormatArg(words ? p.SingleFullmark() / 5 : p.SingleFullmark())})));
    m_layout->setText(LayoutShownName([this](std::u16string_view key) { return Text(key); }, p.KeyboardLayoutFile()));
    // Enter finishes here as it goes on from the pages before: the focus, which falls on the
    // options button when the last page's controls disappear, goes to Finish.
    if (CAniButton* finish = Wizard().Button(CTavroPropertySheet::kIdWizardNext))
        finish->setFocus(Qt::OtherFocusReason);
}

bool CDlg_NewUserWizard_6::OnWizardFinish()
{
    return Wizard().CreateAccount();
}

} // namespace kf
