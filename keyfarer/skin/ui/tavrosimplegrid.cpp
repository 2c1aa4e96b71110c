/*
 * Shows CSimpleGridData rows under a CTavroHeaderCtrl in a scroll area, with one current row that
 * the keyboard and mouse move. The vertical scroll bar counts whole rows and the horizontal one
 * counts pixels. The header sits in the top viewport margin and follows the horizontal value
 * through SetOffset. After the data changes, Refresh brings the current row back into range and
 * recomputes the scroll ranges; header column drags recompute the ranges through columnResized.
 */
#include "skin/ui/tavrosimplegrid.h"

#include "skin/ui/accessibleparts.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/flatscrollbar.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavroheaderctrl.h"

#include <QKeyEvent>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>

namespace kf {

CTavroSimpleGrid::CTavroSimpleGrid(const CControlAspect* look, QWidget* parent)
    : QAbstractScrollArea(parent), m_look(look), m_header(new CTavroHeaderCtrl(look, &m_data, this))
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBar(new CFlatScrollBar(look, Qt::Vertical, this));
    setHorizontalScrollBar(new CFlatScrollBar(look, Qt::Horizontal, this));
    if (m_look)
        setFont(LookQFont(*m_look, LookFont::Dialog));
    // The top margin leaves room for the header plus one pixel; the other sides keep one pixel for
    // the flat field's border.
    setViewportMargins(1, m_header->PreferredHeight() + 1, 1, 1);
    connect(m_header, &CTavroHeaderCtrl::columnResized, this, [this] {
        UpdateScrollBars();
        viewport()->update();
    });
}

int CTavroSimpleGrid::RowHeight() const
{
    // At least 22 pixels, or the font height plus 8 when that is taller.
    return std::max(22, fontMetrics().height() + 8);
}

int CTavroSimpleGrid::VisibleRows() const
{
    // At least 1, so page keys always move. A 100-pixel viewport with 22-pixel rows gives 4.
    return std::max(1, viewport()->height() / RowHeight());
}

int CTavroSimpleGrid::FirstVisibleRow() const
{
    // The vertical scroll value is the index of the top row.
    return verticalScrollBar()->value();
}

int CTavroSimpleGrid::TotalWidth() const
{
    int w = 0;
    for (const GridColumn& c : m_data.Columns())
        w += c.width;
    return w;
}

void CTavroSimpleGrid::Refresh()
{
    // Brings the current row back into range. Ten rows with current 12 gives 9. An empty grid
    // gives −1, which the second test leaves alone.
    if (m_current >= m_data.RowCount())
        m_current = m_data.RowCount() - 1;
    if (m_current < 0 && m_data.RowCount() > 0)
        m_current = 0;
    UpdateScrollBars();
    m_header->update();
    viewport()->update();
}

