#pragma once

// What a game is given from outside, so that the same game runs in the program, in a test and
// in kftool: the clock, the random generator, the sound player, and the two parties it talks
// to while it runs (the desk that judges its answers, and the canvas that runs its timer and
// shows it).

#include "platform/random.h"

#include <cstdint>
#include <string_view>

namespace kf {

// The time as a game sees it.
class GameClock
{
public:
    virtual ~GameClock() = default;
    // The millisecond tick of all game timing (wraps at 2^32; only differences count).
    virtual uint32_t NowMs() const = 0;
    // Seconds since 1970; Start reseeds the random generator with it.
    virtual int64_t NowSeconds() const = 0;
};

// Plays a game's sound effects: file is a name under the installation's "Sound\game\" folder
// ("BALLOON_hit.wav"). Returns at once; a missing file plays nothing.
class GameSoundPlayer
{
public:
    virtual ~GameSoundPlayer() = default;
    virtual void PlayGameSound(std::u16string_view file) = 0;
};

// The desk's side of a running game.
class GameListener
{
public:
    virtual ~GameListener() = default;
    // An object escaped: the character at textIndex of the material was not typed in time;
    // milliseconds is how long the object was on the field.
    virtual void ReportMiss(int32_t textIndex, uint32_t milliseconds) = 0;
    // The game is lost; the desk ends the session with end reason 6 (game over).
    virtual void GameOver() = 0;
};

// The window side of a game: it runs the game's timer and shows its picture.
class GameCanvas
{
public:
    virtual ~GameCanvas() = default;
    // Start a repeating timer that calls CTypingGameBase::OnTimer every intervalMs.
    virtual void StartGameTimer(int timerId, int intervalMs) = 0;
    virtual void KillGameTimer(int timerId) = 0;
    // The picture changed outside a timer tick (reset, stop, pause): draw it again.
    virtual void RedrawGame() = 0;
    // Whether the program is the active one; timer ticks do nothing while it is not.
    virtual bool ProgramActive() const { return true; }
};

// The services a game is built with; all three outlive the game.
struct GameServices
{
    GameClock& clock;
    Lcg15& random;
    GameSoundPlayer& sounds;
};

} // namespace kf
