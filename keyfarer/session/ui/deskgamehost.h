#pragma once

// DeskGameHost: the seam through which the games plug into the typing desk. The games' room
// implements it (one host owning the five games and their chooser) and hands it to the desk
// with CTypingDeskWnd::SetGameHost; the desk shows the game icon enabled from then on. The
// rules' part is the session's game interface (session/deskgame.h): the session hands the
// typed keys straight to it and hears of misses and the game's end through DeskGameEvents;
// this adds what the desk's windows need, the play field and the chooser's owner.
//
// What the desk does (DeskSession, desk mode 5):
// - The game icon (command 112) checks the keyboard layout ("IDS_ERR_NOKBLAYOUT"), calls
//   Choose, stores "Last_Course" and "Last_Lesson", loads the course as for a lesson
//   (same checks and messages), makes the lesson's text of 24000 characters in the engine
//   (phase text, key drill for a course of type 3, sentence text for a lesson of Type 3; a
//   lesson of Type 1 is refused with "IDS_ERR_NOLESSON"), prepares the result record with
//   mode 5, shows View() in the view host in place of the standard view, starts the clock
//   running at once ("Game_Timing" minutes counting down, no limit when 0) and then calls
//   Start. False from Start returns to the idle desk.
// - Every typed character goes to HandleKey first, from the session (Escape excepted: it asks to abort; the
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
// What the host tells the session, through the DeskGameEvents it is given in Start:
// - ReportMiss(textIndex, ms): a target escaped; its time counts as a delay of the text's
//   character at that index;
// - GameOver(): the session ends the exercise with end reason 6 (the result sheet follows even
//   when nothing was typed).
//
// The host reads the user's options itself ("GameSpeed_Level", "Diffieculty_Level",
// "GameSpeed_AutoAdjust", "SoundOn", "Tab_String", "Space_String") and the material from the
// engine (CParadigmPump::Sample(), valid until the exercise ends). The background music is
// the desk's CBackgndMusic (DeskEnvironment::Music()); a game may fill its game playlist.

#include "session/deskgame.h"

class QWidget;

namespace kf {

class DeskGameHost : public DeskGame
{
public:
    // The play field of the running game; the desk makes it a child of its view host, sized
    // to the host, and shows it only in mode 5.
    virtual QWidget* View() = 0;
    // The widget the game chooser is placed over (the desk).
    virtual void SetChooserOwner(QWidget* owner) = 0;
};

} // namespace kf
