#include "games/gamelist.h"

#include "games/balloonview.h"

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
    case game_index::kBalloon:
        return std::make_unique<CBalloonView>(services);
    default:
        return nullptr;
    }
}

} // namespace kf
