#pragma once

// What a typist can type of a text: the printable characters, Tab and a line break (CR or
// LF). Other control characters (Backspace among them) and half of a broken surrogate pair
// cannot be typed; a surrogate pair (an emoji) is one character of two code units. The games
// hand out only what can be typed, and the desk passes over the rest in the same way.

#include <cstddef>
#include <string_view>

namespace kf {

inline bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The code units of the typable character that starts at index: 1, 2 for a surrogate pair,
// 0 where nothing can be typed (or past the end).
inline size_t TypableLength(std::u16string_view text, size_t index)
{
    if (index >= text.size())
        return 0;
    const char16_t c = text[index];
    if (IsHighSurrogate(c))
        return index + 1 < text.size() && IsLowSurrogate(text[index + 1]) ? 2 : 0;
    if (IsLowSurrogate(c))
        return 0;
    if (c == u'\t' || c == u'\r' || c == u'\n')
        return 1;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ? 0 : 1;
}

} // namespace kf
