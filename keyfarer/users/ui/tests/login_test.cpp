// The login dialog, the new-user wizard and the password dialog, driven offscreen on a copy
// of the staged installation tree; every account made here is read back from its file.
#include "users/ui/tests/logintestkit.h"
#include "kf_testpaths.h"

#include "skin/skinpresets.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/flatlistbox.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/skinpreviewctrl.h"
#include "platform/accountlock.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "users/accountfiles.h"
#include "users/localuserstore.h"
#include "users/ui/dlg_newuserwizard_1.h"
#include "users/ui/dlg_newuserwizard_2.h"
#include "users/ui/dlg_newuserwizard_3.h"
#include "users/ui/dlg_newuserwizard_4.h"
#include "users/ui/dlg_newuserwizard_5.h"
#include "users/ui/dlg_newuserwizard_6.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/dlgchangepasswd.h"
#include "users/ui/dlglogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>

namespace kf {
namespace {

using test::DriveWizard;
using test::TempDir;
using test::TestLoginHost;
using test::WhenModalOpens;
using test::WizardChoices;

// Each test gets a fresh copy of the staged tree and a host rooted in it, so accounts made or
// damaged in one test never reach another.
class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Nothing else in the test can run without the copy, so an ASSERT in SetUp stops the test
        // here.
        ASSERT_TRUE(test::CopyTreeWithoutPrograms(KF_STAGE_DIR, tree.path()));
        host = std::make_unique<TestLoginHost>(tree.Folder());
    }

    std::u16string UserFile(std::u16string_view account)
    {
        // This is the path the host's own store uses, so the tests read and write exactly the file
        // a login opens.
        return host->Supplier().Store().UserFilePath(account);
    }
    // An account made as the wizard would make it, from the default settings.
    void MakeAccount(std::u16string_view account, std::u16string_view fullName = {})
    {
        CUserProfile p;
        ASSERT_TRUE(host->Supplier().LoadDefaultProfile(p));
        p.SetAccountName(account);
        p.SetFullName(fullName.empty() ? account : fullName);
        ASSERT_TRUE(host->Supplier().CreateUserFile(account, p));
        // Closing releases the store's hold on the new file, so a later login in the same test
        // finds the account free.
        host->Supplier().Store().CloseUserFile();
    }
    CUserProfile ReadBack(std::u16string_view account)
    {
        CUserProfile p;
        // This is EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function
        // that returns a value. When the file is missing, the failure is recorded and a default
        // profile comes back.
        EXPECT_TRUE(ReadAccountFile(UserFile(account), &p)) << "no user file for the account";
        return p;
    }

    TempDir tree;
    std::unique_ptr<TestLoginHost> host;
};

