/*
 * Sizes, places and paints an input method's pre-edit text. PreeditSize measures the box,
 * PlacePreedit positions it against the caret within bounds, and PaintPreedit draws it.
 * CPreeditBox wraps the painter in a passive child widget that Show stores the text for and places
 * centred at the foot of a given area.
 */
#include "session/ui/preeditbox.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace kf {
namespace {

constexpr int kPadX = 3;
constexpr int kPadY = 2;
constexpr int kGap = 2; // between the caret's line and the box

} // namespace

QSize PreeditSize(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    // An empty text still gets one average character's width.
    const int width = text.isEmpty() ? fm.averageCharWidth() : fm.horizontalAdvance(text);
    // For example, a text 50 pixels wide in a 16-pixel font gives a 57×20 box.
    return QSize(width + 2 * kPadX + 1, fm.height() + 2 * kPadY);
}

QRect PlacePreedit(const QSize& size, const QRect& caret, const QRect& bounds)
{
    // The width is capped to the bounds, but never below 1.
    const int width = std::min(size.width(), std::max(1, bounds.width()));
    int x = caret.left() - kPadX;
    // With bounds 0..99, width 57 and caret left 80, x becomes 77 and is then pulled back to 43 so
    // that the box ends at 99.
    x = std::max(bounds.left(), std::min(x, bounds.right() + 1 - width));
    int y = caret.bottom() + 1 + kGap;
    // The box moves above the caret only when it overflows below and fits above. Otherwise it
    // stays below even if it overflows.
    if (y + size.height() > bounds.bottom() + 1 && caret.top() - kGap - size.height() >= bounds.top())
        y = caret.top() - kGap - size.height();
    return QRect(x, y, width, size.height());
}

void PaintPreedit(QPainter& p, const QRect& box, const PreeditLook& look, const QString& text,
                  int cursor)
{
    if (box.isEmpty())
        return;
    p.save();
    p.setClipRect(box);
    p.fillRect(box, look.background);
    QColor frame = look.text;
    frame.setAlpha(128);
    p.setPen(frame);
    // The frame is shrunk by one pixel so its right and bottom edges fall inside the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    QFont font = look.font;
    font.setUnderline(true);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QRect inner = box.adjusted(kPadX, kPadY, -kPadX, -kPadY);
    QString shown = text;
    int at = cursor;
    if (fm.horizontalAdvance(text) > inner.width()) {
        // The end of the composition is where the user types: cut its start.
        shown = fm.elidedText(text, Qt::ElideLeft, inner.width());
        if (at >= 0)
            at = std::max(0, int(shown.size()) - int(text.size() - at));
    }
    p.setPen(look.text);
    p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    if (at >= 0) {
        const int x = inner.left() + fm.horizontalAdvance(shown.left(at));
        // The bar is kept at or left of the inner right edge.
        p.fillRect(QRect(std::min(x, inner.right()), inner.top(), 1, inner.height()), look.text);
    }
    p.restore();
}

CPreeditBox::CPreeditBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CPreeditBox::Show(const QString& text, int cursor, const PreeditLook& look, const QRect& area)
{
    m_text = text;
    m_cursor = cursor;
    m_look = look;
    // The text and cursor are stored even when empty, so Text() reports what was last given.
    if (text.isEmpty()) {
        hide();
        return;
    }
    const QSize size = PreeditSize(look.font, text);
    const int width = std::min(size.width(), area.width());
    // The play field's foot, a little above its edge.
    const QRect foot(area.center().x() - width / 2, area.bottom() - size.height() - 8, width,
                     size.height());
    setGeometry(foot);
    raise();
    show();
    update();
}

void CPreeditBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintPreedit(p, rect(), m_look, m_text, m_cursor);
}

} // namespace kf
