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

// The painter of a game instance; nullptr for a game without one.
std::unique_ptr<GamePainter> CreateGamePainter(CTypingGameBase& game);

// A picture of the installation (stored path) with the colour of its top-left pixel made
// transparent, as the games' sprite sheets use it; a null image when it cannot be read.
QImage LoadKeyedPicture(std::u16string_view path);
// A picture as it is (opaque); a null image when it cannot be read.
QImage LoadPicture(std::u16string_view path);

// The glyph every game draws for an Enter (CR or LF) at (a, b) in a box of height c, in the
// given colour: a left-pointing arrowhead with a stem that turns upwards.
void DrawEnterArrow(QPainter& painter, int a, int b, int c, const QColor& colour);

} // namespace kf
