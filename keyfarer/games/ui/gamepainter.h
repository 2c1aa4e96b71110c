#pragma once

// GamePainter: draws one game's state. The game host widget (CGameWnd) owns the off-screen
// picture and asks the painter of the active game to draw into it after every tick that
// changed something; the painter holds the game's pictures and fonts, never its rules.

#include <QImage>

#include <memory>
#include <string>
#include <string_view>

class QPainter;

namespace kf {

class CTypingGameBase;
struct GameDescriptor;

class GamePainter
{
public:
    virtual ~GamePainter() = default;
    // Loads the game's pictures from the installation folder (stored path), once; false when
    // one is missing or unreadable (the painter then draws plain shapes in its place).
    virtual bool LoadPictures(std::u16string_view installFolder) = 0;
    // The play field has a new size: rebuild what depends on it (the background).
    virtual void Resize(int width, int height) = 0;
    // Draws the whole play field.
    virtual void Draw(QPainter& painter) = 0;

protected:
    // The field's first layer: rebuilds the background (Resize) when the field's size differs
    // from the picture's, then copies the picture as it is, without blending.
    void DrawBackground(QPainter& painter, const QImage& background, int width, int height);
};

// One line of the painter list (gamepainterlist.cpp): the game a painter draws and how it is
// made for an instance of that game.
struct GamePainterEntry
{
    const GameDescriptor* game;
    std::unique_ptr<GamePainter> (*create)(CTypingGameBase& game);
};

// The entry of Painter, which draws the game Game (its constructor takes a const Game&).
template <class Game, class Painter>
constexpr GamePainterEntry PainterFor()
{
    return {&Game::kGame, [](CTypingGameBase& game) -> std::unique_ptr<GamePainter> {
                // The list picks the entry by the instance's descriptor, so game is a Game.
                return std::make_unique<Painter>(static_cast<const Game&>(game));
            }};
}

// The painter of a game instance, found by its descriptor; nullptr for a game without one.
std::unique_ptr<GamePainter> CreateGamePainter(CTypingGameBase& game);
// Whether the painter list has a painter for the game.
bool HasGamePainter(const GameDescriptor& game);

// A picture of the installation (stored path) with the colour of its top-left pixel made
// transparent, as the games' sprite sheets use it; a null image when it cannot be read.
QImage LoadKeyedPicture(std::u16string_view path);
// A picture as it is (opaque); a null image when it cannot be read.
QImage LoadPicture(std::u16string_view path);

// The glyph every game draws for an Enter (CR or LF) at (a, b) in a box of height c, in the
// given colour: a left-pointing arrowhead with a stem that turns upwards.
void DrawEnterArrow(QPainter& painter, int a, int b, int c, const QColor& colour);

} // namespace kf
