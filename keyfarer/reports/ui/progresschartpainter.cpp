#include "reports/ui/progresschartpainter.h"

#include "skin/controlaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace kf {

namespace {

QRect ToQRect(const ChartRect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

void DrawReference(QPainter& p, const ChartBand& band, const ProgressChartStyle& style)
{
    const int left = band.plot.left;
    const int right = band.plot.Right();
    const int y = band.referenceY;
    if (!style.printing) {
        QPen pen(style.reference, 1, Qt::DotLine);
        p.setPen(pen);
        p.drawLine(left, y, right, y);
        return;
    }
    p.setPen(QPen(style.reference, 1, Qt::SolidLine, Qt::FlatCap));
    for (int x = left; x < right; x += 10)
        p.drawLine(x, y, std::min(x + 5, right), y);
}

void DrawBand(QPainter& p, const ChartBand& band, const QString& title, const QColor& lineColor,
              const ProgressChartStyle& style, const ChartRect& frame)
{
    const ChartRect& plot = band.plot;
    p.setRenderHint(QPainter::Antialiasing, false);

    // The title, centred on white in its band. The band is 12 units high and the lower one
    // ends at the frame's edge, where the descenders of a taller face would be cut off: the
    // title gets the height of its font and stays inside the frame.
    QRect titleRect = ToQRect(band.title);
    titleRect.setHeight(std::max(titleRect.height(), QFontMetrics(p.font()).height()));
    const int frameBottom = frame.top + frame.height;
    if (frame.height > 0 && titleRect.top() + titleRect.height() > frameBottom)
        titleRect.moveTop(frameBottom - titleRect.height());
    p.fillRect(titleRect, Qt::white);
    p.setPen(style.text);
    p.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, title);

    DrawReference(p, band, style);

    // The axes.
    p.setPen(QPen(style.axis, 1, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(plot.left, plot.top, plot.left, plot.Bottom());
    p.drawLine(plot.left, plot.Bottom(), plot.Right(), plot.Bottom());

    // Ticks and their labels, centred between the frame's edge and the axis.
    for (const ChartTick& t : band.ticks) {
        p.setPen(style.axis);
        p.drawLine(plot.left - 5, t.y, plot.left, t.y);
        p.setPen(style.text);
        const QRect label(band.labelLeft, t.y - 5, plot.left - 5 - band.labelLeft, 10);
        p.drawText(label, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::number(t.value));
    }

    // The points.
    if (band.line.empty())
        return;
    p.setRenderHint(QPainter::Antialiasing, style.lineWidth > 1);
    QPen pen(lineColor, style.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (band.line.size() == 1) {
        p.setBrush(lineColor);
        p.drawEllipse(QPointF(band.line[0].x, band.line[0].y), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        return;
    }
    QPolygon polygon;
    polygon.reserve(static_cast<int>(band.line.size()));
    for (const ChartXY& xy : band.line)
        polygon.append(QPoint(xy.x, xy.y));
    p.drawPolyline(polygon);
}

} // namespace

ProgressChartStyle ProgressChartStyle::Screen(const CControlAspect& look)
{
    ProgressChartStyle s;
    s.text = LookQColor(look, LookColor::DialogText);
    s.axis = LookQColor(look, LookColor::ControlBorder);
    s.lineWidth = 1.5;
    s.labelFont = ProgressChartFont();
    return s;
}

ProgressChartStyle ProgressChartStyle::Print()
{
    ProgressChartStyle s;
    s.printing = true;
    s.fillBackground = false;
    s.labelFont = ProgressChartFont();
    return s;
}

QFont ProgressChartFont()
{
    FontDesc desc;
    desc.face = u"Tahoma";
    desc.pointSize = 9;
    QFont font = ToQFont(desc);
    // Sized in the drawing's own units, so that the labels fit their 10- and 12-unit bands
    // on screen and on a page mapped to 96 units an inch alike (the mapped faces run taller
    // than the one asked for).
    font.setPixelSize(11);
    return font;
}

void DrawProgressChart(QPainter& painter, const ProgressChartLayout& layout,
                       const ProgressChartTitles& titles, const ProgressChartStyle& style)
{
    painter.save();
    if (style.fillBackground)
        painter.fillRect(ToQRect(layout.frame), style.background);
    painter.setFont(style.labelFont);
    painter.setBrush(Qt::NoBrush);
    DrawBand(painter, layout.speed, titles.speed, style.speedLine, style, layout.frame);
    if (layout.hasAccuracy)
        DrawBand(painter, layout.accuracy, titles.accuracy, style.accuracyLine, style, layout.frame);
    painter.restore();
}

} // namespace kf
