#pragma once

// What the painters of the games share: fonts of the named
// faces the games ask for, colours of the games' COLORREF values, and the white label box a
// game shows for a Tab, a space or an Enter.

#include "platform/qt/qtext.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>

class QPainter;
class QRect;

namespace kf {

class CTypingGameBase;

namespace paintkit {

inline QString ToQ(std::u16string_view text) { return ToQString(text); }
// A font of a named (Windows) face, mapped to an installed family; height in tenths of a point.
QFont MakeFont(std::u16string_view face, int tenths, bool bold);
// 0x00BBGGRR.
QColor FromColorRef(uint32_t c);
// The score line: the text of "IDS_GAME_SCORE" followed by the score.
QString ScoreText(int32_t score);
bool IsLabelChar(char16_t ch);
// A white box around box (widened to fit the label) with a frame in the game's label colour,
// and in it the Tab label, the space label or an Enter arrow.
void DrawLabelBox(QPainter& p, const QRect& box, char16_t ch, const CTypingGameBase& game, const QFont& labelFont);

} // namespace paintkit
} // namespace kf
