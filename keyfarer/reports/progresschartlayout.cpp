/*
 * Works out the progress chart's pixel geometry with integer arithmetic only. LayoutProgressChart
 * splits the frame into one or two bands and derives the speed band's scale and mark. It then
 * fills each band's ticks and point line through SetTicks and SetLine. SetLine places every
 * point's height with ChartValueOffset, which is also exported for single values. The accuracy
 * band reuses the same helpers with a fixed scale of 100 and the pass accuracy as its mark.
 */
#include "reports/progresschartlayout.h"

#include "reports/statdatatypes.h"

#include <algorithm>

namespace kf {

namespace {

// A scale below this cannot be split into ticks; it is drawn as kFallbackScale.
constexpr int64_t kSmallestScale = 2;
constexpr int64_t kFallbackScale = 10;
// Speeds beyond any typist's keep the products below far from overflowing.
constexpr int64_t kLargestScale = 1000000;

void SetTicks(ChartBand& band, int64_t s, int64_t a)
{
    const int h = band.plot.height;
    // For s=180 and a=108 the labels read 180, 144, 108, 54; with h=100 the ticks sit 0, 25, 50
    // and 75 below the top.
    const int64_t values[4] = {s, (s - a) / 2 + a, a, a / 2};
    for (int k = 0; k < 4; ++k) {
        band.ticks[k].y = band.plot.top + k * (h / 4);
        band.ticks[k].value = static_cast<int>(values[k]);
    }
}

template <typename ValueOf>
void SetLine(ChartBand& band, const std::vector<ChartPoint>& points, int64_t s, int64_t a,
             ValueOf value)
{
    const int64_t n = static_cast<int64_t>(points.size());
    const int64_t w = band.plot.width;
    const int64_t h = band.plot.height;
    band.line.clear();
    if (n == 0 || w <= 0 || h <= 0)
        return;
    // When there are more points than pixel columns, only the newest w are kept, one per column:
    // with w=3 and n=5, points 2..4 go to x 0, 1, 2.
    const int64_t first = w < n ? n - w : 0;
    band.line.reserve(static_cast<size_t>(n - first));
    for (int64_t k = first; k < n; ++k) {
        int64_t x;
        if (w < n)
            x = k - first;
        else
            x = n > 1 ? k * w / (n - 1) : 0;
        const int y = ChartValueOffset(value(points[static_cast<size_t>(k)]), s, a, h);
        band.line.push_back({band.plot.left + static_cast<int>(x), band.plot.top + y});
    }
}

} // namespace

int ChartValueOffset(int64_t v, int64_t s, int64_t a, int64_t h)
{
    // With h=100, s=180 and a=108 (half 50): v=54 gives 49*54/108+50 = 74; v=108 gives 49; v=144
    // gives 24; v=180 gives 0.
    const int64_t half = h / 2;
    int64_t y;
    if (v < a && a > 0)
        y = (half - 1) * (a - v) / a + half;
    else if (s > a)
        y = (s - v) * (half - 1) / (s - a);
    else
        y = 0; // no band above the mark: the value is at the top
    // Values above s come out negative and are pinned to the top; negative values can exceed h and
    // are pinned to the bottom.
    return static_cast<int>(std::clamp<int64_t>(y, 0, h));
}

ProgressChartLayout LayoutProgressChart(const ChartRect& frame, const ProgressChartInput& in)
{
    static const std::vector<ChartPoint> kNoPoints;
    const std::vector<ChartPoint>& points = in.points ? *in.points : kNoPoints;
    ProgressChartLayout out;
    out.frame = frame;
    out.hasAccuracy = in.accuracyChart;

    // A 300 by 248 frame gives a plot width of 252 and a band height of 100, or 212 for a single
    // speed band.
    const int w = std::max(frame.width - 48, 0);
    int h = std::max((frame.height - 48) / 2, 0);
    if (in.singleBand && !in.accuracyChart)
        h = std::max(frame.height - 36, 0);
    const int x = frame.left + 36;
    const int y1 = frame.top + 12;

    // The speed chart.
    ChartBand& sp = out.speed;
    sp.plot = {x, y1, w, h};
    sp.labelLeft = frame.left;
    int64_t s = in.fullmark;
    if (in.wordsPerMinute)
        s /= stat::kCharactersPerWord;
    s = std::min(s, kLargestScale);
    int64_t r = h / 2;
    const int64_t m = std::min<int64_t>(in.largestSpeed, kLargestScale);
    // A faster result stretches the scale and lowers the reference line to where the old mark now
    // falls: s=180, m=300, h=100 gives r = 100 - 108*100/300 = 64 and s=300.
    if (m > s) {
        r = h - (s * 6 / 10) * h / m;
        s = m;
    }
    // This is checked after the stretch, so it is reached only when the largest speed is below 2
    // as well.
    if (s < kSmallestScale) {
        s = kFallbackScale;
        r = h / 2;
    }
    const int64_t a = s * 6 / 10;
    sp.scale = static_cast<int>(s);
    sp.mark = static_cast<int>(a);
    sp.referenceY = y1 + static_cast<int>(r);
    sp.title = {x, y1 + h + 1, frame.Right() - x, 12};
    SetTicks(sp, s, a);
    SetLine(sp, points, s, a, [](const ChartPoint& p) { return p.speed; });

    // Without the accuracy chart, the accuracy band keeps its default zero geometry.
    if (!in.accuracyChart)
        return out;

    // The accuracy chart below it.
    ChartBand& ac = out.accuracy;
    const int y2 = y1 + h + 24;
    // With a pass of 0, the a > 0 guard sends every value through ChartValueOffset's upper branch.
    const int64_t pass = std::clamp(in.passAccuracy, 0, 100);
    ac.plot = {x, y2, w, h};
    ac.labelLeft = frame.left;
    ac.scale = 100;
    ac.mark = static_cast<int>(pass);
    ac.referenceY = y2 + h / 2;
    ac.title = {frame.left, y2 + h + 1, frame.width, 12};
    SetTicks(ac, 100, pass);
    SetLine(ac, points, 100, pass, [](const ChartPoint& p) { return p.accuracy; });
    return out;
}

} // namespace kf
