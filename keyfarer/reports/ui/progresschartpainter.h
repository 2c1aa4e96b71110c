#pragma once

// Draws the progress chart (speed chart and, for tests, the accuracy chart below it) with a
// QPainter: on the statistics page's chart bitmap and, in its printing variant, on a report
// page. The geometry comes from LayoutProgressChart (reports/progresschartlayout.h); this
// only puts it on the device.
//
// What is drawn, for each chart of the layout:
//   - the title centred in its 12-pixel band below the chart, on white;
//   - the reference line across the plot: silver dots on screen; on paper silver segments of
//     5 pixels every 10 pixels (dots vanish on many printers);
//   - the axes down the left and along the bottom: the look's frame colour on screen, black
//     on paper;
//   - four ticks 5 pixels long left of the axis with their "%d" labels;
//   - the line joining the points: red for speed, blue for accuracy (a single point is a dot).
//
// Typical use on screen (the page does this into its bitmap):
//
//     ProgressChartInput in = page->ChartInput(chartType);   // or filled by hand
//     ProgressChartLayout layout = LayoutProgressChart({0, 0, w, h}, in);
//     DrawProgressChart(painter, layout, titles, ProgressChartStyle::Screen(look));
//
// On a report page, in the page's units (96 a inch), with the background left as it is:
//
//     DrawProgressChart(painter, LayoutProgressChart(rect, in), titles,
//                       ProgressChartStyle::Print());
//
// The painter's state (pen, brush, font, render hints) is restored on return.

#include "reports/progresschartlayout.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace kf {

class CControlAspect;

struct ProgressChartStyle
{
    // The printing variant: black titles and axes, a dashed reference line.
    bool printing = false;
    // Fill the whole frame with the background first (the screen bitmap); a report page
    // draws on the page as it is.
    bool fillBackground = true;
    QColor background = Qt::white;
    QColor text = Qt::black;                 // titles and tick labels
    QColor axis = Qt::black;                 // axes and ticks
    QColor reference = QColor(192, 192, 192); // the reference line
    QColor speedLine = QColor(255, 0, 0);
    QColor accuracyLine = QColor(0, 0, 255);
    qreal lineWidth = 1;                      // of the speed and accuracy lines
    QFont labelFont;                          // titles and tick labels (ProgressChartFont)

    // On screen: the look's dialog text colour and frame colour on white.
    static ProgressChartStyle Screen(const CControlAspect& look);
    // On paper: black on the page, no background fill.
    static ProgressChartStyle Print();
};

struct ProgressChartTitles
{
    QString speed;    // "IDS_S_STAT_SPEED" filled with the unit text
    QString accuracy; // "IDS_S_STAT_ACCURACY"
};

// The label font of the chart: "Tahoma" (mapped to an installed family) 11 units high, the
// height of 9 points on a 96-units-an-inch device.
QFont ProgressChartFont();

void DrawProgressChart(QPainter& painter, const ProgressChartLayout& layout,
                       const ProgressChartTitles& titles, const ProgressChartStyle& style);

} // namespace kf
