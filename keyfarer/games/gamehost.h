#pragma once

// CGameHost: the desk's games. It owns one instance of every game of the game list, in the
// list's order, and the shelf they keep their shared state on; it starts the chosen one on the
// desk's material with the user's game options, in the order the games rely on (material,
// fonts, size, levels, sound, auto-adjust, the game's own options, reset, start). The desk
// forwards keys to Active() and receives misses and the game's end through the GameListener
// it passes in.

#include "games/gameservices.h"
#include "games/gameshelf.h"
#include "games/gamestartoptions.h"
#include "games/typinggamebase.h"

#include <memory>
#include <string>
#include <vector>

namespace kf {

class CBackgndMusic;

// One game of the list for the chooser: the name and tip texts, its number and its icon.
struct GameChoice
{
    std::u16string name;
    std::u16string tip;
    int id = 0;
    int icon = 0;
};

// The session clock's limit for "Game_Timing" minutes: 0 is no limit (returns 0).
inline uint32_t GameTimeLimitSeconds(int gameTimingMinutes)
{
    return gameTimingMinutes > 0 ? static_cast<uint32_t>(gameTimingMinutes) * 60u : 0u;
}

class CGameHost
{
public:
    explicit CGameHost(const GameServices& services);
    ~CGameHost();

    // The games, in list order.
    std::vector<GameChoice> Choices() const;
    // The instance of game number index, nullptr when there is none.
    CTypingGameBase* Game(int index) const;
    CTypingGameBase* Active() const { return m_active; }
    int ActiveIndex() const { return m_active ? m_active->Index() : -1; }

    // Makes the game of index the active one and starts it on text (kept alive by the caller
    // until the game is stopped) in a field of width x height. canvas runs its timer and
    // shows it; listener receives its misses and its end; music (may be null) gets the
    // game's playlist. False when there is no game of that number.
    bool StartGame(int index, std::u16string_view text, int width, int height,
                   const GameStartOptions& options, GameListener* listener, GameCanvas* canvas,
                   CBackgndMusic* music);
    // Stops the active game (it stays the active one, showing its last picture).
    void StopGame();
    // Freezes or releases the active game.
    void PauseGame(bool on);

private:
    GameShelf m_shelf; // before the games, which keep references into it
    std::vector<std::unique_ptr<CTypingGameBase>> m_games; // in list order
    CTypingGameBase* m_active = nullptr;
};

} // namespace kf
