/*
 * Exercises the training application's start-up, messages and user flows against a private copy of
 * the staged installation with its programs left out. AppTest copies that tree for each test and
 * sends plain error messages into g_plain, while the Recording doubles stand in for the message
 * presenter, sound player and desktop opener, so a test can read back what the app tried to show,
 * play or open. Most tests make an account, build an Environment with Env, register dialog
 * handlers with test::WhenModalOpens before the call that opens the dialog, call InitInstance and
 * finish with ExitInstance. Replacements installed globally are reset by TearDown or before the
 * test returns, because they outlive any one app object.
 */
#include "app/traintypingapp.h"
#include "kf_testpaths.h"

#include "app/mainframe.h"
#include "app/messagepresenter.h"
#include "platform/clock.h"
#include "platform/installlayout.h"
#include "platform/localeform.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/qt/desktop.h"
#include "platform/qt/plainmessage.h"
#include "platform/qt/uisound.h"
#include "platform/codes.h"
#include "platform/textformat.h"
#include "platform/utf.h"
#include "reports/ui/statisticssheet.h"
#include "session/ui/noticewnd.h"
#include "session/ui/typingdeskwnd.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/kfradiobutton.h"
#include "testsupport/resultfiles.h"
#include "testsupport/tempdir.h"
#include "content/locallayouts.h"
#include "content/ui/dlg_choosegame.h"
#include "content/ui/chooserlist.h"
#include "games/balloonview.h"
#include "users/accountfiles.h"
#include "users/localuserstore.h"
#include "users/ui/dlgchangepasswd.h"
#include "users/ui/dlglogin.h"
#include "users/ui/dlgoptions_game.h"
#include "users/ui/dlgoptions_standview.h"
#include "users/ui/optionsheet.h"
#include "users/ui/optionspage.h"
#include "users/ui/tests/logintestkit.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kf {
namespace {

using test::TempDir;

// One message the app asked to show: its text and the style flags it passed.
struct Shown
{
    // An owned copy, so the log stays readable after Show has returned and the view it was given
    // has gone.
    std::u16string text;
    // The flags exactly as passed, for example kMbError; tests compare them unchanged.
    unsigned style;
};

// Logs every message the app shows into a vector the test owns, and answers each one with a fixed
// button code, so a test can check the text and also decide which button the user pressed.
class RecordingPresenter : public MessagePresenter
{
public:
    // The default answer of 1 is used where no question needs a yes; tests whose code path asks a
    // question pass kIdYes instead.
    explicit RecordingPresenter(std::vector<Shown>& log, int answer = 1)
        : m_log(log), m_answer(answer)
    {}
    // The parent widget is ignored; the message is appended before the fixed answer is returned,
    // so shown.back() is always the latest message.
    int Show(QWidget*, std::u16string_view text, unsigned style) override
    {
        m_log.push_back({std::u16string(text), style});
        return m_answer;
    }

private:
    // A reference to the test's vector, which must stay alive for as long as the app can show
    // messages.
    std::vector<Shown>& m_log;
    // Returned from every Show call, whatever the text or style.
    int m_answer;
};

// The plain error presenter is a bare function with no context, so its log has to be global; SetUp
// clears it and the string-file test clears it again for each case.
std::vector<std::u16string> g_plain;
// Installed by SetUp; it receives the messages the app shows before its own presenter and strings
// can be used.
void RecordPlain(std::u16string_view text)
{
    g_plain.emplace_back(text);
}

// Play logs the path and Prepare logs it with a "ready " prefix, so a single log records both
// calls in order; StopAll does nothing.
class RecordingSounds : public SoundPlayer
{
public:
    // The vector is the test's own and must outlive the player that is installed with
    // SetSoundPlayer.
    explicit RecordingSounds(std::vector<std::u16string>& log) : m_log(log) {}
    void Play(std::u16string_view path) override { m_log.emplace_back(path); }
    void Prepare(std::u16string_view path) override { m_log.push_back(u"ready " + std::u16string(path)); }
    void StopAll() override {}

private:
    std::vector<std::u16string>& m_log;
};

// Logs every path, URL or program the app asks the desktop to open. OpenPath and OpenUrl return
// browserFound, so passing false makes a desktop that refuses at once; StartProgram ignores its
// arguments and always reports success.
class RecordingDesktop : public DesktopOpener
{
public:
    // The default of true is a desktop that opens everything it is given.
    explicit RecordingDesktop(std::vector<std::u16string>& log, bool browserFound = true)
        : m_log(log), m_browserFound(browserFound)
    {}
    bool OpenPath(std::u16string_view path) override
    {
        m_log.emplace_back(path);
        return m_browserFound;
    }
    bool OpenUrl(std::u16string_view url) override
    {
        m_log.emplace_back(url);
        return m_browserFound;
    }
    // Only the program is logged; its arguments are dropped.
    bool StartProgram(std::u16string_view p, const QStringList&) override
    {
        m_log.emplace_back(p);
        return true;
    }

private:
    std::vector<std::u16string>& m_log;
    bool m_browserFound;
};

// The standard output of a command line.
std::string RunTool(const std::string& command)
{
    // Collects the command's standard output; the result is empty when popen fails, and the exit
    // status is thrown away.
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // Reads in 4 KiB chunks until fread returns 0, which happens at end of output or on a read
        // error.
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// An installation tree of its own: the staged tree without its programs.
class AppTest : public ::testing::Test
{
protected:
    // Each test gets its own copy of the staged tree without the executables, so a test may delete
    // or rewrite any shipped file. An ASSERT that fails here stops the test before its body runs.
    void SetUp() override
    {
        ASSERT_TRUE(test::CopyTreeWithoutPrograms(KF_STAGE_DIR, dir.path()));
        // Plain messages from an earlier test must not count toward this one.
        g_plain.clear();
        SetPlainErrorPresenter(&RecordPlain);
    }
    // Undoes the global replacements a test may have made: the plain presenter and the seconds
    // source used for file headers.
    void TearDown() override
    {
        SetPlainErrorPresenter(nullptr);
        SetSecondsSourceForTesting({});
    }

    // An account made from the default settings, remembered for the direct login.
    // adjust changes the profile before the file is made.
    void RememberAccount(std::u16string_view account, const std::function<void(CUserProfile&)>& adjust = {})
    {
        // Stores the account as StraightLoginID in SysDat/Keyfarer.ini, which makes InitInstance
        // log it in without showing the login dialog.
        MakeAccount(account, adjust);
        WritePrivateProfileString(u"Login", u"StraightLoginID", account,
                                  dir.Folder() + u"SysDat/Keyfarer.ini");
    }
    // Builds the account file from the shipped default profile in Data, with the account name used
    // as the full name as well. A failed ASSERT here ends only this helper, and the calling test
    // keeps running.
    void MakeAccount(std::u16string_view account, const std::function<void(CUserProfile&)>& adjust = {})
    {
        CPump_TypingData supplier;
        supplier.SetDataFolder(dir.Folder() + u"Data");
        CUserProfile p;
        ASSERT_TRUE(supplier.LoadDefaultProfile(p));
        p.SetAccountName(account);
        p.SetFullName(account);
        // adjust runs after the names are set and before the file is written, so it can override
        // any field, the names included.
        if (adjust)
            adjust(p);
        ASSERT_TRUE(supplier.CreateUserFile(account, p));
    }

    // The screen description is captured by value and returned on every query. The main frame
    // stays hidden and the typing desk is left out unless a test turns them on.
    CTrainTypingApp::Environment Env(ScreenDescription screen = {})
    {
        CTrainTypingApp::Environment env;
        env.installFolder = dir.Folder();
        env.screen = [screen] { return screen; };
        env.showMainFrame = false;
        env.withDesk = false;
        // The process id in the name keeps test processes that run at the same time from sharing
        // one single-instance name.
        env.instanceName = "KF_APP_TEST_" + std::to_string(::getpid());
        return env;
    }

    // The test's installation copy: Folder() gives its path in the app's string form, Native()
    // gives a file path in the platform form.
    TempDir dir;
};

// A start with a remembered account and the shipped strings shows no message of either kind and
// reports the folders, version and strings from the tree.
TEST_F(AppTest, StartsWithTheShippedStringsAndOpensTheMainFrame)
{
    RememberAccount(u"ada");
    CTrainTypingApp app(Env());
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(g_plain.empty());
    ASSERT_NE(app.MainFrame(), nullptr);
    EXPECT_EQ(app.MainFrame()->windowTitle(), QStringLiteral("Keyfarer"));
    // The data and temp folders are the install folder plus their names, each ending in a
    // backslash.
    EXPECT_EQ(app.DataFolder(), dir.Folder() + u"Data\\");
    EXPECT_EQ(app.TempFolder(), dir.Folder() + u"Temp\\");
    EXPECT_EQ(app.VersionText(), u"v3.1 build 0718");
    EXPECT_EQ(app.GetResString(u"IDS_CT_OK"), u"OK");
    EXPECT_EQ(app.ExitInstance(), 0);
}

// Before its strings are loaded the app can only use the plain presenter, so these problems arrive
// in g_plain with literal English text. A missing file and an empty file both fail to open; a file
// with a section but too few strings and a file with no section both count as invalid.
TEST_F(AppTest, StringFileProblemsEndStartUpWithTheLiteralMessages)
{
    const std::u16string path = dir.Folder() + u"SysDat\\StringRes.txt";
    struct Case
    {
        std::string content;
        bool remove;
        std::u16string message;
    };
    const Case cases[] = {
        {"", true,
         u"Failed to open the file " + DisplayPath(path) +
             u", please reinstall to resolve this problem."},
        {"", false,
         u"Failed to open the file " + DisplayPath(path) +
             u", please reinstall to resolve this problem."},
        {"[String]\nIDS_CT_OK=OK\n", false,
         u"The string file " + DisplayPath(path) +
             u" is an invalid string file, please reinstall the software."},
        {"no section here\n", false,
         u"The string file " + DisplayPath(path) +
             u" is an invalid string file, please reinstall the software."},
    };
    // The cases all write to the same file in turn; the second case writes an empty file again
    // after the first one removed it.
    for (const auto& c : cases) {
        g_plain.clear();
        // Removed only for the first case; the others write the given content.
        if (c.remove)
            std::filesystem::remove(dir.path() / "SysDat/StringRes.txt");
        else
            dir.Write("SysDat/StringRes.txt", c.content);
        CTrainTypingApp app(Env());
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(g_plain.size(), 1u);
        EXPECT_EQ(g_plain[0], c.message);
        // A failed start leaves no main frame, yet ExitInstance is still called to end the app.
        EXPECT_EQ(app.MainFrame(), nullptr);
        app.ExitInstance();
    }
}

// Per the table, 800x600 at 16 bits, 1024x768 at 8 bits and 768x560 at 24 bits all pass, 640x480
// fails on width, and 4 bits fails on colour. At 4 bits and 640x480 the colour problem is the one
// reported.
TEST_F(AppTest, DisplayCheck)
{
    struct Case
    {
        ScreenDescription screen;
        const char16_t* problem;
    };
    const Case cases[] = {
        {{16, 800, 600}, nullptr},
        {{8, 1024, 768}, nullptr},
        {{24, 768, 560}, nullptr},
        {{16, 640, 480}, u"IDS_ERR_DISPLAYWIDTH"},
        {{4, 1024, 768}, u"IDS_ERR_DISPLAYCOLOR"},
        {{4, 640, 480}, u"IDS_ERR_DISPLAYCOLOR"},
    };
    for (const auto& c : cases) {
        const char16_t* p = CTrainTypingApp::DisplayProblem(c.screen);
        EXPECT_EQ(p ? std::u16string(p) : std::u16string(),
                  c.problem ? std::u16string(c.problem) : std::u16string());
    }
    // Once the strings are loaded, a display problem goes through the app's presenter as an error
    // message with the resource text rather than through the plain presenter.
    CTrainTypingApp app(Env({16, 640, 480}));
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, app.GetResString(u"IDS_ERR_DISPLAYWIDTH"));
    EXPECT_EQ(shown[0].style, unsigned(kMbError));
    EXPECT_EQ(app.MainFrame(), nullptr);
    app.ExitInstance();
}

TEST_F(AppTest, MessagesAreFormattedCutAndFallBackToTheKey)
{
    RememberAccount(u"ada");
    CTrainTypingApp app(Env());
    std::vector<Shown> shown;
    // kIdYes is the answer the presenter gives, and ShowMessageWithText hands it straight back to
    // the caller.
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown, kIdYes));
    ASSERT_TRUE(app.InitInstance());
    // The extra text is placed into the message for the key, so the file name appears somewhere
    // inside the shown text.
    EXPECT_EQ(app.ShowMessageWithText(u"IDS_ERR_FILENOTFOUND", u"lesson7.txt", nullptr, kMbError), kIdYes);
    EXPECT_NE(shown.back().text.find(u"lesson7.txt"), std::u16string::npos);
    // A key that the strings file lacks is shown as the key itself.
    app.ShowMessage(u"IDS_NOT_IN_THE_FILE", nullptr, 0);
    EXPECT_EQ(shown.back().text, u"IDS_NOT_IN_THE_FILE");
    // A message swollen by 2000 characters of inserted text reaches the presenter cut to 511
    // characters.
    app.ShowMessageWithText(u"IDS_ERR_FILENOTFOUND", std::u16string(2000, u'x'), nullptr, 0);
    EXPECT_EQ(shown.back().text.size(), 511u);
    // System error code 2 with no extra text shows only the system's own description.
    app.ShowErrorWithSystemText(2, u"", nullptr);
    EXPECT_EQ(shown.back().text, u"The system cannot find the file specified.");
    app.ExitInstance();
}

