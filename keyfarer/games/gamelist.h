#pragma once

// The game list: every game of the program, in the order the chooser shows them. A game is
// listed by its descriptor (gamedescriptor.h); adding one is one line in gamelist.cpp.

#include "games/gamedescriptor.h"

#include <span>
#include <string>
#include <string_view>

namespace kf {

// The list's entries are the games' descriptors.
using GameListEntry = GameDescriptor;

// Every game, in the chooser's order (which is the order of their numbers).
std::span<const GameDescriptor* const> GameList();
// The game of number id; nullptr when there is none.
const GameDescriptor* FindGame(int id);
// The game known to kftool by word ("balloon"); nullptr when none.
const GameDescriptor* FindGameByToolName(std::string_view word);
// The words kftool knows the games by, in list order, joined by ", ".
std::string GameToolNames();

} // namespace kf
