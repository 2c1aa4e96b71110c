/*
 * Draws the card game from a read-only CCardView. Draw clears the field to white, draws every card
 * through DrawCard, puts the pointer over the game's first waiting card, and writes the score at
 * the top right. LoadPictures fills the card, strip, pointer and cross pictures, and any picture
 * that stays null is replaced by a plain shape when drawing. The per-look fonts follow the view's
 * card face, and Draw rebuilds them whenever that name changes.
 */
#include "games/ui/cardpainter.h"

#include "games/cardview.h"
#include "games/ui/paintkit.h"

#include <QDateTime>
#include <QPainter>

namespace kf {

using namespace paintkit;

namespace {
const QColor kScoreColour(219, 122, 90);
// The pointer's bob steps at most once per 50 ms of wall-clock time, so its speed does not depend
// on how often Draw runs.
constexpr qint64 kBobStepMs = 50;
} // namespace

CCardPainter::CCardPainter(const CCardView& game) : m_game(game)
{
    // Both fonts are fixed, unlike the look fonts, which follow the card face.
    m_labelFont = MakeFont(u"Tahoma", 90, false);
    m_scoreFont = MakeFont(u"Tahoma", 110, true);
}

bool CCardPainter::LoadPictures(std::u16string_view installFolder)
{
    const std::u16string folder = std::u16string(installFolder) + u"Data\\Game\\";
    const char16_t* names[3] = {u"card_small.bmp", u"card_medium.bmp", u"card_large.bmp"};
    bool ok = true;
    // A card picture is loaded only while it is still null, so a later call retries just the ones
    // that failed; ok turns false if any of the three is missing.
    for (size_t i = 0; i < 3; ++i) {
        if (m_cards[i].isNull())
            m_cards[i] = LoadPicture(folder + names[i]);
        ok = ok && !m_cards[i].isNull();
    }
    if (m_strips.isNull())
        m_strips = LoadKeyedPicture(folder + u"card_strips.bmp");
    if (m_pointer.isNull())
        m_pointer = LoadPicture(folder + u"card_pointer.bmp");
    if (m_cross.isNull())
        m_cross = LoadKeyedPicture(folder + u"card_cross.bmp");
    // A missing picture makes the result false, but the pictures that did load are kept and used.
    return ok && !m_strips.isNull() && !m_pointer.isNull() && !m_cross.isNull();
}

// Nothing here depends on the field's size, because Draw paints the white table itself on every
// frame.
void CCardPainter::Resize(int, int)
{
}

void CCardPainter::UpdateFonts()
{
    m_fontName = m_game.CardFace();
    for (size_t i = 0; i < 3; ++i)
        m_lookFonts[i] = MakeFont(m_fontName, CCardView::kLooks[i].fontPoints * 10, true);
}

void CCardPainter::Draw(QPainter& p)
{
    // The fonts are rebuilt only when the view's card face differs from the name they were made
    // from.
    if (m_fontName != m_game.CardFace())
        UpdateFonts();
    const int w = m_game.Width();
    p.fillRect(QRect(0, 0, w, m_game.Height()), Qt::white);
    const int first = m_game.FirstWaiting();
    const auto& cards = m_game.Cards();
    // Cards are drawn in list order, so later cards overlap earlier ones, and only the card at
    // FirstWaiting gets the pointer.
    for (size_t i = 0; i < cards.size(); ++i)
        DrawCard(p, i, int(i) == first);
    p.setFont(m_scoreFont);
    p.setPen(kScoreColour);
    // The text is right-aligned in a 120-pixel box that ends 10 pixels from the right edge, and
    // TextDontClip lets a long score run past the box.
    p.drawText(QRect(w - 130, 5, 120, 30), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
               ScoreText(m_game.Score()));
}

void CCardPainter::DrawCard(QPainter& p, size_t index, bool pointer)
{
    const CCardView::Card& c = m_game.Cards()[index];
    const CCardView::Look& look = CCardView::kLooks[size_t(c.look)];
    const QImage& picture = m_cards[size_t(c.look)];
    const int h = look.height;
    // Only c.shown rows of the card are visible, rising from its base line; for example, a base
    // line of 300 and shown 20 put the top at 280.
    const int top = c.baseLine - c.shown;
    if (pointer) {
        const int x = c.x + (look.width - CCardView::kPointerWidth) / 2;
        // The pointer lifts by m_bob*10/8 pixels: 0 for bob 0, 5 for bob 4 and 8 for bob 7.
        const int y = top - CCardView::kPointerHeight - m_bob * 10 / 8;
        if (!m_pointer.isNull())
            p.drawImage(x, y, m_pointer);
        else
            p.fillRect(QRect(x + 6, y + 4, 12, 16), QColor(255, 138, 36));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The bob steps after drawing, so the new offset shows on the next frame.
        if (now - m_lastBobMs >= kBobStepMs) {
            m_bob = (m_bob + 1) % 8;
            m_lastBobMs = now;
        }
    }
    // The strip sheet is cut into six rows of equal height, and the card's look picks the row and
    // the horizontal offset.
    const int stripHeight = CCardView::kStripSheetHeight / 6;
    if (!m_strips.isNull())
        p.drawImage(QPoint(c.x + look.stripDx, c.baseLine - m_strips.height() / 12), m_strips,
                    QRect(0, look.stripRow * stripHeight, CCardView::kStripWidth, stripHeight));
    // The card picture stacks one band of look.height per colour, and the source takes the top
    // c.shown lines of the card's colour band.
    const QRect source(0, h * c.colour, look.width, c.shown);
    // If the picture is missing or too small for that band, a flat fill is drawn instead; the low
    // two bits of the colour pick one of four fill colours.
    if (!picture.isNull() && picture.rect().contains(source)) {
        p.drawImage(QPoint(c.x, top), picture, source);
    } else {
        static const QColor colours[4] = {QColor(255, 93, 122), QColor(255, 176, 32), QColor(68, 183, 240),
                                          QColor(95, 208, 104)};
        p.fillRect(QRect(c.x, top, look.width, c.shown), colours[c.colour & 3]);
    }
    // Done cards show only their face, with no character.
    if (c.state == CCardView::kDone)
        return;
    const QRect face(c.x, top, look.width, h);
    const char16_t ch = m_game.CharOf(c);
    if (ch == u'\t' || ch == u' ') {
        const QString label = ToQ(ch == u'\t' ? m_game.TabLabel() : m_game.SpaceLabel());
        p.setFont(m_labelFont);
        p.setPen(QColor(128, 128, 128));
        // The label is drawn twice: first grey, then in the label colour one pixel up and to the
        // left, which gives it a shadow.
        p.drawText(face, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, label);
        p.setPen(FromColorRef(m_game.LabelColour()));
        p.drawText(face.translated(-1, -1), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, label);
    } else if (ch == u'\r' || ch == u'\n') {
        // An Enter (CR or LF) is drawn as the arrow glyph near the centre of the face, in the
        // card's text colour.
        DrawEnterArrow(p, face.center().x() - 6, face.center().y() - 8, 16, FromColorRef(c.textColour));
    } else {
        p.setFont(m_lookFonts[size_t(c.look)]);
        p.setPen(FromColorRef(c.textColour));
        p.drawText(face.translated(look.textDx, look.textDy), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   ToQ(m_game.UnitAt(c.textIndex)));
    }
    // The cross is centred on the full face height, not on the shown part.
    if (c.state == CCardView::kCrashed && !m_cross.isNull())
        p.drawImage(face.center().x() - m_cross.width() / 2, face.center().y() - m_cross.height() / 2, m_cross);
}

} // namespace kf
