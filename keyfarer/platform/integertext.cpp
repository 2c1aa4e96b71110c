/*
 * Parses an integer from UTF-16 text in one pass: skips blanks and line ends, takes at most one
 * sign, optionally a base prefix, then adds digits until a character is not a digit of the base.
 * Both the wrapping and the held magnitude are filled, so each caller picks its own overflow rule.
 */
#include "integertext.h"

#include "utf.h"

namespace kf {

IntegerText ReadIntegerText(std::u16string_view text, IntegerRadix radix)
{
    constexpr uint64_t kHeld = uint64_t{1} << 32;
    IntegerText out;
    size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        out.negative = text[i] == u'-';
        ++i;
    }
    unsigned base = 10;
    // The prefix needs a character after the '0'. "0z" keeps base 10 without skipping, so the '0'
    // is read as a digit and 0 results. "0xg" skips the prefix and reads no digits, leaving
    // hadDigits false.
    if (radix == IntegerRadix::Prefixed && i + 1 < text.size() && text[i] == u'0') {
        const char16_t p = ToLowerAscii(text[i + 1]);
        if (p == u'x')
            base = 16;
        else if (p == u'o')
            base = 8;
        else if (p == u'b')
            base = 2;
        if (base != 10)
            i += 2;
    }
    for (; i < text.size(); ++i) {
        const char16_t c = ToLowerAscii(text[i]);
        unsigned d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else
            break;
        if (d >= base)
            break;
        // The unsigned 32-bit field wraps by itself. For example, "4294967297" leaves wrapped 1
        // and magnitude 2^32.
        out.wrapped = out.wrapped * base + d;
        out.magnitude = out.magnitude * base + d;
        if (out.magnitude > kHeld)
            out.magnitude = kHeld; // a hostile run of digits cannot overflow
        out.hadDigits = true;
    }
    return out;
}

} // namespace kf
