#pragma once

// GameShelf: what the games of one host keep from one game to the next and share among
// themselves (the alien game's empty sky, the help-me saves that lead to a cheer). The game
// host owns it and hands it to every game it makes; a game keeps its own kind of record there,
// made on first use, so a second host, a kftool run or a test starts from a clean shelf.

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace kf {

class GameShelf
{
public:
    GameShelf() = default;
    GameShelf(const GameShelf&) = delete;
    GameShelf& operator=(const GameShelf&) = delete;

    // The record of type Record on this shelf, value-initialised when first asked for. The
    // reference stays valid for the shelf's life.
    template <class Record>
    Record& Get()
    {
        std::shared_ptr<void>& slot = m_records[std::type_index(typeid(Record))];
        if (!slot)
            slot = std::make_shared<Record>();
        return *static_cast<Record*>(slot.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_records;
};

} // namespace kf