TEST_F(LoginTest, LoginAccountChecksTheNameAndLogsInTheTrimmedAccount)
{
    MakeAccount(u"ada", u"Ada Lovelace");
    struct Case
    {
        std::u16string typed;
        std::u16string message; // empty: logged in
    };
    // Empty and blank names are refused as missing, names containing characters such as ':' or '?'
    // are refused as invalid, and surrounding blanks are trimmed before the lookup.
    const Case cases[] = {
        {u"", u"IDS_ERR_NOUSERNAME"},
        {u"   ", u"IDS_ERR_NOUSERNAME"},
        {u"a:b", u"IDS_ERR_INVALIDUSERNAME"},
        {u"who?", u"IDS_ERR_INVALIDUSERNAME"},
        {u"  ada  ", u""},
    };
    for (const Case& c : cases) {
        // Messages pile up on the host across dialogs, so each case starts from an empty list.
        host->Messages().clear();
        CDlgLogin dlg(*host, false);
        dlg.SetOfferWizardWhenEmpty(false);
        const bool ok = dlg.LoginAccount(c.typed, true);
        EXPECT_EQ(ok, c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(host->Messages().empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_EQ(dlg.Account(), u"ada");
            EXPECT_EQ(host->UserOptions().FullName(), u"Ada Lovelace");
            // Only the last case logs in. That gives exactly one counted login, and the account is
            // remembered both for direct login and as the last user.
            EXPECT_EQ(host->UserOptions().LoginCount(), 1u);
            EXPECT_EQ(host->StraightLoginId(), u"ada");
            EXPECT_EQ(host->LastUserId(), u"ada");
        } else {
            ASSERT_EQ(host->MessageKeys(), std::vector<std::u16string>{c.message});
            // Every refusal here uses the same message style value.
            EXPECT_EQ(host->Messages()[0].style, 0x10u);
        }
    }
    // The login was written back: the file counts it.
    host->Supplier().Store().CloseUserFile();
    EXPECT_EQ(ReadBack(u"ada").LoginCount(), 1u);
}

TEST_F(LoginTest, AnAccountInUseElsewhereIsRefusedOrOfferedForTakeOver)
{
    MakeAccount(u"ada");
    const std::string lock = NativePath(UserFile(u"ada"));
    // The lock file sits beside the user file: the last four characters (the .dat extension) are
    // replaced by .lock.
    const std::string lockPath = lock.substr(0, lock.size() - 4) + ".lock";
    // This writes a lock held by another host with a login time an hour back, then sets the file's
    // access and modification times ageSeconds in the past. The two phases below differ only in
    // this file time, so the file time alone moves the lock from fresh to stale.
    auto writeLock = [&](int64_t ageSeconds) {
        std::ofstream(lockPath, std::ios::trunc)
            << "keyfarer account lock\nhost=pc-12\npid=1\nlogin=" << (time(nullptr) - 3600)
            << "\ntoken=t\n";
        const int64_t when = time(nullptr) - ageSeconds;
        struct timespec times[2] = {{when, 0}, {when, 0}};
        ::utimensat(AT_FDCWD, lockPath.c_str(), times, 0);
    };

    // A five-second-old lock counts as live, so the login is refused outright, and the message
    // names the holder's host and login time.
    writeLock(5);
    {
        CDlgLogin dlg(*host, false);
        EXPECT_FALSE(dlg.LoginAccount(u"ada", false));
        ASSERT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_ERR_ACCOUNTLOCKED"});
        const std::u16string& text = host->Messages()[0].text;
        EXPECT_NE(text.find(u"pc-12"), std::u16string::npos) << ToUtf8(text);
        // The expected time text is built with AccountLock::TimeText, so the check does not depend
        // on one date format.
        EXPECT_NE(text.find(FromUtf8(AccountLock::TimeText(time(nullptr) - 3600))),
                  std::u16string::npos) << ToUtf8(text);
    }

    // This lock is ten minutes past the stale limit, so the user is asked instead whether to take
    // the account over.
    writeLock(AccountLock::StaleSeconds() + 600);
    // No comes first, so the foreign lock is still in place when Yes is tried. Only Yes logs in.
    for (const int answer : {kIdNo, kIdYes}) {
        host->Messages().clear();
        host->Answers().push_back(answer);
        CDlgLogin dlg(*host, false);
        EXPECT_EQ(dlg.LoginAccount(u"ada", false), answer == kIdYes);
        ASSERT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_QUERY_TAKEOVERACCOUNT"});
        EXPECT_NE(host->Messages()[0].text.find(u"pc-12"), std::u16string::npos);
    }
    AccountLockHolder holder;
    ASSERT_TRUE(AccountLock::ReadHolder(lockPath, holder));
    // After the Yes, the lock file names this machine as its holder.
    EXPECT_EQ(holder.host, AccountLock::HostName()) << "the lock was taken over";
    host->Supplier().Store().CloseUserFile();
    // Closing the account removes its lock file.
    EXPECT_FALSE(std::filesystem::exists(lockPath));
}

TEST_F(LoginTest, LoggingInWithoutTheDirectBoxForgetsTheRememberedAccount)
{
    MakeAccount(u"ada");
    host->SetStraightLoginId(u"ada");
    host->SetLastUserId(u"ada");
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    // An account remembered for direct login checks the box and preselects the name.
    EXPECT_TRUE(dlg.StraightBox()->isChecked());
    EXPECT_EQ(dlg.NameBox()->currentText(), QStringLiteral("ada"));
    // Clearing the box before Enter is what makes the login forget both remembered ids.
    dlg.StraightBox()->setChecked(false);
    dlg.show();
    QTest::mouseClick(dlg.EnterButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(host->StraightLoginId(), u"");
    EXPECT_EQ(host->LastUserId(), u"");
    // The next start preselects nobody and leaves the box clear.
    CDlgLogin next(*host, false);
    EXPECT_FALSE(next.StraightBox()->isChecked());
    EXPECT_TRUE(next.NameBox()->currentText().isEmpty());
}

TEST_F(LoginTest, UnknownNameOffersTheWizardOnlyWhenNewUsersAreAllowed)
{
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    host->Answers() = {7}; // "no" to creating the account
    EXPECT_FALSE(dlg.LoginAccount(u"nobody", false));
    ASSERT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_QUERY_CREATENEWUSER"});
    EXPECT_NE(host->Messages()[0].text.find(u"\"nobody\""), std::u16string::npos);
    EXPECT_EQ(host->Messages()[0].style, 0x24u);
    // Declining the offer leaves no user file behind.
    EXPECT_FALSE(tree.Exists("Data/Account/nobody.dat"));
    EXPECT_NE(dlg.result(), QDialog::Accepted);

    host->Messages().clear();
    // With new users disallowed, the button is disabled and an unknown name fails silently,
    // without the offer.
    host->MutablePrivileges().Set(*CPrivileges::FindBit("AllowNewUsers"), false);
    CDlgLogin closed(*host, false);
    EXPECT_FALSE(closed.NewUserButton()->isEnabled());
    EXPECT_FALSE(closed.LoginAccount(u"nobody", false));
    EXPECT_TRUE(host->Messages().empty());
}

TEST_F(LoginTest, DamagedAndForeignUserFilesAreReportedAndNeverReplaced)
{
    MakeAccount(u"old");
    // A file of a later version: magic right, version 0x301.
    std::string bytes = tree.Read("Data/Account/old.dat");
    bytes[16] = 0x01;
    bytes[17] = 0x03;
    tree.Write("Data/Account/old.dat", bytes);
    // Seven thousand bytes of 'x' have no valid header at all, which gives a format error rather
    // than a version error.
    tree.Write("Data/Account/junk.dat", std::string(7000, 'x'));
    // This is read back so the comparison below checks the bytes exactly as they were written.
    const std::string junk = tree.Read("Data/Account/junk.dat");
    // A current file with one bit of its version flipped (0x300 -> 0x200) is no file of the
    // previous format: converting it would turn its results into garbage.
    MakeAccount(u"vic");
    std::string flipped = tree.Read("Data/Account/vic.dat");
    flipped[17] = 0x02;
    tree.Write("Data/Account/vic.dat", flipped);

    struct Case
    {
        std::u16string account;
        std::u16string message;
        std::string file;
        std::string bytes;
    };
    const Case cases[] = {{u"old", u"IDS_ERR_FILEVERSION", "Data/Account/old.dat", bytes},
                          {u"junk", u"IDS_ERR_FILEFORMAT", "Data/Account/junk.dat", junk},
                          {u"vic", u"IDS_ERR_FILEVERSION", "Data/Account/vic.dat", flipped}};
    for (const Case& c : cases) {
        host->Messages().clear();
        host->Answers() = {6}; // would say yes to any offer to create the account
        CDlgLogin dlg(*host, false);
        dlg.SetOfferWizardWhenEmpty(false);
        EXPECT_FALSE(dlg.LoginAccount(c.account, true));
        EXPECT_EQ(host->MessageKeys(), std::vector<std::u16string>{c.message});
        // Each file stays byte-for-byte unchanged after the refused login, even with a yes queued
        // for any offer.
        EXPECT_EQ(tree.Read(c.file), c.bytes);
        // A refused login leaves no account remembered for a direct start.
        EXPECT_EQ(host->StraightLoginId(), u"");
    }
    // There is no backup beside the flipped file, so no conversion was attempted on it.
    EXPECT_FALSE(tree.Exists("Data/Account/vic.dat.bak"));
}

TEST_F(LoginTest, AnAccountOpenInAnotherWindowSaysSo)
{
    MakeAccount(u"ada");
    // A second store on the same data folder attaches the file, as another window would, so the
    // host's login finds it already attached.
    LocalUserStore other(tree.Folder() + u"Data");
    ASSERT_TRUE(other.AttachUserFile(other.UserFilePath(u"ada")));
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    EXPECT_FALSE(dlg.LoginAccount(u"ada", false));
    EXPECT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_ERR_ACCOUNTINUSE"});
}

TEST_F(LoginTest, TypingANewNameLeadsThroughTheWizardToALoggedInAccount)
{
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    dlg.show();
    bool ran = false;
    WizardChoices c;
    c.account = QString(); // keep the proposed name
    c.target = 3;
    c.ownSpeed = QStringLiteral("40");
    c.layout = QStringLiteral("German");
    c.advanced = true;
    c.twoSpace = true;
    // ran records that the callback was reached, and the ASSERT below depends on it. Inside the
    // callback, the choices are copied with the proposed account name and the changed full name
    // before the wizard is driven.
    WhenModalOpens<CDlg_Wizard>(
        [&](CDlg_Wizard* w) {
            auto* p1 = static_cast<CDlg_NewUserWizard_1*>(w->Page(0));
            // The wizard proposes the trimmed typed name as both the account and the full name.
            EXPECT_EQ(p1->AccountEdit()->text(), QStringLiteral("Ada K"));
            EXPECT_EQ(p1->FullNameEdit()->text(), QStringLiteral("Ada K"));
            EXPECT_EQ(w->windowTitle(), QStringLiteral("New account"));
            EXPECT_EQ(w->Page(0)->Title(), QStringLiteral("Step 1 of 6: Account"));
            p1->FullNameEdit()->setText(QStringLiteral("Ada King"));
            WizardChoices keep = c;
            keep.account = p1->AccountEdit()->text();
            keep.fullName = QStringLiteral("Ada King");
            DriveWizard(w, keep);
        },
        &ran);
    // The name is typed with blanks around it, and the stored account comes out trimmed.
    dlg.NameBox()->setEditText(QStringLiteral("  Ada K "));
    // The yes answer is queued for the create-account question that Return triggers.
    host->Answers() = {6};
    QTest::keyClick(dlg.NameBox()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(ran);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Account(), u"Ada K");
    EXPECT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_QUERY_CREATENEWUSER"});

    host->Supplier().Store().CloseUserFile();
    const CUserProfile p = ReadBack(u"Ada K");
    EXPECT_EQ(p.AccountName(), u"Ada K");
    EXPECT_EQ(p.FullName(), u"Ada King");
    EXPECT_EQ(p.Password(), u"");
    // An own value of 40 words a minute becomes a full mark of 40 × 5 = 200 characters and a pass
    // of 60 percent of that, 120.
    EXPECT_EQ(p.SingleFullmark(), 200u);
    EXPECT_EQ(p.SinglePass(), 120u);
    EXPECT_EQ(p.SpeedUnitWpm(), 1);
    EXPECT_EQ(p.KeyboardLayoutFile(), u"German");
    EXPECT_EQ(p.KeyboardAdvanceView(), 1);
    EXPECT_EQ(p.WhichHand(), 0);
    EXPECT_EQ(p.StdDisplaySize(), 2u);
    EXPECT_EQ(p.TrainGenerateSize(), 1u);
    EXPECT_EQ(p.PracticeType(), 1);
    EXPECT_EQ(p.TwoSpaceSentence(), 1);
    EXPECT_EQ(p.ScreenSize(), 0);
    EXPECT_EQ(p.SkinHue(), -40);
    EXPECT_EQ(p.SkinSaturation(), 20);
    EXPECT_EQ(p.LoginCount(), 1u); // the wizard's file, then the login
    // The creation time only has to fall within a minute of now, which leaves room for a slow run.
    EXPECT_LE(std::abs(int64_t(p.AccountCreated()) - int64_t(std::time(nullptr))), 60);
    // Options the wizard does not show come from the default settings.
    EXPECT_EQ(p.AllowAbort(), 1);
    EXPECT_EQ(p.ErrorFactor(), 5);
    EXPECT_EQ(p.FontName(), u"DejaVu Sans");
}

// In French the keyboard page starts on the AZERTY layout and names every layout in French;
// the account keeps the layout's file name.
TEST_F(LoginTest, KeyboardPageNamesLayoutsInTheLanguageAndStartsOnItsKeyboard)
{
    // The French strings are switched on before the wizard is built, so its pages come up in
    // French.
    ASSERT_TRUE(host->UseLanguage(u"fr"));
    CUserProfile defaults;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(defaults));
    defaults.SetAccountName(u"louise");
    defaults.SetFullName(u"Louise Martin");
    ASSERT_TRUE(host->Supplier().ListKeyboardLayouts());
    std::vector<LayoutListItem> items;
    // The listing result is a run of fixed-size records. The loop stops before any partial record
    // at the end.
    for (size_t at = 0; at + LayoutListItem::kSize <= host->Supplier().GetResultLength(); at += LayoutListItem::kSize) {
        items.emplace_back();
        items.back().Assign(host->Supplier().Result().subspan(at, LayoutListItem::kSize));
    }
    CDlg_Wizard w(*host, defaults, items);
    // Index 2 is the keyboard page.
    ASSERT_TRUE(w.SetActivePage(2));
    auto* p3 = static_cast<CDlg_NewUserWizard_3*>(w.Page(2));
    ASSERT_NE(p3->LayoutList()->currentItem(), nullptr);
    EXPECT_EQ(p3->LayoutList()->currentItem()->text(), QStringLiteral("Français"));
    // The German layout appears only under its French name, and its English name is absent.
    EXPECT_EQ(p3->LayoutList()->findItems(QStringLiteral("Allemand"), Qt::MatchExactly).size(), 1);
    EXPECT_TRUE(p3->LayoutList()->findItems(QStringLiteral("German"), Qt::MatchExactly).isEmpty());
    // Moving to the last page takes the keyboard page's choice into the profile, which keeps the
    // layout's file name rather than the shown text.
    ASSERT_TRUE(w.SetActivePage(5));
    EXPECT_EQ(w.Profile().KeyboardLayoutFile(), u"French");
    host->UseLanguage(u"en");
}

TEST_F(LoginTest, NewUserButtonCreatesAndLogsInWithTheDirectBoxAsItIs)
{
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    dlg.show();
    // The box is checked before the wizard opens, and the new account is remembered for direct
    // login because the box stays as it is.
    dlg.StraightBox()->setChecked(true);
    bool ran = false;
    WhenModalOpens<CDlg_Wizard>([](CDlg_Wizard* w) { DriveWizard(w, WizardChoices{}); }, &ran);
    QTest::mouseClick(dlg.NewUserButton(), Qt::LeftButton);
    ASSERT_TRUE(ran);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(host->Messages().empty());
    EXPECT_EQ(host->StraightLoginId(), u"grace");
    host->Supplier().Store().CloseUserFile();
    const CUserProfile p = ReadBack(u"grace");
    EXPECT_EQ(p.SingleFullmark(), 150u); // the beginner's 30 words per minute
    EXPECT_EQ(p.SinglePass(), 90u);
    EXPECT_EQ(p.KeyboardLayoutFile(), u"US");
}

TEST_F(LoginTest, AFirstStartWithoutAccountsOpensTheWizardByItself)
{
    // SetOfferWizardWhenEmpty(false) is not called here, so on the empty tree exec opens the
    // wizard by itself.
    CDlgLogin dlg(*host, false);
    bool ran = false;
    WhenModalOpens<CDlg_Wizard>([](CDlg_Wizard* w) { DriveWizard(w, WizardChoices{}); }, &ran);
    dlg.exec();
    EXPECT_TRUE(ran);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Account(), u"grace");
}

