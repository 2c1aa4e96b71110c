#include "reports/progresschartlayout.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// A frame of 448 x 248 pixels: plot 400 wide, charts 100 high, X = 36, Y1 = 12, Y2 = 136.
constexpr ChartRect kFrame{0, 0, 448, 248};

ProgressChartInput Input(const std::vector<ChartPoint>& points, uint32_t fullmark = 180,
                         bool wpm = false, int pass = 85, bool accuracy = true)
{
    ProgressChartInput in;
    in.points = &points;
    for (const ChartPoint& p : points)
        in.largestSpeed = std::max(in.largestSpeed, p.speed);
    in.fullmark = fullmark;
    in.wordsPerMinute = wpm;
    in.passAccuracy = pass;
    in.accuracyChart = accuracy;
    return in;
}

std::vector<int> TickValues(const ChartBand& b)
{
    std::vector<int> v;
    for (const ChartTick& t : b.ticks)
        v.push_back(t.value);
    return v;
}

TEST(ProgressChartLayout, FrameGeometryTicksAndTitles)
{
    const std::vector<ChartPoint> none;
    const ProgressChartLayout l = LayoutProgressChart(kFrame, Input(none));
    EXPECT_EQ(l.speed.plot.left, 36);
    EXPECT_EQ(l.speed.plot.top, 12);
    EXPECT_EQ(l.speed.plot.width, 400);
    EXPECT_EQ(l.speed.plot.height, 100);
    EXPECT_EQ(l.speed.referenceY, 62);
    EXPECT_EQ(TickValues(l.speed), (std::vector<int>{180, 144, 108, 54}));
    EXPECT_EQ(l.speed.ticks[1].y, 37);
    EXPECT_EQ(l.speed.title.left, 36);
    EXPECT_EQ(l.speed.title.top, 113);
    EXPECT_EQ(l.speed.title.Right(), 448);
    ASSERT_TRUE(l.hasAccuracy);
    EXPECT_EQ(l.accuracy.plot.top, 136);
    EXPECT_EQ(l.accuracy.referenceY, 186);
    EXPECT_EQ(TickValues(l.accuracy), (std::vector<int>{100, 92, 85, 42}));
    EXPECT_EQ(l.accuracy.title.left, 0); // its band starts at the frame's edge
    EXPECT_EQ(l.accuracy.title.top, 237);
    EXPECT_TRUE(l.speed.line.empty()); // no results: axes, ticks, titles only
    EXPECT_TRUE(l.accuracy.line.empty());

    const ProgressChartLayout free = LayoutProgressChart(kFrame, Input(none, 180, false, 85, false));
    EXPECT_FALSE(free.hasAccuracy);
    EXPECT_EQ(free.speed.plot.height, 100);
}

TEST(ProgressChartLayout, ValueHeights)
{
    // Scale 180, mark 108, H 100: the mark sits at the middle, the scale at the top.
    struct Case
    {
        int v, y;
    };
    const Case cases[] = {{180, 0}, {108, 49}, {144, 24}, {0, 99}, {54, 74},
                          {107, 50}, {400, 0}, {-5, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(ChartValueOffset(c.v, 180, 108, 100), c.y) << c.v;
}

TEST(ProgressChartLayout, FasterResultsRaiseTheScale)
{
    const std::vector<ChartPoint> pts = {{100, 90}, {300, 95}};
    const ProgressChartLayout l = LayoutProgressChart(kFrame, Input(pts));
    // R = 100 - 108 x 100 / 300 = 64; S = 300, A = 180.
    EXPECT_EQ(l.speed.referenceY, 12 + 64);
    EXPECT_EQ(TickValues(l.speed), (std::vector<int>{300, 240, 180, 90}));
    ASSERT_EQ(l.speed.line.size(), 2u);
    EXPECT_EQ(l.speed.line[0], (ChartXY{36, 12 + ChartValueOffset(100, 300, 180, 100)}));
    EXPECT_EQ(l.speed.line[1], (ChartXY{436, 12}));
    EXPECT_EQ(l.accuracy.line[1].y, 136 + ChartValueOffset(95, 100, 85, 100));
}

TEST(ProgressChartLayout, WordsPerMinuteDivideTheFullMark)
{
    const std::vector<ChartPoint> pts = {{12, 90}};
    const ProgressChartLayout l = LayoutProgressChart(kFrame, Input(pts, 180, true));
    EXPECT_EQ(TickValues(l.speed), (std::vector<int>{36, 28, 21, 10}));
    ASSERT_EQ(l.speed.line.size(), 1u); // a single point sits at the axis
    EXPECT_EQ(l.speed.line[0].x, 36);
}

TEST(ProgressChartLayout, NarrowPlotShowsTheNewestPointOnePerColumn)
{
    std::vector<ChartPoint> pts;
    for (int i = 0; i < 800; ++i)
        pts.push_back({i % 2 ? 180 : 0, 100});
    const ProgressChartLayout l = LayoutProgressChart(kFrame, Input(pts));
    ASSERT_EQ(l.speed.line.size(), 400u);
    EXPECT_EQ(l.speed.line.front().x, 36);
    EXPECT_EQ(l.speed.line.back().x, 435);
    EXPECT_EQ(l.speed.line.back().y, 12); // point 799 (speed 180) is the last drawn
    EXPECT_EQ(l.speed.line.front().y, 12 + 99); // point 400 (speed 0) is the first

    // As many points as columns spread over the whole width.
    pts.resize(400);
    const ProgressChartLayout wide = LayoutProgressChart(kFrame, Input(pts));
    EXPECT_EQ(wide.speed.line.front().x, 36);
    EXPECT_EQ(wide.speed.line.back().x, 436);
}

TEST(ProgressChartLayout, DegenerateScalesStayDrawable)
{
    const std::vector<ChartPoint> pts = {{0, 100}, {1, 100}};
    // A full mark of 1 with no faster result: drawn as a scale of 10.
    ProgressChartLayout l = LayoutProgressChart(kFrame, Input(pts, 1));
    EXPECT_EQ(TickValues(l.speed), (std::vector<int>{10, 8, 6, 3}));
    EXPECT_EQ(l.speed.referenceY, 62);
    // Full mark 0 in words per minute, no results at all.
    const std::vector<ChartPoint> none;
    l = LayoutProgressChart(kFrame, Input(none, 4, true));
    EXPECT_EQ(l.speed.scale, 10);
    // Pass accuracy 100: a perfect result is at the top; a larger value counts as 100.
    for (int pass : {100, 250}) {
        l = LayoutProgressChart(kFrame, Input(pts, 180, false, pass));
        EXPECT_EQ(l.accuracy.mark, 100);
        EXPECT_EQ(l.accuracy.line[0].y, 136);
    }
    // Pass accuracy 0: everything is above the mark.
    l = LayoutProgressChart(kFrame, Input(pts, 180, false, 0));
    EXPECT_EQ(l.accuracy.line[0].y, 136);
    // A frame too small for a plot has no line.
    l = LayoutProgressChart({0, 0, 40, 40}, Input(pts));
    EXPECT_TRUE(l.speed.line.empty());
    EXPECT_EQ(l.speed.plot.height, 0);
}

} // namespace
} // namespace kf
