#pragma once

// CStatHistoryList: the history page's list of the user's stored results of one data type,
// newest first, at most 1000, with net strokes, both speeds and the accuracy derived by the
// user's rating options. The items are the supplier's history items (users/historyitem.h).

#include "users/historyitem.h"
#include "users/resultrecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kf {

class CPump_TypingData;

class CStatHistoryList
{
public:
    static constexpr uint32_t kMaxItems = 1000;
    // The error factor used when the user's option reads 0.
    static constexpr int32_t kDefaultErrorFactor = 5;

    // Asks the supplier for the items of dataType (error key "IDS_ERR_LOADHISTORY"), keeps
    // the newest 1000 (the supplier may answer one more) and derives each item's figures.
    // On failure (the supplier has shown its message; false) the previous items stay.
    bool Load(CPump_TypingData& pump, uint8_t dataType, int32_t errorFactor, bool wordsPerMinute);

    const std::vector<CHistoryItem>& Items() const { return m_items; }
    size_t Count() const { return m_items.size(); }
    // The data type last asked for (also when that request failed).
    uint8_t DataType() const { return m_type; }

    // A diploma can be printed from the list: it holds an item and is not of course lessons.
    bool DiplomaPossible() const;
    // The stored result behind item row (error key "IDS_ERR_HISTORYITEM"); an answer shorter
    // than a result record fails with "IDS_ERR_INVALIDDATAPACKET". False also for a row that
    // is not in the list.
    bool LoadResult(CPump_TypingData& pump, size_t row, CResultRecord& out) const;

private:
    std::vector<CHistoryItem> m_items;
    uint8_t m_type = 0;
};

} // namespace kf
