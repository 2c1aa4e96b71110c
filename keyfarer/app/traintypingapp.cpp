#include "traintypingapp.h"

#include "app/appdeskenvironment.h"
#include "app/apploginhost.h"
#include "app/mainframe.h"
#include "app/messagepresenter.h"
#include "app/skinnedmessagepresenter.h"
#include "content/interfacelanguage.h"
#include "content/keyname.h"
#include "content/profilesettings.h"
#include "platform/codepage.h"
#include "platform/classroomfolder.h"
#include "platform/codes.h"
#include "platform/lasterror.h"
#include "platform/installlayout.h"
#include "platform/localeform.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/qt/desktop.h"
#include "session/ui/deskaccessible.h"
#include "session/ui/typingdeskwnd.h"
#include "platform/qt/languagelocale.h"
#include "platform/qt/plainmessage.h"
#include "platform/qt/qtext.h"
#include "platform/qt/uisound.h"
#include "platform/utf.h"
#include "skin/highcontrast.h"
#include "skin/ui/skinaccessible.h"
#include "skin/ui/skinpixmaps.h"
#include "users/keyboardbyname.h"
#include "users/ui/dlgchangepasswd.h"
#include "users/ui/dlglogin.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdio>

namespace kf {

namespace {

CTrainTypingApp* g_app = nullptr;

constexpr size_t kMaxMessage = 511;

} // namespace

CTrainTypingApp* TheApp()
{
    return g_app;
}

CTrainTypingApp::CTrainTypingApp() : CTrainTypingApp(Environment{}) {}

CTrainTypingApp::CTrainTypingApp(Environment env)
    : m_env(std::move(env)), m_texts(StringTableTexts()),
      m_presenter(MakeStandardMessagePresenter())
{
    g_app = this;
}

CTrainTypingApp::~CTrainTypingApp()
{
    if (g_app == this)
        g_app = nullptr;
    SetStringTable(nullptr);
}

const char16_t* CTrainTypingApp::DisplayProblem(const ScreenDescription& screen)
{
    if (screen.depth < 8)
        return u"IDS_ERR_DISPLAYCOLOR";
    // 768, not 800: a screen a little narrower than the desk still works.
    if (screen.width < 768)
        return u"IDS_ERR_DISPLAYWIDTH";
    return nullptr;
}

bool CTrainTypingApp::InitInstance()
{
    // One copy per user: a second start ends silently before any window.
    if (!m_instance.Acquire(m_env.instanceName))
        return false;

    // Screen readers see the skinned controls and the desk from the first window on.
    InstallSkinAccessibility();
    InstallDeskAccessibility();

    // The string table exists from here on; query the display.
    m_screen = m_env.screen ? m_env.screen() : ReadPrimaryScreen();

    // The installation folder is the program's own folder.
    m_installFolder =
        m_env.installFolder.empty() ? kf::InstallFolder() : WithTrailingSeparator(m_env.installFolder);
    if (m_installFolder.empty()) {
        ShowPlainError(u"Failed to retrieve the path of application, please try it later!");
        return false;
    }
    m_tempFolder = m_installFolder + u"Temp\\";

    // The installation's ANSI code page decides how 8-bit text files are read.
    LoadAnsiCodePageSetting(SysDatFolder() + u"Platform.ini");

    // The string file: its two failures are shown in plain boxes, it cannot word them.
    const std::u16string stringFile = SysDatFolder() + u"StringRes.txt";
    if (!m_strings.LoadStringFile(stringFile)) {
        ShowPlainError(StringFileOpenFailedText(stringFile));
        return false;
    }
    std::u16string probe;
    if (!m_strings.LookupString(probe, u"type", u"")) {
        ShowPlainError(StringFileInvalidText(stringFile));
        return false;
    }
    SetStringTable(&m_strings);
    // Before a login the locale chooses the language (the login window speaks it already).
    UseInterfaceLanguage();

    // Login settings and the data folder.
    LoadLoginSettings();
    m_dataFolder = m_installFolder + u"Data\\";

    // The look: skin pictures, colours, fonts and the sound table. A missing picture is
    // drawn as a plain shape, so it does not stop the program.
    // A scaled desktop (device pixel ratio above 1) draws the skin's pictures made at twice
    // their size; an ordinary one never reads them.
    m_look.SetPictureScale(PictureScaleForScreens());
    m_look.Init(m_installFolder);
    if (!m_presenterChosen)
        m_presenter = MakeSkinnedMessagePresenter(m_look);

    // The data supplier answers from the local store in the data folder.
    m_supplier.SetTexts(SupplierTexts::FromStringTable());
    m_supplier.SetDataFolder(m_dataFolder);
    if (const std::string note = AccountFolderNote(m_supplier.Store().AccountFolder()); !note.empty())
        std::fprintf(stderr, "keyfarer: %s\n", note.c_str());
    ReportClassroomFolder();
    m_supplier.SetMessageSink(this);
    // A browser that the desktop cannot find after all is reported, not left to a log line.
    SetOpenFailureHandler([this](std::u16string_view address) { ShowBrowserFailure(address); });

    // The privileges of this installation, read once for the whole run.
    if (!LoadPrivileges())
        return false;

    // The user options and current result records start empty. They are members of the
    // application object, so there is no allocation left that could fail here.
    m_userOptions.Clear();
    m_currentResult.Clear();

    // The display must show at least 256 colours and be 768 pixels wide.
    if (const char16_t* problem = DisplayProblem(m_screen)) {
        ShowMessage(problem, nullptr, kMbError);
        return false;
    }

    m_versionText = kVersionText;

    // The main frame. It stays hidden until a user has logged in; its desk (keyboard, views,
    // panel) is made after the login, so the login dialog does not wait for it.
    m_mainFrame = std::make_unique<CMainFrame>(m_look, m_userOptions, m_privileges);

    // Log in: straight when an account is remembered, else through the dialog.
    const bool straight = StraightLogin();
    if (!straight && !RunLogin(false)) {
        if (m_reportedVersion != -1 && m_reportedVersion > 101)
            RunAutoUpgrade();
        else
            m_mainFrame.reset();
        return false;
    }

    // The user's look, layout, screen mode and the dictionaries.
    if (!StartAfterLogin())
        return false;

    // A profile may ask for a new password at this login (not after a straight login).
    if (!straight && !ForcedPasswordChange())
        return false;

    // The desk enters its first mode.
    m_mainFrame->StartDeskAfterLogin();
    return true;
}

void CTrainTypingApp::ReportClassroomFolder()
{
    // The program still starts: the pupil learns at once why no account can be saved, instead
    // of at the end of his first exercise.
    const ClassroomFolderState classroom = CheckClassroomFolder();
    if (classroom.Available())
        return;
    std::fprintf(stderr, "keyfarer: %s\n", classroom.Text().c_str());
    if (classroom.unmountedShare.empty())
        ShowMessage(u"IDS_ERR_CLASSROOMMISSING", nullptr, kMbError,
                    {FormatArg(FromUtf8(classroom.folder))});
    else
        ShowMessage(u"IDS_ERR_CLASSROOMSHARE", nullptr, kMbError,
                    {FormatArg(FromUtf8(classroom.folder)),
                     FormatArg(FromUtf8(classroom.unmountedShare))});
}

bool CTrainTypingApp::LoadPrivileges()
{
    m_supplier.SetErrorKey(u"IDS_ERR_LOADPRIVILEGES");
    if (!m_supplier.LoadPrivileges() || !m_supplier.CheckResultSize(CPrivileges::kSize, true))
        return false;
    m_privileges.Assign(m_supplier.Result());
    // Without ChooseTest there is no ChooseTestCategory, without ChooseLesson no ChooseCourse.
    m_privileges.EnforceDependencies();
    return true;
}

bool CTrainTypingApp::StraightLogin()
{
    if (m_straightLoginId.empty())
        return false;
    const std::u16string path = m_supplier.Store().UserFilePath(m_straightLoginId);
    CUserProfile profile;
    uint32_t error = 0;
    const int opened = m_supplier.OpenUserFile(path, m_straightLoginId, profile, error);
    if (opened == CPump_TypingData::kOpenInUse && m_supplier.Store().LockHolder().sameHost) {
        ShowMessage(u"IDS_ERR_ACCOUNTINUSE", nullptr, kMbError);
        return false;
    }
    if (opened == CPump_TypingData::kOpenInUse) {
        const AccountLockHolder& holder = m_supplier.Store().LockHolder();
        ShowMessage(u"IDS_ERR_ACCOUNTLOCKED", nullptr, kMbError,
                    {FormatArg(m_straightLoginId), FormatArg(FromUtf8(holder.host)),
                     FormatArg(FromUtf8(AccountLock::TimeText(holder.loginTime)))});
        return false;
    }
    if (opened != CPump_TypingData::kOpenOk) {
        // An account open in another window, or a file of another version or format, says
        // so; any other failure is the general one of the automatic login.
        const std::u16string_view key = OpenUserFileFailureKey(opened, error);
        ShowMessage(key.empty() ? u"IDS_ERR_AUTOLOGINUID" : key, nullptr, kMbError);
        return false;
    }
    AppLoginHost host(*this);
    ReportRecountedResults(host, m_supplier.Store().UserFile(), nullptr);
    m_userOptions = profile;
    m_lastUserId = m_straightLoginId;
    m_userAccount = m_straightLoginId;
    m_userFile = path;
    return true;
}

bool CTrainTypingApp::RunLogin(bool switchUser)
{
    AppLoginHost host(*this);
    QWidget* owner = m_mainFrame && m_mainFrame->isVisible() ? m_mainFrame.get() : nullptr;
    CDlgLogin dialog(host, switchUser, owner);
    dialog.SetOfferWizardWhenEmpty(m_env.offerWizardWhenEmpty);
    const bool ok = dialog.exec() == QDialog::Accepted;
    m_reportedVersion = dialog.ReportedVersion();
    if (!ok)
        return false;
    m_userAccount = dialog.Account();
    m_userFile = dialog.UserFilePath();
    return true;
}

void CTrainTypingApp::ApplyUserLook()
{
    // The skin follows the user's colours; the lightness change is never used.
    const SkinAdjust wanted{m_userOptions.SkinHue(), 0, m_userOptions.SkinSaturation()};
    // The high-contrast theme is the preset those two values select, when it says so.
    const bool contrast = IsHighContrastChoice(m_installFolder, wanted.hue, wanted.saturation);
    if (!(m_look.GetSkinAdjust() == wanted) || m_look.HighContrast() != contrast) {
        m_look.SetSkinAdjust(wanted.hue, 0, wanted.saturation);
        m_look.SetHighContrast(contrast);
        m_look.Reload();
    }
    m_soundOn = m_userOptions.SoundOn() != 0;
}

void CTrainTypingApp::ApplyUserLookAndScreen(bool look, bool screen)
{
    if (look) {
        ApplyUserLook();
        // Every window draws from the look; none keeps a picture of the old colours.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            top->update();
            for (QWidget* child : top->findChildren<QWidget*>())
                child->update();
        }
    }
    if (screen && m_mainFrame)
        m_mainFrame->SetScreenMode(m_userOptions.ScreenSize());
}