// The home-page tool opens the local about page; a page that no browser can show is named in
// a message, whether the desktop refuses at once or its opener finds no browser afterwards.
TEST_F(AppTest, HelpAndAboutPagesReportAMissingBrowser)
{
    // The home-page string leads to the local help/about.htm, which the tree ships, and opening it
    // shows no message.
    RememberAccount(u"ada");
    CTrainTypingApp app(Env());
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());

    std::vector<std::u16string> opened;
    SetDesktopOpener(std::make_unique<RecordingDesktop>(opened));
    EXPECT_TRUE(app.OpenWebPage(app.GetResString(u"IDS_MES_HOMEPAGE")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], dir.Folder() + u"help\\about.htm");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "help/about.htm"));
    EXPECT_TRUE(shown.empty());

    // A desktop that refuses makes OpenWebPage return false and show a message that names the URL;
    // ShowHelpTopic does the same with the topic's file name.
    SetDesktopOpener(std::make_unique<RecordingDesktop>(opened, false));
    EXPECT_FALSE(app.OpenWebPage(u"https://example.org/page"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(u"https://example.org/page"), std::u16string::npos);
    app.ShowHelpTopic(u"getstart.htm");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].text.find(u"getstart.htm"), std::u16string::npos);
    // Without a replacement the app uses the desktop's own opener, which the rest of this test
    // points at a fake xdg-open.
    SetDesktopOpener(nullptr);

    // The desktop's own opener: an "xdg-open" that finds no browser starts fine and fails
    // a moment later.
    const std::filesystem::path bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    // The fake opener exits with status 3, the way an opener that finds no browser would, after it
    // has been started.
    dir.Write("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    // owner_all includes the execute bit, without which the script could not be run from PATH.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    // Prepended, so this xdg-open is found before any the system has.
    qputenv("PATH", QByteArray(bin.string().c_str()) + ":" + path);
    app.ShowHelpTopic(u"getstart.htm");
    // The failure arrives after the call has returned, so the test runs the event loop for up to
    // 100 waits of 50 ms until the third message shows up.
    for (int i = 0; i < 100 && shown.size() < 3; ++i)
        QTest::qWait(50);
    // PATH is restored before the ASSERT below, so a failing check cannot leave the fake opener in
    // place.
    qputenv("PATH", path);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[2].text.find(u"getstart.htm"), std::u16string::npos);
    app.ExitInstance();
}

