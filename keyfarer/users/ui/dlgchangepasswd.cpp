/*
 * The change-password dialog builds two or three masked rows. On OK it checks that the new
 * password and its repetition match. When the current password is asked, the data supplier must
 * accept the change before the new password is written into the user options. A change the
 * supplier refuses leaves the dialog open.
 */
#include "users/ui/dlgchangepasswd.h"

#include "platform/codes.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/skinpixmaps.h"
#include "users/pump_typingdata.h"
#include "users/ui/loginhost.h"
#include "users/ui/skinlabel.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kf {

CDlgChangePasswd::CDlgChangePasswd(LoginHost& host, bool askOldPassword, QWidget* parent)
    : COwnerDrawDialog(&host.Look(), host.Texts(), parent), m_host(host), m_askOld(askOldPassword),
      m_old(new CFlatEdit(&host.Look(), this)), m_new(new CFlatEdit(&host.Look(), this)),
      m_confirm(new CFlatEdit(&host.Look(), this)),
      m_ok(new CAniButton(&host.Look(), Text(u"IDS_CT_OK"), this)),
      m_cancel(new CAniButton(&host.Look(), Text(u"IDS_CT_CANCEL"), this))
{
    const CControlAspect& look = host.Look();
    setWindowTitle(Text(u"IDS_WT_CHANGEPASSWD"));
    SetContentPadding(20);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    int row = 0;
    // Rows are numbered as they are added, so leaving out the current-password row moves the
    // others up instead of leaving a gap.
    const auto addRow = [&](std::u16string_view key, CFlatEdit* edit) {
        edit->SetStarMask(true);
        edit->setMaxLength(kMaxPasswordLength);
        edit->setMinimumWidth(200);
        grid->addWidget(MakeSkinLabel(look, Text(key), this), row, 0);
        grid->addWidget(edit, row++, 1);
    };
    if (m_askOld)
        addRow(u"IDS_CT_OLDPASS", m_old);
    else
        m_old->hide();
    addRow(u"IDS_CT_LOGIN_PASSWORD", m_new);
    addRow(u"IDS_CT_NU_PASSCONFIRM", m_confirm);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    m_ok->SetDefault(true);
    connect(m_ok, &QAbstractButton::clicked, this, &CDlgChangePasswd::accept);
    connect(m_cancel, &QAbstractButton::clicked, this, &CDlgChangePasswd::reject);
    (m_askOld ? m_old : m_new)->setFocus();
}

void CDlgChangePasswd::accept()
{
    // The cut counts UTF-16 units, the same units as the edits' maximum length.
    const std::u16string password = FromQString(m_new->text()).substr(0, kMaxPasswordLength);
    // The comparison uses the full texts, not the cut password.
    if (m_new->text() != m_confirm->text()) {
        m_host.ShowMessage(u"IDS_ERR_PASSNOTMATCH", this, kMbError);
        m_new->setFocus();
        m_new->selectAll();
        return;
    }
    if (m_askOld) {
        CPump_TypingData& supplier = m_host.Supplier();
        supplier.SetErrorKey(u"IDS_ERR_CHANGEPASSWD");
        // On failure the dialog stays open with the typed text, and the user options are left
        // unchanged.
        if (!supplier.ChangePassword(FromQString(m_old->text()), password))
            return;
    }
    // When the current password is not asked, the supplier is not involved and only the user
    // options change.
    m_host.UserOptions().SetPassword(password);
    COwnerDrawDialog::accept();
}

} // namespace kf
