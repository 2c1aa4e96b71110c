/*
 * A push button painted from the look's button strip. Its hover frames run forward while the
 * pointer is inside and backward after it leaves. Enter and leave set m_inside and start the
 * timer, and each tick Step moves m_hover one frame toward its end, stopping the timer there.
 * CurrentFrame turns the enabled, pressed, hover and default or focus state into the strip row
 * that paintEvent draws. Without a look the button falls back to the palette's button colours.
 */
#include "skin/ui/anibutton.h"

#include "skin/ui/skinpixmaps.h"

#include <QKeyEvent>
#include <QPainter>

namespace kf {

CAniButton::CAniButton(const CControlAspect* look, const QString& text, QWidget* parent)
    : QAbstractButton(parent), m_look(look)
{
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // One hover frame per tick; Step stops the timer at either end.
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &CAniButton::Step);
    if (m_look)
        setFont(LookQFont(*m_look, LookFont::Button));
}

void CAniButton::SetDefault(bool on)
{
    m_default = on;
    update();
}

int CAniButton::CurrentFrame() const
{
    // The states are checked in priority order: disabled beats pressed, pressed beats hover, and
    // hover beats the default or focus frame.
    if (!isEnabled())
        return kButtonDisabled;
    if (isDown())
        return kButtonPressed;
    // m_hover counts from 1, so with m_hover 2 the row is kButtonHoverFirst + 1.
    if (m_hover > 0)
        return kButtonHoverFirst + m_hover - 1;
    return m_default || hasFocus() ? kButtonDefault : 0;
}

QSize CAniButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(std::max(88, fm.horizontalAdvance(text()) + 32), std::max(30, fm.height() + 12));
}

void CAniButton::enterEvent(QEnterEvent* event)
{
    m_inside = true;
    if (isEnabled()) {
        emit hovered();
        m_timer.start();
    }
    QAbstractButton::enterEvent(event);
}

void CAniButton::leaveEvent(QEvent* event)
{
    m_inside = false;
    // The timer starts even when the button is disabled, so a hover that began while enabled still
    // runs back to zero.
    m_timer.start();
    QAbstractButton::leaveEvent(event);
}

void CAniButton::Step()
{
    m_hover += m_inside ? 1 : -1;
    if (m_hover >= kButtonHoverCount || m_hover <= 0) {
        m_hover = std::clamp(m_hover, 0, kButtonHoverCount);
        m_timer.stop();
    }
    update();
}

void CAniButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void CAniButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int frame = CurrentFrame();
    const QPixmap frames = m_look ? SkinPixmap(*m_look, skinbmp::kButton) : QPixmap();
    if (!frames.isNull()) {
        // The strip stacks kButtonFrames rows, and the vertical edges are h / 2 - 1. For example,
        // h 30 gives 14-pixel top and bottom edges and a 2-pixel middle that stretches.
        const int h = LogicalSize(frames).height() / kButtonFrames;
        DrawNineSlice(p, frames, QRect(0, frame * h, LogicalSize(frames).width(), h), rect(),
                      m_look->ButtonEdge(), h / 2 - 1, m_look->ButtonEdge(), h / 2 - 1);
    } else {
        p.fillRect(rect(), palette().button());
    }
    const QColor text = !m_look       ? palette().buttonText().color()
                        : isEnabled() ? LookQColor(*m_look, LookColor::ControlText)
                                      : LookQColor(*m_look, LookColor::DisabledText);
    p.setPen(text);
    p.setFont(font());
    p.drawText(rect().translated(0, isDown() ? 1 : 0), Qt::AlignCenter | Qt::TextShowMnemonic,
               this->text());
    // The default frame alone would not tell the focused button from the default one, so the
    // focus also gets a dotted ring inside the frame.
    if (hasFocus()) {
        p.setPen(QPen(text, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 3, 3);
    }
}

} // namespace kf
