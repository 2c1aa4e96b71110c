/*
 * Draws the hit-rat game. Resize builds the background once for each field size, and Draw copies
 * it, then draws the rats, the score and the remaining lives. Rats that are not up are drawn in a
 * first pass. Rats that are up follow in a second pass with their characters, so a raised rat and
 * its text are never covered by another rat. Sheet regions that are missing are drawn as plain
 * shapes.
 */
#include "games/ui/hitratpainter.h"

#include "games/hitratview.h"
#include "games/ui/paintkit.h"

#include <QPainter>

namespace kf {

using namespace paintkit;

CHitRatPainter::CHitRatPainter(const CHitRatView& game) : m_game(game)
{
    m_counterFont = MakeFont(u"Tahoma", 80, true);
    m_labelFont = MakeFont(u"Tahoma", 80, false);
    m_scoreFont = MakeFont(u"Tahoma", 110, true);
}

bool CHitRatPainter::LoadPictures(std::u16string_view installFolder)
{
    const std::u16string folder = std::u16string(installFolder) + u"Data\\Game\\";
    if (m_sheet.isNull())
        m_sheet = LoadKeyedPicture(folder + u"hitrat_sprites.bmp");
    if (m_field.isNull())
        m_field = LoadKeyedPicture(folder + u"hitrat_field.bmp");
    // Frames per sheet row in kCell cells: 7 without a sheet, and at least 1 so the divisions in
    // DrawRat never divide by zero.
    m_perRow = m_sheet.isNull() ? 7 : std::max(1, m_sheet.width() / CHitRatView::kCell);
    return !m_sheet.isNull() && !m_field.isNull();
}

void CHitRatPainter::Resize(int width, int height)
{
    // The green fill stays wherever nothing is drawn over it. When the field sheet lacks the
    // ground cell, the shed and hedge are skipped too, leaving plain green.
    m_background = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    m_background.fill(QColor(124, 197, 107));
    QPainter p(&m_background);
    // The ground cell is the kGroundCell square at y 384 of the field sheet.
    const QRect ground(0, 384, kGroundCell, kGroundCell);
    if (!m_field.rect().contains(ground))
        return;
    // Tiles start at 0 and step by 96: a 500-pixel-wide field gets tiles at x 0, 96, 192, 288, 384
    // and 480, the last one clipped.
    for (int y = 0; y < height; y += kGroundCell)
        for (int x = 0; x < width; x += kGroundCell)
            p.drawImage(QPoint(x, y), m_field, ground);
    // The 256x240 shed from y 144 of the field sheet goes top-left. The 280x144 hedge and tree
    // from the sheet's top are right-aligned at x = width - 280.
    p.drawImage(QPoint(0, 0), m_field, QRect(0, 144, 256, 240));
    p.drawImage(QPoint(width - 280, 0), m_field, QRect(0, 0, 280, 144));
}

void CHitRatPainter::Draw(QPainter& p)
{
    if (m_fontName != m_game.TextFont()) {
        m_fontName = m_game.TextFont();
        // The character font is fixed at 12 points and is rebuilt only when the game's font name
        // changes.
        m_charFont = MakeFont(m_fontName, 120, true);
    }
    const int w = m_game.Width();
    const int h = m_game.Height();
    DrawBackground(p, m_background, w, h);

    const auto& rats = m_game.Rats();
    for (size_t i = 0; i < rats.size(); ++i)
        if (rats[i].state != CHitRatView::kUp)
            DrawRat(p, i);
    for (size_t i = 0; i < rats.size(); ++i)
        if (rats[i].state == CHitRatView::kUp) {
            DrawRat(p, i);
            DrawCharacter(p, i);
        }

    p.setFont(m_scoreFont);
    p.setPen(Qt::white);
    p.drawText(QRect(10, 10, w, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ScoreText(m_game.Score()));

    const QRect icon(240, 144, kLifeIcon, kLifeIcon);
    const bool haveIcon = m_sheet.rect().contains(icon);
    // One icon for each life left, kLives minus misses; none are drawn once misses reach kLives.
    for (int k = 0; k < CHitRatView::kLives - m_game.Misses(); ++k) {
        // Icons run leftward from the bottom-right corner: life k sits kLifeIcon*(k+1) from the
        // right edge, so on a 640-wide field the first is at x 608 and the second at 576.
        const QPoint at(w - kLifeIcon * k - kLifeIcon, h - kLifeIcon);
        if (haveIcon)
            p.drawImage(at, m_sheet, icon);
        else
            p.fillRect(QRect(at + QPoint(4, 8), QSize(24, 16)), QColor(245, 185, 32));
    }
}

void CHitRatPainter::DrawRat(QPainter& p, size_t index)
{
    const CHitRatView::Rat& r = m_game.Rats()[index];
    // With 7 frames to a row, frame 9 is column 2, row 1 of the sheet, cut at the rat's own width
    // and height.
    const QRect source((r.frame % m_perRow) * CHitRatView::kCell, (r.frame / m_perRow) * CHitRatView::kCell, r.width,
                       r.height);
    if (!m_sheet.isNull() && m_sheet.rect().contains(source)) {
        p.drawImage(QPoint(r.x, r.y), m_sheet, source);
        return;
    }
    // A frame outside the sheet is drawn as a brown ellipse.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(154, 131, 112));
    p.drawEllipse(QRect(r.x + 6, r.y + 10, 36, 34));
}

void CHitRatPainter::DrawCharacter(QPainter& p, size_t index)
{
    const CHitRatView::Rat& r = m_game.Rats()[index];
    // The text box is the view's fixed text rectangle, offset by the rat's position.
    const QRect box(r.x + CHitRatView::kTextLeft, r.y + CHitRatView::kTextTop,
                    CHitRatView::kTextRight - CHitRatView::kTextLeft, CHitRatView::kTextBottom - CHitRatView::kTextTop);
    const char16_t ch = m_game.CharOf(r);
    // Tab, space and Enter get the shared label box; any other character is drawn as the text unit
    // at the rat's index.
    if (IsLabelChar(ch)) {
        DrawLabelBox(p, box, ch, m_game, m_labelFont);
    } else {
        p.setFont(m_charFont);
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, ToQ(m_game.UnitAt(r.textIndex)));
    }
    // The seconds it has been up, in the 10 pixels beside it (right of it at the left edge).
    const int seconds = m_game.CounterOf(r);
    const int x = r.x < 10 ? r.x + r.width : r.x - 10;
    p.setFont(m_counterFont);
    p.setPen(Qt::white);
    p.drawText(QRect(x, r.y, 10, r.height), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextDontClip,
               QString::number(seconds));
}

} // namespace kf
