/*
 * Keeps the progress chart as an image. Each SetChart and each resize runs Redraw, which lays the
 * chart out for the current size, paints it into a new image at the device pixel ratio and
 * schedules a repaint. The paint event only copies that image to the widget.
 */
#include "reports/ui/progresschartwnd.h"

#include <QPainter>

namespace kf {

CProgressChartWnd::CProgressChartWnd(const CControlAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    // The image covers the whole widget, so Qt need not clear the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    setMinimumSize(200, 160);
}

void CProgressChartWnd::SetChart(const ProgressChartInput& input, const ProgressChartTitles& titles)
{
    m_input = input;
    m_titles = titles;
    Redraw();
}

void CProgressChartWnd::Redraw()
{
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels, so a 200×160 widget at ratio 2 gets a 400×320 image; setting the
    // ratio lets the painter work in widget units.
    m_bitmap = QImage(size() * dpr, QImage::Format_RGB32);
    m_bitmap.setDevicePixelRatio(dpr);
    m_layout = LayoutProgressChart({0, 0, width(), height()}, m_input);
    QPainter p(&m_bitmap);
    const ProgressChartStyle style =
        m_look ? ProgressChartStyle::Screen(*m_look) : ProgressChartStyle();
    DrawProgressChart(p, m_layout, m_titles, style);
    update();
}

void CProgressChartWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_bitmap);
}

void CProgressChartWnd::resizeEvent(QResizeEvent*)
{
    Redraw();
}

} // namespace kf
