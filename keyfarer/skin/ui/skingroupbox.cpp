/*
 * Draws a rounded frame whose top edge sits half a title line down, with the title on a patch that
 * cuts through that edge. UpdateMargins reserves room for the title using the bold dialog font, so
 * the constructor and SetTitle both call it before the next paint. paintEvent measures the same
 * font again to place the frame and the title. Without a look, a fixed grey border, the palette's
 * window colour and the widget's own font stand in.
 */
#include "skin/ui/skingroupbox.h"

#include "skin/ui/skinpixmaps.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace kf {

CSkinGroupBox::CSkinGroupBox(const CControlAspect* look, const QString& title, QWidget* parent)
    : QWidget(parent), m_look(look), m_title(title)
{
    if (m_look)
        setFont(LookQFont(*m_look, LookFont::Dialog));
    UpdateMargins();
}

void CSkinGroupBox::SetTitle(const QString& title)
{
    m_title = title;
    UpdateMargins();
    update();
}

void CSkinGroupBox::UpdateMargins()
{
    const QFont bold = m_look ? LookQFont(*m_look, LookFont::DialogBold) : font();
    // Worked example: a bold line height of 16 gives a top margin of 16 + 8 = 24 with a title and
    // 8 + 12 = 20 without one.
    const int titleHeight = QFontMetrics(bold).height();
    // Groups with and without a title keep their frames at the same height, so groups side
    // by side line up.
    setContentsMargins(12, m_title.isEmpty() ? titleHeight / 2 + 12 : titleHeight + 8, 12, 10);
}

void CSkinGroupBox::changeEvent(QEvent* event)
{
    // The title colour depends on isEnabled, so enabling or disabling the group must repaint it.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void CSkinGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor border =
        m_look ? LookQColor(*m_look, LookColor::ControlBorder) : QColor(160, 160, 160);
    const QColor back =
        m_look ? LookQColor(*m_look, LookColor::DialogBack) : palette().window().color();
    const QColor field = back.lighter(106);
    const QFont bold = m_look ? LookQFont(*m_look, LookFont::DialogBold) : font();
    const QFontMetrics fm(bold);
    // The half-pixel inset puts the 1-pixel antialiased pen on whole pixels. The top drops by half
    // the title height, so the middle of the title line meets the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, fm.height() / 2 + 0.5, -0.5, -0.5);

    QPainterPath path;
    path.addRoundedRect(frame, 5, 5);
    p.fillPath(path, field);
    p.setPen(QPen(border, 1));
    p.drawPath(path);
    if (m_title.isEmpty())
        return;
    // The patch starts 12 pixels in, level with the left content margin, and is 10 pixels wider
    // than the text, leaving 5 on each side of the centred title.
    const QRect titleRect(12, 0, fm.horizontalAdvance(m_title) + 10, fm.height());
    // The title interrupts the frame's top edge: the page colour above the line, the field
    // colour below it.
    p.fillRect(QRectF(titleRect.left(), 0, titleRect.width(), frame.top() + 1), back);
    p.fillRect(QRectF(titleRect.left(), frame.top() + 1, titleRect.width(),
                      titleRect.bottom() - frame.top()),
               field);
    p.setFont(bold);
    QColor text =
        m_look ? LookQColor(*m_look, LookColor::DialogText) : palette().windowText().color();
    // The disabled colour is used only with a look; without one, a disabled title keeps the
    // palette's text colour.
    if (!isEnabled() && m_look)
        text = LookQColor(*m_look, LookColor::DisabledText);
    p.setPen(text);
    p.drawText(titleRect, Qt::AlignCenter, m_title);
}

} // namespace kf
