/*
 * Keeps one delay entry per distinct sample character and finds it through a two-level index: the
 * high byte picks a page, the low byte a slot holding entry index + 1. Rebuild fills the index,
 * AddDelay adds to entries found by Find, and SlowestCharacters reads the totals out. Delays count
 * only after Rebuild, since AddDelay refuses a character without an entry.
 */
#include "session/keydelaytable.h"

#include <algorithm>
#include <numeric>

namespace kf {

void KeyDelayTable::Clear()
{
    m_entries.clear();
    m_pages.clear();
    m_pageOf.fill(0);
}

uint16_t& KeyDelayTable::Slot(char16_t ch)
{
    uint16_t& page = m_pageOf[ch >> 8];
    // A page is made only on the first lookup of its high byte; its number is stored + 1 so that 0
    // still means no page.
    if (page == 0) {
        m_pages.emplace_back().fill(0);
        page = static_cast<uint16_t>(m_pages.size());
    }
    return m_pages[page - 1u][ch & 0xFFu];
}

void KeyDelayTable::Rebuild(std::u16string_view sample)
{
    Clear();
    for (char16_t ch : sample) {
        if (m_entries.size() >= kCapacity)
            break;
        uint16_t& slot = Slot(ch);
        // A repeated character keeps its first entry, so entries stay in order of first
        // appearance.
        if (slot != 0)
            continue;
        m_entries.push_back({ch, 0, 0});
        slot = static_cast<uint16_t>(m_entries.size());
    }
}

bool KeyDelayTable::AddDelay(char16_t ch, uint32_t delayMs)
{
    const int i = Find(ch);
    if (i < 0)
        return false;
    m_entries[static_cast<size_t>(i)].totalMs += delayMs;
    ++m_entries[static_cast<size_t>(i)].count;
    return true;
}

int KeyDelayTable::Find(char16_t ch) const
{
    const uint16_t page = m_pageOf[ch >> 8];
    return page == 0 ? -1 : static_cast<int>(m_pages[page - 1u][ch & 0xFFu]) - 1;
}

std::vector<KeyDelayItem> KeyDelayTable::SlowestCharacters(size_t maxItems) const
{
    std::vector<size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return m_entries[a].totalMs > m_entries[b].totalMs;
    });
    std::vector<KeyDelayItem> items;
    for (size_t i : order) {
        const KeyDelayEntry& e = m_entries[i];
        if (items.size() >= maxItems || e.totalMs == 0)
            break;
        const uint64_t average = e.count == 0 ? e.totalMs : e.totalMs / e.count;
        items.push_back({e.ch, static_cast<uint16_t>(std::min<uint64_t>(average, 0xFFFF))});
    }
    return items;
}

} // namespace kf
