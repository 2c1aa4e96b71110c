#pragma once

// DeskGameRound: the game of desk mode 5 as the desk session runs it — the game host it was
// given (DeskGame), whether a game of it runs, the choice to start again, the targets that
// escaped and the first half of a character pair typed into the game. The session hands it
// every key of a running game; it asks the host and says how the key counts.

#include "session/deskgame.h"

#include <cstdint>

namespace kf {

class DeskGameRound
{
public:
    // Not owned; null: the desk has no games.
    void SetHost(DeskGame* host) { m_host = host; }
    bool Present() const { return m_host != nullptr; }
    // The host's chooser; false when cancelled or without a host.
    bool Choose(DeskGameChoice& out) { return m_host && m_host->Choose(out); }
    // The game last chosen or started, for "once again" and the next lesson.
    DeskGameChoice& Choice() { return m_choice; }
    // Starts game number `game` on the engine's text (no escapes, no held half yet); false
    // leaves nothing running.
    bool Start(int game, DeskGameEvents& events);
    // Stops a running game (once).
    void Stop();
    // A question is open or the program was left (true), or that is over.
    void Pause(bool paused)
    {
        if (m_host)
            m_host->Pause(paused);
    }
    // The game that ran last (valid after Stop until the next Start).
    DeskGameSummary Summary() const { return m_host ? m_host->Summary() : DeskGameSummary{}; }
    void CountEscape() { ++m_escapes; }
    uint32_t Escapes() const { return m_escapes; }

    // How the session counts a key typed into the running game.
    struct KeyOutcome
    {
        enum Kind {
            NotJudged, // nothing to hit: the key is not judged
            Committed, // the game commits its own target: count textIndex (-1: a miss)
            InOrder,   // an ordered game: judge the key at the engine's position
        };
        Kind kind = NotJudged;
        int32_t textIndex = -1;
        // InOrder: the first half of a pair the game took whole with this key (0: none).
        char16_t heldHalf = 0;
    };
    KeyOutcome Key(char16_t ch);

private:
    DeskGame* m_host = nullptr;
    bool m_running = false;
    DeskGameChoice m_choice;
    uint32_t m_escapes = 0;
    char16_t m_heldHalf = 0;
};

} // namespace kf