TEST_F(LoginTest, CancellingTheWizardLeavesNoAccountAndTheDialogOpen)
{
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    dlg.show();
    WhenModalOpens<CDlg_Wizard>([](CDlg_Wizard* w) {
        auto* p1 = static_cast<CDlg_NewUserWizard_1*>(w->Page(0));
        QTest::keyClicks(p1->AccountEdit(), QStringLiteral("quitter"));
        // Next stores the typed name in the wizard's profile. Rejecting afterwards must still
        // leave no file.
        w->WizardNext();
        w->reject();
    });
    QTest::mouseClick(dlg.NewUserButton(), Qt::LeftButton);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(tree.Exists("Data/Account/quitter.dat"));
}

TEST_F(LoginTest, AccountPageChecksBeforeItLetsTheUserOn)
{
    MakeAccount(u"taken");
    CUserProfile defaults;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(defaults));
    // The layout list is empty because the account page does not use layouts.
    CDlg_Wizard w(*host, defaults, {});
    w.show();
    auto* p1 = static_cast<CDlg_NewUserWizard_1*>(w.Page(0));
    struct Case
    {
        QString account, fullName;
        std::vector<std::u16string> messages;
    };
    const Case cases[] = {
        {"", "Somebody", {u"IDS_ERR_NOINPUTUSERNAME"}}, // Next says why it does not go on
        {"bob", " ", {u"IDS_ERR_NOFULLUSERNAME"}},
        {"b|b", "Bob", {u"IDS_ERR_INVALIDUSERNAME"}},
        {"TAKEN", "Bob", {u"IDS_ERR_USENAMEEXIST"}}, // names are compared as files are
    };
    for (const Case& c : cases) {
        host->Messages().clear();
        p1->AccountEdit()->setText(c.account);
        p1->FullNameEdit()->setText(c.fullName);
        // Every refused case keeps the wizard on page 0 and shows exactly one message.
        EXPECT_FALSE(w.WizardNext()) << c.account.toStdString();
        EXPECT_EQ(w.ActiveIndex(), 0);
        EXPECT_EQ(host->MessageKeys(), c.messages);
    }
    // The taken-name message quotes the name in the case it was typed.
    EXPECT_NE(host->Messages().back().text.find(u"TAKEN"), std::u16string::npos);
    // The blanks around the account are trimmed when the page stores it.
    p1->AccountEdit()->setText(QStringLiteral(" bob "));
    p1->FullNameEdit()->setText(QStringLiteral("Bob Ross"));
    // Enter in a field presses Next, as in every other dialog.
    QTest::keyClick(p1->FullNameEdit(), Qt::Key_Return);
    EXPECT_EQ(w.ActiveIndex(), 1);
    EXPECT_EQ(w.Profile().AccountName(), u"bob");
    EXPECT_EQ(w.Profile().FullName(), u"Bob Ross");
}

