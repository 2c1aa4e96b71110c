/*
 * Runs the login dialog. The constructor lays out the emblem, the welcome text, an editable name
 * list, the direct-login box and four buttons, and connects them to the member slots. Enter and
 * New user both end in LoginAccount. LoginAccount trims and checks the name, opens the user file
 * through the host's supplier and settles stale or held locks; on success it copies the profile
 * into the host and accepts. A missing account can lead to CreateAccountWithWizard, which needs
 * the default profile and the keyboard layouts before the wizard starts. m_working keeps these
 * paths from nesting, and showEvent offers the wizard at most once when no account exists yet.
 */
#include "users/ui/dlglogin.h"

#include "content/locallayouts.h"
#include "content/privileges.h"
#include "network/connectionsettings.h"
#include "network/ui/dlgoptions_networkpara.h"
#include "platform/clock.h"
#include "platform/codes.h"
#include "platform/lasterror.h"
#include "platform/utf.h"
#include "users/optionrules.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"
#include "users/accountlistentry.h"
#include "users/accountname.h"
#include "users/pump_typingdata.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/loginhost.h"
#include "users/ui/skinlabel.h"
#include "users/userprofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace kf {

namespace {

// The look's lesson icon, the program's emblem on the login dialog.
QPixmap Emblem(const CControlAspect& look)
{
    // Cut from the indexed strip, so the login leaves no 32-bit copy of the whole strip behind.
    const QImage icons = SkinIndexedImage(look, skinbmp::kDeskIcons);
    // A null strip yields an empty pixmap, so the emblem label stays blank instead of showing a
    // wrong cut.
    if (icons.isNull())
        return {};
    const qreal ratio = icons.devicePixelRatio();
    // Offsets and size are scaled by the strip's pixel ratio: at ratio 2 a cell is cut as
    // 2*kIconSize pixels square. The ratio is set back on the pixmap at 50 so it still lays out at
    // kIconSize.
    const int side = qRound(kIconSize * ratio);
    // The column is the normal frame and the row is the Train icon's index, both counted in whole
    // icon cells.
    QPixmap cell = QPixmap::fromImage(icons.copy(qRound(kIconFrameNormal * kIconSize * ratio),
                                                 qRound(int(DeskIcon::Train) * kIconSize * ratio),
                                                 side, side));
    cell.setDevicePixelRatio(ratio);
    return cell;
}

// Splits the answer into records of kSize bytes. A trailing piece shorter than kSize is ignored,
// and an empty answer gives an empty list. For example, if kSize were 40, a 100-byte answer gives
// two entries, read from offsets 0 and 40, and drops the last 20 bytes.
std::vector<CAccountListEntry> AccountEntries(ByteSpan answer)
{
    std::vector<CAccountListEntry> entries;
    for (size_t at = 0; at + CAccountListEntry::kSize <= answer.size();
         at += CAccountListEntry::kSize) {
        CAccountListEntry e;
        e.Assign(answer.subspan(at, CAccountListEntry::kSize));
        entries.push_back(e);
    }
    return entries;
}

} // namespace

void ReportRecountedResults(LoginHost& host, const CMiniDatabase& file, QWidget* owner)
{
    const CMiniDatabase::CountMismatch m = file.OpenCountMismatch();
    // Nothing is shown unless the open found a mismatch; the current count is passed for both the
    // found and the kept results.
    if (m.found)
        host.ShowMessage(u"IDS_MES_RESULTCOUNTREPAIRED", owner, kMbInformation,
                         {m.stored, file.Count(), file.Count()});
}

