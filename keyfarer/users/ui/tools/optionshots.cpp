// kf_option_shots: pictures of every option page as a user sees it — the five pages of the
// options sheet, the typing page in lesson mode while a lesson runs, a page without its
// privilege, the game options alone and the login dialog's connection page (direct and
// proxy) — in the look of an installation tree, once in its own colours and once with a
// changed hue and saturation.
//
//   kf_option_shots INSTALL_DIR OUT_DIR
//
// Run it under a display (xvfb-run) or offscreen; every picture is a PNG in OUT_DIR.

#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/codes.h"
#include "network/ui/dlgoptions_networkpara.h"
#include "platform/utf.h"
#include "skin/typingaspect.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"
#include "users/pump_typingdata.h"
#include "users/ui/dlglogin.h"
#include "users/ui/loginhost.h"
#include "users/ui/optionsheet.h"
#include "users/ui/optionspage.h"
#include "users/userprofile.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

using namespace kf;

namespace {

// ShotHost is a LoginHost that serves everything from one installation tree and grants every
// privilege. It answers every message with 1 without showing it, and ignores busy notices and
// login-id writes, so no dialog waits for input during an unattended run.
class ShotHost : public LoginHost
{
public:
    // The install path must end in a separator because sub-paths are appended directly; main adds
    // the '/'. The string file is loaded before it is registered, and the texts are taken after
    // SetStringTable so that they read from it.
    explicit ShotHost(const std::u16string& install) : m_install(install)
    {
        m_strings.LoadStringFile(install + u"SysDat/StringRes.txt");
        SetStringTable(&m_strings);
        m_texts = StringTableTexts();
        m_look.Init(install);
        m_supplier.SetDataFolder(install + u"Data\\");
        m_privileges = CPrivileges::GrantAll();
    }
    // Unregisters the string table that the constructor registered, so the table is not left
    // registered once this host and its m_strings are gone.
    ~ShotHost() override { SetStringTable(nullptr); }

    const CControlAspect& Look() const override { return m_look; }
    const TextLookup& Texts() const override { return m_texts; }
    std::u16string InstallFolder() const override { return m_install; }
    // Returns 1 without displaying anything, so a window that would ask the user carries on
    // instead of blocking the screenshot run.
    int ShowMessage(std::u16string_view, QWidget*, unsigned, const std::vector<FormatArg>&) override
    {
        return 1;
    }
    int ShowErrorWithSystemText(uint32_t, std::u16string_view, QWidget*) override { return 1; }
    void BeginBusy(std::u16string_view) override {}
    void EndBusy() override {}
    CPump_TypingData& Supplier() override { return m_supplier; }
    const CPrivileges& Privileges() const override { return m_privileges; }
    CUserProfile& UserOptions() override { return m_options; }
    // Both ids are fixed to "anna", the account Shots puts in its profile, and the setters discard
    // what they get, so every window sees the same user on each run.
    std::u16string StraightLoginId() const override { return u"anna"; }
    std::u16string LastUserId() const override { return u"anna"; }
    void SetStraightLoginId(std::u16string_view) override {}
    void SetLastUserId(std::u16string_view) override {}
    ConnectionSettings& Connection() override { return m_connection; }
    std::u16string ConnectIniPath() override { return {}; }

