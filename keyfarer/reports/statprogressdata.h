#pragma once

// CStatProgressData: the points of the progress charts, one list per chart type (tests 30,
// original-copy tests 36, free typing 99), each loaded once while the statistics sheet is
// open. A point is one stored result, oldest first, at most 800 per type: its gross speed in
// the user's unit (words per minute rounded to the nearest whole word) and its accuracy.

#include "reports/statdatatypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kf {

class CPump_TypingData;

struct ChartPoint
{
    int speed = 0;    // characters or words per minute
    int accuracy = 0; // percent, 0..100
};

struct ProgressSeries
{
    // -1 until the type was asked for; 0 also after a failed request.
    int32_t count = -1;
    int largestSpeed = 0;
    std::vector<ChartPoint> points;

    bool Loaded() const { return count >= 0; }
};

class CStatProgressData
{
public:
    static constexpr uint32_t kMaxPoints = 800;
    // The chart types in the order of the chart-type list.
    static constexpr uint8_t kChartTypes[3] = {stat::kTypeTest, stat::kTypeOriginalCopyTest,
                                                stat::kTypeFreeTyping};

    // The rating options the points are loaded with: the error factor of the accuracy and
    // the speed unit.
    void SetOptions(int32_t errorFactor, bool wordsPerMinute);
    bool WordsPerMinute() const { return m_wpm; }

    // Asks the supplier for the points of chartType (error key "IDS_ERR_LOADHISTORY"). The
    // count is 0 while it asks, so a failure (the supplier has shown its message; false)
    // leaves that chart empty. A type that is not a chart type fails without asking.
    bool Load(CPump_TypingData& pump, uint8_t chartType);
    // Loads chartType only when it was not asked for yet (the trend-line print); true when
    // its points are there.
    bool EnsureLoaded(CPump_TypingData& pump, uint8_t chartType);

    // The series of a chart type; an empty unloaded series for any other code.
    const ProgressSeries& Series(uint8_t chartType) const;

    static bool IsChartType(uint8_t type) { return IndexOf(type) >= 0; }
    // Whether a chart type has the accuracy chart below its speed chart (tests do, free
    // typing does not).
    static bool HasAccuracyChart(uint8_t chartType);

private:
    static int IndexOf(uint8_t chartType);

    ProgressSeries m_series[3];
    int32_t m_errorFactor = 5;
    bool m_wpm = false;
};

} // namespace kf
