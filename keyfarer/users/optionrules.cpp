/*
 * Turns an option page's edit text into a number, checks it against a range, and cuts text to fit
 * a field. CheckEditRange reads the edit with ReadEditNumber and builds a refusal whose range text
 * comes from RangeText, which is built on EditText.
 */
#include "optionrules.h"

#include "platform/utf.h"

#include <limits>

namespace kf {

int32_t ReadEditNumber(std::u16string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+')) {
        negative = text[0] == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return 0;
    int64_t value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        // Once the value passes the 32-bit maximum plus one, further digits are not added, so the
        // int64 cannot overflow. For example, "99999999999" stops growing and then clamps to the
        // 32-bit maximum, while "-2147483648" still reaches exactly the minimum.
        if (value <= int64_t{std::numeric_limits<int32_t>::max()} + 1)
            value = value * 10 + (c - u'0');
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::u16string EditText(int64_t value)
{
    return FromUtf8(std::to_string(value));
}

std::u16string RangeText(int lo, int hi)
{
    return u" " + EditText(lo) + u" -- " + EditText(hi) + u" ";
}

std::optional<OptionRefusal> CheckEditRange(std::u16string_view text, int lo, int hi,
                                            std::u16string_view key, std::string_view control)
{
    const int32_t v = ReadEditNumber(text);
    if (v >= lo && v <= hi)
        return std::nullopt;
    return OptionRefusal{std::u16string(key), RangeText(lo, hi), std::string(control)};
}

std::u16string_view CutWhole(std::u16string_view text, size_t units)
{
    if (text.size() <= units)
        return text;
    size_t n = units;
    // A high surrogate as the last kept unit would split a pair, so it is dropped. With units 3
    // and a pair starting at index 2, only 2 units are returned.
    if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
        --n;
    return text.substr(0, n);
}

} // namespace kf
