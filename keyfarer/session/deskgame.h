#pragma once

// DeskGame: the games as the desk session sees them (desk mode 5). The games' host
// implements it; the session hands every typed key of a running game straight to it and
// counts what the answer says, and the game tells the session of escaped targets and of its
// end through DeskGameEvents. Without a game host the desk has no games.
//
// The session's part: the game command checks the keyboard layout, calls Choose, loads the
// lesson's text into the engine as for a lesson, prepares the result record with mode 5,
// starts the clock running and then calls Start (false returns to the idle desk). Escape
// never reaches the game (it asks to abort, the game paused meanwhile); backspace neither.
// Pause while a question is open and while the program is left; Stop when the exercise ends
// for any reason, before the result shows; OptionsChanged after the game options page.

#include <cstdint>
#include <string>

namespace kf {

// What a game tells of itself when it has ended: its own score and the speed level it
// reached (0..4, auto-adjust moves it during the game), and its name.
struct DeskGameSummary
{
    std::u16string name;
    int32_t score = 0;
    int level = 0;
};

// A game the user chose in the game chooser: the game's index in the host's list and the
// lesson its material comes from.
struct DeskGameChoice
{
    int game = 0;
    std::u16string coursePath;
    std::u16string courseName;
    std::u16string lessonName;
};

// What a game answered for one typed character.
struct DeskGameAnswer
{
    enum Kind {
        Ignored, // nothing to hit: the keystroke is not judged
        Hit,     // textIndex is the character hit (an ordered game: judge at the position)
        Miss,    // no live object carries it: a wrong stroke
    };
    Kind kind = Ignored;
    int32_t textIndex = -1;
};

// The session's side of a running game.
class DeskGameEvents
{
public:
    virtual ~DeskGameEvents() = default;
    // A target escaped; its time on the field counts as a delay of the text's character at
    // that index.
    virtual void ReportMiss(int32_t textIndex, uint32_t milliseconds) = 0;
    // The game is over: the session ends the exercise with end reason 6.
    virtual void GameOver() = 0;
};

class DeskGame
{
public:
    virtual ~DeskGame() = default;

    // The game chooser; false when cancelled.
    virtual bool Choose(DeskGameChoice& out) = 0;
    // Starts game number `game` (the host's list) on the engine's text; the host reads the
    // user's game options itself. events stays valid until Stop.
    virtual bool Start(int game, DeskGameEvents& events) = 0;
    // True for games judged in text order (a Hit judges the key at the engine's position);
    // the others commit their own targets.
    virtual bool Ordered() const = 0;
    virtual DeskGameAnswer HandleKey(char16_t ch) = 0;
    virtual void Pause(bool paused) = 0;
    virtual void Stop() = 0;
    // The game started last: its name, score and level (valid after Stop until the next
    // Start; empty before any start).
    virtual DeskGameSummary Summary() const { return {}; }
    // The user's game options changed while a game is on the desk.
    virtual void OptionsChanged() {}
};

} // namespace kf
