/*
 * Paints a scroll bar from the look's scroll strip of kScrollCells cells, placing the arrows and
 * thumb at the style's sub-control rectangles. Without the strip it falls back to QScrollBar's own
 * painting.
 */
#include "skin/ui/flatscrollbar.h"

#include "skin/ui/skinpixmaps.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kf {

CFlatScrollBar::CFlatScrollBar(const CControlAspect* look, Qt::Orientation orientation,
                               QWidget* parent)
    : QScrollBar(orientation, parent), m_look(look)
{}

QSize CFlatScrollBar::sizeHint() const
{
    const int extent = 16;
    return orientation() == Qt::Vertical ? QSize(extent, 64) : QSize(64, extent);
}

void CFlatScrollBar::paintEvent(QPaintEvent* event)
{
    const QPixmap strip = m_look ? SkinPixmap(*m_look, skinbmp::kScrollBar) : QPixmap();
    if (strip.isNull())
        return QScrollBar::paintEvent(event);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    auto sub = [&](QStyle::SubControl sc) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, this);
    };
    const int cell = LogicalSize(strip).width() / kScrollCells;
    auto source = [&](int index) { return QRect(index * cell, 0, cell, LogicalSize(strip).height()); };
    const bool vertical = orientation() == Qt::Vertical;

    QPainter p(this);
    p.fillRect(rect(), LookQColor(*m_look, LookColor::ControlBack));
    // The track cell (6 vertical, 7 horizontal) loses two pixels on each side and is stretched
    // over the whole bar.
    p.drawPixmap(rect(), strip, PixelRect(strip, source(vertical ? 6 : 7).adjusted(2, 2, -2, -2)));
    auto arrow = [&](QStyle::SubControl sc, int index) {
        const QRect r = sub(sc);
        if (r.isEmpty())
            return;
        // Each arrow cell is centred on its sub-control rectangle and drawn at its natural size.
        const QRect cellRect(r.center().x() - cell / 2 + 1, r.center().y() - cell / 2 + 1, cell,
                             cell);
        p.drawPixmap(cellRect.topLeft(), strip, PixelRect(strip, source(index)));
    };
    arrow(QStyle::SC_ScrollBarSubLine, vertical ? 0 : 2);
    arrow(QStyle::SC_ScrollBarAddLine, vertical ? 1 : 3);
    // There is no thumb when the range is empty, for example when minimum and maximum are both 0.
    if (maximum() > minimum()) {
        const QRect thumb = sub(QStyle::SC_ScrollBarSlider);
        // The thumb spans the bar's full breadth; only its length and position come from the
        // style.
        if (vertical)
            DrawThreeSliceVertical(p, strip, source(4),
                                   QRect(thumb.left(), thumb.top(), width(), thumb.height()), 5);
        else
            DrawThreeSlice(p, strip, source(5),
                           QRect(thumb.left(), thumb.top(), thumb.width(), height()), 5);
    }
}

} // namespace kf
