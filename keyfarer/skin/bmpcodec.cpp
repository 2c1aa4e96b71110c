/*
 * Turns skin bitmap files into CDib pictures and writes palette pictures back as 8-bit files.
 * ReadBmpFile reads the bytes and ReadBmp decodes them with the shared raster reader, limited to
 * the skin forms. It then converts each palette entry or pixel into a ColorRef and marks index 0
 * as transparent when it holds the skin key colour. WriteBmp8 lays out a file buffer by hand: it
 * fills header fields at fixed offsets with little-endian helpers, then the colour table, then the
 * index rows from the bottom up.
 */
#include "skin/bmpcodec.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kOffMagic = 0;
constexpr size_t kOffFileSize = 2;
constexpr size_t kOffPixelOffset = 10;
constexpr size_t kOffHeaderSize = 14;
constexpr size_t kOffWidth = 18;
constexpr size_t kOffHeight = 22;
constexpr size_t kOffPlanes = 26;
constexpr size_t kOffBitCount = 28;
constexpr size_t kOffCompression = 30;
constexpr size_t kOffXPels = 38;
constexpr size_t kOffYPels = 42;
constexpr size_t kOffColorsUsed = 46;
constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kPelsPerMeter = 2835; // 72 dots per inch
// The largest file ReadBmpFile will read into memory: 256 MiB.
constexpr size_t kMaxFileBytes = size_t{256} << 20;

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    // Little-endian: the low byte goes first.
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Returns false so that a caller can write "return Fail(...)".
bool Fail(std::string* error, std::string reason)
{
    if (error)
        *error = std::move(reason);
    return false;
}

size_t RowBytes(size_t width, unsigned bits)
{
    // Rows pad to whole 32-bit words: width 5 at 8 bits gives (40 + 31) / 32 = 2 words, 8 bytes.
    return ((width * bits + 31) / 32) * 4;
}

ColorRef FromArgb(uint32_t argb)
{
    // The top byte of the value is dropped; the three lower bytes are passed lowest first.
    return ColorFromQuad(uint8_t(argb), uint8_t(argb >> 8), uint8_t(argb >> 16));
}

} // namespace

bool ReadBmp(std::span<const uint8_t> bytes, CDib& out, std::string* error)
{
    BmpRaster raster;
    // kSkinBitmaps limits the reader to the forms a skin picture may take.
    if (!ReadBmpRaster(bytes, kSkinBitmaps, raster, error))
        return false;
    CDib dib;
    if (raster.HasColorTable()) {
        std::vector<ColorRef> palette;
        palette.reserve(raster.palette.size());
        for (uint32_t colour : raster.palette)
            palette.push_back(FromArgb(colour));
        dib = CDib(raster.width, raster.height, std::move(palette));
        dib.Indices() = std::move(raster.indices);
        // Only index 0 is compared with the key colour; other entries holding it stay opaque.
        if (dib.Palette()[0] == kSkinKeyColor)
            dib.SetKeyIndex(0);
    } else {
        dib = CDib::TrueColor(raster.width, raster.height);
        // Pixels are copied in the raster's order, one ColorRef for each 32-bit value.
        for (size_t i = 0; i < raster.pixels.size(); ++i)
            dib.Pixels()[i] = FromArgb(raster.pixels[i]);
    }
    // out changes only here, after a full decode, so any failure leaves it as it was.
    out = std::move(dib);
    return true;
}

bool ReadBmpFile(std::u16string_view path, CDib& out, std::string* error)
{
    Bytes bytes;
    if (!ReadWholeFile(path, bytes, kMaxFileBytes))
        return Fail(error, "cannot read " + ToUtf8(DisplayPath(path)) + ": " +
                               ToUtf8(ErrorMessageText(GetLastError())));
    std::string reason;
    if (!ReadBmp(bytes, out, &reason)) {
        // A decoding failure sets the last error to InvalidData.
        SetLastError(err::InvalidData);
        return Fail(error, ToUtf8(DisplayPath(path)) + ": " + reason);
    }
    return true;
}

std::vector<uint8_t> WriteBmp8(const CDib& dib)
{
    // An 8-bit index reaches at most 256 entries, so larger tables cannot be written.
    if (!dib.HasColorTable() || dib.Palette().size() > 256 || dib.Width() < 1 || dib.Height() < 1 ||
        dib.Width() > kMaxBmpSide || dib.Height() > kMaxBmpSide)
        return {};
    const size_t width = size_t(dib.Width());
    const size_t height = size_t(dib.Height());
    const size_t colors = dib.Palette().size();
    const size_t rowBytes = RowBytes(width, 8);
    // With 256 colours, the pixels start at 14 + 40 + 1024 = 1078.
    const size_t pixelAt = kFileHeaderSize + kInfoHeaderSize + colors * 4;
    // The zero fill supplies the reserved fields, the image size, the fourth byte of each table
    // entry and all row padding.
    std::vector<uint8_t> b(pixelAt + rowBytes * height, 0);
    b[kOffMagic] = 'B';
    b[kOffMagic + 1] = 'M';
    Put32(b, kOffFileSize, uint32_t(b.size()));
    Put32(b, kOffPixelOffset, uint32_t(pixelAt));
    Put32(b, kOffHeaderSize, kInfoHeaderSize);
    Put32(b, kOffWidth, uint32_t(width));
    // A positive height marks the rows as stored bottom to top.
    Put32(b, kOffHeight, uint32_t(height));
    Put16(b, kOffPlanes, 1);
    Put16(b, kOffBitCount, 8);
    Put32(b, kOffCompression, kCompressionNone);
    Put32(b, kOffXPels, kPelsPerMeter);
    Put32(b, kOffYPels, kPelsPerMeter);
    Put32(b, kOffColorsUsed, uint32_t(colors));
    for (size_t i = 0; i < colors; ++i) {
        const ColorRef c = dib.Palette()[i];
        const size_t at = kFileHeaderSize + kInfoHeaderSize + i * 4;
        b[at] = uint8_t(GetBValue(c));
        b[at + 1] = uint8_t(GetGValue(c));
        b[at + 2] = uint8_t(GetRValue(c));
    }
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* src = dib.Indices().data() + y * width;
        // Picture row y goes to file row height - 1 - y, so the top row is written last.
        uint8_t* dst = b.data() + pixelAt + (height - 1 - y) * rowBytes;
        // Only width bytes are copied from each row; the padding stays zero.
        std::copy(src, src + width, dst);
    }
    return b;
}

} // namespace kf
