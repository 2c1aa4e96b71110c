/*
 * Draws the balloon game from a CBalloonView it only reads. LoadPictures loads the sprite sheet,
 * ground and cloud pictures, Resize builds the sky-and-ground background for the field's size, and
 * Draw paints each frame: background, two clouds, balloons, their characters, the score and the
 * life icons. The character font follows the game's text font and base text height; it is rebuilt
 * whenever the name differs from the one it was made for. Tab, space and Enter are shown as a
 * white label box, not as a glyph. A missing picture or an out-of-sheet cell falls back to plain
 * fills and ellipses.
 */
#include "games/ui/balloonpainter.h"

#include "content/resstring.h"
#include "games/balloonview.h"
#include "games/ui/paintkit.h"

#include <QFontMetrics>
#include <QPainter>

namespace kf {
namespace {

using paintkit::FromColorRef;
using paintkit::MakeFont;
using paintkit::ToQ;

const QColor kSky(219, 241, 251);
const QColor kScoreColour(184, 97, 4);

} // namespace

CBalloonPainter::CBalloonPainter(const CBalloonView& game) : m_game(game)
{
    m_labelFont = MakeFont(u"Tahoma", 80, false);
    m_scoreFont = MakeFont(u"Times New Roman", 110, true);
    // The score caption is read from the string table once; Draw appends the number.
    m_scoreText = ToQ(GetResString(u"IDS_GAME_SCORE"));
    // Builds the character font from the game's current font, so the first Draw already matches.
    UpdateFonts();
}

bool CBalloonPainter::LoadPictures(std::u16string_view installFolder)
{
    const std::u16string folder = std::u16string(installFolder) + u"Data\\Game\\";
    if (m_sheet.isNull())
        m_sheet = LoadKeyedPicture(folder + u"balloon_sprites.bmp");
    if (m_ground.isNull())
        m_ground = LoadPicture(folder + u"balloon_ground.bmp");
    if (m_cloud.isNull())
        m_cloud = LoadPicture(folder + u"balloon_cloud.bmp");
    // Balloon cells per sheet row, passed to SpriteCell; at least 1 so a narrow sheet still gives
    // a usable count.
    m_perRow = m_sheet.isNull() ? 5 : std::max(1, m_sheet.width() / CBalloonView::kCell);
    return !m_sheet.isNull() && !m_ground.isNull() && !m_cloud.isNull();
}

void CBalloonPainter::Resize(int width, int height)
{
    m_background = QImage(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    m_background.fill(kSky);
    QPainter p(&m_background);
    // The ground strip sits at the bottom. Its height is the picture's, or kGroundHeight with a
    // flat green fill when the picture is missing.
    const int groundHeight = m_ground.isNull() ? CBalloonView::kGroundHeight : m_ground.height();
    const int top = height - groundHeight;
    if (m_ground.isNull()) {
        p.fillRect(0, top, width, groundHeight, QColor(95, 180, 70));
        return;
    }
    // The ground picture is repeated every kGroundTile pixels: at 1280 wide, at x 0, 330, 660 and
    // 990.
    for (int x = 0; x < width; x += kGroundTile)
        p.drawImage(x, top, m_ground);
}

void CBalloonPainter::UpdateFonts()
{
    m_fontName = m_game.TextFont();
    m_charFont = MakeFont(m_fontName, m_game.BaseTextHeight(), true);
}

void CBalloonPainter::Draw(QPainter& p)
{
    if (m_fontName != m_game.TextFont())
        UpdateFonts();
    const int w = m_game.Width();
    const int h = m_game.Height();
    DrawBackground(p, m_background, w, h);

    // The clouds: the big one, and the small one from the rows below it trailing behind.
    if (!m_cloud.isNull()) {
        const int cx = m_game.CloudX();
        const int cy = m_game.CloudY();
        // The cloud picture holds the big cloud in its top kCloudTopRows rows and the small one
        // below them. A picture no taller than that is all big cloud, with no small one.
        const int top = std::min(kCloudTopRows, m_cloud.height());
        p.drawImage(QPoint(cx, cy), m_cloud, QRect(0, 0, m_cloud.width(), top));
        if (m_cloud.height() > top)
            p.drawImage(QPoint(cx - 5 * cy - 450, cy + 20), m_cloud,
                        QRect(0, top, m_cloud.width() * 2 / 3, m_cloud.height() - top));
    }

    // Exploding and bursting balloons behind the flying ones.
    const auto& balloons = m_game.Balloons();
    // The first pass draws balloons that are not flying. The second draws the flying ones on top,
    // each followed by its character.
    for (size_t i = 0; i < balloons.size(); ++i)
        if (balloons[i].state != CBalloonView::kFlying)
            DrawBalloon(p, int(i));
    for (size_t i = 0; i < balloons.size(); ++i)
        if (balloons[i].state == CBalloonView::kFlying) {
            DrawBalloon(p, int(i));
            DrawCharacter(p, int(i));
        }

    p.setFont(m_scoreFont);
    p.setPen(kScoreColour);
    const QString score = m_scoreText + QString::number(m_game.Score());
    p.drawText(QRect(10, 10, w, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, score);

    const int lives = CBalloonView::kLives - m_game.Misses();
    // The heart's cell in the sheet.
    const QRect icon(74, 518, kLifeIcon, kLifeIcon);
    for (int k = 0; k < lives; ++k) {
        // Hearts run leftward from the right edge, with their tops on the line where kGroundHeight
        // begins. No heart is drawn once Misses reaches kLives.
        const QPoint at(w - kLifeIcon * k - kLifeIcon, h - CBalloonView::kGroundHeight);
        // The same as containment in the sheet: the icon ends at column 97 and row 541, so the
        // sheet must be at least 98 x 542.
        if (m_sheet.width() >= icon.right() + 1 && m_sheet.height() >= icon.bottom() + 1)
            p.drawImage(at, m_sheet, icon);
        else
            p.fillRect(QRect(at, QSize(kLifeIcon - 4, kLifeIcon - 4)), QColor(230, 60, 90));
    }
}

void CBalloonPainter::DrawBalloon(QPainter& p, int index)
{
    const CBalloonView::Balloon& b = m_game.Balloons()[size_t(index)];
    int column = 0, row = 0;
    CBalloonView::SpriteCell(b, m_perRow, column, row);
    // The cell's origin comes from SpriteCell, its size from the balloon's own width and height.
    const QRect source(column * CBalloonView::kCell, row * CBalloonView::kCell, b.width, b.height);
    if (!m_sheet.isNull() && m_sheet.rect().contains(source)) {
        p.drawImage(QPoint(b.x, b.y), m_sheet, source);
        return;
    }
    static const QColor colours[4] = {QColor(255, 93, 122), QColor(255, 204, 46), QColor(68, 183, 240),
                                      QColor(95, 208, 104)};
    p.setPen(Qt::NoPen);
    // The & 3 maps any colour value onto one of the four fallback colours.
    p.setBrush(colours[b.colour & 3]);
    p.drawEllipse(QRect(b.x + 11, b.y + 5, 52, 58));
}

void CBalloonPainter::DrawCharacter(QPainter& p, int index)
{
    const CBalloonView::Balloon& b = m_game.Balloons()[size_t(index)];
    const CBalloonView::KindRow& kind = m_game.KindOf(b);
    // The character box is the balloon kind's text rectangle, offset by the balloon's position.
    const QRect box(b.x + kind.textLeft, b.y + kind.textTop, kind.textRight - kind.textLeft,
                    kind.textBottom - kind.textTop);
    const char16_t ch = m_game.CharOf(b);
    if (!CBalloonView::IsLabelChar(ch)) {
        p.setFont(m_charFont);
        p.setPen(FromColorRef(kind.textColour));
        // UnitAt draws the whole target at textIndex, so a surrogate pair appears as one
        // character.
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, ToQ(m_game.UnitAt(b.textIndex)));
        return;
    }
    // Tab, space and Enter: a white box with a label or the Enter arrow.
    const QColor label = FromColorRef(m_game.LabelColour());
    QString text;
    // Enter gets no text; only Tab and space have labels.
    if (ch == u'\t')
        text = ToQ(m_game.TabLabel());
    else if (ch == u' ')
        text = ToQ(m_game.SpaceLabel());
    // The label box is the character box less 8 pixels at the top and the bottom.
    QRect white = box.adjusted(0, 8, 0, -8);
    if (!text.isEmpty()) {
        const int textWidth = QFontMetrics(m_labelFont).horizontalAdvance(text) + 6;
        // A label too wide for the box widens it evenly: width 40 and textWidth 51 add 5 on the
        // left and 6 on the right.
        if (textWidth > white.width())
            white.adjust(-(textWidth - white.width()) / 2, 0, (textWidth - white.width() + 1) / 2, 0);
    }
    p.fillRect(white, Qt::white);
    p.setPen(label);
    // Shrinking by one pixel keeps the one-pixel outline inside the filled white area.
    p.drawRect(white.adjusted(0, 0, -1, -1));
    // Carriage return and line feed both count as Enter and get the arrow, not text.
    if (ch == u'\r' || ch == u'\n') {
        DrawEnterArrow(p, white.left() + 8, white.top() + 2, white.height() - 2, Qt::black);
        return;
    }
    p.setFont(m_labelFont);
    p.drawText(white, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace kf
