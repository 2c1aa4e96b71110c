#pragma once

// CStatRankList: the rank page's list of every account's totals of one data type, with the
// speeds and net strokes derived by the user's rating options, in the order of one rank
// method. The entries are the supplier's rank entries (users/rankentry.h).
//
//     CStatRankList rank;
//     if (rank.Load(pump, stat::kTypeTest, options.ErrorFactor(), wpm))
//         ...rank.Entries()...       // sorted by rank.Method(), positions filled
//     rank.Sort(rank_method::kDuration);

#include "platform/bytes.h"
#include "users/rankentry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kf {

class CPump_TypingData;

namespace rank_method {
// Item i of the rank-method list selects method i + 2.
constexpr int kNetSpeed = 2;
constexpr int kGrossSpeed = 3;
constexpr int kDuration = 4;
constexpr int kGrossStrokes = 5;
constexpr int kNetStrokes = 6;
constexpr int kFirst = kNetSpeed;
constexpr int kLast = kNetStrokes;
} // namespace rank_method

// Sorts entries descending by the method's key with a selection sort: for each position i the
// first entry with the strictly largest key among i and the later ones is swapped into i, so
// among equal keys the earliest wins; then the position field of entry i becomes i + 1.
// Speeds compare as floats, counts as the unsigned numbers they are stored as. A method
// outside 2..6 sorts by net speed.
void SortRankEntries(std::vector<CRankEntry>& entries, int method);

class CStatRankList
{
public:
    // Entries the buffer holds before a larger answer makes it grow.
    static constexpr size_t kInitialEntries = 256;

    CStatRankList();

    // Asks the supplier for the totals of every account (rank request method 0, error key
    // "IDS_ERR_LOADRANK"), derives net strokes and both speeds of each entry with the error
    // factor (error strokes stay as delivered) and sorts by the current method. Before asking
    // it clears the duration, the counts and both speeds of the first 256 entries, so after a
    // failure (the supplier has shown its message; false) the rows keep their names and
    // positions and show zeros.
    bool Load(CPump_TypingData& pump, uint8_t dataType, int32_t errorFactor, bool wordsPerMinute);
    // The two halves of Load: zeroing the figures of the first 256 entries before asking,
    // and taking a successful answer (whole 100-byte entries; a shorter tail is ignored).
    void ClearFigures();
    void TakeAnswer(ByteSpan answer, int32_t errorFactor, bool wordsPerMinute);
    // Sorts the loaded entries by method (2..6; others are ignored) and keeps it for later loads.
    void Sort(int method);

    int Method() const { return m_method; }
    uint8_t DataType() const { return m_type; }
    // The entries of the last successful load, in rank order.
    const std::vector<CRankEntry>& Entries() const { return m_entries; }
    size_t Count() const { return m_entries.size(); }
    // Entries the buffer can hold without growing.
    size_t Capacity() const { return m_capacity; }

private:
    std::vector<CRankEntry> m_entries;
    size_t m_capacity = kInitialEntries;
    int m_method = rank_method::kNetSpeed;
    uint8_t m_type = 0;
};

} // namespace kf
