/*
 * Builds the "weak pairs" practice text in two steps. ChooseWeakPairTargets filters the insight's
 * slow pairs and confused keys down to characters the course allows. MakeWeakPairText then gives
 * each dictionary word a worth from the targets it holds, weighted by their rank. It adds a
 * doubled pair for each blank-free pair that no pooled word holds. Finally it draws entries at
 * random, in proportion to their worth, until the text reaches its length. Because rank sets the
 * weight, the order of targets in WeakPairTargets matters.
 */
#include "session/weakpairtext.h"

#include <algorithm>

namespace kf {

namespace {

bool Allowed(std::u16string_view allowed, char16_t c)
{
    // An empty allowed set lets every character through.
    return allowed.empty() || allowed.find(c) != std::u16string_view::npos;
}

bool IsSeparator(char16_t c)
{
    // Only these four characters split words; punctuation stays part of a word.
    return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t';
}

// How often needle occurs in hay (overlapping).
size_t Occurrences(std::u16string_view hay, std::u16string_view needle)
{
    size_t n = 0;
    // Restarting one past each match counts overlaps: "aa" occurs twice in "aaa".
    for (size_t at = hay.find(needle); at != std::u16string_view::npos; at = hay.find(needle, at + 1))
        ++n;
    return n;
}

struct Entry
{
    std::u16string text;
    // Entries in the pool always have a worth above zero, so the running total used for drawing is
    // positive.
    uint64_t worth = 0;
};

// A draw below total from two 15-bit values (the worths may add up past 32767).
uint64_t DrawBelow(Lcg15& random, uint64_t total)
{
    // Two draws give a value of up to 30 bits, then folded below total; total must be nonzero.
    const uint64_t r = uint64_t(random.Next()) << 15 | uint64_t(random.Next());
    return r % total;
}

} // namespace

WeakPairTargets ChooseWeakPairTargets(const PracticeInsight& insight, std::u16string_view allowed)
{
    WeakPairTargets t;
    // A blank fits only in a pair, as a word edge, never as a key; line breaks and tabs never fit.
    const auto fits = [&](char16_t c, bool blankFits) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            return false;
        return c == u' ' ? blankFits : Allowed(allowed, c);
    };
    for (const InsightPair& p : insight.SlowPairs()) {
        // The limit counts pairs kept, not pairs examined, so rejected pairs do not use up places.
        if (t.pairs.size() >= WeakPairChoice::kMaxPairs)
            break;
        // Two blanks are no pair of a word.
        if (fits(p.first, true) && fits(p.second, true) && !(p.first == u' ' && p.second == u' '))
            t.pairs.push_back({p.first, p.second});
    }
    for (const InsightConfusion& c : insight.Confusions()) {
        if (t.keys.size() >= WeakPairChoice::kMaxKeys)
            break;
        // Each key is kept once; later confusions of the same character are skipped.
        if (fits(c.expected, false) && t.keys.find(c.expected) == std::u16string::npos)
            t.keys += c.expected;
    }
    return t;
}

bool MakeWeakPairText(Lcg15& random, std::u16string_view dictionary, std::u16string_view allowed,
                      const WeakPairTargets& targets, size_t count, std::u16string& out)
{
    out.clear();
    if (targets.Empty() || count == 0)
        return false;
    // The worse a target, the more a word holding it is worth: the first of n counts n.
    const auto worthOf = [&](std::u16string_view word) {
        // The blanks around the word let a pair such as " t" match at the word's start.
        const std::u16string edged = u" " + std::u16string(word) + u" ";
        uint64_t worth = 0;
        for (size_t i = 0; i < targets.pairs.size(); ++i)
            worth += Occurrences(edged, targets.pairs[i]) * (targets.pairs.size() - i);
        for (size_t i = 0; i < targets.keys.size(); ++i)
            worth += Occurrences(word, std::u16string_view(&targets.keys[i], 1)) *
                     (targets.keys.size() - i);
        return worth;
    };
    // Dictionary words past the first 10000 accepted ones are never looked at.
    constexpr size_t kMaxEntries = 10000;
    std::vector<Entry> pool;
    size_t start = 0;
    while (start < dictionary.size() && pool.size() < kMaxEntries) {
        while (start < dictionary.size() && IsSeparator(dictionary[start]))
            ++start;
        size_t end = start;
        while (end < dictionary.size() && !IsSeparator(dictionary[end]))
            ++end;
        const std::u16string_view word = dictionary.substr(start, end - start);
        start = end;
        // A word with any disallowed character is skipped whole; a run of separators at the end
        // yields an empty word.
        if (word.empty() || !std::all_of(word.begin(), word.end(), [&](char16_t c) { return Allowed(allowed, c); }))
            continue;
        if (const uint64_t worth = worthOf(word); worth > 0)
            pool.push_back({std::u16string(word), worth});
    }
    // A pair inside no word is practised on its own.
    for (size_t i = 0; i < targets.pairs.size(); ++i) {
        const std::u16string& pair = targets.pairs[i];
        if (pair.find(u' ') != std::u16string::npos)
            continue;
        // Only pooled words count, so a pair found only in a rejected word is still practised on
        // its own.
        const bool held = std::any_of(pool.begin(), pool.end(), [&](const Entry& e) {
            return e.text.find(pair) != std::u16string::npos;
        });
        if (!held)
            pool.push_back({pair + pair, targets.pairs.size() - i});
    }
    if (pool.empty())
        return false;
    uint64_t total = 0;
    for (const Entry& e : pool)
        total += e.worth;
    out.reserve(count);
    while (out.size() < count) {
        uint64_t r = DrawBelow(random, total);
        size_t i = 0;
        // With worths 3, 2 and 1, a draw of 4 passes the first entry (4 - 3 = 1), then stops at
        // index 1.
        while (r >= pool[i].worth)
            r -= pool[i++].worth;
        out += pool[i].text;
        out += u' ';
    }
    // Cuts the text to exactly count characters; the last word may be cut, or a trailing blank
    // kept.
    out.resize(count);
    return true;
}

} // namespace kf
