// The painter list: which painter draws which game. Adding a game is one line here (and its
// painter's include).

#include "games/typinggamebase.h"
#include "games/ui/alienpainter.h"
#include "games/ui/balloonpainter.h"
#include "games/ui/cardpainter.h"
#include "games/ui/gamepainter.h"
#include "games/ui/helpmepainter.h"
#include "games/ui/hitratpainter.h"

namespace kf {
namespace {

constexpr GamePainterEntry kPainters[] = {
    PainterFor<CHitRatView, CHitRatPainter>(),
    PainterFor<CAlienView, CAlienPainter>(),
    PainterFor<CHelpMeView, CHelpMePainter>(),
    PainterFor<CBalloonView, CBalloonPainter>(),
    PainterFor<CCardView, CCardPainter>(),
};

const GamePainterEntry* FindPainter(const GameDescriptor& game)
{
    for (const GamePainterEntry& entry : kPainters)
        if (entry.game == &game)
            return &entry;
    return nullptr;
}

} // namespace

std::unique_ptr<GamePainter> CreateGamePainter(CTypingGameBase& game)
{
    const GamePainterEntry* entry = FindPainter(game.Descriptor());
    return entry ? entry->create(game) : nullptr;
}

bool HasGamePainter(const GameDescriptor& game)
{
    return FindPainter(game) != nullptr;
}

} // namespace kf