// Covers key display names, the UI sounds, help topics and the round trip of the login settings on
// a single started app.
TEST_F(AppTest, KeyNamesSoundsHelpAndLoginSettings)
{
    RememberAccount(u"ada");
    // Removed before the start so that the first sound calls find no file.
    std::filesystem::remove(dir.path() / "sound/Strike.wav");
    CTrainTypingApp app(Env());
    ASSERT_TRUE(app.InitInstance());
    std::u16string name;
    // 'A' has no special name: the call returns false and leaves the character itself in name.
    EXPECT_FALSE(app.KeyDisplayName(u'A', name));
    EXPECT_EQ(name, u"A");
    EXPECT_TRUE(app.KeyDisplayName(u';', name));
    EXPECT_EQ(name, app.GetResString(u"IDS_KEYNAME_SEMICOLON"));
    EXPECT_FALSE(name.empty());

    std::vector<std::u16string> played;
    SetSoundPlayer(std::make_unique<RecordingSounds>(played));
    // Traced: 8 with its file missing logs nothing; once the file exists but sound is off, play
    // and prepare still log nothing; with sound back on, prepare logs "ready " plus the path and
    // play logs the path; 42 logs nothing. That makes the two entries checked below.
    app.PlayUiSound(8); // the file is missing: nothing
    app.PrepareUiSound(8);
    dir.Write("sound/Strike.wav", "RIFF");
    app.SetSoundOn(false);
    app.PlayUiSound(8); // sound switched off: nothing
    app.PrepareUiSound(8);
    app.SetSoundOn(true);
    app.PrepareUiSound(8);
    app.PlayUiSound(8);
    app.PlayUiSound(42);
    app.PrepareUiSound(42);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], u"ready " + app.SoundFile(8));
    EXPECT_EQ(played[1], app.SoundFile(8));
    SetSoundPlayer(nullptr);

    std::vector<std::u16string> opened;
    SetDesktopOpener(std::make_unique<RecordingDesktop>(opened));
    dir.Write("help/index.htm", "<html/>");
    dir.Write("help/lesson.htm", "<html/>");
    // With no topic the index opens, a leading slash on a topic is dropped, and a topic with no
    // file falls back to the index.
    app.ShowHelpTopic();
    app.ShowHelpTopic(u"/lesson.htm");
    app.ShowHelpTopic(u"missing.htm");
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], dir.Folder() + u"help\\index.htm");
    EXPECT_EQ(opened[1], dir.Folder() + u"help\\lesson.htm");
    EXPECT_EQ(opened[2], dir.Folder() + u"help\\index.htm");
    SetDesktopOpener(nullptr);

    app.SetStraightLoginId(u"alice");
    app.SetLastUserId(u"bob");
    // Saved, both values cleared in memory, then loaded again, so the checks can only pass if the
    // values went through storage.
    app.SaveLoginSettings();
    app.SetStraightLoginId(u"");
    app.SetLastUserId(u"");
    app.LoadLoginSettings();
    EXPECT_EQ(app.StraightLoginId(), u"alice");
    EXPECT_EQ(app.LastUserId(), u"bob");
    app.ExitInstance();
}

// XDG_DATA_HOME points the user's data folder at a temporary home, so the copies land where the
// test can read them.
TEST_F(AppTest, UserCopyOfASystemFileNeverOverwrites)
{
    TempDir home;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    RememberAccount(u"ada");
    CTrainTypingApp app(Env());
    ASSERT_TRUE(app.InitInstance());
    // A file the installation does not ship: no copy without the system's original.
    EXPECT_TRUE(app.UserCopyOfSystemFile(u"Probe.ini").empty());
    dir.Write("SysDat/Probe.ini", "[Proxy]\nType=0\n");
    // Once the original exists, the copy is placed at Keyfarer/Probe.ini in the user's data
    // folder.
    const std::u16string copy = app.UserCopyOfSystemFile(u"Probe.ini");
    EXPECT_EQ(copy, home.Folder() + u"Keyfarer/Probe.ini");
    // The user's copy is changed; asking again returns the same path and leaves the user's content
    // as it is.
    home.Write("Keyfarer/Probe.ini", "[Proxy]\nType=3\n");
    EXPECT_EQ(app.UserCopyOfSystemFile(u"Probe.ini"), copy);
    EXPECT_EQ(home.Read("Keyfarer/Probe.ini"), "[Proxy]\nType=3\n");
    app.ExitInstance();
    ::unsetenv("XDG_DATA_HOME");
}

