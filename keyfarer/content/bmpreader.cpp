/*
 * Turns the bytes of a bitmap file into a BmpRaster. It checks the file header and either a
 * 12-byte core header or a 40- to 124-byte info header, then the size limits, planes, bit count
 * and compression against the caller's BmpAccepts. For 8 bits or fewer it reads the colour table,
 * then decodes the pixel rows, plain or run-length, into top-first indices or opaque 32-bit
 * colours. Every refusal goes through Fail, which stores the reason and the InvalidData last
 * error, and the output raster is assigned only at the very end.
 */
#include "content/bmpreader.h"

#include "platform/lasterror.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kf {
namespace {

// Offsets count from the start of the file. The info header begins at byte 14, and its first field
// is its own size.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kOffPixelOffset = 10;
constexpr size_t kOffHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kMaxInfoHeaderSize = 124;
// Core-header fields are 16 bits wide and info-header fields 32 bits, so the same field sits at
// different offsets in the two forms.
constexpr size_t kOffCoreWidth = 18, kOffCoreHeight = 20, kOffCorePlanes = 22, kOffCoreBits = 24;
constexpr size_t kOffWidth = 18, kOffHeight = 22, kOffPlanes = 26, kOffBits = 28, kOffCompression = 30;
constexpr size_t kOffColoursUsed = 46;
// Byte 54 is 14 + 40, so the masks lie right after a 40-byte header or inside a longer one.
constexpr size_t kOffMasks = 54; // red, green, blue: after a 40-byte header or inside a longer one
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionRle8 = 1;
constexpr uint32_t kCompressionRle4 = 2;
constexpr uint32_t kCompressionBitFields = 3;

// Returns false so that every check can end with a single return Fail(...).
bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    SetLastError(err::InvalidData);
    return false;
}

// For example, r 0x12, g 0x34, b 0x56 gives 0xFF123456.
uint32_t Opaque(uint32_t r, uint32_t g, uint32_t b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// One colour channel of a bit-field pixel, widened or narrowed to 8 bits.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // For mask 0x7C00 there are 10 trailing zeros, so shift is 10, and 0x7C00 >> 10 = 0x1F has 5
    // set bits.
    explicit Channel(uint32_t m) : mask(m)
    {
        if (m != 0) {
            shift = std::countr_zero(m);
            bits = std::popcount(m >> shift);
        }
    }
    // Eight or more bits keep the top 8, so a 10-bit 1023 gives 255. Fewer bits are scaled so that
    // the largest value reaches 255: a 5-bit 16 gives 16 * 255 / 31 = 131. A zero mask always
    // gives 0.
    uint32_t Extract(uint32_t v) const
    {
        if (bits == 0)
            return 0;
        const uint32_t value = (v & mask) >> shift;
        if (bits >= 8)
            return value >> (bits - 8);
        return value * 255 / ((1u << bits) - 1);
    }
};