void CTavroSimpleGrid::UpdateScrollBars()
{
    // With 30 rows and 4 visible, the range is 0 to 26, so the last page ends on the last row.
    verticalScrollBar()->setRange(0, std::max(0, m_data.RowCount() - VisibleRows()));
    verticalScrollBar()->setPageStep(VisibleRows());
    verticalScrollBar()->setSingleStep(1);
    // In pixels: the columns' total width beyond the viewport width, and 0 when everything fits.
    horizontalScrollBar()->setRange(0, std::max(0, TotalWidth() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
}

void CTavroSimpleGrid::SetCurrentRow(int row)
{
    // Clamps the row, then scrolls only as far as needed. With the top row at 5 and 4 rows
    // visible, row 10 sets the top to 7, showing rows 7 to 10.
    row = m_data.RowCount() == 0 ? -1 : std::clamp(row, 0, m_data.RowCount() - 1);
    if (row >= 0) {
        if (row < FirstVisibleRow())
            verticalScrollBar()->setValue(row);
        else if (row >= FirstVisibleRow() + VisibleRows())
            verticalScrollBar()->setValue(row - VisibleRows() + 1);
    }
    // Scrolling comes before this test, so re-selecting the current row still brings it into view.
    // No signal is sent when the row is unchanged.
    if (row == m_current)
        return;
    m_current = row;
    viewport()->update();
    // Accessibility hears of the new row only while the grid has focus.
    if (hasFocus() && row >= 0)
        NotifyAccessiblePartFocus(this, row);
    emit currentRowChanged(row);
}

void CTavroSimpleGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const QMargins m = viewportMargins();
    // The header spans the width between the side margins, 1 pixel from the top, inside the top
    // margin set in the constructor.
    m_header->setGeometry(m.left(), 1, width() - m.left() - m.right(), m_header->PreferredHeight());
    UpdateScrollBars();
}

void CTavroSimpleGrid::scrollContentsBy(int, int)
{
    // The deltas are ignored: the offset is read from the scroll bar, and rows are repainted from
    // FirstVisibleRow.
    m_header->SetOffset(horizontalScrollBar()->value());
    viewport()->update();
}

bool CTavroSimpleGrid::event(QEvent* event)
{
    // Paint events of the scroll area itself, as opposed to its viewport, draw the flat field
    // around the margins. Returning true stops the default frame painting.
    if (event->type() == QEvent::Paint && m_look) {
        QPainter p(this);
        PaintFlatField(p, rect(), *m_look, hasFocus(), isEnabled());
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void CTavroSimpleGrid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    if (!m_look)
        return;
    p.fillRect(viewport()->rect(), LookQColor(*m_look, LookColor::ControlBack));
    const int rowHeight = RowHeight();
    const int first = FirstVisibleRow();
    const int dx = -horizontalScrollBar()->value();
    const QPixmap pieces = SkinPixmap(*m_look, skinbmp::kListPieces);
    p.setFont(font());
    for (int row = first; row < m_data.RowCount(); ++row) {
        const int y = (row - first) * rowHeight;
        // Stops at the first row that starts below the viewport, so one partly visible row at the
        // bottom is still drawn.
        if (y > viewport()->height())
            break;
        const QRect line(0, y, viewport()->width(), rowHeight);
        const bool current = row == m_current;
        // The current row gets the selection strip inset by 1 pixel and no grid line. Other odd
        // rows get the alternate colour.
        if (current && !pieces.isNull())
            DrawThreeSlice(p, pieces,
                           QRect(0, LogicalSize(pieces).height() / 2, LogicalSize(pieces).width(),
                                 LogicalSize(pieces).height() / 2),
                           line.adjusted(1, 1, -1, -1), 6);
        else if (row % 2 == 1)
            p.fillRect(line, LookQColor(*m_look, LookColor::GridAltRow));
        p.setPen(LookQColor(*m_look, LookColor::GridLine));
        if (!current)
            p.drawLine(line.bottomLeft(), line.bottomRight());
        p.setPen(current ? LookQColor(*m_look, LookColor::SelectionText)
                         : LookQColor(*m_look, LookColor::ControlText));
        int x = dx;
        for (int c = 0; c < m_data.ColumnCount(); ++c) {
            const GridColumn& column = m_data.Columns()[size_t(c)];
            // Cells start at the horizontal scroll shift, and the text is inset 8 pixels on each
            // side like the header's, so titles and values line up.
            const QRect cell = QRect(x, y, column.width, rowHeight).adjusted(8, 0, -8, 0);
            const int align = column.align == GridAlign::Right    ? Qt::AlignRight
                              : column.align == GridAlign::Center ? Qt::AlignHCenter
                                                                  : Qt::AlignLeft;
            p.drawText(cell, int(Qt::AlignVCenter) | align,
                       fontMetrics().elidedText(ToQString(m_data.CellText(row, c)), Qt::ElideRight,
                                                cell.width()));
            x += column.width;
        }
    }
}

void CTavroSimpleGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        SetCurrentRow(m_current - 1);
        break;
    case Qt::Key_Down:
        SetCurrentRow(m_current + 1);
        break;
    case Qt::Key_PageUp:
        SetCurrentRow(m_current - VisibleRows());
        break;
    case Qt::Key_PageDown:
        SetCurrentRow(m_current + VisibleRows());
        break;
    case Qt::Key_Home:
        SetCurrentRow(0);
        break;
    case Qt::Key_End:
        SetCurrentRow(m_data.RowCount() - 1);
        break;
    case Qt::Key_Left:
        // Left and Right scroll by the 20-pixel single step; they do not change the current row.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void CTavroSimpleGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // The row comes from the click's height. At y = 50 with 22-pixel rows and top row 3, the row
    // is 3 + 2 = 5. Clicks below the last row only take focus.
    const int row = FirstVisibleRow() + int(event->position().y()) / RowHeight();
    if (row < m_data.RowCount())
        SetCurrentRow(row);
}

} // namespace kf
