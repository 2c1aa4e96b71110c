/*
 * Draws a row of page tabs and turns clicks, hover and the Left/Right keys into tabRequested
 * signals. The current tab changes only when the owner calls SetCurrent. TabRect lays the tabs out
 * from the font's text widths, and painting, hit testing and sizeHint all go through it. Changing
 * its arithmetic therefore moves all of them together. Unselected tabs are drawn first and the
 * current one last, in bold, so it sits over its neighbours.
 */
#include "skin/ui/tavrotabstrip.h"

#include "skin/ui/skinpixmaps.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kf {

CTavroTabStrip::CTavroTabStrip(const CControlAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    // Move events then arrive without a pressed button, which the hover highlight in
    // mouseMoveEvent needs.
    setMouseTracking(true);
    // Tab comes to the strip as to any control; the arrow keys then turn the pages (Ctrl+Tab
    // turns them from anywhere in the sheet).
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_look)
        setFont(LookQFont(*m_look, LookFont::Dialog));
}

int CTavroTabStrip::AddTab(const QString& title)
{
    m_titles.push_back(title);
    // The first tab added becomes current; later additions leave the current index as it is.
    if (m_current < 0)
        m_current = 0;
    updateGeometry();
    update();
    return int(m_titles.size()) - 1;
}

void CTavroTabStrip::SetTabTitle(int index, const QString& title)
{
    if (index >= 0 && index < Count()) {
        m_titles[index] = title;
        update();
    }
}

void CTavroTabStrip::SetCurrent(int index)
{
    // An out-of-range index or the index already current returns without a repaint.
    if (index < 0 || index >= Count() || index == m_current)
        return;
    m_current = index;
    update();
}

void CTavroTabStrip::RequestTab(int index)
{
    // The same checks as a click: an out-of-range or already current index emits nothing.
    if (index >= 0 && index < Count() && index != m_current)
        emit tabRequested(index);
}

QSize CTavroTabStrip::sizeHint() const
{
    // The width reaches the right edge of the last tab; an empty strip asks for 100 pixels.
    return QSize(Count() ? TabRect(Count() - 1).right() + 1 : 100, 32);
}

QRect CTavroTabStrip::TabRect(int index) const
{
    const QFontMetrics fm(font());
    int x = 4;
    for (int i = 0; i < index; ++i)
        x += std::max(72, fm.horizontalAdvance(m_titles[i]) + 32) + 2;
    // An index equal to Count gives a zero-width rectangle where the next tab would start.
    const int w = index < Count() ? std::max(72, fm.horizontalAdvance(m_titles[index]) + 32) : 0;
    return QRect(x, 2, w, 30);
}

void CTavroTabStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap tabs = m_look ? SkinPixmap(*m_look, skinbmp::kTabs) : QPixmap();
    if (m_look) {
        p.setPen(LookQColor(*m_look, LookColor::ControlBorder));
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
    for (int i = 0; i < Count(); ++i) {
        if (i == m_current)
            continue;
        // Unselected tabs start 2 pixels lower, so the current tab stands taller than its
        // neighbours.
        const QRect r = TabRect(i).adjusted(0, 2, 0, 0);
        const int state = i == m_hover ? 1 : 0;
        if (!tabs.isNull()) {
            // The picture stacks kTabStates equal bands: band 0 normal, band 1 hover, band 2 (used
            // below) current.
            const int h = LogicalSize(tabs).height() / kTabStates;
            DrawThreeSlice(p, tabs, QRect(0, state * h, LogicalSize(tabs).width(), h), r, m_look->TabEdge());
        }
        p.setPen(m_look ? LookQColor(*m_look, LookColor::DeskTextDim)
                        : palette().windowText().color());
        p.setFont(font());
        p.drawText(r, Qt::AlignCenter, m_titles[i]);
    }
    if (m_current >= 0 && m_current < Count()) {
        const QRect r = TabRect(m_current);
        if (!tabs.isNull()) {
            const int h = LogicalSize(tabs).height() / kTabStates;
            DrawThreeSlice(p, tabs, QRect(0, 2 * h, LogicalSize(tabs).width(), h), r, m_look->TabEdge());
        }
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(m_look ? LookQColor(*m_look, LookColor::DialogText)
                        : palette().windowText().color());
        p.drawText(r.adjusted(0, 2, 0, 0), Qt::AlignCenter, m_titles[m_current]);
        // The dotted focus mark is drawn only when the strip has keyboard focus and a look.
        if (hasFocus() && m_look) {
            p.setPen(QPen(LookQColor(*m_look, LookColor::ControlBorderHot), 1, Qt::DotLine));
            p.drawRect(r.adjusted(6, 7, -7, -5));
        }
    }
}

void CTavroTabStrip::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).contains(event->position().toPoint())) {
            // A click on the current tab is swallowed; a click in a gap or past the last tab does
            // nothing.
            if (i != m_current)
                emit tabRequested(i);
            return;
        }
}

void CTavroTabStrip::mouseMoveEvent(QMouseEvent* event)
{
    int hover = -1;
    for (int i = 0; i < Count(); ++i)
        if (TabRect(i).contains(event->position().toPoint()))
            hover = i;
    // Repaints only when the hovered tab actually changes, not on every pointer move.
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
}

void CTavroTabStrip::leaveEvent(QEvent*)
{
    // Leaving the widget clears the highlight, which no move event would otherwise do.
    m_hover = -1;
    update();
}

void CTavroTabStrip::keyPressEvent(QKeyEvent* event)
{
    // At the first or last tab, as for any other key, the event goes on to QWidget.
    if (event->key() == Qt::Key_Left && m_current > 0)
        emit tabRequested(m_current - 1);
    else if (event->key() == Qt::Key_Right && m_current + 1 < Count())
        emit tabRequested(m_current + 1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace kf
