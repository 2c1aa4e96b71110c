#pragma once

// The one reader of Windows bitmap files (".bmp"), an untrusted format: the slides, the skin
// and the games all decode their pictures here, each with the forms it takes (BmpAccepts).
//
// File layout (little-endian):
//
//   offset  size  type  field
//   0       2     char  "BM"
//   2       4     u32   file size (not trusted)
//   6       4     -     reserved
//   10      4     u32   offset of the pixel rows from the start of the file
//   14      4     u32   information header size: 12 (core header) or 40..124
//   core header (size 12):
//   18      2     u16   width
//   20      2     u16   height (rows bottom to top)
//   22      2     u16   planes
//   24      2     u16   bits per pixel: 1, 4, 8, 24
//   information header (size 40 and more):
//   18      4     i32   width, 1..16384
//   22      4     i32   height, 1..16384 in magnitude; negative = rows top to bottom
//   26      2     u16   planes (1)
//   28      2     u16   bits per pixel: 1, 4, 8 (colour table), 16, 24, 32
//   30      4     u32   compression: 0 none; 1 and 2 run-length (8 and 4 bits, bottom row
//                       first); 3 bit fields (16 and 32 bits; masks at 54)
//   46      4     u32   colours used (0 = 2^bits for 1, 4 and 8 bits), at most 256
//   14+hdr  n     -     colour table: 4 bytes per entry (blue, green, red, reserved), 3 bytes
//                       per entry after a core header
//   offset  ...   -     rows, each padded to a multiple of 4 bytes
//
// Every offset, size, run and row is checked against the bytes present before it is read, and
// no picture may ask for more than kMaxBmpPixels pixels, so a forged header of a few bytes
// cannot make the reader allocate gigabytes.

#include "platform/bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kf {

inline constexpr int kMaxBmpSide = 16384;
inline constexpr uint64_t kMaxBmpPixels = uint64_t{8192} * 8192;

// The forms a caller takes beyond the common ground (an information header of 40..124 bytes,
// one plane, 1, 4, 8, 24 or 32 bits, uncompressed or 32-bit standard bit fields).
struct BmpAccepts
{
    bool coreHeader = false;   // the 12-byte header of the oldest files
    bool anyPlanes = false;    // a plane count other than 1 (old writers left it unset)
    bool sixteenBits = false;  // 16 bits, and bit fields with masks of any shape
    bool runLength = false;    // run-length compressed rows
    bool indexBeyondTable = false; // a pixel index past the colour table (drawn black)
};

// Pictures of slides: what old course files hold.
inline constexpr BmpAccepts kSlideBitmaps{true, true, true, false, true};
// Skin pictures: information headers only, and every index within its colour table.
inline constexpr BmpAccepts kSkinBitmaps{false, false, false, true, false};
// The games' pictures: anything a bitmap may hold.
inline constexpr BmpAccepts kAnyBitmap{true, true, true, true, true};

// A decoded picture as stored: a palette picture keeps its colour table and one index per
// pixel, a true-colour one its pixels. Rows run from the top; colours are 0xAARRGGBB with alpha
// 255.
struct BmpRaster
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> palette; // empty for a true-colour picture
    std::vector<uint8_t> indices;  // palette pictures, width × height
    std::vector<uint32_t> pixels;  // true-colour pictures, width × height

    bool HasColorTable() const { return !palette.empty(); }
    // The colour at (x, y) of either kind; black for an index past the colour table.
    uint32_t ColourAt(int x, int y) const;
};

// Decodes a bitmap file held in memory. False with a specific reason in *error (when given),
// InvalidData in the last-error value and `out` untouched when the bytes are not a bitmap of a
// form the caller accepts.
bool ReadBmpRaster(ByteSpan file, const BmpAccepts& accepts, BmpRaster& out, std::string* error = nullptr);

} // namespace kf