CDlgLogin::CDlgLogin(LoginHost& host, bool switchUser, QWidget* parent)
    : COwnerDrawDialog(&host.Look(), host.Texts(), parent), m_host(host), m_switchUser(switchUser),
      m_name(new CKFCombox(&host.Look(), this)),
      m_straight(new CKFCheckBox(&host.Look(), Text(u"IDS_CT_LOGIN_STRAIGHT"), this)),
      m_enter(new CAniButton(&host.Look(), Text(u"IDS_CT_LOGIN_ENTER"), this)),
      m_newUser(new CAniButton(&host.Look(), Text(u"IDS_CT_LOGIN_NEWUSER"), this)),
      m_quit(new CAniButton(&host.Look(),
                            Text(switchUser ? u"IDS_CT_CANCEL" : u"IDS_CT_LOGIN_QUIT"), this)),
      m_connection(new CAniButton(&host.Look(), Text(u"IDS_CT_LOGIN_NETWORK"), this))
{
    const CControlAspect& look = host.Look();
    setWindowTitle(Text(switchUser ? u"IDS_WT_SWITCHUSER" : u"IDS_WT_LOGIN"));
    SetContentPadding(20);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    auto* emblem = new QLabel(this);
    emblem->setPixmap(Emblem(look));
    emblem->setFixedSize(kIconSize, kIconSize);
    head->addWidget(emblem, 0, Qt::AlignTop);
    auto* headText = new QVBoxLayout;
    headText->setSpacing(4);
    headText->addWidget(
        MakeSkinLabel(look, Text(u"IDS_CT_LOGIN_WELCOME"), this, LabelKind::Heading));
    headText->addWidget(MakeSkinLabel(look, Text(u"IDS_CT_LOGIN_TIPS"), this, LabelKind::Tip));
    head->addLayout(headText, 1);
    column->addLayout(head);
    column->addSpacing(4);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(MakeSkinLabel(look, Text(u"IDS_CT_LOGIN_USERNAME"), this), 0, 0);
    // Editable with NoInsert, so typed names never become items: the list holds only the optional
    // listing entry and the accounts FillAccountList adds.
    m_name->setEditable(true);
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->lineEdit()->setMaxLength(int(kMaxAccountNameLength));
    m_name->setMinimumWidth(230);
    grid->addWidget(m_name, 0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    column->addWidget(m_straight);
    column->addSpacing(8);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(m_newUser);
    buttons->addWidget(m_connection);
    buttons->addStretch(1);
    buttons->addWidget(m_enter);
    buttons->addWidget(m_quit);
    column->addLayout(buttons);
    m_enter->SetDefault(true);

    m_newUser->setEnabled(AllowNewUsers());
    // The box starts ticked only when a direct-login id is stored.
    m_straight->setChecked(!host.StraightLoginId().empty());
    // With ShowAccountList, item 0 is the listing entry; FillAccountList, OnNameChosen and OnEnter
    // all rely on it staying at index 0.
    if (host.Privileges().ShowAccountList())
        m_name->addItem(Text(u"IDS_CT_LISTUSERS"));
    // Set after the item is added, so the field shows the last user's id rather than the listing
    // entry's text.
    m_name->setEditText(ToQString(host.LastUserId()));

    connect(m_enter, &QAbstractButton::clicked, this, &CDlgLogin::OnEnter);
    connect(m_newUser, &QAbstractButton::clicked, this, &CDlgLogin::OnNewUser);
    connect(m_quit, &QAbstractButton::clicked, this, &CDlgLogin::reject);
    connect(m_name, &QComboBox::activated, this, &CDlgLogin::OnNameChosen);
    // An editable list keeps Enter to itself, so the name field passes it on to the button.
    connect(m_name->lineEdit(), &QLineEdit::returnPressed, m_enter, &QAbstractButton::click);
    // Focus returns to the name whether the sheet was confirmed or cancelled.
    connect(m_connection, &QAbstractButton::clicked, this, [this] {
        EditConnection();
        FocusName();
    });

    // At least 440 wide, wider if the layout needs it.
    setFixedWidth(std::max(440, sizeHint().width()));
}

bool CDlgLogin::EditConnection()
{
    const ConnectionMessage message = [this](std::u16string_view key, QWidget* owner) {
        m_host.ShowMessage(key, owner, kMbError);
    };
    // A cancelled sheet returns false and writes nothing.
    if (!RunConnectionSheet(&m_host.Look(), m_host.Texts(), m_host.Connection(), message, this))
        return false;
    // Only the user's copy is written; without the system file there is none.
    const std::u16string ini = m_host.ConnectIniPath();
    // A failed write is reported with the system text but still returns true, since the edited
    // values stay in the host's connection for the run.
    if (!ini.empty() && !WriteConnectionSettings(m_host.Connection(), ini))
        m_host.ShowErrorWithSystemText(GetLastError(), {}, this);
    return true;
}

bool CDlgLogin::AllowNewUsers() const
{
    return m_host.Privileges().AllowNewUsers();
}

void CDlgLogin::FocusName()
{
    m_name->setFocus();
    // Selecting all lets the next keystroke replace the name.
    m_name->lineEdit()->selectAll();
}

void CDlgLogin::showEvent(QShowEvent* event)
{
    COwnerDrawDialog::showEvent(event);
    FocusName();
    // The base show runs first and focus is set on every show. The wizard is offered at most once,
    // and never when switching users, when turned off or when new users are barred.
    if (m_offered || !m_offerWizard || m_switchUser || !AllowNewUsers())
        return;
    m_offered = true;
    if (NoAccountYet())
        QTimer::singleShot(0, this, &CDlgLogin::OnNewUser);
}

bool CDlgLogin::NoAccountYet()
{
    CPump_TypingData& supplier = m_host.Supplier();
    supplier.SetErrorKey(u"IDS_ERR_LISTUSER");
    // A failed listing returns false, so the wizard is not pushed when the accounts cannot be
    // read; less than one whole record means no account.
    if (!supplier.ListAccounts())
        return false;
    return supplier.GetResultLength() < CAccountListEntry::kSize;
}

bool CDlgLogin::FillAccountList()
{
    // The typed text is kept so a failed listing can put it back.
    const QString typed = m_name->currentText();
    m_host.BeginBusy(u"IDS_MES_LISTUSER");
    CPump_TypingData& supplier = m_host.Supplier();
    supplier.SetErrorKey(u"IDS_ERR_LISTUSER");
    const bool ok = supplier.ListAccounts();
    // Busy ends before the result is checked, so it also ends on failure.
    m_host.EndBusy();
    if (!ok) {
        m_name->setEditText(typed);
        return false;
    }
    const std::vector<CAccountListEntry> entries = AccountEntries(supplier.Result());
    // Blocks signals so that rebuilding and selecting do not reach OnNameChosen.
    const QSignalBlocker block(m_name);
    // Removes every item after index 0, so a repeated listing does not duplicate accounts.
    while (m_name->count() > 1)
        m_name->removeItem(m_name->count() - 1);
    const std::u16string last = m_host.LastUserId();
    int select = -1;
    for (const CAccountListEntry& e : entries) {
        const std::u16string name = e.AccountName();
        m_name->addItem(ToQString(name));
        // The first account equal to the last user's id, ignoring case, is chosen.
        if (select < 0 && !last.empty() && EqualsNoCase(name, last))
            select = m_name->count() - 1;
    }
    // Otherwise the first account at index 1 is chosen, and with no accounts the field is emptied.
    // With accounts A and B and last user b, index 2 is chosen; with last user C, index 1 is
    // chosen.
    if (select < 0)
        select = m_name->count() > 1 ? 1 : -1;
    if (select >= 0)
        m_name->setCurrentIndex(select);
    else
        m_name->setEditText(QString());
    return true;
}

void CDlgLogin::OnNameChosen(int index)
{
    // Only the listing entry triggers a listing; choosing an account just leaves its name in the
    // field.
    if (index == 0 && m_host.Privileges().ShowAccountList()) {
        FillAccountList();
        FocusName();
    }
}

void CDlgLogin::OnEnter()
{
    // Enter reaches the dialog once more after the login it started has closed it.
    if (m_working || result() == QDialog::Accepted)
        return;
    // m_working blocks a second start while the wizard's exec or the login's message boxes run.
    m_working = true;
    // Done clears m_working on every return path, including the early return after a listing.
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_working};
    // Choosing the list entry leaves its text in the field; it is no name to log in with.
    if (m_host.Privileges().ShowAccountList() && m_name->count() > 0 &&
        m_name->currentText() == m_name->itemText(0)) {
        FillAccountList();
        FocusName();
        return;
    }
    LoginAccount(FromQString(m_name->currentText()), m_straight->isChecked());
}

