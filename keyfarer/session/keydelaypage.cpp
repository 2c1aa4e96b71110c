/*
 * Scores each character of a key delay block by its average delay, measured against the paces of
 * the pass speed and the full-mark speed. It then sorts the characters worst first and pages them
 * kPerPage at a time for a two-row bar chart. It also picks the characters a review should
 * practise. Score resets the entries, the page and the difficult count that every other method
 * reads, so it must run first.
 */
#include "session/keydelaypage.h"

#include <algorithm>
#include <array>

namespace kf {

// Gives the milliseconds per character at a speed: 300 characters per minute gives 200 ms. A speed
// of 0 is taken as 1, so the division is always defined.
uint32_t KeyDelayPage::PaceOf(uint32_t charactersPerMinute)
{
    return 60000u / std::max<uint32_t>(charactersPerMinute, 1);
}

void KeyDelayPage::Score(const KeyDelayBlock& block, uint32_t singlePass, uint32_t singleFullmark)
{
    m_entries.clear();
    m_delays.clear();
    m_difficult = 0;
    m_page = 0;

    // a is the delay at the pass speed and b the delay at the full-mark speed; a faster full mark
    // gives a > b.
    const int64_t a = PaceOf(singlePass);
    const int64_t b = PaceOf(singleFullmark);

    std::array<KeyDelayScore, kTableSize> table{};
    std::array<uint16_t, KeyDelayBlock::kEntries> delays{};
    size_t count = 0;
    int64_t max = 0;
    // The block's entries end at the first zero character.
    for (; count < KeyDelayBlock::kEntries; ++count) {
        const char16_t ch = block.Character(count);
        if (ch == 0)
            break;
        table[count].ch = ch;
        delays[count] = block.AverageDelay(count);
        max = std::max<int64_t>(max, delays[count]);
    }

    for (size_t i = 0; i < count; ++i) {
        // Delays above a map onto 600 to 1000 by their share of the span up to the slowest delay,
        // delays between b and a map onto 0 to 600, and delays at or below b score 0. For example,
        // with a = 300, b = 150 and max = 500: d = 400 gives 100 * 400 / 200 + 600 = 800, and d =
        // 200 gives 50 * 600 / 150 = 200.
        const int64_t d = delays[i];
        int64_t s = 0;
        // d > a implies max >= d > a, and a >= d > b implies a > b: no division by zero.
        if (d > a)
            s = (d - a) * 400 / (max - a) + 600;
        else if (d > b)
            s = (d - b) * 600 / (a - b);
        table[i].score = static_cast<uint32_t>(std::clamp<int64_t>(s, 0, kMaxScore));
    }

    // Selection of the largest remaining score, of equal scores the slower and then the first
    // listed winning; characters that were never typed (no delay) stay behind, not in use.
    std::array<uint16_t, kTableSize> delay{};
    // The delays are copied into a table-sized array so that each swap can move a delay together
    // with its entry.
    std::copy(delays.begin(), delays.end(), delay.begin());
    const auto before = [&](size_t x, size_t y) {
        return table[x].score != table[y].score ? table[x].score > table[y].score
                                                : delay[x] > delay[y];
    };
    // Selection sort: each pass moves the highest score to position used, and among equal scores
    // the longer delay wins. Because the comparison is strict, full ties keep the first listed.
    // The loop stops when the best remaining entry has no delay, so used counts only typed
    // characters.
    size_t used = 0;
    for (; used < count; ++used) {
        size_t best = used;
        for (size_t j = used + 1; j < count; ++j)
            if (before(j, best))
                best = j;
        if (delay[best] == 0)
            break;
        std::swap(table[used], table[best]);
        std::swap(delay[used], delay[best]);
    }

    m_entries.assign(table.begin(), table.begin() + used);
    m_delays.assign(delay.begin(), delay.begin() + used);
    for (const KeyDelayScore& e : m_entries)
        if (e.score > kPassScore)
            ++m_difficult;
}

bool KeyDelayPage::PreviousPage()
{
    if (!CanGoBack())
        return false;
    --m_page;
    return true;
}

bool KeyDelayPage::NextPage()
{
    if (!CanGoForward())
        return false;
    ++m_page;
    return true;
}

std::vector<KeyDelayScore> KeyDelayPage::PageEntries() const
{
    // A page past the end of the list gives no entries.
    const size_t first = m_page * kPerPage;
    if (first >= m_entries.size())
        return {};
    const size_t last = std::min(m_entries.size(), first + kPerPage);
    return {m_entries.begin() + static_cast<ptrdiff_t>(first),
            m_entries.begin() + static_cast<ptrdiff_t>(last)};
}

int KeyDelayPage::BarTop(const KeyDelayChartRow& row, uint32_t score)
{
    // In the lower branch, the top rises from the baseline at score 0 toward the bad line at 600;
    // for h = 90 and score 300, it is top + 30 + 60 - 30 = top + 60, the good line. In the upper
    // branch, it rises from the bad line at 600 to the row's top at 1000.
    const int h = row.height;
    const int s = static_cast<int>(std::min(score, kMaxScore));
    if (s <= static_cast<int>(kPassScore))
        return row.top + h / 3 + (2 * h / 3) - (2 * h / 3) * s / 600;
    return row.top + h / 3 - (s - 600) * (h / 3) / 400;
}

KeyDelayChart KeyDelayPage::Layout(int width, int height) const
{
    KeyDelayChart chart;
    // The two rows share the height less 42 pixels, and a slot is 2/24 of the width less 84. For
    // example, a height of 242 gives rows 100 high, and a width of 684 gives slots 50 wide. Values
    // that would be negative become 0.
    const int h = std::max(0, (height - 42) / 2);
    chart.slotWidth = std::max(0, (width - 84) * 2 / 24);
    for (int r = 0; r < 2; ++r) {
        KeyDelayChartRow& row = chart.rows[r];
        row.top = r * (h + KeyDelayChart::kRowGap);
        row.height = h;
        row.badLine = row.top + h / 3;
        row.goodLine = row.top + 2 * h / 3;
        row.baseline = row.top + h;
    }
    const std::vector<KeyDelayScore> entries = PageEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int r = static_cast<int>(i / kPerRow);
        const int j = static_cast<int>(i % kPerRow);
        KeyDelayBar bar;
        bar.row = r;
        bar.entry = entries[i];
        bar.left = KeyDelayChart::kMargin + j * chart.slotWidth + KeyDelayChart::kBarGap;
        bar.right = KeyDelayChart::kMargin + (j + 1) * chart.slotWidth;
        bar.bottom = chart.rows[r].baseline;
        // The bar keeps at least kStubHeight above its baseline, so a score of 0 still shows.
        bar.top = std::min(BarTop(chart.rows[r], entries[i].score), bar.bottom - kStubHeight);
        // The delays are indexed over the whole sorted list, so the page's offset is added.
        bar.delay = Delay(m_page * kPerPage + i);
        chart.bars.push_back(bar);
    }
    return chart;
}