    // Non-const handles behind the const overrides: main recolours the look through one, and Shots
    // narrows the privileges through the other for one picture.
    CTypingAspect& MutableLook() { return m_look; }
    CPrivileges& MutablePrivileges() { return m_privileges; }

private:
    std::u16string m_install;
    CResString m_strings;
    TextLookup m_texts;
    CTypingAspect m_look;
    CPump_TypingData m_supplier;
    CPrivileges m_privileges;
    CUserProfile m_options;
    ConnectionSettings m_connection;
};

// Shows the widget, then runs five rounds of event processing with 20 ms waits (about 100 ms) so
// layout and painting settle before the grab. A failed save is only reported on stderr and the run
// goes on. Hiding afterwards keeps the next window from appearing over an old one.
void Save(QWidget* w, const QString& path)
{
    w->show();
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
    w->hide();
}

// Cuts the supplier's answer into consecutive items of kSize bytes. A trailing part shorter than
// kSize is dropped: an answer of 2.5 × kSize yields two items. A failed listing gives an empty
// list.
std::vector<LayoutListItem> Layouts(CPump_TypingData& supplier)
{
    std::vector<LayoutListItem> items;
    if (!supplier.ListKeyboardLayouts())
        return items;
    const ByteSpan answer = supplier.Result();
    for (size_t at = 0; at + LayoutListItem::kSize <= answer.size(); at += LayoutListItem::kSize) {
        items.emplace_back();
        items.back().Assign(answer.subspan(at, LayoutListItem::kSize));
    }
    return items;
}

// Each block builds its window on the stack, so it is destroyed before the next one opens. Every
// file is named OUT_DIR/<theme>_<picture>.png.
void Shots(ShotHost& host, const QString& out, const QString& theme)
{
    CUserProfile profile;
    host.Supplier().LoadDefaultProfile(profile);
    profile.SetAccountName(u"anna");
    profile.SetFullName(u"Anna Berg");
    profile.SetKeyboardLayoutFile(u"US");
    const std::vector<LayoutListItem> layouts = Layouts(host.Supplier());
    const QString stem = out + QStringLiteral("/") + theme + QStringLiteral("_");

    // Entry i names page i of the default sheet, in the order the sheet adds its pages.
    static const char* pageNames[] = {"skin", "general", "typing", "view", "game"};
    {
        COptionSheet sheet(host, profile, {}, layouts);
        for (int i = 0; i < sheet.PageCount(); ++i) {
            sheet.SetActivePage(i);
            Save(&sheet, stem + QStringLiteral("options_%1.png").arg(pageNames[i]));
        }
        // The typing page once more with every list on its longest entry: nothing may be cut.
        sheet.SetActivePage(2);
        // Picks each list's entry with the most UTF-16 code units, and the first one wins a tie:
        // for the entries "10", "100", "50" index 1 is chosen. A control that is not a combo box
        // is skipped.
        if (auto* page = qobject_cast<COptionsPage*>(sheet.Page(2))) {
            for (const char* name : {"trainsize", "displaysize", "practicetype", "testtype",
                                     "reviewsize"}) {
                auto* list = qobject_cast<QComboBox*>(page->Control(name));
                int longest = 0;
                for (int i = 1; list && i < list->count(); ++i)
                    if (list->itemText(i).size() > list->itemText(longest).size())
                        longest = i;
                if (list)
                    list->setCurrentIndex(longest);
            }
        }
        Save(&sheet, stem + QStringLiteral("options_typing_longest.png"));
    }
    {
        // A lesson sheet built without keyboard layouts; the fields of setup.typing are given
        // positionally in the order that struct declares them.
        OptionSheetSetup setup;
        setup.kind = OptionSheetKind::Lesson;
        setup.typing = {TypingPageMode::Lesson, true, false, false, true, kind::kLesson};
        COptionSheet sheet(host, profile, setup, {});
        sheet.SetActivePage(0);
        Save(&sheet, stem + QStringLiteral("lesson_typing_running.png"));
    }
    {
        // Keeps a full copy of the privileges and sets the option-group byte to 0x01 for this
        // sheet only. It is restored below so that the later pictures, and the whole recoloured
        // run, see every privilege again.
        const CPrivileges all = host.Privileges();
        host.MutablePrivileges().SetU8(CPrivileges::kOptionGroups, 0x01);
        OptionSheetSetup setup;
        setup.kind = OptionSheetKind::Test;
        setup.typing = {TypingPageMode::Test, false, false, false, true, kind::kFreeTyping};
        setup.view = {kind::kFreeTyping, false};
        COptionSheet sheet(host, profile, setup, {});
        sheet.SetActivePage(1);
        Save(&sheet, stem + QStringLiteral("test_view_without_privilege.png"));
        sheet.SetActivePage(0);
        Save(&sheet, stem + QStringLiteral("test_typing_freetyping.png"));
        host.MutablePrivileges() = all;
    }
    {
        OptionSheetSetup setup;
        setup.kind = OptionSheetKind::Game;
        COptionSheet sheet(host, profile, setup, {});
        Save(&sheet, stem + QStringLiteral("game_options.png"));
    }
    {
        // The address and port only fill the page's fields for the picture. The page is created
        // with new and handed to the sheet through AddPage.
        ConnectionSettings settings;
        settings.serverAddress = u"typing.example.org";
        settings.serverPort = 8080;
        CTavroPropertySheet sheet(&host.Look(), host.Texts(),
                                  ToQString(host.Text(u"IDS_WT_NETWORKPARA")));
        auto* page = new CDlgOptions_NetworkPara(&host.Look(), host.Texts(), settings, {});
        sheet.AddPage(page);
        Save(&sheet, stem + QStringLiteral("connection_direct.png"));
        auto* type = qobject_cast<QComboBox*>(page->Control("type"));
        // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand to make the
        // page react as if the user had chosen the entry that the picture's name calls proxy.
        type->setCurrentIndex(3);
        emit type->activated(3);
        Save(&sheet, stem + QStringLiteral("connection_proxy.png"));
    }
    {
        CDlgLogin login(host, false);
        // With the wizard offer off, a data folder without accounts still shows the login window
        // itself rather than the new-user wizard.
        login.SetOfferWizardWhenEmpty(false);
        Save(&login, stem + QStringLiteral("login.png"));
    }
}

} // namespace

// Exits with 64 when an argument is missing. Otherwise it takes both pictures sets from one host:
// first in the tree's own colours, then after SetSkinAdjust and Reload have changed the look. It
// returns 0 even when a picture could not be written; such failures appear only on stderr.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kf_option_shots INSTALL_DIR OUT_DIR\n");
        return 64;
    }
    std::u16string install = FromUtf8(argv[1]);
    if (!install.empty() && install.back() != u'/')
        install += u'/';
    const QString out = QString::fromUtf8(argv[2]);
    QDir().mkpath(out);
    ShotHost host(install);
    Shots(host, out, QStringLiteral("plain"));
    host.MutableLook().SetSkinAdjust(-110, 0, 30);
    host.MutableLook().Reload();
    Shots(host, out, QStringLiteral("recoloured"));
    return 0;
}