void CTrainTypingApp::UseInterfaceLanguage()
{
    const std::u16string code =
        EffectiveLanguage(m_userOptions.InterfaceLanguage(), LocaleVariables::FromEnvironment());
    if (code == m_language)
        return;
    ApplyInterfaceLanguage(m_strings, SysDatFolder(), code);
    m_language = code;
    // Numbers and dates as the language writes them: the program's own formatting, and Qt's
    // for the dates that the report and statistics windows take from the default locale.
    SetLocaleForm(code);
    QLocale::setDefault(LocaleOfLanguage(code));
    // Qt's own dialogs (choosing a file, page setup) in the language, where Qt's translations
    // are installed; English without them.
    if (m_qtTexts) {
        QCoreApplication::removeTranslator(m_qtTexts.get());
        m_qtTexts.reset();
    }
    if (code != kEnglish) {
        auto qtTexts = std::make_unique<QTranslator>();
        if (qtTexts->load(QStringLiteral("qtbase_") + ToQString(code),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(qtTexts.get()))
            m_qtTexts = std::move(qtTexts);
    }
    // The supplier keeps a few texts of its own (file sizes, free typing); refresh them.
    m_supplier.SetTexts(SupplierTexts::FromStringTable());
    // Practice words in the new language, once the desk has words at all.
    if (!m_pump.WordDictionary().empty())
        m_pump.LoadDictionaries(WordDictionaryFile(), u"numdictionary.txt");
}

std::u16string CTrainTypingApp::WordDictionaryFile() const
{
    // "dictionary_de.txt" beside the English list when the installation has it.
    const std::u16string own = LocalisedFileName(u"dictionary.txt", m_language);
    return FileExists(m_dataFolder + u"Dict\\" + own) ? own : std::u16string(u"dictionary.txt");
}

bool CTrainTypingApp::StartAfterLogin()
{
    if (!m_mainFrame)
        return false;
    // The desk takes keys from now on; the login is remembered for the next start.
    m_mainFrame->SetLoginPending(false);
    SaveLoginSettings();
    // The user's language and look (the desk re-reads both when it is started).
    UseInterfaceLanguage();
    ApplyUserLook();
    // The user's keyboard layout; a failure is reported and the built-in layout stays.
    const std::u16string layout = m_userOptions.KeyboardLayoutFile();
    if (!layout.empty())
        LoadKeyboardLayout(layout);
    else
        m_pump.SetKeyTables(m_keyboardLayout);
    // The desk is made at the first login, in the user's look, before the frame shows.
    if (m_env.withDesk && !m_mainFrame->Desk())
        m_mainFrame->SetDesk(MakeProgramDesk(*this, m_mainFrame.get()));
    // The frame in the user's screen mode.
    m_mainFrame->SetScreenMode(m_userOptions.ScreenSize());
    if (m_env.showMainFrame)
        m_mainFrame->ShowFrame();
    m_mainFrame->update();
    // The practice dictionaries.
    const int reported = m_supplierErrors;
    if (!m_pump.LoadDictionaries(WordDictionaryFile(), u"numdictionary.txt")) {
        // An empty dictionary fails without a request failing; say so rather than end mute.
        if (m_supplierErrors == reported)
            ShowErrorWithSystemText(-1, u"IDS_ERR_LOADDICTIONARY", nullptr);
        return false;
    }
    return true;
}

bool CTrainTypingApp::ForcedPasswordChange()
{
    if (!m_userOptions.MustChangePassword())
        return true;
    AppLoginHost host(*this);
    CDlgChangePasswd dialog(host, false, m_mainFrame.get());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_userOptions.SetMustChangePassword(0);
    m_supplier.SetErrorKey(u"IDS_ERR_SAVEUSERCONFIG");
    m_supplier.SaveProfile(m_userOptions);
    return true;
}

bool CTrainTypingApp::ChangePassword(bool askOld, QWidget* owner)
{
    AppLoginHost host(*this);
    CDlgChangePasswd dialog(host, askOld, owner ? owner : m_mainFrame.get());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Saved at once, so the new password does not depend on a later save of the options.
    m_supplier.SetErrorKey(u"IDS_ERR_SAVEUSERCONFIG");
    if (!m_supplier.SaveProfile(m_userOptions))
        return false;
    ShowMessage(u"IDS_MES_CHANGEPASSWDOK", owner, kMbInformation);
    return true;
}

bool CTrainTypingApp::SwitchUser()
{
    const std::u16string previousFile = m_userFile;
    const std::u16string previousAccount = m_userAccount;
    if (!RunLogin(true)) {
        if (m_reportedVersion != -1 && m_reportedVersion > 101) {
            RunAutoUpgrade();
            return false;
        }
        // Attempts in the dialog may have closed the current user's file: hold it again.
        CUserData& open = m_supplier.Store().UserFile();
        if (!previousFile.empty() && !(open.IsOpen() && open.Path() == previousFile))
            m_supplier.Store().AttachUserFile(previousFile);
        m_userFile = previousFile;
        m_userAccount = previousAccount;
        return true;
    }
    if (!StartAfterLogin())
        return false;
    if (!ForcedPasswordChange())
        return false;
    m_mainFrame->StartDeskAfterLogin();
    return true;
}

bool CTrainTypingApp::LoadKeyboardLayout(std::u16string_view file)
{
    CKeyboardLayout loaded;
    switch (LoadKeyboardByName(m_supplier, file, m_userOptions, loaded)) {
    case KeyboardLoad::Loaded:
        break;
    case KeyboardLoad::BadImage:
        ShowErrorWithSystemText(-1, u"IDS_ERR_LOADKBLAYOUT", nullptr);
        return false;
    case KeyboardLoad::NotRead:
        return false;
    }
    m_keyboardLayout = loaded;
    m_pump.SetKeyTables(m_keyboardLayout);
    return true;
}

bool CTrainTypingApp::OpenWebPage(std::u16string_view url)
{
    // An address without a scheme names a page of the help book (the local about page, for
    // as long as the product has no site of its own).
    if (url.find(u"://") == std::u16string_view::npos) {
        ShowHelpTopic(url);
        return true;
    }
    if (Desktop().OpenUrl(url))
        return true;
    ShowBrowserFailure(url);
    return false;
}

void CTrainTypingApp::ExitProgram()
{
    if (m_mainFrame)
        m_mainFrame->OnCommand(CMainFrame::kIdExit);
}

void CTrainTypingApp::ShowSupplierError(std::u16string_view key, std::u16string_view detail,
                                        uint32_t /*code*/)
{
    ++m_supplierErrors;
    if (key.empty())
        ShowTextMessage(detail, nullptr, kMbError);
    else
        ShowMessageWithText(key, detail, nullptr, kMbError);
}

int CTrainTypingApp::ExitInstance()
{
    EndBusy();
    m_mainFrame.reset();
    // The logged-in user's file is closed; the records are emptied.
    m_supplier.Store().CloseUserFile();
    m_supplier.SetMessageSink(nullptr);
    SetOpenFailureHandler(nullptr);
    m_userOptions.Clear();
    m_currentResult.Clear();
    m_instance.Release();
    SetStringTable(nullptr);
    m_strings.Clear();
    return 0;
}

bool CTrainTypingApp::GetResString(std::u16string& out, std::u16string_view key,
                                   std::u16string_view defaultText) const
{
    return m_strings.LookupString(out, key, defaultText);
}

std::u16string CTrainTypingApp::GetResString(std::u16string_view key,
                                             std::u16string_view defaultText) const
{
    return m_strings.Get(key, defaultText);
}

int CTrainTypingApp::Present(QWidget* owner, std::u16string_view text, unsigned style)
{
    if (!owner)
        owner = m_mainFrame.get();
    // Before the frame is shown (the login) a message belongs over the dialog in front.
    if (!owner || !owner->isVisible()) {
        if (QWidget* modal = QApplication::activeModalWidget())
            owner = modal;
        else if (owner && !owner->isVisible())
            owner = nullptr;
    }
    return m_presenter->Show(owner, text, style);
}

int CTrainTypingApp::ShowMessage(std::u16string_view key, QWidget* owner, unsigned style,
                                 const std::vector<FormatArg>& args)
{
    std::u16string pattern;
    if (!m_strings.LookupString(pattern, key))
        pattern.assign(key);
    std::u16string text = FormatText(pattern, args);
    if (text.size() > kMaxMessage)
        text.resize(kMaxMessage);
    return Present(owner, text, style);
}

int CTrainTypingApp::ShowMessageWithText(std::u16string_view key, std::u16string_view text,
                                         QWidget* owner, unsigned style)
{
    EndBusy();
    return ShowMessage(key, owner, style, {FormatArg(text)});
}

int CTrainTypingApp::ShowTextMessage(std::u16string_view text, QWidget* owner, unsigned style)
{
    EndBusy();
    return Present(owner, text, style);
}

int CTrainTypingApp::ShowErrorWithSystemText(int64_t code, std::u16string_view key, QWidget* owner)
{
    const uint32_t number = code == -1 ? GetLastError() : static_cast<uint32_t>(code);
    const std::u16string system = ErrorMessageText(number);
    if (key.empty())
        return ShowTextMessage(system, owner, kMbError);
    return ShowMessageWithText(key, system, owner, kMbError);
}

void CTrainTypingApp::BeginBusy(std::u16string_view /*statusKey*/, int /*phase*/)
{
    // The status text was never displayed; the cursor is the whole signal.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_busyDepth;
}

void CTrainTypingApp::EndBusy()
{
    LastErrorKeeper keep;
    while (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
    if (m_mainFrame)
        m_mainFrame->ClearNotice();
}

void CTrainTypingApp::PlayUiSound(int index)
{
    if (!m_soundOn)
        return;
    const std::u16string file = SoundFile(index);
    if (file.empty() || !FileExists(file))
        return;
    Sounds().Play(file);
}

void CTrainTypingApp::PrepareUiSound(int index)
{
    if (!m_soundOn)
        return;
    const std::u16string file = SoundFile(index);
    if (file.empty() || !FileExists(file))
        return;
    Sounds().Prepare(file);
}

void CTrainTypingApp::ShowHelpTopic(std::u16string_view topic)
{
    const std::u16string help = m_installFolder + u"help\\";
    // A page of the language's own book (help\de\) where it has one; English otherwise.
    const auto inBook = [&](const std::u16string& name) {
        const std::u16string own = help + m_language + u"\\" + name;
        return m_language != u"en" && FileExists(own) ? own : help + name;
    };
    std::u16string page = inBook(u"index.htm");
    if (!topic.empty()) {
        // Topics were written as paths inside the help book ("lesson.htm", "/x/y.htm").
        std::u16string t(topic);
        while (!t.empty() && (t[0] == u'/' || t[0] == u'\\'))
            t.erase(0, 1);
        if (FileExists(inBook(t)))
            page = inBook(t);
    }
    if (!Desktop().OpenPath(page))
        ShowBrowserFailure(DisplayPath(page));
}

void CTrainTypingApp::ShowBrowserFailure(std::u16string_view address)
{
    // The user can still open the page by hand: the message names it in full.
    ShowMessage(u"IDS_ERR_OPENBROWSER", nullptr, kMbOk | kMbIconWarning, {FormatArg(std::u16string(address))});
}

bool CTrainTypingApp::KeyDisplayName(char16_t ch, std::u16string& out) const
{
    return kf::KeyDisplayName(m_strings, ch, out);
}

void CTrainTypingApp::SaveLoginSettings()
{
    const std::u16string ini = SysDatFolder() + u"Keyfarer.ini";
    WritePrivateProfileString(u"Login", u"StraightLoginID", m_straightLoginId, ini);
    WritePrivateProfileString(u"Login", u"LastUserID", m_lastUserId, ini);
}

void CTrainTypingApp::LoadLoginSettings()
{
    const std::u16string ini = SysDatFolder() + u"Keyfarer.ini";
    m_straightLoginId = GetPrivateProfileString(u"Login", u"StraightLoginID", u"", 32, ini);
    m_lastUserId = GetPrivateProfileString(u"Login", u"LastUserID", u"", 32, ini);
}

void CTrainTypingApp::RunAutoUpgrade()
{
    ShowMessage(u"IDS_MES_CHECKUPDATES", nullptr, kMbInformation);
    const std::u16string ini = SysDatFolder() + u"KFAutoUpgrade.ini";
    if (FileExists(ini))
        WritePrivateProfileString(u"General", u"ClientVersion", u"101", ini);
    // The upgrade program is not part of this system: it is started by name when present.
    for (const char16_t* name : {u"KFAutoUpgrade", u"KFAutoUpgrade.exe"}) {
        const std::u16string program = m_installFolder + name;
        if (FileExists(program)) {
            Desktop().StartProgram(program, {});
            break;
        }
    }
}

std::u16string CTrainTypingApp::UserCopyOfSystemFile(std::u16string_view name)
{
    const std::u16string system = SysDatFolder() + std::u16string(name);
    if (!FileExists(system))
        return {};
    // An installed program keeps the user's copies with his other settings of it.
    const InstallLayout& layout = CurrentInstallLayout();
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const std::u16string folder = layout.installed && m_env.installFolder.empty()
                                      ? FromUtf8(layout.userConfig)
                                      : FromQString(QDir(base).filePath(QStringLiteral("Keyfarer")));
    CreateFolders(folder);
    const std::u16string copy = folder + u"/" + std::u16string(name);
    if (!FileExists(copy))
        CopyFileTo(system, copy, true);
    return copy;
}

void CTrainTypingApp::SetMessagePresenter(std::unique_ptr<MessagePresenter> presenter)
{
    m_presenterChosen = presenter != nullptr;
    m_presenter = presenter ? std::move(presenter) : MakeStandardMessagePresenter();
}

} // namespace kf