// The privileges file holds the raw bytes of a CPrivileges. ChooseTestCategory is granted without
// ChooseTest and ChooseCourse without ChooseLesson, and the app turns both of those off when it
// reads the file, while the unrelated grants stay.
TEST_F(AppTest, PrivilegesAreReadOnceWithTheirDependencies)
{
    RememberAccount(u"ada");
    CPrivileges granted = CPrivileges::GrantAll();
    // ChooseTestCategory without ChooseTest, ChooseCourse without ChooseLesson.
    granted.Set(*CPrivileges::FindBit("ChooseTest"), false);
    granted.Set(*CPrivileges::FindBit("ChooseLesson"), false);
    ASSERT_TRUE(granted.ChooseTestCategory());
    ASSERT_TRUE(granted.ChooseCourse());
    dir.WriteBytes("Data/Account/privilege.cfg",
                   std::vector<uint8_t>(granted.data(), granted.data() + granted.size()));
    CTrainTypingApp app(Env());
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(app.Privileges().ChooseTestCategory());
    EXPECT_FALSE(app.Privileges().ChooseCourse());
    EXPECT_TRUE(app.Privileges().AllowGames());
    EXPECT_TRUE(app.Privileges().AllowNewUsers());
    app.ExitInstance();
}

// A missing privileges file and one that holds only its marker text each end the start with one
// error message whose text begins with "The privileges file".
TEST_F(AppTest, MissingOrShortPrivilegesEndStartUp)
{
    RememberAccount(u"ada");
    // The removal runs first; the second pass writes the file back with the marker text alone.
    for (bool remove : {true, false}) {
        if (remove)
            std::filesystem::remove(dir.path() / "Data/Account/privilege.cfg");
        else
            dir.Write("Data/Account/privilege.cfg", test::Utf16Bytes(u"KY_PRIVILEGE", false));
        CTrainTypingApp app(Env());
        std::vector<Shown> shown;
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text.rfind(u"The privileges file", 0), 0u);
        EXPECT_EQ(shown[0].style, unsigned(kMbError));
        EXPECT_EQ(app.MainFrame(), nullptr);
        app.ExitInstance();
    }
}

// The remembered account is opened without any dialog: its file and profile are loaded, the login
// count becomes 1, it becomes the last user, the word and number dictionaries are loaded, and
// LastUserID is written to Keyfarer.ini.
TEST_F(AppTest, AStraightLoginStartsTheUserWithoutTheDialog)
{
    RememberAccount(u"ada");
    CTrainTypingApp app(Env());
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(app.UserAccount(), u"ada");
    EXPECT_EQ(app.UserFile(), app.Supplier().Store().UserFilePath(u"ada"));
    EXPECT_EQ(app.UserOptions().AccountName(), u"ada");
    EXPECT_EQ(app.UserOptions().LoginCount(), 1u);
    EXPECT_EQ(app.LastUserId(), u"ada");
    EXPECT_FALSE(app.Pump().WordDictionary().empty());
    EXPECT_FALSE(app.Pump().NumberDictionary().empty());
    EXPECT_FALSE(app.MainFrame()->LoginPending());
    EXPECT_EQ(GetPrivateProfileString(u"Login", u"LastUserID", u"", 32,
                                      dir.Folder() + u"SysDat/Keyfarer.ini"),
              u"ada");
    app.ExitInstance();
}

// With the desk built and no lesson asked for at start, the statistics icon opens the sheet for
// the signed-in user. The handler is registered before RunCommand so that it catches the modal
// sheet, reads its page count and title, then rejects it.
TEST_F(AppTest, TheStatisticsIconOpensTheSheetOnTheSignedInUser)
{
    // ada does not ask for a lesson at start, so the desk waits idle for the icon.
    RememberAccount(u"ada", [](CUserProfile& p) {
        p.SetChoiceLessonAtStartup(0);
    });
    CTrainTypingApp::Environment env = Env();
    env.withDesk = true;
    CTrainTypingApp app(env);
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    auto* desk = dynamic_cast<CTypingDeskWnd*>(app.MainFrame()->Desk());
    ASSERT_NE(desk, nullptr);
    ASSERT_TRUE(desk->IconEnabled(desk_cmd::kStatistics));
    bool ran = false;
    int pages = 0;
    QString title;
    test::WhenModalOpens<StatisticsSheet>(
        [&](StatisticsSheet* sheet) {
            pages = sheet->PageCount();
            title = sheet->windowTitle();
            sheet->reject();
        },
        &ran);
    EXPECT_TRUE(desk->RunCommand(desk_cmd::kStatistics));
    EXPECT_TRUE(ran);
    EXPECT_GE(pages, 1);
    // The key is spelled exactly as in the strings file.
    EXPECT_EQ(title, QString::fromStdU16String(app.GetResString(u"IDS_WT_STATSTISTIC")));
    EXPECT_TRUE(shown.empty());
    app.ExitInstance();
}

