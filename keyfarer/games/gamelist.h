#pragma once

// The game list of the desk's game host, in its fixed order: the index is what the desk
// stores as the chosen game. Each entry names the game's class, its name and tip keys in the
// string table, its icon index and the word "kftool game play" knows it by.

#include "games/gameservices.h"

#include <array>
#include <memory>
#include <string_view>

namespace kf {

class CTypingGameBase;

struct GameListEntry
{
    int index;
    const char* className;
    const char16_t* nameKey;
    const char16_t* tipKey;
    int icon;
    const char* toolName;
};

namespace game_index {
constexpr int kHitRat = 0;
constexpr int kAlien = 1;
constexpr int kHelpMe = 2;
constexpr int kBalloon = 3;
constexpr int kCard = 4;
} // namespace game_index

inline constexpr std::array<GameListEntry, 5> kGameList{{
    {game_index::kHitRat, "CHitRatView", u"IDS_VIEWNAME_HITRAT", u"IDS_VIEWTIPS_HITRAT", 2, "hitrat"},
    {game_index::kAlien, "CAlienView", u"IDS_VIEWNAME_ALIEN", u"IDS_VIEWTIPS_ALIEN", 4, "alien"},
    {game_index::kHelpMe, "CHelpMeView", u"IDS_VIEWNAME_HELPME", u"IDS_VIEWTIPS_HELPME", 1, "helpme"},
    {game_index::kBalloon, "CBalloonView", u"IDS_VIEWNAME_BALLOON", u"IDS_VIEWTIPS_BALLOON", 3, "balloon"},
    {game_index::kCard, "CCardView", u"IDS_VIEWNAME_CARD", u"IDS_VIEWTIPS_CARD", 0, "card"},
}};

// The entry of a game list index; nullptr when out of range.
const GameListEntry* FindGame(int index);
// The entry known to kftool by word ("balloon"); nullptr when none.
const GameListEntry* FindGameByToolName(std::string_view word);

// A new instance of the game at index; nullptr for an index out of range or a game this
// build does not have yet.
std::unique_ptr<CTypingGameBase> CreateGame(int index, const GameServices& services);

} // namespace kf
