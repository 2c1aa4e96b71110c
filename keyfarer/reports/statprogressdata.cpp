/*
 * Keeps one point series for each of the three chart types and fills a series from the supplier's
 * answer on request, converting each point's speed to the chart's unit. SetOptions must come
 * before Load, since the factor goes into the request and the unit into each point.
 */
#include "reports/statprogressdata.h"

#include "reports/statdatatypes.h"
#include "reports/statfigures.h"
#include "users/progresspoint.h"
#include "users/pump_typingdata.h"

#include <algorithm>

namespace kf {

void CStatProgressData::SetOptions(int32_t errorFactor, bool wordsPerMinute)
{
    m_errorFactor = errorFactor;
    m_wpm = wordsPerMinute;
}

int CStatProgressData::IndexOf(uint8_t chartType)
{
    for (int i = 0; i < 3; ++i)
        if (kChartTypes[i] == chartType)
            return i;
    return -1;
}

bool CStatProgressData::HasAccuracyChart(uint8_t chartType)
{
    return chartType == stat::kTypeTest || chartType == stat::kTypeOriginalCopyTest;
}

const ProgressSeries& CStatProgressData::Series(uint8_t chartType) const
{
    // Unknown types get this shared empty series, whose count stays -1.
    static const ProgressSeries kNone;
    const int i = IndexOf(chartType);
    return i < 0 ? kNone : m_series[i];
}

bool CStatProgressData::Load(CPump_TypingData& pump, uint8_t chartType)
{
    const int i = IndexOf(chartType);
    if (i < 0)
        return false;
    ProgressSeries& s = m_series[i];
    // Reset before asking, so a failed request leaves count 0: Loaded() then reads true, and
    // EnsureLoaded will not ask again.
    s.count = 0;
    s.largestSpeed = 0;
    s.points.clear();
    pump.SetErrorKey(u"IDS_ERR_LOADHISTORY");
    // A negative factor is sent as 0.
    const uint32_t factor = static_cast<uint32_t>(std::max(m_errorFactor, 0));
    if (!pump.ListProgressPoints(factor, chartType, kMaxPoints))
        return false;
    size_t length = 0;
    const uint8_t* data = pump.GetResult(&length);
    const size_t count = std::min<size_t>(length / CProgressPoint::kSize, kMaxPoints);
    s.points.reserve(count);
    CProgressPoint raw;
    for (size_t k = 0; k < count; ++k) {
        raw.Assign(ByteSpan(data + k * CProgressPoint::kSize, CProgressPoint::kSize));
        ChartPoint p;
        p.speed = ChartSpeed(raw.GrossSpeed(), m_wpm);
        // Accuracy is capped at 100, and largestSpeed keeps the highest converted speed.
        p.accuracy = std::min<int>(raw.Accuracy(), 100);
        s.largestSpeed = std::max(s.largestSpeed, p.speed);
        s.points.push_back(p);
    }
    s.count = static_cast<int32_t>(count);
    return true;
}

bool CStatProgressData::EnsureLoaded(CPump_TypingData& pump, uint8_t chartType)
{
    const int i = IndexOf(chartType);
    if (i < 0)
        return false;
    if (m_series[i].Loaded())
        return true;
    return Load(pump, chartType);
}

} // namespace kf