// Options changed through the desk's sheet apply at once and are still there after a restart. The
// layout is stored as "us" before the start, and afterwards it reads back as "US", unchanged by
// the sheet.
TEST_F(AppTest, OptionsChangedOnTheDeskApplyAtOnceAndSurviveARestart)
{
    RememberAccount(u"ada", [](CUserProfile& p) {
        p.SetChoiceLessonAtStartup(0);
        p.SetKeyboardLayoutFile(u"us"); // as an older copy may have stored it
    });
    CTrainTypingApp::Environment env = Env();
    env.withDesk = true;
    std::vector<Shown> shown;
    // Filled in by the sheet handler and checked both after the sheet and after the restart.
    int unit = -1, hue = 0;
    {
        CTrainTypingApp app(env);
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        ASSERT_TRUE(app.InitInstance());
        auto* desk = dynamic_cast<CTypingDeskWnd*>(app.MainFrame()->Desk());
        ASSERT_NE(desk, nullptr);
        const SkinAdjust lookBefore = app.Look().GetSkinAdjust();

        // The options sheet: the other speed unit, a bigger font, a green error colour, the
        // skin moved five steps, a seven-minute test and the expert game level.
        bool ran = false;
        test::WhenModalOpens<COptionSheet>(
            [&](COptionSheet* sheet) {
                for (int i = 0; i < sheet->PageCount(); ++i) {
                    sheet->SetActivePage(i);
                    auto* page = qobject_cast<COptionsPage*>(sheet->Page(i));
                    ASSERT_NE(page, nullptr);
                    if (auto* list = qobject_cast<QComboBox*>(page->Control("unit"))) {
                        // The list holds two units, so 1 minus the current index picks the other
                        // one.
                        unit = 1 - list->currentIndex();
                        list->setCurrentIndex(unit);
                        // setCurrentIndex does not emit activated, which Qt sends only on user
                        // interaction, so the signal is emitted by hand for the page to react to.
                        emit list->activated(unit);
                    }
                    if (auto* edit = qobject_cast<QLineEdit*>(page->Control("fontsize")))
                        edit->setText(QStringLiteral("31"));
                    if (auto* view = qobject_cast<CDlgOptions_StandView*>(page))
                        view->Swatch(2)->SetColor(0x00C000);
                    if (auto* slider = qobject_cast<CKFSliderCtrl*>(page->Control("hue"))) {
                        for (int k = 0; k < 5; ++k)
                            QTest::keyClick(slider, Qt::Key_Right);
                        // The position after five steps is read back from the slider and not
                        // computed, so the checks do not depend on the step size.
                        hue = slider->GetPos();
                    }
                    if (auto* edit = qobject_cast<QLineEdit*>(page->Control("testtime")))
                        edit->setText(QStringLiteral("7"));
                    if (auto* game = qobject_cast<CDlgOptions_Game*>(page))
                        game->LevelButton(4)->setChecked(true);
                }
                sheet->accept();
            },
            &ran);
        ASSERT_TRUE(desk->RunCommand(desk_cmd::kConfig));
        ASSERT_TRUE(ran);
        EXPECT_TRUE(shown.empty());
        const CUserProfile& o = app.UserOptions();
        EXPECT_EQ(o.SpeedUnitWpm(), unit);
        EXPECT_EQ(o.FontSize(), 31);
        EXPECT_EQ(o.ColorErrorText(), 0x00C000u);
        EXPECT_EQ(o.TestTime(), 7);
        EXPECT_EQ(o.DiffiecultyLevel(), 4);
        EXPECT_EQ(o.KeyboardLayoutFile(), u"US"); // the layout the user had, untouched
        // The program's colours follow the skin at once.
        EXPECT_NE(hue, lookBefore.hue);
        // The look takes the new hue while the app is still running, with no restart.
        EXPECT_EQ(app.Look().GetSkinAdjust().hue, hue);

        // The game options from the game chooser's button, on the chooser.
        bool chooserRan = false, gameRan = false;
        // Inside the chooser its options button opens a game-only sheet parented to the chooser.
        // That handler is registered before the click, and the chooser is rejected afterwards,
        // which is why RunCommand(kGame) returns false.
        test::WhenModalOpens<CDlg_ChooseGame>(
            [&](CDlg_ChooseGame* chooser) {
                ASSERT_NE(chooser->OptionsButton(), nullptr);
                test::WhenModalOpens<COptionSheet>(
                    [&](COptionSheet* sheet) {
                        EXPECT_EQ(sheet->parentWidget(), chooser);
                        auto* game = qobject_cast<CDlgOptions_Game*>(sheet->Page(0));
                        ASSERT_NE(game, nullptr);
                        EXPECT_TRUE(game->LevelButton(4)->isChecked());
                        game->LevelButton(1)->setChecked(true);
                        sheet->accept();
                    },
                    &gameRan);
                chooser->OptionsButton()->click();
                chooser->reject();
            },
            &chooserRan);
        EXPECT_FALSE(desk->RunCommand(desk_cmd::kGame));
        ASSERT_TRUE(chooserRan);
        ASSERT_TRUE(gameRan);
        // The level chosen in the chooser's sheet sets both the difficulty and the game speed to
        // 1.
        EXPECT_EQ(o.DiffiecultyLevel(), 1);
        EXPECT_EQ(o.GameSpeedLevel(), 1);
        EXPECT_TRUE(shown.empty());
        // The first app ends, and is destroyed at the closing brace, before the second one opens
        // the same account.
        app.ExitInstance();
    }
    // A new start of the program on the same account shows all of it again.
    CTrainTypingApp app(env);
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    const CUserProfile& o = app.UserOptions();
    EXPECT_EQ(o.SpeedUnitWpm(), unit);
    EXPECT_EQ(o.FontSize(), 31);
    EXPECT_EQ(o.ColorErrorText(), 0x00C000u);
    EXPECT_EQ(o.TestTime(), 7);
    // The restart shows level 1, the last value saved, not the 4 set on the desk.
    EXPECT_EQ(o.DiffiecultyLevel(), 1);
    EXPECT_EQ(app.Look().GetSkinAdjust().hue, hue);
    EXPECT_TRUE(shown.empty());
    app.ExitInstance();
}

// Opening the game options during a game pauses it behind the sheet, and after the sheet the game
// resumes and is still the desk's mode.
TEST_F(AppTest, GameOptionsDuringAGamePauseItAndKeepTheGameOnTheDesk)
{
    RememberAccount(u"ada", [](CUserProfile& p) {
        p.SetChoiceLessonAtStartup(0);
        p.SetKeyboardLayoutFile(u"US");
        p.SetLastCourse(u"Touch Typing: English (US)");
        p.SetLastLesson(u"#32 and #37: middle fingers");
    });
    CTrainTypingApp::Environment env = Env();
    env.withDesk = true;
    CTrainTypingApp app(env);
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    auto* desk = dynamic_cast<CTypingDeskWnd*>(app.MainFrame()->Desk());
    ASSERT_NE(desk, nullptr);
    test::WhenModalOpens<CDlg_ChooseGame>([](CDlg_ChooseGame* chooser) {
        // The balloon game's id is used as its row in the chooser list, and OnStart starts it as a
        // click would.
        chooser->List()->setCurrentRow(CBalloonView::kGame.id);
        chooser->OnStart();
    });
    ASSERT_TRUE(desk->RunCommand(desk_cmd::kGame));
    ASSERT_EQ(desk->Session().Mode(), desk_mode::kGame);
    ASSERT_TRUE(desk->IconEnabled(desk_cmd::kGameConfig));

    bool ran = false, activeMeanwhile = true;
    test::WhenModalOpens<COptionSheet>(
        [&](COptionSheet* sheet) {
            activeMeanwhile = desk->ProgramActive();
            auto* game = qobject_cast<CDlgOptions_Game*>(sheet->Page(0));
            ASSERT_NE(game, nullptr);
            game->LevelButton(0)->setChecked(true);
            sheet->accept();
        },
        &ran);
    EXPECT_TRUE(desk->RunCommand(desk_cmd::kGameConfig));
    ASSERT_TRUE(ran);
    // ProgramActive is read inside the handler, while the sheet is still open.
    EXPECT_FALSE(activeMeanwhile); // the game waited behind the sheet
    EXPECT_TRUE(desk->ProgramActive());
    EXPECT_EQ(desk->Session().Mode(), desk_mode::kGame);
    // Level 0 in the sheet sets the difficulty and the game speed together.
    EXPECT_EQ(app.UserOptions().DiffiecultyLevel(), 0);
    EXPECT_EQ(app.UserOptions().GameSpeedLevel(), 0);
    EXPECT_TRUE(shown.empty());
    app.ExitInstance();
}

// The remembered account does not exist, so the login dialog opens; quitting it ends the start
// with false and one message about the direct login.
TEST_F(AppTest, ARememberedAccountThatIsGoneFallsBackToTheDialog)
{
    WritePrivateProfileString(u"Login", u"StraightLoginID", u"ghost",
                              dir.Folder() + u"SysDat/Keyfarer.ini");
    MakeAccount(u"ada");
    CTrainTypingApp::Environment env = Env();
    // The wizard is turned off, so the fallback can only be the login dialog.
    env.offerWizardWhenEmpty = false;
    CTrainTypingApp app(env);
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    bool ran = false;
    test::WhenModalOpens<CDlgLogin>(
        [](CDlgLogin* dlg) { QTest::mouseClick(dlg->QuitButton(), Qt::LeftButton); }, &ran);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(ran);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, app.GetResString(u"IDS_ERR_AUTOLOGINUID"));
    EXPECT_EQ(app.MainFrame(), nullptr);
    app.ExitInstance();
}

