#pragma once

// The chart frame of the progress page: the chart is drawn into a bitmap of the frame's size
// whenever the data or the size changes, and the bitmap is copied to the screen on every
// repaint.

#include "reports/progresschartlayout.h"
#include "reports/ui/progresschartpainter.h"

#include <QImage>
#include <QWidget>

namespace kf {

class CControlAspect;

class CProgressChartWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CProgressChartWnd(const CControlAspect* look, QWidget* parent = nullptr);

    // The points and options to draw; the input's points must stay valid until the next
    // call (the page's loaded series).
    void SetChart(const ProgressChartInput& input, const ProgressChartTitles& titles);
    const ProgressChartLayout& Layout() const { return m_layout; }
    const QImage& Bitmap() const { return m_bitmap; }

    QSize sizeHint() const override { return {640, 330}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();

    const CControlAspect* m_look;
    ProgressChartInput m_input;
    ProgressChartTitles m_titles;
    ProgressChartLayout m_layout;
    QImage m_bitmap;
};

} // namespace kf
