#include "games/gamelist.h"

#include "games/alienview.h"
#include "games/balloonview.h"
#include "games/cardview.h"
#include "games/helpmeview.h"
#include "games/hitratview.h"

namespace kf {
namespace {

// The chooser's order. A game's number (its descriptor's id) is its place here, so a new game
// takes the next number and goes at the end.
constexpr const GameDescriptor* kGames[] = {
    &CHitRatView::kGame,
    &CAlienView::kGame,
    &CHelpMeView::kGame,
    &CBalloonView::kGame,
    &CCardView::kGame,
};

} // namespace

std::span<const GameDescriptor* const> GameList()
{
    return kGames;
}

const GameDescriptor* FindGame(int id)
{
    for (const GameDescriptor* game : kGames)
        if (game->id == id)
            return game;
    return nullptr;
}

const GameDescriptor* FindGameByToolName(std::string_view word)
{
    for (const GameDescriptor* game : kGames)
        if (word == game->toolName)
            return game;
    return nullptr;
}

std::string GameToolNames()
{
    std::string names;
    for (const GameDescriptor* game : kGames) {
        if (!names.empty())
            names += ", ";
        names += game->toolName;
    }
    return names;
}

} // namespace kf