// An installed program whose classroom folder is not there (a share not mounted): the start
// names the folder, and nothing is made in its place.
TEST_F(AppTest, AClassroomFolderThatIsNotThereIsNamedAtTheStart)
{
    // An installed layout whose classroom folder is missing: the start shows one error that names
    // the folder, and the check afterwards shows that mnt still holds only .keep.
    TempDir elsewhere;
    // The file creates mnt and keeps it in place; class is never created under it.
    elsewhere.Write("mnt/.keep", ""); // the bare mount point
    InstallLayout layout;
    layout.installed = true;
    layout.shipped = dir.path().string() + "/";
    layout.admin = elsewhere.Native("etc") + "/";
    layout.userData = elsewhere.Native("data") + "/";
    layout.userConfig = elsewhere.Native("cfg") + "/";
    layout.classData = elsewhere.Native("mnt/class") + "/";
    UseInstallLayout(layout);
    struct Portable
    {
        // The destructor puts the default layout back even when an ASSERT ends the test early.
        ~Portable() { UseInstallLayout(InstallLayout{}); }
    } portableAgain;

    CTrainTypingApp::Environment env = Env();
    env.offerWizardWhenEmpty = false;
    CTrainTypingApp app(env);
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    test::WhenModalOpens<CDlgLogin>(
        [](CDlgLogin* dlg) { QTest::mouseClick(dlg->QuitButton(), Qt::LeftButton); });
    EXPECT_FALSE(app.InitInstance());
    ASSERT_FALSE(shown.empty());
    // The folder is named in the same text it was given in the layout, converted from UTF-8.
    EXPECT_EQ(shown[0].text, FormatText(app.GetResString(u"IDS_ERR_CLASSROOMMISSING"),
                                        {FormatArg(FromUtf8(layout.classData))}));
    EXPECT_EQ(shown[0].style, kMbError);
    app.ExitInstance();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path() / "mnt"),
                            std::filesystem::directory_iterator()),
              1);
}

// Two reasons a remembered account cannot open are each reported with their own message, and in
// both cases the file's bytes stay as they were.
TEST_F(AppTest, AStraightLoginSaysWhyTheAccountCannotBeOpened)
{
    // Every window that lets the account file go stamps the second into its header: with the
    // clock held still, the file's bytes tell only what was written, whenever a second turns.
    const int64_t now = SecondsSince1970();
    // All header stamps now carry the same second, so the byte comparison below is not upset by
    // the clock.
    SetSecondsSourceForTesting([now] { return now; });
    RememberAccount(u"ada");
    const std::u16string path = dir.Folder() + u"Data/Account/ada.dat";
    struct Case
    {
        const char* what;
        const char16_t* key;
    };
    const Case cases[] = {{"open in another window", u"IDS_ERR_ACCOUNTINUSE"},
                          {"one flipped version bit", u"IDS_ERR_FILEVERSION"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made on every pass, but it attaches the file only in the in-use case; CloseUserFile is
        // then called on it either way.
        LocalUserStore other(dir.Folder() + u"Data");
        if (c.key == std::u16string_view(u"IDS_ERR_ACCOUNTINUSE")) {
            ASSERT_TRUE(other.AttachUserFile(path));
        } else {
            std::fstream f(dir.Native("Data/Account/ada.dat"),
                           std::ios::in | std::ios::out | std::ios::binary);
            // The second case puts 2 into byte 17 of the file, which the case label calls one
            // flipped version bit, and the start then reports a file version error.
            f.seekp(17);
            f.put('\x02');
        }
        // Taken after the change the case makes, so it is the failed start that must leave the
        // file as it is.
        const std::string before = dir.Read("Data/Account/ada.dat");
        CTrainTypingApp::Environment env = Env();
        env.offerWizardWhenEmpty = false;
        CTrainTypingApp app(env);
        std::vector<Shown> shown;
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        test::WhenModalOpens<CDlgLogin>(
            [](CDlgLogin* dlg) { QTest::mouseClick(dlg->QuitButton(), Qt::LeftButton); });
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, app.GetResString(c.key));
        app.ExitInstance();
        other.CloseUserFile();
        EXPECT_EQ(dir.Read("Data/Account/ada.dat"), before);
    }
}

// The header's result count is cleared while three results stay in the file. The first start
// counts them again, keeps all three and says so once; the second start finds the header already
// repaired and stays silent.
TEST_F(AppTest, AStraightLoginKeepsResultsItsHeaderHidAndSaysSoOnce)
{
    RememberAccount(u"ada");
    {
        CUserData f;
        ASSERT_TRUE(f.Open(dir.Folder() + u"Data/Account/ada.dat", false));
        // Each appended result is a test record built from fixed figures; only how many there are
        // matters here.
        for (uint32_t i = 0; i < 3; ++i)
            ASSERT_TRUE(f.Append(test::MakeResult(30, 60000, 100, 90).bytes()));
    }
    {
        std::fstream f(dir.Native("Data/Account/ada.dat"),
                       std::ios::in | std::ios::out | std::ios::binary);
        // Byte 20 is where, per the comment below, the header counts its results.
        f.seekp(20);
        f.put('\0'); // the header counts 0 results
    }
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        CTrainTypingApp app(Env());
        std::vector<Shown> shown;
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.Supplier().Store().UserFile().Count(), 3u);
        if (start == 0) {
            ASSERT_EQ(shown.size(), 1u);
            // The arguments are the count the header held, then 3 and 3.
            EXPECT_EQ(shown[0].text, FormatText(app.GetResString(u"IDS_MES_RESULTCOUNTREPAIRED"),
                                                {0u, 3u, 3u}));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        app.ExitInstance();
    }
}

