#include "content/bmpreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kf {
namespace {

// A bitmap file with a 40-byte information header (or a 12-byte core header), the colour
// table as given, and the pixel data as given.
Bytes MakeFile(int32_t width, int32_t height, uint16_t bits, uint32_t compression, const std::vector<uint8_t>& table,
               const std::vector<uint8_t>& data, bool coreHeader = false)
{
    Bytes out;
    ByteWriter w(out);
    const uint32_t header = coreHeader ? 12 : 40;
    const uint32_t offset = 14 + header + uint32_t(table.size());
    w.Put<uint8_t>('B');
    w.Put<uint8_t>('M');
    w.Put<uint32_t>(offset + uint32_t(data.size()));
    w.Put<uint32_t>(0);
    w.Put<uint32_t>(offset);
    w.Put<uint32_t>(header);
    if (coreHeader) {
        w.Put<uint16_t>(uint16_t(width));
        w.Put<uint16_t>(uint16_t(height));
        w.Put<uint16_t>(1);
        w.Put<uint16_t>(bits);
    } else {
        w.Put<int32_t>(width);
        w.Put<int32_t>(height);
        w.Put<uint16_t>(1);
        w.Put<uint16_t>(bits);
        w.Put<uint32_t>(compression);
        w.PutZeros(12);
        w.Put<uint32_t>(uint32_t(table.size() / (coreHeader ? 3 : 4)));
        w.PutZeros(4);
    }
    w.PutBytes(table);
    w.PutBytes(data);
    return out;
}

// Each caller takes its own forms from the one reader, and none takes a picture larger than
// the pixel limit, however few bytes describe it.
TEST(BmpReader, EachCallerTakesItsFormsAndNoneTakesAnOversizedPicture)
{
    const std::vector<uint8_t> twoColours = {0, 0, 255, 0, 255, 0, 0, 0};
    struct Case
    {
        const char* what;
        Bytes file;
        bool slide, skin, any;
    };
    const Case cases[] = {
        {"run-length 8 bits", MakeFile(2, 1, 8, 1, twoColours, {2, 1, 0, 1}), false, true, true},
        // Only an end-of-picture mark: a few bytes asking for 16384 × 16384 indices.
        {"run-length beyond the pixel limit", MakeFile(16384, 16384, 8, 1, twoColours, {0, 1}), false, false, false},
        {"core header", MakeFile(8, 1, 1, 0, {0, 0, 0, 255, 255, 255}, {0xF0, 0, 0, 0}, true), true, false, true},
        {"16 bits", MakeFile(1, 1, 16, 0, {}, {0x1F, 0x7C, 0, 0}), true, false, true},
        {"index beyond the colour table", MakeFile(1, 1, 8, 0, twoColours, {5, 0, 0, 0}), true, false, true},
        {"plain 24 bits", MakeFile(1, 1, 24, 0, {}, {1, 2, 3, 0}), true, true, true},
    };
    for (const Case& c : cases) {
        const std::pair<const BmpAccepts*, bool> readers[] = {
            {&kSlideBitmaps, c.slide}, {&kSkinBitmaps, c.skin}, {&kAnyBitmap, c.any}};
        for (const auto& [accepts, taken] : readers) {
            BmpRaster raster;
            std::string why;
            EXPECT_EQ(ReadBmpRaster(c.file, *accepts, raster, &why), taken) << c.what << ": " << why;
            if (taken)
                EXPECT_EQ(size_t(raster.width) * size_t(raster.height),
                          raster.HasColorTable() ? raster.indices.size() : raster.pixels.size())
                    << c.what;
            else
                EXPECT_FALSE(why.empty()) << c.what;
        }
    }
    BmpRaster raster;
    ASSERT_TRUE(ReadBmpRaster(MakeFile(2, 1, 8, 1, twoColours, {1, 1, 1, 0, 0, 1}), kAnyBitmap, raster));
    EXPECT_EQ(raster.ColourAt(0, 0), 0xFF0000FFu); // index 1: blue
    EXPECT_EQ(raster.ColourAt(1, 0), 0xFFFF0000u); // index 0: red
}

} // namespace
} // namespace kf
