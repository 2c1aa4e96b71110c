#pragma once

// PracticeInsight: what a user's keystrokes taught over many exercises, kept beside the user
// file (practiceinsightfile.h). Two lists:
//   confusions  (expected character, character struck instead) -> how often
//   pairs       (first character, second character) -> mean delay of the second after the
//               first, over how many samples
// Every saved exercise adds its own counts (InsightSample). Older samples fade: before new
// ones are added, every weight is halved for each kHalfLifeDays days since the last update,
// so that a key the user has since mastered drops out of the lists. The lists are bounded:
// the most frequent confusions and the pairs with the most samples are kept.
//
// Weights are fixed-point, kWeightUnit to one sample, so that fading keeps fractions.
//
// File image, byte order little-endian:
//
//   offset    size  type     field
//   0         8     char[8]  magic "KFINSGHT"
//   8         4     u32      version (1)
//   12        4     u32      confusion count n (at most kMaxConfusions)
//   16        4     u32      pair count m (at most kMaxPairs)
//   20        4     u32      FNV-1a checksum of every byte from offset 24 to the end
//   24        8     i64      last update, seconds since 1970
//   32        8n    per confusion: u16 expected, u16 struck, u32 weight
//   32+8n     12m   per pair: u16 first, u16 second, u32 weight, u32 mean delay (ms)
//
// The file is exactly 32 + 8n + 12m bytes; no character is 0, a confusion's two characters
// differ, no key appears twice and no weight is 0.

#include "platform/bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kf {

// The counts of one exercise, as the judging recorded them.
struct InsightSample
{
    struct Confusion
    {
        char16_t expected = 0;
        char16_t struck = 0;
        uint32_t count = 0;
        friend bool operator==(const Confusion&, const Confusion&) = default;
    };
    struct Pair
    {
        char16_t first = 0;
        char16_t second = 0;
        uint32_t count = 0;
        uint64_t totalMs = 0;
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    std::vector<Confusion> confusions;
    std::vector<Pair> pairs;
    bool Empty() const { return confusions.empty() && pairs.empty(); }
};

// A confusion as the lists show it: count is the faded weight rounded to whole times.
struct InsightConfusion
{
    char16_t expected = 0;
    char16_t struck = 0;
    uint32_t count = 0;
    friend bool operator==(const InsightConfusion&, const InsightConfusion&) = default;
};

// A pair as the lists show it: samples is the faded weight rounded to whole samples.
struct InsightPair
{
    char16_t first = 0;
    char16_t second = 0;
    uint32_t meanMs = 0;
    uint32_t samples = 0;
    friend bool operator==(const InsightPair&, const InsightPair&) = default;
};

class PracticeInsight
{
public:
    static constexpr char kMagic[9] = "KFINSGHT";
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kHeaderSize = 32;
    static constexpr size_t kConfusionSize = 8;
    static constexpr size_t kPairSize = 12;
    static constexpr size_t kMaxConfusions = 256;
    static constexpr size_t kMaxPairs = 1024;
    static constexpr size_t kMaxFileSize =
        kHeaderSize + kMaxConfusions * kConfusionSize + kMaxPairs * kPairSize;
    static constexpr uint32_t kWeightUnit = 256;
    static constexpr int kHalfLifeDays = 14;
    // A pair is listed as slow only with this many samples: fewer say little about a rhythm.
    static constexpr uint32_t kMinPairSamples = 3;

    // Reads a file image; false with a reason ("checksum 0x... does not match") for anything
    // that is not a whole, valid image, leaving this object unchanged.
    bool Decode(ByteSpan bytes, std::string& reason);
    Bytes Encode() const;

    // Fades the weights to now (no fading when now is not after the last update), adds the
    // exercise's counts, keeps the bounds and makes now the last update.
    void Add(const InsightSample& sample, int64_t now);
    // Fades the weights to now without adding anything (what Add does first).
    void FadeTo(int64_t now);

    bool Empty() const { return m_confusions.empty() && m_pairs.empty(); }
    int64_t Updated() const { return m_updated; }

    // Worst first: the most frequent confusions (ties: expected, then struck, in code order),
    // at most top of them (0: all); confusions that round to 0 times are left out.
    std::vector<InsightConfusion> Confusions(size_t top = 0) const;
    // Worst first: the slowest pairs with at least kMinPairSamples samples (ties: more
    // samples first, then the characters in code order), at most top of them (0: all).
    std::vector<InsightPair> SlowPairs(size_t top = 0) const;
    // What is struck instead of expected, most often first.
    std::vector<InsightConfusion> StruckInstead(char16_t expected, size_t top = 0) const;

private:
    struct PairWeight
    {
        uint32_t weight = 0; // samples in kWeightUnit
        uint32_t meanMs = 0;
    };
    static uint32_t Key(char16_t a, char16_t b) { return uint32_t(a) << 16 | b; }
    void Bound();

    std::map<uint32_t, uint32_t> m_confusions; // key -> weight
    std::map<uint32_t, PairWeight> m_pairs;
    int64_t m_updated = 0;
};

// A character as the lists and kftool write it: itself when it can be read on its own
// (printable, not blank), else "U+XXXX".
std::string InsightCharacterText(char16_t ch);

} // namespace kf
