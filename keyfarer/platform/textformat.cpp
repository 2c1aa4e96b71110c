/*
 * Formats text by a printf-style pattern whose arguments come as FormatArg values, each holding an
 * integer, a real or 16-bit text. FormatText walks the pattern once, copying plain code units and
 * taking the next argument, in order, for each conversion it knows. FormatArg's Number, Real and
 * Text turn whichever value is held into what the conversion needs, and Pad applies the width. A
 * conversion it cannot fill is copied into the output as written.
 */
#include "textformat.h"

#include "platform/localeform.h"

#include "utf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kf {

// A real is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2; text gives 0.
int64_t FormatArg::Number() const
{
    if (auto* n = std::get_if<int64_t>(&m_value))
        return *n;
    if (auto* d = std::get_if<double>(&m_value))
        return static_cast<int64_t>(*d);
    return 0;
}

double FormatArg::Real() const
{
    if (auto* d = std::get_if<double>(&m_value))
        return *d;
    if (auto* n = std::get_if<int64_t>(&m_value))
        return static_cast<double>(*n);
    return 0;
}

// Numbers are written with %g or as a decimal integer: 0.5 gives "0.5" and 1e20 gives "1e+20".
std::u16string FormatArg::Text() const
{
    if (auto* s = std::get_if<std::u16string>(&m_value))
        return *s;
    char buf[64];
    if (auto* d = std::get_if<double>(&m_value))
        std::snprintf(buf, sizeof buf, "%g", *d);
    else
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::get<int64_t>(m_value)));
    return FromUtf8(buf);
}

namespace {

// With left alignment, spaces go on the right. Zero fill goes after a leading sign, so "-42" at
// width 6 becomes "-00042". Otherwise spaces go in front. A body already at or past the width is
// returned whole and never cut.
std::u16string Pad(std::u16string body, size_t width, bool left, bool zero)
{
    if (body.size() >= width)
        return body;
    const size_t fill = width - body.size();
    if (left)
        return body + std::u16string(fill, u' ');
    if (zero) {
        size_t signLen = (!body.empty() && (body[0] == u'-' || body[0] == u'+')) ? 1 : 0;
        return body.substr(0, signLen) + std::u16string(fill, u'0') + body.substr(signLen);
    }
    return std::u16string(fill, u' ') + body;
}

} // namespace

std::u16string FormatText(std::u16string_view pattern, const std::vector<FormatArg>& args)
{
    std::u16string out;
    out.reserve(pattern.size() + 16);
    size_t next = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        char16_t c = pattern[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const size_t start = i++;
        // "%%" yields one percent sign and takes no argument.
        if (i < pattern.size() && pattern[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        bool left = false;
        bool zero = false;
        // The flags +, space and # are accepted but have no effect; only - and 0 change the
        // padding.
        while (i < pattern.size() && (pattern[i] == u'-' || pattern[i] == u'0' ||
                                      pattern[i] == u'+' || pattern[i] == u' ' ||
                                      pattern[i] == u'#')) {
            left |= pattern[i] == u'-';
            zero |= pattern[i] == u'0';
            ++i;
        }
        size_t width = 0;
        while (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9')
            width = std::min<size_t>(1000, width * 10 + (pattern[i++] - u'0'));
        int precision = -1;
        if (i < pattern.size() && pattern[i] == u'.') {
            ++i;
            precision = 0;
            while (i < pattern.size() && pattern[i] >= u'0' && pattern[i] <= u'9')
                precision = std::min(1000, precision * 10 + (pattern[i++] - u'0'));
        }
        // Length modifiers, I64 among them, are skipped; the argument's own held type decides how
        // it is read.
        while (i < pattern.size() && (pattern[i] == u'l' || pattern[i] == u'h' ||
                                      pattern[i] == u'L' || pattern[i] == u'w'))
            ++i;
        if (i + 2 < pattern.size() && pattern[i] == u'I' && pattern[i + 1] == u'6' &&
            pattern[i + 2] == u'4')
            i += 3;
        // A pattern that ends inside a conversion is copied from its percent sign to the end.
        if (i >= pattern.size()) {
            out.append(pattern.substr(start));
            break;
        }
        const char16_t conv = pattern[i++];
        const bool known = conv == u'd' || conv == u'i' || conv == u'u' || conv == u'x' ||
                           conv == u'X' || conv == u'c' || conv == u's' || conv == u'S' ||
                           conv == u'f';
        // An unknown conversion, or one with no argument left, is copied as written and takes no
        // argument, so later conversions still take the arguments in order.
        if (!known || next >= args.size()) {
            out.append(pattern.substr(start, i - start));
            continue;
        }
        const FormatArg& arg = args[next++];
        std::u16string body;
        char buf[80];
        switch (conv) {
        case u'd':
        case u'i':
            // Text given to %d, %i or %u is inserted unchanged.
            if (arg.IsText()) {
                body = arg.Text();
            } else {
                std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(arg.Number()));
                body = FromUtf8(buf);
            }
            break;
        case u'u':
            if (arg.IsText()) {
                body = arg.Text();
            } else {
                // The value is cut to 32 bits first, so -1 prints as 4294967295 here and as
                // ffffffff under %x.
                std::snprintf(buf, sizeof buf, "%llu",
                              static_cast<unsigned long long>(static_cast<uint32_t>(arg.Number())));
                body = FromUtf8(buf);
            }
            break;
        case u'x':
        case u'X':
            std::snprintf(buf, sizeof buf, conv == u'x' ? "%llx" : "%llX",
                          static_cast<unsigned long long>(static_cast<uint32_t>(arg.Number())));
            body = FromUtf8(buf);
            break;
        case u'f':
            // Precision defaults to 6 and is held to at most 30.
            std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 6 : std::min(precision, 30),
                          arg.Real());
            body = FromUtf8(buf);
            // The C library writes the decimal point of its own locale; the learner reads the
            // interface language's.
            for (char16_t& c : body)
                if (c == u'.' || c == u',')
                    c = DecimalSeparator();
            break;
        case u'c':
            // %c takes the first code unit of text, or the number narrowed to one 16-bit code
            // unit.
            if (arg.IsText())
                body = arg.Text().substr(0, 1);
            else
                body = std::u16string(1, static_cast<char16_t>(arg.Number()));
            break;
        default: // s, S
            body = arg.Text();
            if (precision >= 0 && body.size() > static_cast<size_t>(precision))
                body.resize(static_cast<size_t>(precision));
            break;
        }
        // Zero fill applies only to numeric conversions and never together with '-', so %05s still
        // pads with spaces.
        const bool numeric = conv != u's' && conv != u'S' && conv != u'c';
        out += Pad(std::move(body), width, left, zero && numeric && !left);
    }
    return out;
}

} // namespace kf
