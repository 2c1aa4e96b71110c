/*
 * Connects the typing desk to the games. The constructor builds one CGameHost on this object's
 * clock, random source and sound player, and View creates the play-field window on first use.
 * Choose runs the game chooser, starting from the user's last course and lesson, and reports the
 * pick. Start reads the game options, hands the window and the host the game and the desk's sample
 * text, and starts the music. HandleKey then answers the desk's keys, and the game's misses and
 * its end come back through the GameListener methods to the events given to Start, which Stop and
 * a failed Start drop.
 */
#include "games/ui/deskgamehostimpl.h"

#include "content/keyboardlayout.h"
#include "content/layoutkeyreferences.h"
#include "content/ui/dlg_choosegame.h"
#include "content/ui/supplierchooserdata.h"
#include "content/privileges.h"
#include "games/gamelist.h"
#include "games/ui/gamewnd.h"
#include "music/backgndmusic.h"
#include "platform/random.h"
#include "session/paradigmpump.h"
#include "session/ui/deskenvironment.h"
#include "skin/typingaspect.h"
#include "users/userprofile.h"
#include "users/viewmarks.h"

#include <QTimer>

namespace kf {

// m_clock and m_sounds are declared before m_host, so they are already built when the host
// receives references to them.
CDeskGameHost::CDeskGameHost(DeskEnvironment& env, std::u16string installFolder)
    : m_env(env), m_installFolder(std::move(installFolder)), m_sounds(m_installFolder),
      m_host(GameServices{m_clock, Random(), m_sounds})
{
}

CDeskGameHost::~CDeskGameHost()
{
    // The game is stopped before the window is deleted, because StartGame was handed that window;
    // deleting through the QPointer does nothing if a parent already destroyed it.
    m_host.StopGame();
    delete m_wnd.data();
}

QWidget* CDeskGameHost::View()
{
    // The window is created once and kept, and Start draws into the same one.
    if (!m_wnd)
        m_wnd = new CGameWnd(m_installFolder);
    return m_wnd;
}

bool CDeskGameHost::Choose(DeskGameChoice& out)
{
    CUserProfile& options = m_env.UserOptions();
    SupplierChooserData data(m_env.Supplier());
    ChooserContext ctx;
    ctx.look = &m_env.Look();
    ctx.texts = m_env.Texts();
    ctx.data = &data;
    DeskEnvironment* env = &m_env;
    // The chooser's messages and sounds are routed through the desk environment.
    ctx.message = [env](std::u16string_view key, const std::vector<FormatArg>& args, unsigned style,
                        QWidget* parent) { return env->ShowMessage(key, parent, style, args); };
    ctx.playSound = [env](int i) { env->PlayUiSound(i); };

    LayoutKeyReferences keys(m_env.KeyboardLayout());
    CDlg_ChooseGame::Request req;
    for (const GameChoice& g : m_host.Choices())
        req.games.push_back({g.name, g.tip, g.id});
    req.course = options.LastCourse();
    req.lesson = options.LastLesson();
    req.keys = &keys;
    req.fitMask = options.PracticeType() != 0 ? 2 : 255;
    req.chooseCourse = m_env.Privileges().ChooseCourse();
    req.layoutType = m_env.KeyboardLayout().LayoutType();
    req.whichHand = options.WhichHand();
    // The chooser shows the options button only when a handler is set and the privilege allows it.
    if (m_options && m_env.Privileges().AllowOptions())
        req.runGameOptions = m_options;
    CDlg_ChooseGame dlg(ctx, std::move(req), m_owner);
    // A cancelled chooser leaves out unchanged.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    out.game = dlg.GameId();
    out.coursePath = dlg.CoursePath();
    out.courseName = dlg.CourseName();
    out.lessonName = dlg.LessonName();
    return true;
}

bool CDeskGameHost::Start(int game, DeskGameEvents& events)
{
    const CUserProfile& options = m_env.UserOptions();
    CGameWnd* wnd = static_cast<CGameWnd*>(View());
    GameStartOptions start;
    start.speedLevel = options.GameSpeedLevel();
    start.difficulty = options.DiffiecultyLevel();
    start.autoAdjust = options.GameSpeedAutoAdjust() != 0;
    start.sound = m_env.SoundOn();
    start.allowErrorKey = options.AllowErrorKey() != 0;
    start.tabLabel = ShownTabMark(options.TabString(), m_env.Texts());
    start.spaceLabel = ShownSpaceMark(options.SpaceString(), m_env.Texts());
    start.altFont = options.FontName();
    start.wordMode = m_env.Pump().WordPracticePossible();
    // m_events is set and m_run advanced before StartGame, so the listener is ready for anything
    // the game reports; the new run number also voids a game-over queued by an earlier run.
    m_events = &events;
    ++m_run;
    CBackgndMusic* music = m_env.Music();
    // The window gets the game before it starts, and the field size passed is the window's current
    // size.
    wnd->SetGame(m_host.Game(game));
    if (!m_host.StartGame(game, m_env.Pump().Sample(), wnd->width(), wnd->height(), start, this, wnd,
                          music)) {
        // If the start fails, the events are dropped again and no music starts.
        m_events = nullptr;
        return false;
    }
    if (music && music->Allowed())
        music->Play();
    return true;
}

bool CDeskGameHost::Ordered() const
{
    const CTypingGameBase* game = m_host.Active();
    return game && game->Ordered();
}

DeskGameAnswer CDeskGameHost::HandleKey(char16_t ch)
{
    CTypingGameBase* game = m_host.Active();
    // The answer is empty when no game is running, when it is paused, or when the game does not
    // take the key (it returns 0).
    if (!game || game->GameState() != CTypingGameBase::kRunning || game->Paused())
        return {};
    int32_t index = -1;
    if (game->HandleKey(ch, index) == 0)
        return {};
    // An ordered game is judged at the desk's position: its answer 1 is always a hit.
    if (game->Ordered() || index >= 0)
        return {DeskGameAnswer::Hit, index};
    // A key the game took but matched to no object (index still -1) counts as a miss.
    return {DeskGameAnswer::Miss, -1};
}

void CDeskGameHost::Pause(bool paused)
{
    m_host.PauseGame(paused);
}

void CDeskGameHost::Stop()
{
    m_host.StopGame();
    // Clearing m_events keeps later misses and any queued game-over from reaching the desk.
    m_events = nullptr;
}

void CDeskGameHost::OptionsChanged()
{
    CTypingGameBase* game = m_host.Active();
    // With no active game this does nothing; the next Start reads the options again anyway.
    if (!game)
        return;
    const CUserProfile& options = m_env.UserOptions();
    game->SetSpeedLevel(options.GameSpeedLevel());
    game->SetDifficulty(options.DiffiecultyLevel());
    game->SetAutoAdjust(options.GameSpeedAutoAdjust() != 0);
    game->SetSound(m_env.SoundOn());
}

DeskGameSummary CDeskGameHost::Summary() const
{
    DeskGameSummary out;
    const CTypingGameBase* game = m_host.Active();
    // Without an active game the summary stays default.
    if (!game)
        return out;
    // The name from the desk's string table, as the chooser listed it.
    if (const GameListEntry* entry = FindGame(game->Index()))
        out.name = m_env.Text(entry->nameKey);
    out.score = game->Score();
    out.level = game->SpeedLevel();
    return out;
}

void CDeskGameHost::ReportMiss(int32_t textIndex, uint32_t milliseconds)
{
    // Misses are forwarded only while a run's events are set.
    if (m_events)
        m_events->ReportMiss(textIndex, milliseconds);
}

void CDeskGameHost::GameOver()
{
    // The game stops at once; the desk ends the exercise (and shows its result sheet) once the
    // game's timer tick has returned, not from inside it.
    m_host.StopGame();
    const int run = m_run;
    // Because m_wnd is the context, the call is dropped if the window is destroyed first. The run
    // check discards it if another Start came in between, and the m_events check discards it after
    // Stop.
    QTimer::singleShot(0, m_wnd, [this, run] {
        if (run == m_run && m_events) {
            DeskGameEvents* events = m_events;
            events->GameOver();
        }
    });
}

} // namespace kf