// With no account, the first start runs the wizard by itself and enters the desk, the second goes
// through the dialog where the user ticks the direct login, and the third goes straight in. The
// login count reaches 3 over the three starts.
TEST_F(AppTest, AFirstUserIsGuidedFromTheWizardToTheDeskAndLaterLogsInStraight)
{
    TempDir runtime;
    CTrainTypingApp::Environment env = Env();
    env.showMainFrame = true;
    std::vector<Shown> shown;
    {
        // First start: no account exists, the wizard opens by itself.
        CTrainTypingApp app(env);
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        bool ran = false;
        test::WizardChoices c;
        // Only the layout is set here; the other choices, the account name grace among them, come
        // from the kit's defaults.
        c.layout = QStringLiteral("UK");
        test::WhenModalOpens<CDlg_Wizard>([&](CDlg_Wizard* w) { test::DriveWizard(w, c); }, &ran);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(ran);
        EXPECT_TRUE(shown.empty()) << ToUtf8(shown.empty() ? u"" : shown[0].text);
        EXPECT_EQ(app.UserAccount(), u"grace");
        EXPECT_TRUE(app.MainFrame()->isVisible());
        EXPECT_EQ(app.MainFrame()->ScreenMode(), 0);
        // The user's layout replaced the built-in one.
        Bytes uk;
        // The UK layout is loaded the way the app loads one, to compare the images the app and
        // this copy hold.
        ASSERT_TRUE(LocalLoadKeyboardLayout(app.DataFolder(), u"UK", 0, uk));
        CKeyboardLayout expected;
        ASSERT_TRUE(expected.LoadLayoutImage(uk, true));
        EXPECT_EQ(app.KeyboardLayout().LayoutImage(), expected.LayoutImage());
        EXPECT_NE(app.KeyboardLayout().LayoutImage(), CKeyboardLayout().LayoutImage());
        // The wizard's run also leaves the skin at hue -40 with the other two values 0 and 20.
        EXPECT_EQ(app.Look().GetSkinAdjust(), (SkinAdjust{-40, 0, 20}));
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    CUserProfile stored;
    ASSERT_TRUE(ReadAccountFile(dir.Folder() + u"Data/Account/grace.dat", &stored));
    EXPECT_EQ(stored.KeyboardLayoutFile(), u"UK");
    EXPECT_EQ(stored.LoginCount(), 1u);
    // The administrators' tool reads the same file.
    const std::string dump = RunTool(std::string(KF_STAGE_DIR) + "/kftool user dump '" +
                                     dir.Native("Data/Account/grace.dat") + "' --json");
    EXPECT_NE(dump.find("\"AccountName\": \"grace\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"Keyboard_LayoutFile\": \"UK\""), std::string::npos);
    EXPECT_NE(dump.find("\"Single_Fullmark\": 150"), std::string::npos);
    EXPECT_NE(dump.find("\"Skin_Hue\": -40"), std::string::npos);

    {
        // Second start: the dialog; the user picks the direct login this time.
        CTrainTypingApp app(env);
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        bool ran = false;
        test::WhenModalOpens<CDlgLogin>(
            [](CDlgLogin* dlg) {
                // No straight login is stored yet, so the name box starts empty and the user types
                // the name.
                EXPECT_TRUE(dlg->NameBox()->currentText().isEmpty());
                dlg->NameBox()->setEditText(QStringLiteral("grace"));
                dlg->StraightBox()->setChecked(true);
                QTest::mouseClick(dlg->EnterButton(), Qt::LeftButton);
            },
            &ran);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(ran);
        app.ExitInstance();
    }
    {
        // Third start: straight in, no dialog.
        CTrainTypingApp app(env);
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        bool dialog = false;
        // The handler is expected never to run. Its timer is deleted after the start, so it cannot
        // catch a later dialog.
        QPointer<QTimer> watch =
            test::WhenModalOpens<CDlgLogin>([](CDlgLogin* dlg) { dlg->reject(); }, &dialog);
        ASSERT_TRUE(app.InitInstance());
        delete watch.data();
        EXPECT_FALSE(dialog);
        EXPECT_EQ(app.UserAccount(), u"grace");
        app.ExitInstance();
    }
    ASSERT_TRUE(ReadAccountFile(dir.Folder() + u"Data/Account/grace.dat", &stored));
    EXPECT_EQ(stored.LoginCount(), 3u);
    EXPECT_TRUE(shown.empty());
}

// A profile that asks for a password change forces the change dialog after login, without the
// old-password field. Cancelling it ends the start; the second pass enters a new password, which
// is saved with the request cleared.
TEST_F(AppTest, APasswordChangeAskedForByTheProfileIsForcedAndSaved)
{
    MakeAccount(u"ada");
    {
        CUserData file;
        ASSERT_TRUE(
            file.Open(dir.Folder() + u"Data/Account/ada.dat", CMiniDatabase::OpenMode::Write));
        CUserProfile p = file.Profile();
        p.SetMustChangePassword(1);
        file.SetProfile(p);
        ASSERT_TRUE(file.WriteHeader());
    }
    // The cancel pass runs first, so the flag is still set when the second pass starts.
    for (bool cancel : {true, false}) {
        CTrainTypingApp::Environment env = Env();
        env.offerWizardWhenEmpty = false;
        CTrainTypingApp app(env);
        std::vector<Shown> shown;
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        test::WhenModalOpens<CDlgLogin>([cancel](CDlgLogin* dlg) {
            test::WhenModalOpens<CDlgChangePasswd>([cancel](CDlgChangePasswd* pw) {
                EXPECT_FALSE(pw->OldPasswordEdit()->isVisible());
                if (cancel) {
                    pw->reject();
                    return;
                }
                pw->NewPasswordEdit()->setText(QStringLiteral("fresh"));
                pw->ConfirmEdit()->setText(QStringLiteral("fresh"));
                QTest::mouseClick(pw->OkButton(), Qt::LeftButton);
            });
            dlg->NameBox()->setEditText(QStringLiteral("ada"));
            QTest::mouseClick(dlg->EnterButton(), Qt::LeftButton);
        });
        EXPECT_EQ(app.InitInstance(), !cancel);
        app.ExitInstance();
    }
    CUserProfile stored;
    ASSERT_TRUE(ReadAccountFile(dir.Folder() + u"Data/Account/ada.dat", &stored));
    EXPECT_EQ(stored.Password(), u"fresh");
    EXPECT_EQ(stored.MustChangePassword(), 0);
}

// Switching users through the login dialog: a cancelled switch keeps ada with her file held again,
// so her profile can still be saved; a switch to bob moves the file, the account and the straight
// login to bob.
TEST_F(AppTest, SwitchingUserLogsTheOtherUserInAndCancellingKeepsTheFirst)
{
    RememberAccount(u"ada");
    MakeAccount(u"bob");
    CTrainTypingApp app(Env());
    std::vector<Shown> shown;
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(app.UserAccount(), u"ada");

    // Cancelled after a failed attempt: ada stays and her file is held again.
    test::WhenModalOpens<CDlgLogin>([](CDlgLogin* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Switch user"));
        dlg->NameBox()->setEditText(QStringLiteral("nobody"));
        dlg->StraightBox()->setChecked(false);
        // "nobody" makes the dialog ask a question; the presenter answers 1, not kIdYes, and the
        // dialog stays open for the Quit click.
        QTest::mouseClick(dlg->EnterButton(),
                          Qt::LeftButton); // asks; the recorder says OK, not yes
        QTest::mouseClick(dlg->QuitButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(app.SwitchUser());
    EXPECT_EQ(app.UserAccount(), u"ada");
    EXPECT_EQ(app.UserOptions().AccountName(), u"ada");
    app.UserOptions().SetSkinHue(33);
    // SaveProfile reports under this key if it fails; the save succeeding proves ada's file is
    // attached again.
    app.Supplier().SetErrorKey(u"IDS_ERR_SAVEUSERCONFIG");
    EXPECT_TRUE(app.Supplier().SaveProfile(app.UserOptions()));

    test::WhenModalOpens<CDlgLogin>([](CDlgLogin* dlg) {
        dlg->NameBox()->setEditText(QStringLiteral("bob"));
        QTest::mouseClick(dlg->EnterButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(app.SwitchUser());
    EXPECT_EQ(app.UserAccount(), u"bob");
    EXPECT_EQ(app.UserFile(), app.Supplier().Store().UserFilePath(u"bob"));
    EXPECT_EQ(app.Supplier().Store().UserFile().Path(), app.UserFile());
    EXPECT_EQ(app.StraightLoginId(), u"bob"); // the box stayed ticked from the straight login

    // The desk's password icon: the current password is asked, the profile saved at once.
    test::WhenModalOpens<CDlgChangePasswd>([](CDlgChangePasswd* pw) {
        EXPECT_TRUE(pw->OldPasswordEdit()->isVisible());
        pw->NewPasswordEdit()->setText(QStringLiteral("b0b"));
        pw->ConfirmEdit()->setText(QStringLiteral("b0b"));
        QTest::mouseClick(pw->OkButton(), Qt::LeftButton);
    });
    shown.clear();
    EXPECT_TRUE(app.ChangePassword(true));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, app.GetResString(u"IDS_MES_CHANGEPASSWDOK"));
    // The success message is checked with its exact style flags.
    EXPECT_EQ(shown[0].style, 0x40u);
    app.ExitInstance();

    CUserProfile ada, bob;
    ASSERT_TRUE(ReadAccountFile(dir.Folder() + u"Data/Account/ada.dat", &ada));
    ASSERT_TRUE(ReadAccountFile(dir.Folder() + u"Data/Account/bob.dat", &bob));
    EXPECT_EQ(ada.SkinHue(), 33);
    EXPECT_EQ(bob.Password(), u"b0b");
    EXPECT_EQ(bob.LoginCount(), 1u);
}

// The locale speaks first; the language chosen on the general page then changes the table,
// the numbers, the practice words and the idle desk at once, is stored in the profile's language field and comes
// back at the next start.
TEST_F(AppTest, TheLanguageFollowsTheLocaleThenTheUsersChoiceAtOnce)
{
    // LANGUAGE is set to fr for the test. The destructor puts back the English form and Qt's
    // system locale even when an ASSERT ends the test early, so later tests start in English.
    struct LocaleGuard
    {
        LocaleGuard() { ::setenv("LANGUAGE", "fr", 1); }
        ~LocaleGuard()
        {
            ::unsetenv("LANGUAGE");
            SetLocaleForm(u"en");
            QLocale::setDefault(QLocale::system());
        }
    } guard;
    RememberAccount(u"ada", [](CUserProfile& p) {
        p.SetChoiceLessonAtStartup(0);
    });
    CTrainTypingApp::Environment env = Env();
    env.withDesk = true;
    std::vector<Shown> shown;
    {
        CTrainTypingApp app(env);
        app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.InterfaceLanguageCode(), u"fr");
        EXPECT_EQ(app.GetResString(u"IDS_CT_CANCEL"), u"Annuler");
        // The French locale also changes number formatting, so 2.5 is written with a decimal
        // comma.
        EXPECT_EQ(FormatText(u"%.1f", {2.5}), u"2,5");
        // Practice words in French, then in German once the user chooses it.
        // Qt's own dialogs speak it too.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        EXPECT_EQ(app.WordDictionaryFile(), u"dictionary_fr.txt");
        EXPECT_NE(app.Pump().WordDictionary().find(u" maison "), std::u16string::npos);
        auto* desk = dynamic_cast<CTypingDeskWnd*>(app.MainFrame()->Desk());
        ASSERT_NE(desk, nullptr);
        ASSERT_NE(desk->Notice(), nullptr);
        // The idle desk shows its welcome notice in the language of the interface.
        EXPECT_EQ(desk->Notice()->Title(), QStringLiteral("Bienvenue, ada"));

        bool ran = false;
        test::WhenModalOpens<COptionSheet>(
            [&](COptionSheet* sheet) {
                QComboBox* list = nullptr;
                for (int i = 0; i < sheet->PageCount() && !list; ++i) {
                    sheet->SetActivePage(i);
                    if (auto* page = qobject_cast<COptionsPage*>(sheet->Page(i)))
                        list = qobject_cast<QComboBox*>(page->Control("language"));
                }
                if (list) {
                    // Index 0 is the system default, the four entries are labelled in French, and
                    // index 2 is German.
                    EXPECT_EQ(list->currentIndex(), 0); // system default
                    EXPECT_EQ(list->count(), 4);
                    EXPECT_EQ(list->itemText(0), QStringLiteral("Celle du système"));
                    EXPECT_EQ(list->itemText(2), QStringLiteral("Deutsch"));
                    list->setCurrentIndex(2);
                }
                // Checked after the loop, so a sheet without the list fails here instead of inside
                // it.
                EXPECT_NE(list, nullptr);
                sheet->accept();
            },
            &ran);
        ASSERT_TRUE(desk->RunCommand(desk_cmd::kConfig));
        ASSERT_TRUE(ran);
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(app.UserOptions().InterfaceLanguage(), u"de");
        EXPECT_EQ(app.GetResString(u"IDS_CT_CANCEL"), u"Abbrechen");
        EXPECT_EQ(desk->Notice()->Title(), QStringLiteral("Willkommen, ada"));
        EXPECT_NE(app.Pump().WordDictionary().find(u" brot "), std::u16string::npos);
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // The English word list is not merged into the German one.
        EXPECT_EQ(app.Pump().WordDictionary().find(u" about "), std::u16string::npos);
        app.ExitInstance();
    }
    // Stored in the profile's language field (the profile starts at byte 100 of the file).
    CUserProfile stored;
    ASSERT_TRUE(ReadAccountFile(dir.Folder() + u"Data/Account/ada.dat", &stored));
    EXPECT_EQ(stored.InterfaceLanguage(), u"de");
    std::ifstream file(dir.path() / "Data/Account/ada.dat", std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(file), {});
    ASSERT_GT(bytes.size(), 100 + CUserProfile::kInterfaceLanguage + 6);
    // The code is stored as UTF-16 units with a zero unit after them: six bytes from the profile's
    // field offset, the profile starting at byte 100.
    EXPECT_EQ(bytes.substr(100 + CUserProfile::kInterfaceLanguage, 6), std::string("d\0e\0\0\0", 6));

    // The next start speaks the user's choice again, whatever the locale says.
    CTrainTypingApp app(env);
    app.SetMessagePresenter(std::make_unique<RecordingPresenter>(shown));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.InterfaceLanguageCode(), u"de");
    EXPECT_EQ(app.GetResString(u"IDS_WT_CONFIG"), u"Einstellungen");
    app.ExitInstance();
}

} // namespace
} // namespace kf
