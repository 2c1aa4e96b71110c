// Arbitrary bytes as a practice-insight file: decoding never crashes; what decodes encodes
// back to the same bytes (apart from the key order the reader restores) and stays within its
// bounds after more counts are added and faded.
#include "users/practiceinsight.h"

#include <cstdint>
#include <climits>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kf::PracticeInsight insight;
    std::string reason;
    if (!insight.Decode(kf::ByteSpan(data, size), reason)) {
        if (reason.empty() || !insight.Empty())
            std::abort();
        return 0;
    }
    const kf::Bytes image = insight.Encode();
    kf::PracticeInsight again;
    if (!again.Decode(image, reason) || again.Encode() != image)
        std::abort();
    // Counts from the input itself, added a day later.
    kf::InsightSample sample;
    for (size_t i = 0; i + 3 < size && i < 64; i += 4) {
        sample.confusions.push_back({char16_t(data[i] | 0x20), char16_t(data[i + 1] | 0x40), data[i + 2]});
        sample.pairs.push_back({char16_t(data[i] | 0x20), char16_t(data[i + 3] | 0x20), data[i + 2], uint64_t(data[i + 1]) * 1000});
    }
    const int64_t t = insight.Updated();
    insight.Add(sample, t > INT64_MAX - 86400 ? t : t + 86400);
    const kf::Bytes grown = insight.Encode();
    if (grown.size() > kf::PracticeInsight::kMaxFileSize || !again.Decode(grown, reason))
        std::abort();
    for (const kf::InsightPair& p : insight.SlowPairs())
        if (p.samples < kf::PracticeInsight::kMinPairSamples)
            std::abort();
    return 0;
}
