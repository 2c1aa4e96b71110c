#pragma once

// CPrintPreviewView: the report view of the print preview. It paints the report's current page
// at the zoom (page units × zoom ÷ 100 pixels) on a white sheet with a frame, 10 pixels from
// the scroll position, and scrolls when the sheet is larger than the view. The report is laid
// out by the core (reports/printreport.h) and drawn through reportpainter.h, exactly as on paper.

#include "reports/ui/reportpainter.h"

#include <QAbstractScrollArea>

namespace kf {

class CPrintReport;

class CPrintPreviewView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kSheetOffset = 10;

    explicit CPrintPreviewView(QWidget* parent = nullptr);

    // Not owned; null shows nothing.
    void SetReport(CPrintReport* report);
    CPrintReport* Report() const { return m_report; }
    void SetChartPainter(TrendChartPainter charts) { m_charts = std::move(charts); }

    // Zoom in percent (at least 1).
    void SetZoom(int percent);
    int Zoom() const { return m_zoom; }
    // The zoom that shows the whole page in the view: with the view's size less 20 pixels each
    // way, the smaller of the two ratios, rounded to a whole percent (at least 1).
    int WholePageZoom() const;
    static int WholePageZoom(int viewWidth, int viewHeight, int pageWidth, int pageHeight);

    // The page changed (another page, a new paper): scroll ranges and picture again.
    void PageChanged();
    // The sheet's rectangle in the viewport.
    QRect SheetRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateScrollBars();
    QSize SheetSize() const;

    CPrintReport* m_report = nullptr;
    TrendChartPainter m_charts;
    int m_zoom = 100;
};

} // namespace kf
