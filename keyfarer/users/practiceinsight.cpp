/*
 * Keeps per-user typing statistics: weights of which character was struck instead of another, and
 * weights with a mean time for character pairs, stored in maps keyed by the two characters packed
 * high-then-low. Add first fades every weight by a half-life up to the sample's time, then adds
 * the new counts and trims the maps with Bound. Decode and Encode convert the maps to and from a
 * checksummed little-endian file. The query methods round the weights to whole samples and sort
 * them for display.
 */
#include "users/practiceinsight.h"

#include "platform/utf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kf {

namespace {

constexpr size_t kOffVersion = 8;
constexpr size_t kOffConfusionCount = 12;
constexpr size_t kOffPairCount = 16;
constexpr size_t kOffChecksum = 20;
constexpr size_t kOffUpdated = 24;
constexpr size_t kChecksummedFrom = kOffUpdated;
constexpr int64_t kSecondsPerDay = 86400;

// 32-bit FNV-1a over the given bytes, used as the file checksum.
uint32_t Fnv1a(const uint8_t* p, size_t n)
{
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 16777619u;
    }
    return h;
}

// Clamps a sum to the largest uint32, so repeated additions stick at the maximum instead of
// wrapping.
uint32_t Saturate(uint64_t v)
{
    return uint32_t(std::min<uint64_t>(v, std::numeric_limits<uint32_t>::max()));
}

// Rounds a weight to the nearest whole number of samples. A weight of one and a half units gives
// 2, and one below half a unit gives 0.
uint32_t Rounded(uint32_t weight)
{
    return uint32_t((uint64_t{weight} + PracticeInsight::kWeightUnit / 2) /
                    PracticeInsight::kWeightUnit);
}

std::string Hex(uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

} // namespace

// Checks run in this order: size, magic, version, count bounds, exact length, checksum, then each
// entry. The maps are built into locals, so a failed decode leaves the object unchanged and only
// sets reason.
bool PracticeInsight::Decode(ByteSpan bytes, std::string& reason)
{
    if (bytes.size() < kHeaderSize) {
        reason = "the file has " + std::to_string(bytes.size()) + " bytes, fewer than its header";
        return false;
    }
    if (!std::equal(kMagic, kMagic + 8, bytes.begin())) {
        reason = "not a practice-insight file (wrong magic)";
        return false;
    }
    const uint8_t* p = bytes.data();
    if (const uint32_t v = LoadLe<uint32_t>(p + kOffVersion); v != kVersion) {
        reason = "version " + std::to_string(v) + " is not " + std::to_string(kVersion);
        return false;
    }
    const uint32_t n = LoadLe<uint32_t>(p + kOffConfusionCount);
    const uint32_t m = LoadLe<uint32_t>(p + kOffPairCount);
    if (n > kMaxConfusions || m > kMaxPairs) {
        reason = std::to_string(n) + " confusions and " + std::to_string(m) +
                 " pairs exceed the bounds";
        return false;
    }
    // The file must be exactly the header plus its entries, with no trailing bytes, for the
    // checksum and entry reads to stay in bounds.
    const size_t expected = kHeaderSize + n * kConfusionSize + m * kPairSize;
    if (bytes.size() != expected) {
        reason = "the file has " + std::to_string(bytes.size()) + " bytes where its counts need " +
                 std::to_string(expected);
        return false;
    }
    // The checksum covers everything from the update time to the end: the time and all entries,
    // but not the magic, version, counts or the checksum field itself.
    const uint32_t sum = Fnv1a(p + kChecksummedFrom, bytes.size() - kChecksummedFrom);
    if (const uint32_t stored = LoadLe<uint32_t>(p + kOffChecksum); stored != sum) {
        reason = "checksum " + Hex(stored) + " does not match the content's " + Hex(sum);
        return false;
    }
    std::map<uint32_t, uint32_t> confusions;
    std::map<uint32_t, PairWeight> pairs;
    const uint8_t* q = p + kHeaderSize;
    for (uint32_t i = 0; i < n; ++i, q += kConfusionSize) {
        const char16_t a = LoadLe<uint16_t>(q), b = LoadLe<uint16_t>(q + 2);
        const uint32_t w = LoadLe<uint32_t>(q + 4);
        // An entry is rejected for a zero character, a character confused with itself, a zero
        // weight, or a key already seen.
        if (a == 0 || b == 0 || a == b || w == 0 || !confusions.emplace(Key(a, b), w).second) {
            reason = "confusion " + std::to_string(i) + " is not valid";
            return false;
        }
    }
    for (uint32_t i = 0; i < m; ++i, q += kPairSize) {
        const char16_t a = LoadLe<uint16_t>(q), b = LoadLe<uint16_t>(q + 2);
        const PairWeight w{LoadLe<uint32_t>(q + 4), LoadLe<uint32_t>(q + 8)};
        if (a == 0 || b == 0 || w.weight == 0 || !pairs.emplace(Key(a, b), w).second) {
            reason = "pair " + std::to_string(i) + " is not valid";
            return false;
        }
    }
    m_confusions = std::move(confusions);
    m_pairs = std::move(pairs);
    m_updated = LoadLe<int64_t>(p + kOffUpdated);
    return true;
}