std::u16string KeyDelayPage::DifficultCharacters() const
{
    std::u16string out;
    for (const KeyDelayScore& e : m_entries) {
        // Takes at most kMaxReviewCharacters of the characters scored above kPassScore, in score
        // order.
        if (out.size() >= kMaxReviewCharacters)
            break;
        if (e.score > kPassScore)
            out += e.ch;
    }
    return out;
}

std::u16string KeyDelayPage::ReviewKeys() const
{
    // With fewer than kMinDifficult difficult characters, the first kSlowestFew characters of the
    // sorted list are used instead.
    if (m_difficult >= kMinDifficult)
        return DifficultCharacters();
    std::u16string out;
    for (size_t i = 0; i < m_entries.size() && out.size() < kSlowestFew; ++i)
        out += m_entries[i].ch;
    return out;
}

ReviewSelection KeyDelayPage::ReviewCharacters(ReviewChoice choice, std::u16string_view typed) const
{
    ReviewSelection sel;
    if (choice == ReviewChoice::WeakPairs) {
        sel.weakPairs = true;
        return sel;
    }
    if (choice == ReviewChoice::DifficultKeys) {
        sel.characters = ReviewKeys();
        // A selection shorter than kMinDifficult is cleared and reported by its error key.
        if (sel.characters.size() < kMinDifficult) {
            sel.characters.clear();
            sel.errorKey = u"IDS_ERR_REVIEW_NODIFFCULTCHAR";
        }
        return sel;
    }
    sel.useChosenCharacters = true;
    // Chosen characters keep their typed order; control characters below 0x20 and repeats are
    // dropped, up to kMaxReviewCharacters. If none remain, the selection carries an error key.
    for (char16_t c : typed) {
        if (sel.characters.size() >= kMaxReviewCharacters)
            break;
        if (c < 0x20 || sel.characters.find(c) != std::u16string::npos)
            continue;
        sel.characters += c;
    }
    if (sel.characters.empty())
        sel.errorKey = u"IDS_ERR_REVIEW_NOCHOOSECHAR";
    return sel;
}

} // namespace kf
