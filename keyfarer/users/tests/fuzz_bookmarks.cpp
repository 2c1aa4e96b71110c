// Arbitrary bytes as a position file: they decode or are refused whole, and what decodes is
// within the file's bounds and encodes back to the same bytes.
#include "users/bookmarks.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<kf::BookMark> marks;
    if (!kf::DecodeBookMarks(kf::ByteSpan(data, size), marks)) {
        if (!marks.empty())
            std::abort();
        return 0;
    }
    if (marks.size() > kf::kMaxBooks)
        std::abort();
    for (const kf::BookMark& m : marks)
        if (!kf::IsValidBookName(m.name) || m.position > m.length)
            std::abort();
    const kf::Bytes again = kf::EncodeBookMarks(marks);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
