/*
 * Helpers for reading blank-separated source lines: splitting them into words, trimming, bounded
 * decimal parsing, and the family word, which maps the names us, international and european to 0,
 * 1 and 2 and any other value to its decimal form.
 */
#include "content/sourcewords.h"

#include "platform/blankfields.h"

#include <iterator>

namespace kf::detail {
namespace {

// A word's position in this list is its family number.
constexpr const char* kFamilyWords[] = {"us", "international", "european"};

} // namespace

std::vector<std::string_view> SourceWords(std::string_view line)
{
    return BlankSeparatedFields(line);
}

std::string_view TrimSource(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // A trailing CR is cut too, so lines ending in CR LF trim the same way as others.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<unsigned long> SourceDecimal(std::string_view w, unsigned long max)
{
    // Nine digits at most keep v below 1000000000, so it cannot overflow; no sign is accepted, and
    // max itself is allowed.
    if (w.empty() || w.size() > 9)
        return std::nullopt;
    unsigned long v = 0;
    for (char c : w) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + static_cast<unsigned long>(c - '0');
    }
    if (v > max)
        return std::nullopt;
    return v;
}

std::optional<uint8_t> ParseFamilyWord(std::string_view w)
{
    for (size_t i = 0; i < std::size(kFamilyWords); ++i) {
        if (w == kFamilyWords[i])
            return static_cast<uint8_t>(i);
    }
    if (auto n = SourceDecimal(w, 255))
        return static_cast<uint8_t>(*n);
    return std::nullopt;
}

// The inverse of ParseFamilyWord for 0 to 255, except that "1" parses to 1 and prints back as
// "international".
std::string FamilyWord(uint8_t family)
{
    return family < std::size(kFamilyWords) ? kFamilyWords[family] : std::to_string(family);
}

} // namespace kf::detail
