/*
 * Shows one report page as a white sheet at a zoom percentage on a grey backdrop, kSheetOffset
 * pixels in from the scrolled origin. SetReport and SetZoom both go through PageChanged, which
 * fits the scroll ranges to the scaled sheet plus its margins and repaints. SheetRect shifts the
 * sheet by the scroll bar values, and paintEvent passes the page to RenderReportPage with the zoom
 * as a scale factor. The report is held as a plain pointer; while it is null only the backdrop and
 * the focus frame are drawn.
 */
#include "reports/ui/printpreviewview.h"

#include "reports/printreport.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kf {

CPrintPreviewView::CPrintPreviewView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // paintEvent fills the whole viewport itself.
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::StyledPanel);
}

void CPrintPreviewView::SetReport(CPrintReport* report)
{
    m_report = report;
    PageChanged();
}

void CPrintPreviewView::SetZoom(int percent)
{
    // Zoom below 1 percent is raised to 1, so the sheet never collapses to nothing.
    m_zoom = std::max(1, percent);
    PageChanged();
}

int CPrintPreviewView::WholePageZoom(int viewWidth, int viewHeight, int pageWidth, int pageHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0)
        return 100;
    // Leaves 20 px of the view free. Example: view 820 x 620, page 800 x 1100: min(100, 54.5)
    // rounds to 55.
    const double wc = std::max(0, viewWidth - 20);
    const double hc = std::max(0, viewHeight - 20);
    const double zoom = std::min(wc * 100.0 / pageWidth, hc * 100.0 / pageHeight);
    return std::max(1, int(std::lround(zoom)));
}

int CPrintPreviewView::WholePageZoom() const
{
    if (!m_report)
        return 100;
    return WholePageZoom(viewport()->width(), viewport()->height(), m_report->Page().width,
                         m_report->Page().height);
}

QSize CPrintPreviewView::SheetSize() const
{
    if (!m_report)
        return {};
    // The page size scaled and rounded; an empty size without a report.
    return QSize(int(std::lround(m_report->Page().width * m_zoom / 100.0)),
                 int(std::lround(m_report->Page().height * m_zoom / 100.0)));
}

QRect CPrintPreviewView::SheetRect() const
{
    return QRect(QPoint(kSheetOffset - horizontalScrollBar()->value(),
                        kSheetOffset - verticalScrollBar()->value()),
                 SheetSize());
}

void CPrintPreviewView::UpdateScrollBars()
{
    const QSize sheet = SheetSize();
    const QSize view = viewport()->size();
    const int w = sheet.width() + 2 * kSheetOffset;
    const int h = sheet.height() + 2 * kSheetOffset;
    // The content is the sheet plus a margin on both sides; the range drops to 0 once it fits.
    horizontalScrollBar()->setRange(0, std::max(0, w - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, h - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

void CPrintPreviewView::PageChanged()
{
    UpdateScrollBars();
    viewport()->update();
}

void CPrintPreviewView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CPrintPreviewView::scrollContentsBy(int, int)
{
    // Nothing is moved pixel by pixel: the repaint reads the new bar values through SheetRect.
    viewport()->update();
}

void CPrintPreviewView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints so the focus frame appears or disappears.
    viewport()->update();
}

void CPrintPreviewView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void CPrintPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
    // With the focus (the arrow keys scroll the page) the view has a black frame.
    const auto focusFrame = [this, &painter] {
        if (!hasFocus())
            return;
        // Undoes the sheet's translation and clip, since the frame is drawn after them.
        painter.resetTransform();
        painter.setClipping(false);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    };
    if (!m_report)
        return focusFrame();
    const QRect sheet = SheetRect();
    // A soft shadow below and right of the sheet, then the sheet with its frame.
    painter.fillRect(sheet.translated(3, 3), QColor(80, 80, 80));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    // Keeps the page's painting inside the sheet.
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    RenderReportPage(painter, *m_report, m_zoom / 100.0, m_charts);
    focusFrame();
}

} // namespace kf
