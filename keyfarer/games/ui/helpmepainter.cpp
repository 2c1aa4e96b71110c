/*
 * Draws the help-me game in layers. The first layer is a terrain picture composed from the map and
 * the terrain sheet. It is rebuilt only after a resize or a reload of the pictures, or when the
 * game's screen number changes. Over it go the object sprites, then the signs over waiting
 * objects, then the score and missed count. Sheet pieces that are missing are drawn as plain
 * shapes, so the field is still drawn without pictures.
 */
#include "games/ui/helpmepainter.h"

#include "content/resstring.h"
#include "games/helpmeview.h"
#include "games/ui/paintkit.h"

#include <QFontMetrics>
#include <QPainter>

namespace kf {

using namespace paintkit;

namespace {

// The sky of the field; the pillar pieces of the terrain sheet carry the same colour.
const QColor kSky(207, 233, 247);

// White text that stays readable on the light sky.
void DrawShadowedText(QPainter& p, const QRect& r, int flags, const QString& text)
{
    // The dark copy, one pixel down and to the right, is drawn first so the white text lies on top
    // of it.
    p.setPen(QColor(40, 70, 100));
    p.drawText(r.translated(1, 1), flags, text);
    p.setPen(Qt::white);
    p.drawText(r, flags, text);
}

} // namespace

CHelpMePainter::CHelpMePainter(const CHelpMeView& game) : m_game(game)
{
    m_labelFont = MakeFont(u"Tahoma", 80, false);
    m_scoreFont = MakeFont(u"Tahoma", 110, true);
}

bool CHelpMePainter::LoadPictures(std::u16string_view installFolder)
{
    const std::u16string folder = std::u16string(installFolder) + u"Data\\Game\\";
    if (m_terrainSheet.isNull())
        m_terrainSheet = LoadKeyedPicture(folder + u"helpme_terrain.bmp");
    if (m_sheet.isNull())
        m_sheet = LoadKeyedPicture(folder + u"helpme_sprites.bmp");
    // Sprites per sheet row, taken from the sheet width in kSprite cells: 8 when no sheet is
    // loaded, and at least 1 so the divisions in Draw never divide by zero.
    m_perRow = m_sheet.isNull() ? 8 : std::max(1, m_sheet.width() / CHelpMeView::kSprite);
    // New pictures make the composed terrain stale.
    m_composed = false;
    return !m_terrainSheet.isNull() && !m_sheet.isNull();
}

void CHelpMePainter::Resize(int width, int height)
{
    // This only reallocates the terrain picture; it is composed again on the next Draw.
    m_terrain = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    m_composed = false;
}

void CHelpMePainter::ComposeTerrain()
{
    m_terrain.fill(kSky);
    QPainter p(&m_terrain);
    const int tile = CHelpMeView::kTile;
    for (int i = 0; i < CHelpMeView::kMapSize; ++i) {
        for (int j = 0; j < CHelpMeView::kMapSize; ++j) {
            // Rows are i and columns j, so cell (i, j) lands at x = tile*j and y = tile*i, shifted
            // down by the terrain top.
            const uint16_t cell = m_game.MapCell(i, j);
            const QPoint at(tile * j, tile * i + m_game.TerrainTop());
            // The support is drawn before the platform so the platform lies over it; a piece of 0
            // draws nothing.
            for (const int piece : {CHelpMeView::Support(cell), CHelpMeView::Platform(cell)}) {
                if (piece == 0)
                    continue;
                // Pieces are numbered from 1, five to a sheet row: piece 7 gives (7-1)%5 = 1 and
                // (7-1)/5 = 1, the source square at (tile, tile).
                const QRect source(((piece - 1) % 5) * tile, ((piece - 1) / 5) * tile, tile, tile);
                // A piece outside the loaded sheet is drawn as a shape instead. Below kSupportTop
                // it is a brown strip 24 pixels high, 72 pixels down the tile; otherwise it is a
                // grey post 24 pixels wide, 36 pixels in.
                if (m_terrainSheet.rect().contains(source))
                    p.drawImage(at, m_terrainSheet, source);
                else if (piece < CHelpMeView::kSupportTop)
                    p.fillRect(QRect(at + QPoint(0, 72), QSize(tile, 24)), QColor(201, 141, 82));
                else
                    p.fillRect(QRect(at + QPoint(36, 0), QSize(24, tile)), QColor(154, 166, 178));
            }
        }
    }
    m_composed = true;
    m_composedScreen = m_game.ScreenNumber();
}

void CHelpMePainter::Draw(QPainter& p)
{
    // The character font is rebuilt only when the game's text font name changes.
    if (m_fontName != m_game.TextFont()) {
        m_fontName = m_game.TextFont();
        m_charFont = MakeFont(m_fontName, m_game.BaseTextHeight(), true);
    }
    const int w = m_game.Width();
    const int h = m_game.Height();
    // Keeps the terrain picture the size of the field even if Resize was not called for the
    // current size.
    if (m_terrain.size() != QSize(w, h))
        Resize(w, h);
    if (!m_composed || m_composedScreen != m_game.ScreenNumber())
        ComposeTerrain();
    // The terrain is copied opaque, and everything after it blends over it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_terrain);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const auto& objects = m_game.Objects();
    for (const auto& o : objects) {
        // Frame numbers run along the sheet row by row, m_perRow to a row; the object's own width
        // and height are cut from that cell's top-left corner.
        const QRect source((o.frame % m_perRow) * CHelpMeView::kSprite, (o.frame / m_perRow) * CHelpMeView::kSprite,
                           o.width, o.height);
        if (m_sheet.rect().contains(source)) {
            p.drawImage(QPoint(o.x, o.y), m_sheet, source);
        } else {
            p.setPen(Qt::NoPen);
            // For a frame outside the sheet, an ellipse stands in: blue for the hero, pink for the
            // others.
            p.setBrush(o.state == CHelpMeView::kHero ? QColor(63, 111, 216) : QColor(255, 93, 122));
            p.drawEllipse(QRect(o.x + 14, o.y + 12, 20, 34));
        }
    }
    // Signs are drawn in a second pass, so no sprite covers another object's sign.
    for (const auto& o : objects) {
        if (o.state != CHelpMeView::kWaiting)
            continue;
        // The sign box is the object kind's text rectangle, offset by the object's position.
        const auto& kind = m_game.Kinds()[o.kind];
        const QRect box(o.x + kind.textLeft, o.y + kind.textTop, kind.textRight - kind.textLeft,
                        kind.textBottom - kind.textTop);
        const char16_t ch = m_game.CharOf(o);
        // Tab, space and Enter get the shared label box instead of a character.
        if (IsLabelChar(ch)) {
            DrawLabelBox(p, box, ch, m_game, m_labelFont);
            continue;
        }
        p.fillRect(box, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(box.adjusted(0, 0, -1, -1));
        p.setFont(m_charFont);
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, ToQ(m_game.UnitAt(o.textIndex)));
    }

    p.setFont(m_scoreFont);
    DrawShadowedText(p, QRect(10, 5, w, 30), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ScoreText(m_game.Score()));
    // The label text is looked up once and kept for the rest of the run.
    static const QString missedLabel = ToQ(GetResString(u"IDS_GAME_MISSED"));
    const QString missed = missedLabel + QString::number(m_game.Misses());
    // The missed text is measured so its box can end 10 pixels from the right edge of the field.
    const int missedWidth = QFontMetrics(m_scoreFont).horizontalAdvance(missed);
    DrawShadowedText(p, QRect(w - missedWidth - 10, 5, missedWidth + 10, 30),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, missed);
}

} // namespace kf