// Run-length coded rows (bottom row first): pairs of count and value, or an escape (count 0)
// followed by 0 end of row, 1 end of picture, 2 a move by (dx, dy), or n ≥ 3 literal pixels
// padded to an even number of bytes. Pixels never written stay index 0.
bool DecodeRle(ByteSpan data, unsigned bits, BmpRaster& raster, std::string* error)
{
    const int width = raster.width, height = raster.height;
    int x = 0, row = 0; // row counts from the bottom
    size_t at = 0;
    // Pixels past the row's end are dropped; x stops at the width so that no run, however
    // long the file, costs more than the picture has pixels.
    auto put = [&](uint8_t index) {
        // Rows at or past the height are skipped. The callers keep x below the width before each
        // call.
        if (row < height)
            raster.indices[size_t(height - 1 - row) * size_t(width) + size_t(x)] = index;
        ++x;
    };
    while (true) {
        if (at + 2 > data.size())
            return Fail(error, "run-length data ends without an end-of-picture mark");
        const uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A 4-bit run alternates the high and low nibbles, so count 5 with value 0x12 gives 1,
            // 2, 1, 2, 1.
            for (int i = 0; i < count && x < width; ++i)
                put(bits == 8 ? value : uint8_t(i % 2 ? value & 0x0F : value >> 4));
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (at + 2 > data.size())
                return Fail(error, "run-length move runs past the end of the file");
            // Clamping x to the width makes the rest of that row take no pixels. A row moved past
            // the picture is caught below.
            x = std::min(width, x + data[at]);
            row += data[at + 1];
            at += 2;
        } else {
            // Example: a 4-bit literal of 5 pixels uses 3 bytes, padded to 4, and an 8-bit literal
            // of 3 pixels is also padded to 4.
            const size_t bytesUsed = bits == 8 ? value : (size_t(value) + 1) / 2;
            const size_t padded = (bytesUsed + 1) & ~size_t(1);
            if (at + padded > data.size())
                return Fail(error, "run-length literal of " + std::to_string(value) +
                                       " pixels runs past the end of the file");
            for (int i = 0; i < value && x < width; ++i)
                put(bits == 8 ? data[at + size_t(i)]
                              : uint8_t(i % 2 ? data[at + size_t(i) / 2] & 0x0F
                                              : data[at + size_t(i) / 2] >> 4));
            at += padded;
        }
        // Reaching row == height is allowed, as after an end-of-row that ends the last row. Only
        // going further is refused.
        if (row > height)
            return Fail(error, "run-length data moves below the picture's " +
                                   std::to_string(height) + " rows");
    }
}

} // namespace

// With no colour table the colour is read straight from pixels. An index past the table gives
// opaque black.
uint32_t BmpRaster::ColourAt(int x, int y) const
{
    const size_t at = size_t(y) * size_t(width) + size_t(x);
    if (palette.empty())
        return pixels[at];
    const uint8_t index = indices[at];
    return index < palette.size() ? palette[index] : 0xFF000000u;
}

