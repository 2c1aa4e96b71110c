#pragma once

// CGameHost: the desk's games. It owns one instance of every game of the game list that this
// build has, in the list's order, and starts the chosen one on the desk's material with the
// user's game options, in the order the games rely on (material, fonts, size, levels, sound,
// auto-adjust, reset, start). The desk forwards keys to Active() and receives misses and the
// game's end through the GameListener it passes in.

#include "games/gameservices.h"
#include "games/typinggamebase.h"

#include <memory>
#include <string>
#include <vector>

namespace kf {

class CBackgndMusic;

// The user's game options and the texts a game needs, as the desk reads them at each start.
struct GameStartOptions
{
    int speedLevel = 2;       // "GameSpeed_Level"
    int difficulty = 2;       // "Diffieculty_Level"
    bool autoAdjust = true;   // "GameSpeed_AutoAdjust"
    bool sound = true;        // "SoundOn", off when no sound output exists
    bool allowErrorKey = true; // "AllowErrorKey"
    std::u16string tabLabel;   // "Tab_String"
    std::u16string spaceLabel; // "Space_String"
    std::u16string textFont;
    std::u16string altFont;
    bool wordMode = true;      // the alien game's ships carry words (off for keypad courses)
};

// One game of the list for the chooser: the name and tip texts and the list index.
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

    // The games this build has, in list order (a game of the list not built yet is left out).
    std::vector<GameChoice> Choices() const;
    // The instance of list index, nullptr when this build lacks it.
    CTypingGameBase* Game(int index) const;
    CTypingGameBase* Active() const { return m_active; }
    int ActiveIndex() const { return m_active ? m_active->Index() : -1; }

    // Makes the game of index the active one and starts it on text (kept alive by the caller
    // until the game is stopped) in a field of width x height. canvas runs its timer and
    // shows it; listener receives its misses and its end; music (may be null) gets the
    // game's playlist. False when the build lacks that game.
    bool StartGame(int index, std::u16string_view text, int width, int height,
                   const GameStartOptions& options, GameListener* listener, GameCanvas* canvas,
                   CBackgndMusic* music);
    // Stops the active game (it stays the active one, showing its last picture).
    void StopGame();
    // Freezes or releases the active game.
    void PauseGame(bool on);

private:
    std::vector<std::unique_ptr<CTypingGameBase>> m_games; // by list index; null when not built
    CTypingGameBase* m_active = nullptr;
};

} // namespace kf
