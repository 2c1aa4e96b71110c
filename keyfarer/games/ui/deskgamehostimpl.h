#pragma once

// CDeskGameHost: the games as the typing desk sees them (the desk's DeskGameHost seam). It
// owns one instance of every game (CGameHost), the play field window they are drawn in, and
// the game chooser; it reads the user's game options at every start, hands the active game the
// engine's text, starts the game's music, answers the desk's keys by the game contract, and
// passes the game's misses and its end to the desk.

#include "games/gamehost.h"
#include "games/systemgameclock.h"
#include "games/ui/gamesoundplayer.h"
#include "games/ui/gamewnd.h"
#include "session/ui/deskgamehost.h"

#include <QPointer>

#include <functional>
#include <string>

namespace kf {

class DeskEnvironment;

class CDeskGameHost : public DeskGameHost, private GameListener
{
public:
    // installFolder: the stored path of the installation (pictures and sounds of the games).
    CDeskGameHost(DeskEnvironment& env, std::u16string installFolder);
    ~CDeskGameHost() override;

    // --- DeskGameHost
    QWidget* View() override;
    void SetChooserOwner(QWidget* owner) override { m_owner = owner; }
    bool Choose(DeskGameChoice& out) override;
    bool Start(int game, DeskGameEvents& events) override;
    bool Ordered() const override;
    DeskGameAnswer HandleKey(char16_t ch) override;
    void Pause(bool paused) override;
    void Stop() override;
    void OptionsChanged() override;
    DeskGameSummary Summary() const override;

    // What the game chooser's options button runs (the program's game options command, given
    // the chooser as the parent); unset, or without the privilege AllowOptions, the chooser
    // shows no such button.
    void SetOptionsHandler(std::function<void(QWidget*)> handler) { m_options = std::move(handler); }

    CGameHost& Games() { return m_host; }
    CGameWnd* Window() const { return m_wnd; }

private:
    // --- GameListener
    void ReportMiss(int32_t textIndex, uint32_t milliseconds) override;
    void GameOver() override;

    DeskEnvironment& m_env;
    std::u16string m_installFolder;
    SystemGameClock m_clock;
    CGameSoundPlayer m_sounds;
    CGameHost m_host;
    QPointer<CGameWnd> m_wnd;
    QPointer<QWidget> m_owner; // the desk, over which the chooser is placed
    DeskGameEvents* m_events = nullptr;
    std::function<void(QWidget*)> m_options;
    int m_run = 0; // counts the starts, so a late game-over of an earlier run is dropped
};

} // namespace kf
