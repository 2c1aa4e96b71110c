#include "app/appdeskenvironment.h"

#include "app/appdeskoptions.h"
#include "app/traintypingapp.h"
#include "games/ui/deskgamehostimpl.h"
#include "music/backgndmusic.h"
#include "reports/ui/reportlauncher.h"
#include "reports/ui/statisticsreports.h"
#include "reports/ui/statisticssheet.h"
#include "session/ui/deskslideshow.h"
#include "session/ui/typingdeskwnd.h"

namespace kf {

AppDeskEnvironment::AppDeskEnvironment(CTrainTypingApp& app) : m_app(app) {}

AppDeskEnvironment::~AppDeskEnvironment() = default;

CBackgndMusic* AppDeskEnvironment::Music()
{
    if (!m_music) {
        m_music = std::make_unique<CBackgndMusic>();
        m_music->Initialize(m_app.InstallFolder());
    }
    return m_music.get();
}

CTypingAspect& AppDeskEnvironment::Look()
{
    return m_app.Look();
}

const TextLookup& AppDeskEnvironment::Texts()
{
    return m_app.Texts();
}

CParadigmPump& AppDeskEnvironment::Pump()
{
    return m_app.Pump();
}

CPump_TypingData& AppDeskEnvironment::Supplier()
{
    return m_app.Supplier();
}

CUserProfile& AppDeskEnvironment::UserOptions()
{
    return m_app.UserOptions();
}

CResultRecord& AppDeskEnvironment::CurrentResult()
{
    return m_app.CurrentResult();
}

const CPrivileges& AppDeskEnvironment::Privileges()
{
    return m_app.Privileges();
}

CKeyboardLayout& AppDeskEnvironment::KeyboardLayout()
{
    return m_app.KeyboardLayout();
}

bool AppDeskEnvironment::LoadKeyboardLayout(std::u16string_view file)
{
    return m_app.LoadKeyboardLayout(file);
}

int AppDeskEnvironment::ShowMessage(std::u16string_view key, QWidget* owner, unsigned style,
                                    const std::vector<FormatArg>& args)
{
    return m_app.ShowMessage(key, owner, style, args);
}

void AppDeskEnvironment::BeginBusy(std::u16string_view statusKey)
{
    m_app.BeginBusy(statusKey, 0);
}

void AppDeskEnvironment::EndBusy()
{
    m_app.EndBusy();
}

void AppDeskEnvironment::PlayUiSound(int index)
{
    m_app.PlayUiSound(index);
}

void AppDeskEnvironment::PrepareUiSound(int index)
{
    m_app.PrepareUiSound(index);
}

bool AppDeskEnvironment::SoundOn() const
{
    return m_app.SoundOn();
}

void AppDeskEnvironment::SetSoundOn(bool on)
{
    m_app.SetSoundOn(on);
}

void AppDeskEnvironment::ShowHelpTopic(std::u16string_view topic)
{
    m_app.ShowHelpTopic(topic);
}

bool AppDeskEnvironment::OpenWebPage(std::u16string_view url)
{
    return m_app.OpenWebPage(url);
}

void AppDeskEnvironment::ExitProgram()
{
    m_app.ExitProgram();
}

bool AppDeskEnvironment::KeyDisplayName(char16_t ch, std::u16string& out) const
{
    return m_app.KeyDisplayName(ch, out);
}

namespace {

// The desk owns its environment, its slide show and its games, which are made before the desk
// and go after it.
struct EnvironmentHolder
{
    explicit EnvironmentHolder(CTrainTypingApp& app)
        : environment(app), slides(environment), games(environment, app.InstallFolder())
    {}
    AppDeskEnvironment environment;
    DeskSlideShow slides;
    CDeskGameHost games;
};

class ProgramDesk : private EnvironmentHolder, public CTypingDeskWnd
{
public:
    ProgramDesk(CTrainTypingApp& app, QWidget* parent)
        : EnvironmentHolder(app), CTypingDeskWnd(environment, parent)
    {
        SetSlideView(&slides);
        SetGameHost(&games);
        // The game chooser's options button runs the game options command on the chooser.
        games.SetOptionsHandler([&app, this](QWidget* chooser) {
            RunDeskOptions(app, *this, OptionSheetKind::Game, chooser);
        });
    }
};

// The reports on the desk's environment. The printer, with what page setup chose, lasts for
// the run of the program: it is made with the first report.
ReportEnvironment DeskReports(CTypingDeskWnd& desk, std::shared_ptr<ReportPrinter> printer)
{
    DeskEnvironment& de = desk.Environment();
    ReportEnvironment env;
    env.look = &de.Look();
    env.texts = de.Texts();
    env.supplier = &de.Supplier();
    env.options = &de.UserOptions();
    env.privileges = &de.Privileges();
    env.showError = [&de](std::u16string_view key, QWidget* owner, const std::vector<FormatArg>& args) {
        de.ShowMessage(key, owner, kMbError, args);
    };
    env.showNotice = [&de](std::u16string_view key, QWidget* owner, const std::vector<FormatArg>& args) {
        de.ShowMessage(key, owner, kMbInformation, args);
    };
    env.printer = std::move(printer);
    return env;
}

// The statistics sheet on the desk's environment: the signed-in user's stored results
// through the program's data supplier, rated by his options. Its reports go straight to the
// reports' preview with the program's printer.
void OpenStatisticsSheet(CTypingDeskWnd& desk, const std::shared_ptr<std::shared_ptr<ReportPrinter>>& printer)
{
    DeskEnvironment& de = desk.Environment();
    StatisticsEnvironment env;
    env.look = &de.Look();
    env.texts = de.Texts();
    env.supplier = &de.Supplier();
    env.options = &de.UserOptions();
    env.privileges = &de.Privileges();
    env.beginBusy = [&de](std::u16string_view key) { de.BeginBusy(key); };
    env.endBusy = [&de] { de.EndBusy(); };
    env.keyboardLayout = &de.KeyboardLayout();
    env.printReport = [&desk, printer](const StatisticsPrintRequest& request) {
        ReportEnvironment reports = DeskReports(desk, *printer);
        ShowStatisticsReport(reports, request, &desk);
        *printer = reports.printer;
    };
    // The history page's diploma goes through the desk's message 1257, as the result sheet's.
    env.printDiploma = [&desk](const CResultRecord& record) { desk.PrintDiploma(record, false); };
    env.showError = [&de](std::u16string_view key, QWidget* owner,
                          const std::vector<std::u16string>& args) {
        std::vector<FormatArg> formatted(args.begin(), args.end());
        de.ShowMessage(key, owner, kMbError, formatted);
    };
    StatisticsSheet sheet(env, &desk);
    sheet.exec();
}

} // namespace

std::unique_ptr<CTypingDeskWnd> MakeProgramDesk(CTrainTypingApp& app, QWidget* parent)
{
    auto desk = std::make_unique<ProgramDesk>(app, parent);
    desk->SetCommandHandler(desk_cmd::kSwitchUser, [&app] {
        if (!app.SwitchUser())
            app.ExitProgram();
    });
    CTypingDeskWnd* deskWnd = desk.get();
    // The printer, with what page setup chose, is shared by every report of the run.
    auto printer = std::make_shared<std::shared_ptr<ReportPrinter>>();
    desk->SetCommandHandler(desk_cmd::kStatistics, [deskWnd, printer] { OpenStatisticsSheet(*deskWnd, printer); });
    // The desk's diploma message goes to the reports.
    desk->SetDiplomaHandler([deskWnd, printer](const CResultRecord& record, bool printAtOnce) {
        ReportEnvironment env = DeskReports(*deskWnd, *printer);
        PrintDiploma(env, record, printAtOnce, deskWnd);
        *printer = env.printer;
    });
    RegisterDeskOptionCommands(app, *deskWnd);
    return desk;
}

} // namespace kf
