#pragma once

// The text-drawing flags that content files carry as numbers (a slide's "DrawFormat"), and
// what they ask of a drawn text box. The values are the Windows DrawText flags the files
// were written for; the drawing itself is the caller's.

#include <cstdint>

namespace kf {

namespace draw_text {
constexpr uint32_t kCenter = 0x0001;
constexpr uint32_t kRight = 0x0002;
constexpr uint32_t kVCenter = 0x0004;
constexpr uint32_t kBottom = 0x0008;
constexpr uint32_t kWordBreak = 0x0010;
constexpr uint32_t kSingleLine = 0x0020;
constexpr uint32_t kNoClip = 0x0100;
constexpr uint32_t kNoPrefix = 0x0800;
constexpr uint32_t kEndEllipsis = 0x8000;
} // namespace draw_text

struct DrawTextFormat
{
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Center, Bottom };

    Horizontal horizontal = Horizontal::Left;
    // Only a single line is placed vertically; a wrapped text always starts at the top.
    Vertical vertical = Vertical::Top;
    // One line: line breaks in the text do not break it, and it is not wrapped.
    bool singleLine = false;
    bool wordBreak = false;
    bool clip = true;
    // A line too long for the box ends in "..." (single lines, and lines a word overflows).
    bool endEllipsis = false;
};

// What the flags ask for. Centre wins over right, as it does on the platform the values come
// from; vertical placement counts only together with kSingleLine.
constexpr DrawTextFormat DecodeDrawTextFlags(uint32_t flags)
{
    using namespace draw_text;
    DrawTextFormat f;
    if (flags & kCenter)
        f.horizontal = DrawTextFormat::Horizontal::Center;
    else if (flags & kRight)
        f.horizontal = DrawTextFormat::Horizontal::Right;
    f.singleLine = (flags & kSingleLine) != 0;
    f.wordBreak = !f.singleLine && (flags & kWordBreak) != 0;
    if (f.singleLine) {
        if (flags & kVCenter)
            f.vertical = DrawTextFormat::Vertical::Center;
        else if (flags & kBottom)
            f.vertical = DrawTextFormat::Vertical::Bottom;
    }
    f.clip = (flags & kNoClip) == 0;
    f.endEllipsis = (flags & kEndEllipsis) != 0;
    return f;
}

} // namespace kf
