/*
 * Helpers shared by the game painters: a font lookup by face name with installed fallbacks,
 * COLORREF to QColor conversion, the score line, and the label box drawn for Tab, space and Enter.
 */
#include "games/ui/paintkit.h"

#include "content/resstring.h"
#include "games/typinggamebase.h"
#include "games/ui/gamepainter.h"
#include "skin/fontmap.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

namespace kf::paintkit {

QFont MakeFont(std::u16string_view face, int tenths, bool bold)
{
    const QStringList families = QFontDatabase::families();
    QString family = ToQ(face);
    // Takes the first candidate for the face that is installed, compared without case. If none is
    // installed, the face name itself is kept and Qt chooses a substitute.
    for (const std::u16string& candidate : FontCandidates(face)) {
        if (families.contains(ToQ(candidate), Qt::CaseInsensitive)) {
            family = ToQ(candidate);
            break;
        }
    }
    QFont font(family);
    // The size is in tenths of a point: 80 gives an 8-point font.
    font.setPointSizeF(tenths / 10.0);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor FromColorRef(uint32_t c)
{
    // Red is the low byte: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString ScoreText(int32_t score)
{
    // The label is looked up once and kept for the rest of the run.
    static const QString label = ToQ(GetResString(u"IDS_GAME_SCORE"));
    return label + QString::number(score);
}

bool IsLabelChar(char16_t ch)
{
    return ch == u'\t' || ch == u' ' || ch == u'\r' || ch == u'\n';
}

void DrawLabelBox(QPainter& p, const QRect& box, char16_t ch, const CTypingGameBase& game, const QFont& labelFont)
{
    QString text;
    if (ch == u'\t')
        text = ToQ(game.TabLabel());
    else if (ch == u' ')
        text = ToQ(game.SpaceLabel());
    QRect white = box;
    if (!text.isEmpty()) {
        // The box must fit the text's width plus 6 pixels of margin. If the text is wider, the box
        // grows on both sides with the odd pixel on the right: a 40-wide box and a 45-wide need
        // grow 2 left and 3 right.
        const int textWidth = QFontMetrics(labelFont).horizontalAdvance(text) + 6;
        if (textWidth > white.width())
            white.adjust(-(textWidth - white.width()) / 2, 0, (textWidth - white.width() + 1) / 2, 0);
    }
    p.fillRect(white, Qt::white);
    p.setPen(FromColorRef(game.LabelColour()));
    p.drawRect(white.adjusted(0, 0, -1, -1));
    // Enter has no text and gets an arrow near the middle of the box, at least 2 pixels from its
    // left edge.
    if (ch == u'\r' || ch == u'\n') {
        DrawEnterArrow(p, white.left() + std::max(2, white.width() / 2 - 6), white.top() + 1,
                       white.height() - 2, Qt::black);
        return;
    }
    p.setFont(labelFont);
    p.drawText(white, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace kf::paintkit