void CDlgLogin::OnNewUser()
{
    // The same guards stop the call queued by showEvent from opening a second wizard once a login
    // is under way or done.
    if (!AllowNewUsers() || m_working || result() == QDialog::Accepted)
        return;
    m_working = true;
    struct Done
    {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_working};
    std::u16string account;
    // Starts with no proposed name and no question; the new account logs in with the direct-login
    // box as it stands.
    if (CreateAccountWithWizard({}, false, account))
        LoginAccount(account, m_straight->isChecked());
    else
        FocusName();
}

bool CDlgLogin::LoginAccount(std::u16string_view typed, bool remember)
{
    // Trimming first means blank-only input is reported as no name.
    const std::u16string name(TrimBlanks(typed));
    if (name.empty()) {
        m_host.ShowMessage(u"IDS_ERR_NOUSERNAME", this, kMbError);
        FocusName();
        return false;
    }
    if (!IsValidAccountName(name)) {
        m_host.ShowMessage(u"IDS_ERR_INVALIDUSERNAME", this, kMbError);
        FocusName();
        return false;
    }
    CPump_TypingData& supplier = m_host.Supplier();
    const std::u16string path = supplier.Store().UserFilePath(name);
    CUserProfile profile;
    uint32_t error = 0;
    int opened = supplier.OpenUserFile(path, name, profile, error);
    if (opened == CPump_TypingData::kOpenStaleLock) {
        // Another computer holds the account but has gone quiet: it may have been cut off.
        const AccountLockHolder& holder = supplier.Store().LockHolder();
        if (m_host.ShowMessage(u"IDS_QUERY_TAKEOVERACCOUNT", this, kMbQuestionYesNo,
                               {FormatArg(name), FormatArg(FromUtf8(holder.host)),
                                FormatArg(FromUtf8(AccountLock::TimeText(holder.loginTime))),
                                FormatArg(static_cast<int>(holder.idleSeconds / 60))}) != kIdYes) {
            FocusName();
            return false;
        }
        // The retry's result goes through the same checks below, so it can still be in use or
        // fail.
        opened = supplier.OpenUserFile(path, name, profile, error, true);
    }
    if (opened == CPump_TypingData::kOpenInUse) {
        ShowAccountInUse(name);
        FocusName();
        return false;
    }
    if (opened != CPump_TypingData::kOpenOk) {
        if (opened == CPump_TypingData::kOpenNotFound) {
            // Only a name without an account leads to the wizard: a damaged or locked file
            // must never be replaced by a new account of the same name.
            std::u16string created;
            // A created account logs in through a recursive call. When new users are barred, or
            // the wizard is declined, a missing account returns false without a message.
            if (AllowNewUsers() && CreateAccountWithWizard(name, true, created))
                return LoginAccount(created, remember);
        } else if (const std::u16string_view key = OpenUserFileFailureKey(opened, error);
                   !key.empty()) {
            m_host.ShowMessage(key, this, kMbError);
        } else {
            m_host.ShowErrorWithSystemText(error, {}, this);
        }
        FocusName();
        return false;
    }
    // Runs only after a successful open, because it reads the opened user file.
    ReportRecountedResults(m_host, supplier.Store().UserFile(), this);
    m_host.UserOptions() = profile;
    // An unticked box clears both stored ids, so the next start neither logs in directly nor
    // prefills a name.
    if (remember) {
        m_host.SetStraightLoginId(name);
        m_host.SetLastUserId(name);
    } else {
        m_host.SetStraightLoginId({});
        m_host.SetLastUserId({});
    }
    m_account = name;
    m_userFile = path;
    // After accept, result() is Accepted, which OnEnter and OnNewUser check so that later presses
    // do nothing.
    accept();
    return true;
}

