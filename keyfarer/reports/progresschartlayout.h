#pragma once

// The geometry of the progress chart, worked out without drawing: where the axes, the
// reference line, the ticks with their labels, the titles and the points of the speed chart
// and (for tests) the accuracy chart go inside a frame. The page draws it on screen and the
// trend-line report on paper (reports/ui/progresschartpainter.h); both take it from here.
//
// With the frame (left L, top T, width Wf, height Hf):
//   plot width W = Wf - 48, each chart's height H = (Hf - 48) / 2 (a speed chart alone in a
//   single band: Hf - 36), plot left X = L + 36, speed chart top Y1 = T + 12, accuracy chart
//   top Y2 = Y1 + H + 24. Each chart's title sits below it in a band 12 pixels high.
// Speed scale S = the full-mark speed (/ 5 in words per minute), reference height R = H / 2;
// when the largest speed M exceeds S: R = H - (S x 6 / 10) x H / M and S = M. The mark value
// is A = S x 6 / 10. Ticks at Y1 + k x (H / 4), k = 0..3, labelled S, (S - A) / 2 + A, A,
// A / 2. A value v sits (H/2 - 1) x (A - v) / A + H/2 below the chart top when v < A, else
// (S - v) x (H/2 - 1) / (S - A), kept within 0..H. The accuracy chart is the same with scale
// 100, mark P (the pass accuracy) and the reference line at H / 2. Integer arithmetic
// throughout.
//
// Degenerate scales: a speed scale below 2 (full mark under 2 with no faster result, or 0
// in words per minute) is drawn as a scale of 10 with its reference line in the middle, so
// the ticks read 10, 8, 6, 3; a pass accuracy of 100 puts a perfect result at the top (the
// band above the mark has no height); a pass accuracy above 100 counts as 100.
//
// Points: with n points, when W < n the newest W points are drawn one per pixel column from
// X; otherwise point k sits at X + k x W / (n - 1) (a single point at X).

#include "reports/statprogressdata.h"

#include <cstdint>
#include <vector>

namespace kf {

struct ChartRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
};

struct ChartXY
{
    int x = 0;
    int y = 0;
    friend bool operator==(const ChartXY&, const ChartXY&) = default;
};

struct ChartTick
{
    int y = 0;     // the tick's height; the tick runs 5 pixels left of the axis
    int value = 0; // its label, printed "%d"
};

// One chart (speed or accuracy) of the progress chart.
struct ChartBand
{
    ChartRect plot;     // X, Y, W, H: the axis runs down the left and along the bottom
    int scale = 0;      // value at the top
    int mark = 0;       // value at the middle line
    int referenceY = 0; // the reference line across the plot
    ChartTick ticks[4];
    // Tick labels are centred between the frame's left edge and the axis, 10 pixels high.
    int labelLeft = 0;
    ChartRect title;            // the band the title is centred in (single line)
    std::vector<ChartXY> line;  // the joined points, left to right
};

struct ProgressChartInput
{
    const std::vector<ChartPoint>* points = nullptr;
    int largestSpeed = 0;       // the largest speed among the points
    uint32_t fullmark = 180;    // "Single_Fullmark", characters per minute
    bool wordsPerMinute = false;
    int passAccuracy = 85;      // "Pass_Accuracy", percent
    bool accuracyChart = true;  // tests have it, free typing does not
    // A speed chart alone takes the whole frame instead of its upper half (printing a free-
    // typing chart one unit high).
    bool singleBand = false;
};

struct ProgressChartLayout
{
    ChartRect frame;
    ChartBand speed;
    bool hasAccuracy = false;
    ChartBand accuracy;
};

ProgressChartLayout LayoutProgressChart(const ChartRect& frame, const ProgressChartInput& input);

// Height of value v below the top of a chart of height h with scale s and mark a (see above).
int ChartValueOffset(int64_t v, int64_t s, int64_t a, int64_t h);

} // namespace kf
