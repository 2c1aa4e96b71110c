#pragma once

// GameDescriptor: what the program knows of a game before it makes one. Each game defines its
// own beside its rules (CHitRatView::kGame in hitratview.cpp); the game list (gamelist.cpp)
// names them in the chooser's order, and the painter list of games/ui pairs each with the
// painter that draws it. Nothing else in the program names a game.

#include "games/gameservices.h"

#include <memory>

namespace kf {

class CTypingGameBase;
class GameShelf;

struct GameDescriptor
{
    // The game's number: the chooser answers with it and the desk starts the game by it.
    // Fixed once given; it is also the game's place in the game list.
    int id;
    const char16_t* nameKey; // the name in the string table
    const char16_t* tipKey;  // the chooser's tip in the string table
    int icon;                // the picture in the chooser's icon strip
    const char* toolName;    // the word "kftool game play" knows it by
    // A new instance of the game's rules; the shelf is the host's and outlives the game.
    std::unique_ptr<CTypingGameBase> (*create)(const GameServices& services, GameShelf& shelf);
};

// The factory of a descriptor for a game built on (services, shelf).
template <class Game>
std::unique_ptr<CTypingGameBase> MakeGame(const GameServices& services, GameShelf& shelf)
{
    return std::make_unique<Game>(services, shelf);
}

} // namespace kf