void CDlgLogin::ShowAccountInUse(std::u16string_view name)
{
    const AccountLockHolder& holder = m_host.Supplier().Store().LockHolder();
    // On this computer it is another window of the program; elsewhere the computer is named.
    if (holder.sameHost) {
        m_host.ShowMessage(u"IDS_ERR_ACCOUNTINUSE", this, kMbError);
        return;
    }
    m_host.ShowMessage(u"IDS_ERR_ACCOUNTLOCKED", this, kMbError,
                       {FormatArg(name), FormatArg(FromUtf8(holder.host)),
                        FormatArg(FromUtf8(AccountLock::TimeText(holder.loginTime)))});
}

bool CDlgLogin::CreateAccountWithWizard(std::u16string_view proposed, bool askFirst,
                                        std::u16string& account)
{
    CPump_TypingData& supplier = m_host.Supplier();
    CUserProfile profile;
    supplier.SetErrorKey(u"IDS_ERR_LOADDEFAULTPROP");
    // The default profile is loaded before anything is asked, so a failed load returns false
    // without a question.
    if (!supplier.LoadDefaultProfile(profile))
        return false;
    // With askFirst, the trimmed name fills both the account and the full name, cut to
    // kMaxAccountNameLength, and the password is cleared.
    if (askFirst) {
        const std::u16string name(TrimBlanks(proposed));
        if (name.empty()) {
            m_host.ShowMessage(u"IDS_ERR_NOINPUTUSERNAME", this, kMbError);
            return false;
        }
        if (m_host.ShowMessage(u"IDS_QUERY_CREATENEWUSER", this, kMbQuestionYesNo, {FormatArg(name)}) != kIdYes)
            return false;
        profile.SetAccountName(CutWhole(name, kMaxAccountNameLength));
        profile.SetFullName(CutWhole(name, kMaxAccountNameLength));
        profile.SetPassword({});
    }
    // Creation time in seconds since 1970, cut to 32 bits.
    profile.SetAccountCreated(uint32_t(SecondsSince1970()));

    // The keyboard page needs the installed layouts before the wizard can start.
    supplier.SetErrorKey(u"IDS_ERR_LISTKBLAYOUT");
    if (!supplier.ListKeyboardLayouts())
        return false;
    std::vector<LayoutListItem> layouts;
    const ByteSpan answer = supplier.Result();
    // Same record slicing as AccountEntries: a partial trailing record is dropped.
    for (size_t at = 0; at + LayoutListItem::kSize <= answer.size(); at += LayoutListItem::kSize) {
        LayoutListItem item;
        item.Assign(answer.subspan(at, LayoutListItem::kSize));
        layouts.push_back(item);
    }

    CDlg_Wizard wizard(m_host, profile, std::move(layouts), this);
    // An accepted wizard that reports no account name counts as failure.
    if (wizard.exec() != QDialog::Accepted || wizard.CreatedAccount().empty())
        return false;
    account = wizard.CreatedAccount();
    m_proposedAccount = wizard.CreatedAccount();
    m_proposedPassword = wizard.CreatedPassword();
    // The new name goes into the field, so it stays visible if the login that follows fails.
    m_name->setEditText(ToQString(account));
    return true;
}

} // namespace kf
