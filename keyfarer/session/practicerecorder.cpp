/*
 * Tallies one exercise's keystrokes under a packed two-character key: wrong strikes per expected
 * and struck character, and count plus summed delay per pair of consecutive correct characters.
 * Keystroke feeds both tallies, Break and Clear end the pair chain, and Sample and WorstConfusion
 * read the tallies back.
 */
#include "session/practicerecorder.h"

#include <algorithm>

namespace kf {

namespace {

// True for any UTF-16 surrogate code unit, high or low.
bool IsHalf(char16_t c)
{
    return c >= 0xd800 && c <= 0xdfff;
}

} // namespace

void PracticeRecorder::Clear()
{
    m_confusions.clear();
    m_pairs.clear();
    Break();
}

void PracticeRecorder::Break()
{
    m_previous = 0;
    m_refusedHere.clear();
}

void PracticeRecorder::Keystroke(char16_t ch, char16_t expected, bool accepted, uint32_t now)
{
    if (expected == 0 || ch == u'\b' || IsHalf(ch) || IsHalf(expected)) {
        Break();
        return;
    }
    if (ch != expected) {
        const uint32_t key = Key(expected, ch);
        // A key already refused at this position is not counted again, so three refused strikes of
        // 's' for 'a' add one confusion.
        const bool again =
            std::find(m_refusedHere.begin(), m_refusedHere.end(), key) != m_refusedHere.end();
        if (!again)
            ++m_confusions[key];
        m_previous = 0;
        // An accepted wrong key moves the position on, so the list starts afresh; a refused one is
        // remembered for the next strike here.
        if (accepted)
            m_refusedHere.clear();
        else if (!again)
            m_refusedHere.push_back(key);
        return;
    }
    m_refusedHere.clear();
    if (m_previous != 0) {
        // For example, a previous tick of 4294967000 and now 200 give a delay of 496.
        const uint32_t delay = now - m_previousTick; // unsigned: right across a wrap
        if (delay <= kMaxPairDelayMs) {
            // The first character goes in the high half, so 'e' then 'r' gives 0x00650072.
            PairTotal& p = m_pairs[Key(m_previous, ch)];
            ++p.count;
            p.totalMs += delay;
        }
    }
    m_previous = ch;
    m_previousTick = now;
}

InsightSample PracticeRecorder::Sample() const
{
    InsightSample s;
    s.confusions.reserve(m_confusions.size());
    for (const auto& [key, count] : m_confusions)
        s.confusions.push_back({char16_t(key >> 16), char16_t(key), count});
    s.pairs.reserve(m_pairs.size());
    for (const auto& [key, p] : m_pairs)
        s.pairs.push_back({char16_t(key >> 16), char16_t(key), p.count, p.totalMs});
    // The maps iterate in no fixed order; sorting by the packed key orders by expected (or first)
    // character, then by the second one.
    std::sort(s.confusions.begin(), s.confusions.end(), [](const auto& a, const auto& b) {
        return Key(a.expected, a.struck) < Key(b.expected, b.struck);
    });
    std::sort(s.pairs.begin(), s.pairs.end(), [](const auto& a, const auto& b) {
        return Key(a.first, a.second) < Key(b.first, b.second);
    });
    return s;
}

bool PracticeRecorder::WorstConfusion(InsightSample::Confusion& out) const
{
    bool found = false;
    for (const InsightSample::Confusion& c : Sample().confusions) {
        // The strict comparison keeps the earliest of equal counts, which after the sort is the
        // lowest key.
        if (!found || c.count > out.count) {
            out = c;
            found = true;
        }
    }
    return found;
}

} // namespace kf
