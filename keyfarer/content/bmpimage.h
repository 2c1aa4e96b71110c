#pragma once

// BmpImage: a picture decoded from a Windows bitmap file (".bmp") into 32-bit pixels, as the
// slide view draws it. The file is read by the one bitmap reader (content/bmpreader.h) with
// the forms slides may hold: core headers, 16 bits and bit fields of any masks; run-length
// compressed files are refused, and an index past the colour table is drawn black.

#include "content/bmpreader.h"
#include "platform/bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kf {

class BmpImage
{
public:
    static constexpr int kMaxSide = kMaxBmpSide;
    // Larger pictures are refused: no slide comes near them and a forged header could
    // otherwise ask for gigabytes.
    static constexpr uint64_t kMaxPixels = kMaxBmpPixels;

    // Decodes a bitmap file; false (image unchanged) with a reason in *error when given and
    // InvalidData in the last-error value.
    bool Decode(ByteSpan file, std::string* error = nullptr);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsNull() const { return m_width == 0; }
    // Pixels row by row from the top, 0xAARRGGBB with alpha 255.
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }
    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)]; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint32_t> m_pixels;
};

} // namespace kf
