#pragma once

// Puts a report page on a QPainter: the preview, the printer and the PDF writer all draw
// through here, so what is previewed is what is printed. The painter is scaled so that 96
// page units make one inch of its device (or, on screen, so that a unit is zoom ÷ 100
// pixels); fonts are sized in page units, so text keeps its place at every scale.
//
// Template faces are Windows faces ("Tahoma", "Times New Roman"); each maps to the best
// family installed (skin/fontmap.h).

#include "reports/pagecanvas.h"
#include "reports/reportfont.h"

#include <QFont>

#include <functional>
#include <map>

class QPainter;
class QRect;

namespace kf {

class CPrintReport;

// The font of a report font: its mapped family, its size in page units as pixels.
QFont ReportQFont(const ReportFont& font);

// Line heights from the fonts' real metrics (ascent plus descent, rounded up).
class QtReportFontMetrics : public ReportFontMetrics
{
public:
    int32_t LineHeight(const ReportFont& font) const override;
    int32_t TextWidth(const ReportFont& font, std::u16string_view text) const override;

private:
    mutable std::map<std::pair<std::u16string, int>, int32_t> m_cache;
};

// Draws a trend-line chart of a data type into a rectangle of page units.
using TrendChartPainter = std::function<void(QPainter& painter, int dataType, const QRect& rect)>;

class QtPageCanvas : public PageCanvas
{
public:
    // painter: already scaled to page units.
    QtPageCanvas(QPainter& painter, TrendChartPainter charts = {});

    void DrawText(const ReportFont& font, int32_t x, int32_t y, int32_t width, int align,
                  std::u16string_view text) override;
    void DrawRule(int32_t x1, int32_t x2, int32_t y, int32_t thickness) override;
    void DrawTrendChart(int dataType, int32_t x, int32_t y, int32_t width, int32_t height) override;

private:
    QPainter& m_painter;
    TrendChartPainter m_charts;
};

// Draws the report's current page with the painter's origin at the paper's top left corner and
// scale device pixels per page unit. The background is left as it is.
void RenderReportPage(QPainter& painter, const CPrintReport& report, qreal scale,
                      const TrendChartPainter& charts = {});

} // namespace kf