TEST_F(LoginTest, TargetSpeedPageConvertsUnitsAndChecksTheOwnValue)
{
    CUserProfile defaults;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(defaults));
    defaults.SetAccountName(u"x");
    defaults.SetFullName(u"x");
    {
        // The shipped target is the beginner's, in words a minute.
        CDlg_Wizard shipped(*host, defaults, {});
        shipped.show();
        ASSERT_TRUE(shipped.WizardNext());
        auto* page = static_cast<CDlg_NewUserWizard_2*>(shipped.Page(1));
        // Row 0 is the beginner's target, shown in words per minute.
        EXPECT_EQ(page->TargetList()->currentRow(), 0);
        EXPECT_EQ(page->UnitList()->currentIndex(), CDlg_NewUserWizard_2::kUnitWpm);
    }
    defaults.SetSingleFullmark(180);
    // A unit value of 0 makes the page open in characters per minute.
    defaults.SetSpeedUnitWpm(0);
    CDlg_Wizard w(*host, defaults, {});
    w.show();
    ASSERT_TRUE(w.WizardNext());
    auto* p2 = static_cast<CDlg_NewUserWizard_2*>(w.Page(1));
    // A full mark of 180 characters is 36 words: an own value, shown in characters.
    EXPECT_EQ(p2->TargetList()->currentRow(), 3);
    EXPECT_EQ(p2->UnitList()->currentIndex(), CDlg_NewUserWizard_2::kUnitCpm);
    EXPECT_EQ(p2->SpeedEdit()->text(), QStringLiteral("180"));
    EXPECT_TRUE(p2->SpeedEdit()->isEnabled());
    // Switching the unit converts the typed value: 180 / 5 = 36.
    p2->UnitList()->setCurrentIndex(CDlg_NewUserWizard_2::kUnitWpm);
    EXPECT_EQ(p2->SpeedEdit()->text(), QStringLiteral("36"));
    // Row 1 is a fixed target, so the edit is disabled and shows 45 words, which becomes 225
    // characters (45 × 5) after the unit switch.
    p2->TargetList()->setCurrentRow(1);
    EXPECT_FALSE(p2->SpeedEdit()->isEnabled());
    EXPECT_EQ(p2->SpeedEdit()->text(), QStringLiteral("45"));
    p2->UnitList()->setCurrentIndex(CDlg_NewUserWizard_2::kUnitCpm);
    EXPECT_EQ(p2->SpeedEdit()->text(), QStringLiteral("225"));

    struct Case
    {
        int unit;
        QString typed;
        bool accepted;
        uint32_t fullmark, pass;
    };
    // Own values from 6 to 299 words a minute are accepted. 5, 300 and an empty edit are refused,
    // and 25 characters is refused because it is 5 words.
    const Case cases[] = {
        {CDlg_NewUserWizard_2::kUnitWpm, "5", false, 0, 0},
        {CDlg_NewUserWizard_2::kUnitWpm, "300", false, 0, 0},
        {CDlg_NewUserWizard_2::kUnitWpm, "", false, 0, 0},
        {CDlg_NewUserWizard_2::kUnitCpm, "25", false, 0, 0}, // 5 words per minute
        {CDlg_NewUserWizard_2::kUnitWpm, "6", true, 30, 18},
        {CDlg_NewUserWizard_2::kUnitCpm, "200", true, 200, 120},
        {CDlg_NewUserWizard_2::kUnitWpm, "40", true, 200, 120},
        {CDlg_NewUserWizard_2::kUnitWpm, "299", true, 1495, 897},
    };
    for (const Case& c : cases) {
        // A refused case stays on page 1 while an accepted one moves on, so the wizard goes back
        // before the next case.
        if (w.ActiveIndex() != 1)
            w.WizardBack();
        host->Messages().clear();
        p2->TargetList()->setCurrentRow(3);
        p2->UnitList()->setCurrentIndex(c.unit);
        p2->SpeedEdit()->setText(c.typed);
        EXPECT_EQ(w.WizardNext(), c.accepted) << c.typed.toStdString();
        if (!c.accepted) {
            EXPECT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_ERR_WPMVALUE"});
            continue;
        }
        // The full mark is in characters: 6 words give 30, and the pass is 60 percent of that, 18.
        // Likewise 299 words give 1495 and 897.
        EXPECT_EQ(w.Profile().SingleFullmark(), c.fullmark);
        EXPECT_EQ(w.Profile().SinglePass(), c.pass);
        EXPECT_EQ(w.Profile().SpeedUnitWpm(), c.unit == CDlg_NewUserWizard_2::kUnitWpm ? 1 : 0);
    }
}

