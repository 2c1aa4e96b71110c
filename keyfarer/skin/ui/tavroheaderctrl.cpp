/*
 * Draws the column titles of a CSimpleGridData above the grid and lets the user drag column edges
 * to resize them. Column positions are summed from the widths in the shared data and shifted left
 * by the offset the grid sets through SetOffset. A drag writes widths back through SetColumnWidth
 * and emits columnResized, so the grid can update its scroll range.
 */
#include "skin/ui/tavroheaderctrl.h"

#include "skin/ui/skinpixmaps.h"

#include <QMouseEvent>
#include <QPainter>

namespace kf {

CTavroHeaderCtrl::CTavroHeaderCtrl(const CControlAspect* look, CSimpleGridData* data,
                                   QWidget* parent)
    : QWidget(parent), m_look(look), m_data(data)
{
    setMouseTracking(true);
    if (m_look)
        setFont(LookQFont(*m_look, LookFont::DialogBold));
}

void CTavroHeaderCtrl::SetOffset(int offset)
{
    m_offset = offset;
    update();
}

int CTavroHeaderCtrl::PreferredHeight() const
{
    // At least 24 pixels, or the bold line height plus 10 when that is taller.
    return std::max(24, fontMetrics().height() + 10);
}

int CTavroHeaderCtrl::EdgeAt(int x) const
{
    // Each column's right edge is the running sum of the widths minus the offset. With widths 100
    // and 80 and offset 0, the edges are at 100 and 180, and x = 98 hits column 0. The first edge
    // within 3 pixels wins.
    int right = -m_offset;
    for (int c = 0; c < m_data->ColumnCount(); ++c) {
        right += m_data->Columns()[size_t(c)].width;
        if (std::abs(x - right) <= 3)
            return c;
    }
    return -1;
}

void CTavroHeaderCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap pieces = m_look ? SkinPixmap(*m_look, skinbmp::kListPieces) : QPixmap();
    // The header uses the upper half of the list-pieces picture; the selection strip is the lower
    // half.
    const QRect source(0, 0, LogicalSize(pieces).width(), LogicalSize(pieces).height() / 2);
    // The background is laid across the whole header with 1-pixel ends, then each cell is drawn
    // over it with 10-pixel ends.
    if (!pieces.isNull())
        DrawThreeSlice(p, pieces, source, rect(), 1);
    p.setFont(font());
    if (m_look)
        p.setPen(LookQColor(*m_look, LookColor::GridHeaderText));
    int x = -m_offset;
    for (const GridColumn& column : m_data->Columns()) {
        const QRect cell(x, 0, column.width, height());
        if (!pieces.isNull())
            DrawThreeSlice(p, pieces, source, cell, 10);
        const int align = column.align == GridAlign::Right    ? Qt::AlignRight
                          : column.align == GridAlign::Center ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
        // The text is inset 8 pixels at each side, and the cell's last pixel row is kept free.
        const QRect text = cell.adjusted(8, 0, -8, -1);
        p.drawText(text, int(Qt::AlignVCenter) | align,
                   fontMetrics().elidedText(ToQString(column.title), Qt::ElideRight, text.width()));
        x += column.width;
    }
}

void CTavroHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    // Any button other than the left one, or a press away from an edge, clears the drag with −1.
    m_dragColumn = event->button() == Qt::LeftButton ? EdgeAt(x) : -1;
    if (m_dragColumn >= 0) {
        m_dragStartX = x;
        m_dragStartWidth = m_data->Columns()[size_t(m_dragColumn)].width;
    }
}

void CTavroHeaderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const int x = int(event->position().x());
    if (m_dragColumn < 0) {
        // Without a drag, the cursor only marks edges; this relies on mouse tracking, which the
        // constructor turns on.
        setCursor(EdgeAt(x) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    // The width follows the mouse from the press. For example, a start width of 100 pressed at x =
    // 200 and moved to 230 becomes 130. The emitted width is read back from the data after the
    // set.
    m_data->SetColumnWidth(m_dragColumn, m_dragStartWidth + x - m_dragStartX);
    update();
    emit columnResized(m_dragColumn, m_data->Columns()[size_t(m_dragColumn)].width);
}

void CTavroHeaderCtrl::mouseReleaseEvent(QMouseEvent*)
{
    m_dragColumn = -1;
}

} // namespace kf
