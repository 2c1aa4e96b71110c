/*
 * Draws the alien game from a CAlienView it only reads. LoadPictures loads the ship sheet and the
 * space picture, Resize rebuilds the starry background for the field's size, and Draw paints one
 * frame from the game's current state: background, ships, their words, the score strip and the
 * life icons. Draw makes two passes over the ships so that flying ships and their words always lie
 * on top of runners and exploding ones. Wherever the sheet is missing or a frame falls outside it,
 * plain shapes are drawn instead, so the game stays playable without pictures.
 */
#include "games/ui/alienpainter.h"

#include "games/alienview.h"
#include "games/ui/paintkit.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>

namespace kf {

using namespace paintkit;

CAlienPainter::CAlienPainter(const CAlienView& game) : m_game(game)
{
    m_labelFont = MakeFont(u"Tahoma", 80, false);
    m_scoreFont = MakeFont(u"Tahoma", 110, true);
}

bool CAlienPainter::LoadPictures(std::u16string_view installFolder)
{
    const std::u16string folder = std::u16string(installFolder) + u"Data\\Game\\";
    // Each picture is loaded only while it is still null, so a later call retries only what failed
    // before.
    if (m_sheet.isNull())
        m_sheet = LoadKeyedPicture(folder + u"alien_ships.bmp");
    if (m_space.isNull())
        m_space = LoadPicture(folder + u"alien_space.bmp");
    // Frames per sheet row, used by DrawShip to turn a frame number into a cell; at least 1 so the
    // % and / there never divide by zero.
    m_perRow = m_sheet.isNull() ? 6 : std::max(1, m_sheet.width() / CAlienView::kShipWidth);
    // True only when both pictures are present.
    return !m_sheet.isNull() && !m_space.isNull();
}

void CAlienPainter::Resize(int width, int height)
{
    // The image is at least 1 x 1, even for a zero or negative size.
    m_background = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    m_background.fill(Qt::black);
    QPainter p(&m_background);
    // Stars over the whole field, the same on every resize of the same size.
    QRandomGenerator stars(uint32_t(width) * 7919u + uint32_t(height));
    // One star per 2500 pixels: 1280 x 720 gives 368. Each is 1 or 2 pixels wide, with brightness
    // 150..254 and a bluer tint capped at 255.
    for (int i = 0; i < width * height / 2500; ++i) {
        const int v = 150 + int(stars.bounded(105));
        p.fillRect(int(stars.bounded(width)), int(stars.bounded(height)), 1 + int(stars.bounded(2) == 0), 1,
                   QColor(v, v, std::min(255, v + 30)));
    }
    // Drawn after the stars so it covers them. A picture taller than the field gets a negative top
    // and is cropped evenly.
    if (!m_space.isNull())
        p.drawImage(0, (height - m_space.height()) / 2, m_space);
}

void CAlienPainter::Draw(QPainter& p)
{
    // The word font is rebuilt only when the game's text font name changes, not on every frame.
    if (m_fontName != m_game.TextFont()) {
        m_fontName = m_game.TextFont();
        m_wordFont = MakeFont(m_fontName, 140, true);
    }
    const int w = m_game.Width();
    const int h = m_game.Height();
    DrawBackground(p, m_background, w, h);

    const auto& ships = m_game.Ships();
    for (size_t i = 0; i < ships.size(); ++i)
        if (ships[i].state != CAlienView::kFlying)
            DrawShip(p, i);
    for (size_t i = 0; i < ships.size(); ++i)
        if (ships[i].state == CAlienView::kFlying) {
            DrawShip(p, i);
            DrawWord(p, i);
        }

    // The score has a strip of its own along the top, where no ship flies.
    p.fillRect(QRect(0, 0, w, CAlienView::kScoreBand), QColor(0, 0, 0, 170));
    p.setPen(QColor(90, 110, 160));
    p.drawLine(0, CAlienView::kScoreBand - 1, w, CAlienView::kScoreBand - 1);
    p.setFont(m_scoreFont);
    p.setPen(Qt::white);
    p.drawText(QRect(w - 210, 0, 200, CAlienView::kScoreBand - 1),
               Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, ScoreText(m_game.Score()));

    // The life icon's cell in the sheet. It is checked once, so a sheet too small for it falls
    // back to rectangles for every life.
    const QRect icon(0, 121, kLifeIcon, kLifeIcon);
    const bool haveIcon = m_sheet.rect().contains(icon);
    // One icon per life left, laid out from the right edge leftward (k 0 at w - 28, k 1 at w -
    // 56). None are drawn once Misses reaches kLives.
    for (int k = 0; k < CAlienView::kLives - m_game.Misses(); ++k) {
        const QPoint at(w - kLifeIcon * k - kLifeIcon, h - kLifeIcon);
        if (haveIcon)
            p.drawImage(at, m_sheet, icon);
        else
            p.fillRect(QRect(at, QSize(kLifeIcon - 6, kLifeIcon - 12)), QColor(143, 185, 214));
    }
}

void CAlienPainter::DrawShip(QPainter& p, size_t index)
{
    const CAlienView::Ship& s = m_game.Ships()[index];
    // Destroyed ships use a shorter cell of kDestroyedHeight rows.
    const int height = s.state == CAlienView::kDestroyed ? CAlienView::kDestroyedHeight : CAlienView::kShipHeight;
    // Frame to sheet cell: with 6 per row, frame 8 is column 2, row 1.
    const QRect source((s.frame % m_perRow) * CAlienView::kShipWidth, (s.frame / m_perRow) * CAlienView::kShipHeight,
                       CAlienView::kShipWidth, height);
    if (!m_sheet.isNull() && m_sheet.rect().contains(source)) {
        p.drawImage(QPoint(s.x, s.y), m_sheet, source);
        return;
    }
    p.setPen(Qt::NoPen);
    // Fallback shape: orange for a runner, blue for any other state.
    p.setBrush(s.state == CAlienView::kRunner ? QColor(240, 138, 36) : QColor(143, 185, 214));
    p.drawEllipse(QRect(s.x + 8, s.y + 8, 80, 16));
}

void CAlienPainter::DrawWord(QPainter& p, size_t index)
{
    const CAlienView::Ship& s = m_game.Ships()[index];
    const std::u16string_view word = m_game.WordOf(s);
    if (word.empty())
        return;
    // Only the ship whose number is the game's target shows typing progress. Every other word is
    // drawn whole in black.
    const bool target = s.number == m_game.Target();
    const int typed = target ? m_game.TypedCount() : 0;
    const QString typedText = ToQ(word.substr(0, size_t(typed)));
    // The trailing space widens the white box past the last letter.
    const QString rest = ToQ(word.substr(size_t(typed))) + QLatin1Char(' ');
    const QFontMetrics metrics(m_wordFont);
    const int x = s.x + 10;
    const int y = s.y + 32;
    const int typedWidth = metrics.horizontalAdvance(typedText);
    // One white box spans both parts; its width is the typed width plus the rest's width.
    const QRect box(x, y, typedWidth + metrics.horizontalAdvance(rest), metrics.height());
    p.fillRect(box, Qt::white);
    p.setFont(m_wordFont);
    if (!target) {
        p.setPen(Qt::black);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rest);
        return;
    }
    p.setPen(Qt::red);
    // The typed prefix and the rest go in adjacent rectangles, split at typedWidth, so the rest
    // continues exactly where the red part ends.
    p.drawText(QRect(x, y, typedWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, typedText);
    p.setPen(Qt::blue);
    p.drawText(QRect(x + typedWidth, y, box.width() - typedWidth, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, rest);
}

} // namespace kf