Bytes PracticeInsight::Encode() const
{
    // Entries are written in map key order, so the same contents always encode to the same bytes.
    Bytes out(kHeaderSize + m_confusions.size() * kConfusionSize + m_pairs.size() * kPairSize);
    uint8_t* p = out.data();
    std::copy(kMagic, kMagic + 8, p);
    StoreLe<uint32_t>(p + kOffVersion, kVersion);
    StoreLe<uint32_t>(p + kOffConfusionCount, uint32_t(m_confusions.size()));
    StoreLe<uint32_t>(p + kOffPairCount, uint32_t(m_pairs.size()));
    StoreLe<int64_t>(p + kOffUpdated, m_updated);
    uint8_t* q = p + kHeaderSize;
    for (const auto& [key, weight] : m_confusions) {
        StoreLe<uint16_t>(q, uint16_t(key >> 16));
        StoreLe<uint16_t>(q + 2, uint16_t(key));
        StoreLe<uint32_t>(q + 4, weight);
        q += kConfusionSize;
    }
    for (const auto& [key, w] : m_pairs) {
        StoreLe<uint16_t>(q, uint16_t(key >> 16));
        StoreLe<uint16_t>(q + 2, uint16_t(key));
        StoreLe<uint32_t>(q + 4, w.weight);
        StoreLe<uint32_t>(q + 8, w.meanMs);
        q += kPairSize;
    }
    // The checksum is stored last, over the bytes already written from the update time on,
    // matching what Decode recomputes.
    StoreLe<uint32_t>(p + kOffChecksum, Fnv1a(p + kChecksummedFrom, out.size() - kChecksummedFrom));
    return out;
}

// Each weight is multiplied by 2^(-days/half-life). After one half-life a weight halves, and after
// two it drops to a quarter. A time not later than the stored one changes nothing.
void PracticeInsight::FadeTo(int64_t now)
{
    if (now <= m_updated)
        return;
    // Unsigned: a stored time far in the past must not overflow the difference.
    const double days = double(uint64_t(now) - uint64_t(m_updated)) / double(kSecondsPerDay);
    const double factor = std::exp2(-days / kHalfLifeDays);
    m_updated = now;
    // For a gap so small that the factor rounds to 1, only the time moves forward.
    if (factor >= 1.0)
        return;
    // What falls below half a sample is gone: it would show as 0 times.
    constexpr uint32_t kGone = kWeightUnit / 2;
    auto fade = [&](uint32_t w) { return uint32_t(std::llround(double(w) * factor)); };
    for (auto it = m_confusions.begin(); it != m_confusions.end();) {
        it->second = fade(it->second);
        it = it->second < kGone ? m_confusions.erase(it) : std::next(it);
    }
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        it->second.weight = fade(it->second.weight);
        it = it->second.weight < kGone ? m_pairs.erase(it) : std::next(it);
    }
}

// Fading first brings old weights to now, so new samples are added at full weight. m_updated never
// moves backwards, even for an earlier time.
void PracticeInsight::Add(const InsightSample& sample, int64_t now)
{
    FadeTo(now);
    m_updated = std::max(m_updated, now);
    for (const InsightSample::Confusion& c : sample.confusions) {
        // Zero characters, identical characters and zero counts are skipped silently rather than
        // stored.
        if (c.expected == 0 || c.struck == 0 || c.expected == c.struck || c.count == 0)
            continue;
        uint32_t& w = m_confusions[Key(c.expected, c.struck)];
        w = Saturate(uint64_t{w} + uint64_t{c.count} * kWeightUnit);
    }
    for (const InsightSample::Pair& s : sample.pairs) {
        if (s.first == 0 || s.second == 0 || s.count == 0)
            continue;
        PairWeight& w = m_pairs[Key(s.first, s.second)];
        const uint64_t added = uint64_t{s.count} * kWeightUnit;
        const uint32_t total = Saturate(uint64_t{w.weight} + added);
        // The mean of the faded old samples and the new ones, each new sample weighing one.
        const double sum = double(w.meanMs) * double(w.weight) + double(s.totalMs) * kWeightUnit;
        // totalMs is the summed time of the count new samples. For example, an old weight of 2
        // units with a mean of 100 plus 2 new samples totalling 300 gives (200+300)/4 = 125.
        w.meanMs = Saturate(uint64_t(std::llround(sum / double(uint64_t{w.weight} + added))));
        w.weight = total;
    }
    Bound();
}