// The summary shows the target in the unit the user chose, and Enter on it finishes: the
// focus is on Finish, not on the options button.
TEST_F(LoginTest, SummaryShowsTheChosenUnitAndEnterFinishes)
{
    CUserProfile defaults;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(defaults));
    defaults.SetAccountName(u"x");
    defaults.SetFullName(u"x");
    defaults.SetSpeedUnitWpm(0);
    defaults.SetSingleFullmark(400);
    CDlg_Wizard w(*host, defaults, {});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* p5 = static_cast<CDlg_NewUserWizard_5*>(w.Page(4));
    ASSERT_TRUE(w.SetActivePage(4));
    // The focus is left on the hue slider on page 4, so the checks below show that entering the
    // summary moves it to Finish.
    p5->HueSlider()->setFocus();
    ASSERT_TRUE(w.SetActivePage(5));
    auto* p6 = static_cast<CDlg_NewUserWizard_6*>(w.Page(5));
    EXPECT_EQ(p6->SpeedValue()->text(), QStringLiteral("400 characters per minute"));
    EXPECT_FALSE(p6->OptionsButton()->hasFocus());
    // On the last page, Finish is the button with the WizardNext id.
    EXPECT_EQ(QApplication::focusWidget(), w.Button(CTavroPropertySheet::kIdWizardNext));

    w.Profile().SetSpeedUnitWpm(1);
    // OnSetActive rereads the profile's unit, giving 400 / 5 = 80 words.
    p6->OnSetActive();
    EXPECT_EQ(p6->SpeedValue()->text(), QStringLiteral("80 words per minute"));
}

