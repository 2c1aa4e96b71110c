/*
 * Holds every account's totals of one data type, derives their figures and ranks them by the
 * chosen method. Load clears the old figures, asks the supplier and passes the answer to
 * TakeAnswer, which parses, derives and sorts. Sort re-ranks the loaded entries and remembers the
 * method for later loads.
 */
#include "reports/statranklist.h"

#include "reports/statfigures.h"
#include "users/pump_typingdata.h"

#include <algorithm>
#include <utility>

namespace kf {

namespace {

bool Greater(const CRankEntry& a, const CRankEntry& b, int method)
{
    // Any method outside the four named cases, net speed included, compares net speeds.
    switch (method) {
    case rank_method::kGrossSpeed:
        return a.GrossSpeed() > b.GrossSpeed();
    case rank_method::kDuration:
        return a.Duration() > b.Duration();
    case rank_method::kGrossStrokes:
        return a.GrossStrokes() > b.GrossStrokes();
    case rank_method::kNetStrokes:
        return a.NetStrokes() > b.NetStrokes();
    case rank_method::kNetSpeed:
    default:
        return a.NetSpeed() > b.NetSpeed();
    }
}

} // namespace

void SortRankEntries(std::vector<CRankEntry>& entries, int method)
{
    // Quadratic in the entry count. Example with net speeds 100, 120a and 120b: step 0 swaps 120a
    // forward, and step 1 picks 120b over 100, giving 120a, 120b, 100 at positions 1, 2 and 3.
    for (size_t i = 0; i < entries.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (Greater(entries[j], entries[best], method))
                best = j;
        if (best != i)
            std::swap(entries[i], entries[best]);
        entries[i].SetPosition(static_cast<int32_t>(i + 1));
    }
}

CStatRankList::CStatRankList()
{
    m_entries.reserve(kInitialEntries);
}

void CStatRankList::ClearFigures()
{
    // Entries past the first 256 keep their figures.
    const size_t cleared = std::min(m_entries.size(), kInitialEntries);
    for (size_t i = 0; i < cleared; ++i) {
        CRankEntry& e = m_entries[i];
        e.SetDuration(0);
        e.SetGrossStrokes(0);
        e.SetNetStrokes(0);
        e.SetErrorStrokes(0);
        e.SetGrossSpeed(0);
        e.SetNetSpeed(0);
    }
}

void CStatRankList::TakeAnswer(ByteSpan answer, int32_t errorFactor, bool wordsPerMinute)
{
    const size_t count = answer.size() / CRankEntry::kSize;
    // The capacity field only grows; a smaller answer keeps the larger buffer.
    if (count > m_capacity) {
        m_entries.reserve(count);
        m_capacity = count;
    }
    // Assigning fresh entries drops the previous answer before each entry is read from its own
    // slice.
    m_entries.assign(count, CRankEntry());
    for (size_t i = 0; i < count; ++i) {
        CRankEntry& e = m_entries[i];
        e.Assign(answer.subspan(i * CRankEntry::kSize, CRankEntry::kSize));
        const StatFigures f = ComputeStatFigures(e.GrossStrokes(), e.ErrorStrokes(),
                                                 e.Duration(), errorFactor, wordsPerMinute);
        e.SetNetStrokes(f.netStrokes);
        e.SetGrossSpeed(f.grossSpeed);
        e.SetNetSpeed(f.netSpeed);
    }
    SortRankEntries(m_entries, m_method);
}

bool CStatRankList::Load(CPump_TypingData& pump, uint8_t dataType, int32_t errorFactor,
                         bool wordsPerMinute)
{
    m_type = dataType;
    ClearFigures();
    pump.SetErrorKey(u"IDS_ERR_LOADRANK");
    if (!pump.ListRankEntries(0, dataType))
        return false;
    size_t length = 0;
    const uint8_t* data = pump.GetResult(&length);
    TakeAnswer(ByteSpan(data, length), errorFactor, wordsPerMinute);
    return true;
}

void CStatRankList::Sort(int method)
{
    if (method < rank_method::kFirst || method > rank_method::kLast)
        return;
    m_method = method;
    SortRankEntries(m_entries, m_method);
}

} // namespace kf
