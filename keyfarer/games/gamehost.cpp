/*
 * Owns one instance of each listed game, all built on the same shelf, and drives the active one.
 * StartGame finds a game by number, stops the previous active game if it is a different one, and
 * configures the chosen game in a fixed order ending in Reset and Start. StopGame and PauseGame
 * act only on the active game.
 */
#include "games/gamehost.h"

#include "games/gamelist.h"
#include "music/backgndmusic.h"

namespace kf {

CGameHost::CGameHost(const GameServices& services)
{
    for (const GameDescriptor* game : GameList())
        m_games.push_back(game->create(services, m_shelf));
}

CGameHost::~CGameHost() = default;

std::vector<GameChoice> CGameHost::Choices() const
{
    std::vector<GameChoice> out;
    for (const auto& game : m_games) {
        GameChoice choice;
        choice.id = game->Index();
        game->GetInfo(choice.name, choice.tip, choice.icon);
        out.push_back(std::move(choice));
    }
    return out;
}

CTypingGameBase* CGameHost::Game(int index) const
{
    for (const auto& game : m_games)
        if (game->Index() == index)
            return game.get();
    return nullptr;
}

bool CGameHost::StartGame(int index, std::u16string_view text, int width, int height,
                          const GameStartOptions& options, GameListener* listener,
                          GameCanvas* canvas, CBackgndMusic* music)
{
    CTypingGameBase* game = Game(index);
    if (!game)
        return false;
    // Restarting the same game skips Stop and goes straight to reconfiguration and Reset.
    if (m_active && m_active != game)
        m_active->Stop();
    m_active = game;
    game->SetListener(listener);
    game->SetCanvas(canvas);
    game->SetMaterial(text);
    game->SetFonts(options.textFont, options.altFont);
    game->Resize(width, height);
    game->SetSpeedLevel(options.speedLevel);
    game->SetDifficulty(options.difficulty);
    game->SetSound(options.sound);
    game->SetAutoAdjust(options.autoAdjust);
    game->SetAllowErrorKey(options.allowErrorKey);
    game->SetLabels(options.tabLabel, options.spaceLabel);
    game->ApplyStartOptions(options);
    if (music)
        game->AddMusic(*music);
    game->Reset();
    game->Start();
    return true;
}

void CGameHost::StopGame()
{
    if (m_active)
        m_active->Stop();
}

void CGameHost::PauseGame(bool on)
{
    // Pause is passed on only while the game runs, so a stopped game stays stopped.
    if (m_active && m_active->GameState() == CTypingGameBase::kRunning)
        m_active->Pause(on);
}

} // namespace kf