TEST_F(LoginTest, AppearancePageRecoloursThePreviewAndFollowsTheThemes)
{
    CUserProfile defaults;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(defaults));
    defaults.SetAccountName(u"x");
    defaults.SetFullName(u"x");
    CDlg_Wizard w(*host, defaults, {});
    w.show();
    auto* p5 = static_cast<CDlg_NewUserWizard_5*>(w.Page(4));
    ASSERT_TRUE(w.SetActivePage(4));
    ASSERT_GE(p5->ThemeList()->count(), 2) << "the shipped themes are listed";
    // The custom entry is the last one.
    const int custom = p5->ThemeList()->count() - 1;
    EXPECT_EQ(p5->ThemeList()->itemText(custom), QStringLiteral("Custom colors"));
    EXPECT_EQ(p5->HueSlider()->Minimum(), -180);
    EXPECT_EQ(p5->HueSlider()->Maximum(), 180);
    EXPECT_EQ(p5->SaturationSlider()->Minimum(), -100);
    // This picture is kept to compare against after a round trip on the slider.
    const QImage original = p5->Preview()->Picture();
    ASSERT_FALSE(original.isNull());

    // A user's move on the hue slider recolours the preview; moving back restores it exactly.
    p5->HueSlider()->setFocus();
    p5->HueSlider()->SetPos(99);
    // The key press is the user's move that the tuner follows, and HueShift must then equal the
    // slider position.
    QTest::keyClick(p5->HueSlider(), Qt::Key_Right);
    EXPECT_EQ(p5->HueShift(), p5->HueSlider()->GetPos());
    EXPECT_NE(p5->Preview()->Picture(), original);
    p5->HueSlider()->SetPos(1);
    QTest::keyClick(p5->HueSlider(), Qt::Key_Left);
    EXPECT_EQ(p5->HueShift(), 0);
    // Returning to 0 reproduces the original picture exactly, because each recolour starts from
    // the saved colour table.
    EXPECT_EQ(p5->Preview()->Picture(), original);

    // Choosing a theme moves both sliders to it; a slider position off every theme shows the
    // custom entry.
    std::vector<std::u16string> names;
    std::vector<SkinPreset> presets;
    LoadSkinPresets(tree.Folder(), names, presets);
    ASSERT_FALSE(presets.empty());
    const int pick = int(presets.size()) - 1;
    p5->ThemeList()->setCurrentIndex(pick);
    // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand, as a user's
    // choice would.
    emit p5->ThemeList()->activated(pick);
    EXPECT_EQ(p5->HueSlider()->GetPos(), presets[size_t(pick)].hue);
    EXPECT_EQ(p5->SaturationChange(), presets[size_t(pick)].saturation);
    p5->SaturationSlider()->setFocus();
    // The slider starts one or two steps below the top, never at 100, so the Right key always
    // moves it off the preset's saturation.
    p5->SaturationSlider()->SetPos(presets[size_t(pick)].saturation == 100 ? 98 : 99);
    QTest::keyClick(p5->SaturationSlider(), Qt::Key_Right);
    // Whether the new position hits another preset depends on the shipped themes, so the
    // expectation is computed with the same FindSkinPreset.
    const int match = FindSkinPreset(presets, p5->HueShift(), p5->SaturationChange(), 0);
    EXPECT_EQ(p5->ThemeList()->currentIndex(), match >= 0 ? match : custom);
    // Next stores the tuner's values in the profile.
    w.WizardNext();
    EXPECT_EQ(w.Profile().SkinHue(), p5->HueShift());
    EXPECT_EQ(w.Profile().SkinSaturation(), p5->SaturationChange());
}

