#include "games/gamelist.h"

#include "games/alienview.h"
#include "games/balloonview.h"
#include "games/cardview.h"
#include "games/helpmeview.h"
#include "games/hitratview.h"

namespace kf {

const GameListEntry* FindGame(int index)
{
    if (index < 0 || index >= static_cast<int>(kGameList.size()))
        return nullptr;
    return &kGameList[static_cast<size_t>(index)];
}

const GameListEntry* FindGameByToolName(std::string_view word)
{
    for (const auto& entry : kGameList)
        if (word == entry.toolName)
            return &entry;
    return nullptr;
}

std::unique_ptr<CTypingGameBase> CreateGame(int index, const GameServices& services)
{
    switch (index) {
    case game_index::kHitRat:
        return std::make_unique<CHitRatView>(services);
    case game_index::kAlien:
        return std::make_unique<CAlienView>(services);
    case game_index::kHelpMe:
        return std::make_unique<CHelpMeView>(services);
    case game_index::kBalloon:
        return std::make_unique<CBalloonView>(services);
    case game_index::kCard:
        return std::make_unique<CCardView>(services);
    default:
        return nullptr;
    }
}

} // namespace kf