// Keeps only the heaviest entries when a map exceeds its bound. The vector starts in key order and
// the sort is stable, so among equal weights the lower keys survive.
void PracticeInsight::Bound()
{
    if (m_confusions.size() > kMaxConfusions) {
        std::vector<std::pair<uint32_t, uint32_t>> all(m_confusions.begin(), m_confusions.end());
        std::stable_sort(all.begin(), all.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        all.resize(kMaxConfusions);
        m_confusions = std::map<uint32_t, uint32_t>(all.begin(), all.end());
    }
    if (m_pairs.size() > kMaxPairs) {
        std::vector<std::pair<uint32_t, PairWeight>> all(m_pairs.begin(), m_pairs.end());
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.second.weight > b.second.weight;
        });
        all.resize(kMaxPairs);
        m_pairs = std::map<uint32_t, PairWeight>(all.begin(), all.end());
    }
}

// A top of 0 means no limit. Entries that round to 0 samples are left out.
std::vector<InsightConfusion> PracticeInsight::Confusions(size_t top) const
{
    std::vector<InsightConfusion> out;
    for (const auto& [key, weight] : m_confusions) {
        if (const uint32_t count = Rounded(weight); count > 0)
            out.push_back({char16_t(key >> 16), char16_t(key), count});
    }
    // The map is in key order, so equal counts stay in code order.
    std::stable_sort(out.begin(), out.end(),
                     [](const InsightConfusion& a, const InsightConfusion& b) { return a.count > b.count; });
    if (top > 0 && out.size() > top)
        out.resize(top);
    return out;
}

std::vector<InsightConfusion> PracticeInsight::StruckInstead(char16_t expected, size_t top) const
{
    std::vector<InsightConfusion> out;
    // Key(expected, 0) is the smallest key with that high half. The loop stops as soon as the high
    // half differs, so it visits only that expected character's entries.
    for (auto it = m_confusions.lower_bound(Key(expected, 0));
         it != m_confusions.end() && char16_t(it->first >> 16) == expected; ++it) {
        if (const uint32_t count = Rounded(it->second); count > 0)
            out.push_back({expected, char16_t(it->first), count});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const InsightConfusion& a, const InsightConfusion& b) { return a.count > b.count; });
    if (top > 0 && out.size() > top)
        out.resize(top);
    return out;
}

std::vector<InsightPair> PracticeInsight::SlowPairs(size_t top) const
{
    std::vector<InsightPair> out;
    for (const auto& [key, w] : m_pairs) {
        // Pairs with fewer than kMinPairSamples rounded samples are left out. The rest are ordered
        // slowest first, and between equal means the one with more samples comes first.
        if (const uint32_t samples = Rounded(w.weight); samples >= kMinPairSamples)
            out.push_back({char16_t(key >> 16), char16_t(key), w.meanMs, samples});
    }
    std::stable_sort(out.begin(), out.end(), [](const InsightPair& a, const InsightPair& b) {
        return a.meanMs != b.meanMs ? a.meanMs > b.meanMs : a.samples > b.samples;
    });
    if (top > 0 && out.size() > top)
        out.resize(top);
    return out;
}

// Blanks, control and format characters, and lone surrogates would be invisible or invalid as
// text, so they are shown as a code, for example a space as "U+0020". Any other character is
// returned as UTF-8.
std::string InsightCharacterText(char16_t ch)
{
    const bool blank = ch <= 0x20 || (ch >= 0x7f && ch <= 0xa0) || ch == 0xad ||
                       (ch >= 0x2000 && ch <= 0x200f) || (ch >= 0x2028 && ch <= 0x202f) ||
                       (ch >= 0x205f && ch <= 0x206f) || ch == 0x3000 || ch == 0xfeff ||
                       (ch >= 0xd800 && ch <= 0xdfff);
    if (!blank)
        return ToUtf8(std::u16string(1, ch));
    char buf[8];
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(ch));
    return buf;
}

} // namespace kf