TEST_F(LoginTest, AccountListEntryListsTheAccountsAndPreselectsTheLastUser)
{
    MakeAccount(u"ada");
    MakeAccount(u"bob");
    MakeAccount(u"cyd");
    // The last user is stored in capitals, yet "bob" is preselected: the comparison ignores case.
    host->SetLastUserId(u"BOB");
    CDlgLogin dlg(*host, false);
    // Until the list is asked for, the box holds only the show-all entry.
    ASSERT_EQ(dlg.NameBox()->count(), 1);
    EXPECT_EQ(dlg.NameBox()->itemText(0), QStringLiteral("(Show all accounts)"));
    dlg.NameBox()->setCurrentIndex(0);
    emit dlg.NameBox()->activated(0);
    ASSERT_EQ(dlg.NameBox()->count(), 4);
    EXPECT_EQ(dlg.NameBox()->itemText(1), QStringLiteral("ada"));
    EXPECT_EQ(dlg.NameBox()->currentText(), QStringLiteral("bob"));
    // The host's busy counter went above zero during the listing.
    EXPECT_GT(host->busy, 0);

    host->SetLastUserId(u"");
    emit dlg.NameBox()->activated(0);
    // With no last user, the first account is selected.
    EXPECT_EQ(dlg.NameBox()->currentText(), QStringLiteral("ada"));

    host->MutablePrivileges().Set(*CPrivileges::FindBit("ShowAccountList"), false);
    CDlgLogin typed(*host, false);
    // Without the privilege, the box has no entries at all, not even the show-all entry.
    EXPECT_EQ(typed.NameBox()->count(), 0);
}

