/*
 * Loads the history page's items from the supplier's raw answer and derives each item's figures.
 * It also fetches the full result record behind a row for the diploma, which DiplomaPossible
 * gates.
 */
#include "reports/stathistorylist.h"

#include "reports/statdatatypes.h"
#include "reports/statfigures.h"
#include "users/pump_typingdata.h"

#include <algorithm>
#include <cstring>

namespace kf {

bool CStatHistoryList::Load(CPump_TypingData& pump, uint8_t dataType, int32_t errorFactor,
                            bool wordsPerMinute)
{
    // Set before asking, so DataType reports this type even when the request fails.
    m_type = dataType;
    pump.SetErrorKey(u"IDS_ERR_LOADHISTORY");
    if (!pump.ListHistoryItems(dataType, kMaxItems))
        return false;
    if (errorFactor == 0)
        errorFactor = kDefaultErrorFactor;
    size_t length = 0;
    const uint8_t* data = pump.GetResult(&length);
    // Only whole items are kept, at most 1000: a trailing partial item is dropped, and so is a
    // 1001st.
    const size_t count = std::min<size_t>(length / CHistoryItem::kSize, kMaxItems);
    m_items.assign(count, CHistoryItem());
    for (size_t i = 0; i < count; ++i) {
        CHistoryItem& item = m_items[i];
        std::memcpy(item.data(), data + i * CHistoryItem::kSize, CHistoryItem::kSize);
        // The stored bytes are copied first, and then net strokes, speeds and accuracy are
        // overwritten from the item's gross, error and duration fields.
        const StatFigures f = ComputeStatFigures(item.GrossStrokes(), item.ErrorStrokes(),
                                                 item.Duration(), errorFactor, wordsPerMinute);
        item.SetNetStrokes(f.netStrokes);
        item.SetGrossSpeed(f.grossSpeed);
        item.SetNetSpeed(f.netSpeed);
        item.SetAccuracy(f.accuracy);
    }
    return true;
}

bool CStatHistoryList::DiplomaPossible() const
{
    return !m_items.empty() && m_type != stat::kTypeLesson;
}

bool CStatHistoryList::LoadResult(CPump_TypingData& pump, size_t row, CResultRecord& out) const
{
    // Checked before asking, so a row out of range makes no request.
    if (row >= m_items.size())
        return false;
    pump.SetErrorKey(u"IDS_ERR_HISTORYITEM");
    if (!pump.LoadResultRecord(m_items[row].RecordNumber(), true, 0))
        return false;
    if (!pump.CheckResultSize(CResultRecord::kSize, false))
        return false;
    size_t length = 0;
    const uint8_t* data = pump.GetResult(&length);
    return out.Assign(ByteSpan(data, length), true);
}

} // namespace kf