bool ReadBmpRaster(ByteSpan file, const BmpAccepts& accepts, BmpRaster& out, std::string* error)
{
    const ByteReader r(file);
    // Eighteen bytes are enough to hold the file header and the header-size field read next.
    if (file.size() < kFileHeaderSize + 4)
        return Fail(error, "file of " + std::to_string(file.size()) +
                               " bytes is shorter than a bitmap header (54 bytes)");
    if (file[0] != 'B' || file[1] != 'M')
        return Fail(error, "no bitmap: the file does not start with \"BM\"");
    uint32_t headerSize = 0;
    r.Get(kOffHeaderSize, headerSize);
    // A 12-byte size counts as a core header only when the caller accepts it. Otherwise it fails
    // the info-header size range below.
    const bool core = accepts.coreHeader && headerSize == kCoreHeaderSize;
    if (!core && file.size() < kFileHeaderSize + kInfoHeaderSize)
        return Fail(error, "file of " + std::to_string(file.size()) +
                               " bytes is shorter than a bitmap header (54 bytes)");
    if (!core && (headerSize < kInfoHeaderSize || headerSize > kMaxInfoHeaderSize))
        return Fail(error, "unsupported info header size " + std::to_string(headerSize));
    // Requires the whole declared header to be present, so the later reads of header fields stay
    // inside the file.
    if (!r.Has(kFileHeaderSize, headerSize))
        return Fail(error, "info header of " + std::to_string(headerSize) +
                               " bytes runs past the end of the file");

    int32_t width = 0, rawHeight = 0;
    uint16_t planes = 1, bits = 0;
    uint32_t compression = kCompressionNone, coloursUsed = 0;
    size_t paletteEntrySize = 4;
    // Core dimensions are unsigned 16-bit values and never negative, so such a picture is always
    // stored bottom row first. Its colour entries take 3 bytes instead of 4.
    if (core) {
        uint16_t w = 0, h = 0;
        r.Get(kOffCoreWidth, w);
        r.Get(kOffCoreHeight, h);
        r.Get(kOffCorePlanes, planes);
        r.Get(kOffCoreBits, bits);
        width = w;
        rawHeight = h;
        paletteEntrySize = 3;
    } else {
        r.Get(kOffWidth, width);
        r.Get(kOffHeight, rawHeight);
        r.Get(kOffPlanes, planes);
        r.Get(kOffBits, bits);
        r.Get(kOffCompression, compression);
        r.Get(kOffColoursUsed, coloursUsed);
    }
    // A negative height marks rows stored top first.
    const bool topDown = rawHeight < 0;
    if (width < 1 || width > kMaxBmpSide)
        return Fail(error, "width " + std::to_string(width) + " outside 1.." + std::to_string(kMaxBmpSide));
    // The height is bounded on both sides, so the negation below cannot overflow. Zero is refused.
    if (rawHeight == 0 || rawHeight < -kMaxBmpSide || rawHeight > kMaxBmpSide)
        return Fail(error, "height " + std::to_string(rawHeight) + " outside 1.." + std::to_string(kMaxBmpSide));
    const int height = topDown ? -rawHeight : rawHeight;
    // The product is formed in 64 bits so that two large sides cannot wrap around before the
    // comparison.
    if (uint64_t(width) * uint64_t(height) > kMaxBmpPixels)
        return Fail(error, "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels is larger than " + std::to_string(kMaxBmpPixels) + " pixels");
    if (planes != 1 && !accepts.anyPlanes)
        return Fail(error, "plane count " + std::to_string(planes) + " is not 1");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32 && !(bits == 16 && accepts.sixteenBits))
        return Fail(error, "unsupported bit count " + std::to_string(bits));

    // The defaults are 8-8-8 for 24 and 32 bits and 5-5-5 for 16 bits, used when the file gives no
    // bit fields.
    uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    if (bits == 16)
        masks[0] = 0x7C00u, masks[1] = 0x03E0u, masks[2] = 0x001Fu;
    const bool runLength = compression == kCompressionRle8 || compression == kCompressionRle4;
    // Bit fields with any other bit count, and run-length that is not accepted, both fall to the
    // unsupported-compression refusal.
    if (compression == kCompressionBitFields && (bits == 32 || (bits == 16 && accepts.sixteenBits))) {
        if (!r.Get(kOffMasks, masks[0]) || !r.Get(kOffMasks + 4, masks[1]) || !r.Get(kOffMasks + 8, masks[2]))
            return Fail(error, "bit-field masks run past the end of the file");
        // Unless 16 bits are accepted, only the standard 8-8-8 masks pass.
        if (!accepts.sixteenBits &&
            (masks[0] != 0x00FF0000u || masks[1] != 0x0000FF00u || masks[2] != 0x000000FFu))
            return Fail(error, "unsupported bit-field masks");
    } else if (runLength && accepts.runLength) {
        // RLE8 needs 8 bits and RLE4 needs 4 bits, and either must be stored bottom row first.
        if (bits != (compression == kCompressionRle8 ? 8u : 4u) || topDown)
            return Fail(error, "run-length compression " + std::to_string(compression) + " does not fit " +
                                   std::to_string(bits) + " bits" + (topDown ? " top-down" : ""));
    } else if (compression != kCompressionNone) {
        return Fail(error, "unsupported compression " + std::to_string(compression));
    }
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        // A zero colours-used count means the full table. For example, 4 bits gives 16 entries,
        // while 8 bits with 300 used is refused.
        uint32_t count = coloursUsed == 0 ? 1u << bits : coloursUsed;
        if (count > 256)
            return Fail(error, "colour table of " + std::to_string(count) + " entries exceeds 256");
        const size_t tableAt = kFileHeaderSize + headerSize;
        if (!r.Has(tableAt, size_t(count) * paletteEntrySize))
            return Fail(error, "colour table of " + std::to_string(count) +
                                   " entries runs past the end of the file");
        palette.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t* e = file.data() + tableAt + size_t(i) * paletteEntrySize;
            // Table entries are stored blue, green, red, with a fourth byte in the info form that
            // is skipped here.
            palette.push_back(Opaque(e[2], e[1], e[0]));
        }
    }

    uint32_t pixelAt = 0;
    r.Get(kOffPixelOffset, pixelAt);
    // An offset equal to the file size passes here, but it then fails the row-size check or the
    // run-length reader's first read.
    if (pixelAt > file.size())
        return Fail(error, "pixel offset " + std::to_string(pixelAt) + " exceeds the file's " +
                               std::to_string(file.size()) + " bytes");
    BmpRaster raster;
    raster.width = width;
    raster.height = height;
    const size_t count = size_t(width) * size_t(height);
    // Pictures of 8 bits or fewer fill indices, and all others fill pixels. Both start at zero, so
    // run-length gaps stay index 0.
    if (bits <= 8)
        raster.indices.assign(count, 0);
    else
        raster.pixels.assign(count, 0);
    if (runLength) {
        if (!DecodeRle(file.subspan(pixelAt), bits, raster, error))
            return false;
    } else {
        // Rows are padded to whole 4-byte words: 5 pixels at 24 bits are 120 bits, giving (120 +
        // 31) / 32 * 4 = 16 bytes.
        const size_t rowBytes = (size_t(width) * bits + 31) / 32 * 4;
        const size_t need = rowBytes * size_t(height);
        // The subtraction cannot wrap, because pixelAt was checked against the file size above.
        if (need > file.size() - pixelAt)
            return Fail(error, "pixel rows (" + std::to_string(need) + " bytes at offset " +
                                   std::to_string(pixelAt) + ") exceed the file's " +
                                   std::to_string(file.size()) + " bytes");
        for (int y = 0; y < height; ++y) {
            // For a bottom-up file, output row 0 is taken from the last stored row.
            const int fileRow = topDown ? y : height - 1 - y;
            const uint8_t* row = file.data() + pixelAt + size_t(fileRow) * rowBytes;
            const size_t outAt = size_t(y) * size_t(width);
            if (bits == 8) { // one index a byte: the row is copied as it stands
                std::memcpy(raster.indices.data() + outAt, row, size_t(width));
                continue;
            }
            for (int x = 0; x < width; ++x) {
                switch (bits) {
                case 1:
                case 4: {
                    // Pixels are packed from the most significant bit. At 4 bits, x = 3 is bit 12:
                    // byte 1, shift 0, which is the low nibble. At 1 bit, x = 10 is byte 1, shift
                    // 5.
                    const size_t bit = size_t(x) * bits;
                    raster.indices[outAt + size_t(x)] = uint8_t((row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
                    break;
                }
                case 16: {
                    const uint32_t v = LoadLe<uint16_t>(row + 2 * x);
                    raster.pixels[outAt + size_t(x)] = Opaque(red.Extract(v), green.Extract(v), blue.Extract(v));
                    break;
                }
                case 24:
                    // Each 24-bit pixel is stored as blue, green, red.
                    raster.pixels[outAt + size_t(x)] = Opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
                    break;
                // Only 32 bits reaches this case, since 16 and 24 are handled above and the
                // smaller counts never reach the switch.
                default: {
                    const uint32_t v = LoadLe<uint32_t>(row + 4 * x);
                    raster.pixels[outAt + size_t(x)] = Opaque(red.Extract(v), green.Extract(v), blue.Extract(v));
                    break;
                }
                }
            }
        }
    }
    // When indices past the table are not accepted, a single such index refuses the whole file.
    // Pictures without indices pass this loop without any check.
    if (!accepts.indexBeyondTable) {
        // An index beyond a short colour table would read past it when drawn: refuse it.
        for (uint8_t index : raster.indices)
            if (index >= palette.size())
                return Fail(error, "pixel index " + std::to_string(index) + " beyond the colour table of " +
                                       std::to_string(palette.size()));
    }
    raster.palette = std::move(palette);
    // This is the only write to out, so a failed read leaves the caller's raster as it was.
    out = std::move(raster);
    return true;
}

} // namespace kf
