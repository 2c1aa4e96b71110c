#pragma once

// DeskGameHost: the seam through which the games plug into the typing desk. The games' room
// implements it (one host owning the five games and their chooser) and hands it to the desk
// with CTypingDeskWnd::SetGameHost; the desk shows the game icon enabled from then on.
//
// What the desk does (DeskSession, desk mode 5):
// - The game icon (command 112) checks the keyboard layout ("IDS_ERR_NOKBLAYOUT"), calls
//   ChooseGame, stores "Last_Course" and "Last_Lesson", loads the course as for a lesson
//   (same checks and messages), makes the lesson's text of 24000 characters in the engine
//   (phase text, key drill for a course of type 3, sentence text for a lesson of Type 3; a
//   lesson of Type 1 is refused with "IDS_ERR_NOLESSON"), prepares the result record with
//   mode 5, shows View() in the view host in place of the standard view, starts the clock
//   running at once ("Game_Timing" minutes counting down, no limit when 0) and then calls
//   Start. False from Start returns to the idle desk.
// - Every typed character goes to HandleKey first (Escape excepted: it asks to abort; the
//   desk pauses the game meanwhile). Ignored: the key is not judged. For an Ordered() game a
//   Hit judges the typed character at the engine's position (as a lesson does); a game that
//   is not ordered has the character counted through CParadigmPump::CountCommittedCharacter
//   (Hit with its text index is correct, Miss counts an error). Backspace never reaches a
//   game.
// - Pause(true/false) while a question is open and while the program is left; Stop when the
//   exercise ends for any reason (time-out 1, abort 4 from Escape or the stop icon, game over
//   6, the back icon) before the result sheet shows.
// - OptionsChanged after the game options page was accepted in mode 5.
// - "Once again" and "next lesson" on the result sheet start the same game again (on the
//   next lesson) without the chooser.
//
// What the host tells the desk, through the DeskGameEvents it is given in Start:
// - ReportMiss(textIndex, ms): a target escaped; its time counts as a delay of the text's
//   character at that index;
// - GameOver(): the desk ends the exercise with end reason 6 (the result sheet follows even
//   when nothing was typed).
//
// The host reads the user's options itself ("GameSpeed_Level", "Diffieculty_Level",
// "GameSpeed_AutoAdjust", "SoundOn", "Tab_String", "Space_String") and the material from the
// engine (CParadigmPump::Sample(), valid until the exercise ends). The background music is
// the desk's CBackgndMusic (DeskEnvironment::Music()); a game may fill its game playlist.

#include "session/desksurface.h"

#include <cstdint>
#include <string>

class QWidget;

namespace kf {

// The desk's side of a running game.
class DeskGameEvents
{
public:
    virtual ~DeskGameEvents() = default;
    virtual void ReportMiss(int32_t textIndex, uint32_t milliseconds) = 0;
    virtual void GameOver() = 0;
};

class DeskGameHost
{
public:
    virtual ~DeskGameHost() = default;

    // The play field of the running game; the desk makes it a child of its view host, sized
    // to the host, and shows it only in mode 5.
    virtual QWidget* View() = 0;
    // The game chooser; false when cancelled. owner: the desk (for placing the dialog).
    virtual bool ChooseGame(QWidget* owner, DeskGameChoice& out) = 0;
    // Starts game number `game` on the engine's text; events stays valid until Stop.
    virtual bool Start(int game, DeskGameEvents& events) = 0;
    // True for games judged in text order (the help-me and card games).
    virtual bool Ordered() const = 0;
    virtual DeskGameAnswer HandleKey(char16_t ch) = 0;
    virtual void Pause(bool paused) = 0;
    virtual void Stop() = 0;
    // The game started last: its name, score and the speed level it reached (valid after
    // Stop until the next Start; empty before any start).
    virtual DeskGameSummary Summary() const { return {}; }
    // The user's game options changed (the game options page) while a game is on the desk:
    // the game takes the new levels at once.
    virtual void OptionsChanged() {}
};

} // namespace kf