TEST_F(LoginTest, SwitchingUserNamesTheDialogAndItsCancelButton)
{
    CDlgLogin start(*host, false);
    CDlgLogin change(*host, true);
    EXPECT_EQ(start.windowTitle(), QStringLiteral("Login"));
    EXPECT_EQ(start.QuitButton()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(change.windowTitle(), QStringLiteral("Switch user"));
    EXPECT_EQ(change.QuitButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(change.ReportedVersion(), -1);
}

TEST_F(LoginTest, PasswordDialogChecksTheRepetitionAndStoresFifteenCharacters)
{
    MakeAccount(u"ada");
    uint32_t error = 0;
    // The account is opened first, so the host's user options hold the profile whose password the
    // dialog changes.
    ASSERT_EQ(host->Supplier().OpenUserFile(UserFile(u"ada"), u"ada", host->UserOptions(), error),
              CPump_TypingData::kOpenOk);
    {
        CDlgChangePasswd dlg(*host, true);
        dlg.show();
        EXPECT_TRUE(dlg.OldPasswordEdit()->isVisible());
        EXPECT_EQ(dlg.NewPasswordEdit()->echoMode(), QLineEdit::Password);
        QTest::keyClicks(dlg.NewPasswordEdit(), QStringLiteral("secret"));
        QTest::keyClicks(dlg.ConfirmEdit(), QStringLiteral("secrte"));
        // On a mismatch, the message is shown, the focus goes back to the new password, the dialog
        // stays open and the password is unchanged.
        QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
        EXPECT_EQ(host->MessageKeys(), std::vector<std::u16string>{u"IDS_ERR_PASSNOTMATCH"});
        EXPECT_EQ(dlg.focusWidget(), dlg.NewPasswordEdit());
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(host->UserOptions().Password(), u"");
        dlg.ConfirmEdit()->setText(QStringLiteral("secret"));
        // Return in the confirm field acts as OK.
        QTest::keyClick(dlg.ConfirmEdit(), Qt::Key_Return);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(host->UserOptions().Password(), u"secret");
    }
    {
        // Passing false hides the old-password field.
        CDlgChangePasswd forced(*host, false);
        forced.show();
        EXPECT_FALSE(forced.OldPasswordEdit()->isVisible());
        // The edits take at most 15 characters, so the last four typed are dropped.
        QTest::keyClicks(forced.NewPasswordEdit(), QStringLiteral("0123456789abcdefXYZ"));
        EXPECT_EQ(forced.NewPasswordEdit()->text(), QStringLiteral("0123456789abcde"));
        QTest::keyClicks(forced.ConfirmEdit(), QStringLiteral("0123456789abcde"));
        // Calling accept directly stores the matching password just as the button does.
        forced.accept();
        EXPECT_EQ(host->UserOptions().Password(), u"0123456789abcde");
    }
}

TEST_F(LoginTest, ScreenshotsOfTheLoginDialogAndAWizardPageAreShapedAndDrawn)
{
    MakeAccount(u"ada");
    host->SetLastUserId(u"ada");
    CDlgLogin dlg(*host, false);
    dlg.SetOfferWizardWhenEmpty(false);
    dlg.show();
    QApplication::processEvents();
    CUserProfile defaults;
    ASSERT_TRUE(host->Supplier().LoadDefaultProfile(defaults));
    defaults.SetAccountName(u"grace");
    defaults.SetFullName(u"Grace Hopper");
    Bytes layouts;
    ASSERT_TRUE(host->Supplier().ListKeyboardLayouts());
    std::vector<LayoutListItem> items;
    // The loop steps through the listing in fixed 528-byte records and stops before a partial
    // record.
    for (size_t at = 0; at + 528 <= host->Supplier().GetResultLength(); at += 528) {
        LayoutListItem item;
        item.Assign(host->Supplier().Result().subspan(at, 528));
        items.push_back(item);
    }
    CDlg_Wizard w(*host, defaults, items);
    w.show();
    ASSERT_TRUE(w.SetActivePage(4));
    QApplication::processEvents();

    // Without the variable, the windows are still checked but nothing is saved.
    const char* out = std::getenv("KF_SCREENSHOT_DIR");
    for (auto [widget, name] :
         {std::pair<COwnerDrawDialog*, const char*>{&dlg, "login"}, {&w, "wizard_page5"}}) {
        const QImage shot = widget->grab().toImage();
        // At least 24 distinct colours tells a drawn window from an empty one.
        EXPECT_GE(test::DistinctColours(shot), 24) << name << " looks blank";
        // Shaped: the frame's rounded corners are cut out of the window.
        const QRegion shape = widget->WindowShape();
        ASSERT_FALSE(shape.isEmpty()) << name;
        EXPECT_FALSE(shape.contains(QPoint(0, 0))) << name;
        EXPECT_FALSE(shape.contains(QPoint(widget->width() - 1, widget->height() - 1))) << name;
        EXPECT_TRUE(shape.contains(QPoint(widget->width() / 2, widget->height() / 2))) << name;
        if (out)
            shot.save(QString::fromUtf8(out) + "/" + name + ".png");
    }
    if (out) {
        // Page index 4, the fifth page, was already saved above as wizard_page5, so this loop
        // skips it. File names count pages from 1.
        for (int page : {0, 1, 2, 3, 5}) {
            w.SetActivePage(page);
            QApplication::processEvents();
            w.grab().save(QString::fromUtf8(out) +
                          QStringLiteral("/wizard_page%1.png").arg(page + 1));
        }
    }
}

} // namespace
} // namespace kf
