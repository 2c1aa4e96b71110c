/*
 * Tests the BMP reader and the 8-bit writer: files from another encoder, a write-then-read round
 * trip, the writer's refusals, top-down rows, run-length rows, and a table of damaged files. Each
 * damaged file must be refused with a reason that names the bad field, and the output picture must
 * stay as it was. Damage is made by patching header fields at their fixed byte offsets with Put32,
 * mostly on a 3 × 2 picture written by WriteBmp8.
 */
#include "skin/bmpcodec.h"
#include "kf_testpaths.h"

#include "platform/utf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

using kf::CDib;
using kf::MakeRgb;

namespace {

// A missing fixture yields an empty vector, which ReadBmp refuses, so the test fails on the read
// assertion.
std::vector<uint8_t> ReadFixture(const char* name)
{
    std::ifstream in(std::string(KF_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses a three-colour table with magenta at index 0. Indices cycle as (x + 2y) % 3, so each row
// starts two indices after the row below it and neighbouring rows always differ.
CDib Sample(int w, int h)
{
    CDib dib(w, h, {MakeRgb(255, 0, 255), MakeRgb(10, 20, 30), MakeRgb(200, 100, 50)});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            dib.Indices()[size_t(y * w + x)] = uint8_t((x + 2 * y) % 3);
    return dib;
}

// Stores v little-endian, the byte order of BMP header fields.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

} // namespace

// Files written by ImageMagick, an independent encoder: bottom-up rows, padded rows, 1, 4, 8
// and 24 bits.
TEST(BmpCodec, ReadsFilesOfAnotherEncoder)
{
    // One picture is reused across four reads. The width changing from 5 to 20 shows that each
    // successful read replaces the picture entirely.
    CDib dib;
    std::string error;
    ASSERT_TRUE(kf::ReadBmp(ReadFixture("magick_4bit.bmp"), dib, &error)) << error;
    ASSERT_EQ(dib.Width(), 5);
    ASSERT_EQ(dib.Height(), 3);
    EXPECT_TRUE(dib.HasColorTable());
    EXPECT_EQ(dib.PixelAt(0, 0), MakeRgb(255, 204, 0));
    EXPECT_EQ(dib.PixelAt(1, 0), MakeRgb(51, 102, 153));
    EXPECT_EQ(dib.PixelAt(2, 1), MakeRgb(0, 0, 0));
    EXPECT_EQ(dib.PixelAt(4, 2), MakeRgb(255, 255, 255));

    ASSERT_TRUE(kf::ReadBmp(ReadFixture("magick_8bit.bmp"), dib, &error)) << error;
    ASSERT_EQ(dib.Width(), 20);
    EXPECT_EQ(dib.PixelAt(0, 0), MakeRgb(255, 0, 0));
    EXPECT_EQ(dib.PixelAt(10, 0), MakeRgb(121, 0, 134));
    EXPECT_EQ(dib.PixelAt(19, 2), MakeRgb(0, 0, 255));

    ASSERT_TRUE(kf::ReadBmp(ReadFixture("magick_1bit.bmp"), dib, &error)) << error;
    EXPECT_EQ(dib.PixelAt(0, 0), MakeRgb(255, 0, 0));
    EXPECT_EQ(dib.PixelAt(19, 1), MakeRgb(0, 0, 255));

    ASSERT_TRUE(kf::ReadBmp(ReadFixture("magick_24bit.bmp"), dib, &error)) << error;
    EXPECT_FALSE(dib.HasColorTable());
    EXPECT_EQ(dib.PixelAt(0, 0), MakeRgb(0x10, 0x20, 0x30));
    EXPECT_EQ(dib.PixelAt(4, 2), MakeRgb(0xA0, 0xB0, 0xC0));
}

TEST(BmpCodec, WriteThenReadKeepsEveryPixelAndTheKey)
{
    // These widths need 3, 1, 0 and 1 padding bytes per row, so every padding length is covered.
    for (int w : {1, 3, 4, 7}) {
        const CDib dib = Sample(w, 5);
        // 54 is the 14-byte file header plus the 40-byte info header, and 3 * 4 covers the three
        // table entries. For w 7, each row is 8 bytes, giving 54 + 12 + 40 = 106.
        const auto bytes = kf::WriteBmp8(dib);
        ASSERT_FALSE(bytes.empty());
        // Rows are padded to four bytes.
        EXPECT_EQ(bytes.size(), 54 + 3 * 4 + size_t((w + 3) / 4 * 4) * 5);
        CDib back;
        ASSERT_TRUE(kf::ReadBmp(bytes, back));
        EXPECT_EQ(back.Indices(), dib.Indices());
        EXPECT_EQ(back.Palette(), dib.Palette());
        EXPECT_EQ(back.KeyIndex(), 0); // magenta first marks a keyed picture
    }
}

TEST(BmpCodec, WriterRefusesWhatAnEightBitFileCannotHold)
{
    // A true-colour picture, a 257-entry table and an empty picture each make the writer return no
    // bytes.
    EXPECT_TRUE(kf::WriteBmp8(CDib::TrueColor(2, 2)).empty());
    EXPECT_TRUE(kf::WriteBmp8(CDib(2, 2, std::vector<kf::ColorRef>(257))).empty());
    EXPECT_TRUE(kf::WriteBmp8(CDib()).empty());
}

TEST(BmpCodec, ReadsTopDownRows)
{
    auto bytes = kf::WriteBmp8(Sample(3, 2));
    // Make the height negative and swap the two stored rows by hand: same picture.
    Put32(bytes, 22, uint32_t(-2));
    // Pixel data starts after the headers and the 12-byte table. Each 3-pixel row is padded to 4
    // bytes, so the two stored rows are bytes 66..69 and 70..73.
    const size_t at = 54 + 12;
    std::swap_ranges(bytes.begin() + long(at), bytes.begin() + long(at + 4),
                     bytes.begin() + long(at + 4));
    CDib dib;
    ASSERT_TRUE(kf::ReadBmp(bytes, dib));
    EXPECT_EQ(dib.Indices(), Sample(3, 2).Indices());
}

TEST(BmpCodec, RefusesDamagedFilesWithAReason)
{
    const std::vector<uint8_t> good = kf::WriteBmp8(Sample(3, 2));
    // Patched offsets: 10 is the pixel-data offset, 14 the info header size, 18 the width, 22 the
    // height, 26 the planes, 28 the bits per pixel, 30 the compression and 46 the colours used. A
    // height of 0x80000000 reads as the signed INT_MIN, and the expected reason quotes that value.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "shorter than a bitmap header"},
        {"cut header", [](auto& b) { b.resize(40); }, "shorter than a bitmap header"},
        {"magic", [](auto& b) { b[0] = 'X'; }, "\"BM\""},
        {"core header", [](auto& b) { Put32(b, 14, 12); }, "info header size 12"},
        {"header past end",
         [](auto& b) {
             Put32(b, 14, 124);
             b.resize(100);
         },
         "runs past the end"},
        {"width 0", [](auto& b) { Put32(b, 18, 0); }, "width 0"},
        {"width huge", [](auto& b) { Put32(b, 18, 1u << 20); }, "width 1048576"},
        {"width negative", [](auto& b) { Put32(b, 18, uint32_t(-3)); }, "width -3"},
        {"height 0", [](auto& b) { Put32(b, 22, 0); }, "height 0"},
        {"height huge", [](auto& b) { Put32(b, 22, 0x80000000u); }, "height -2147483648"},
        {"planes", [](auto& b) { b[26] = 2; }, "plane count 2"},
        {"bits 16", [](auto& b) { b[28] = 16; }, "bit count 16"},
        {"rle on top-down rows",
         [](auto& b) {
             Put32(b, 30, 1);
             Put32(b, 22, uint32_t(-2));
         },
         "top-down"},
        {"rle4 on 8 bits", [](auto& b) { Put32(b, 30, 2); }, "does not fit 8 bits"},
        {"rle without end",
         [](auto& b) {
             // Compression 1 with the file cut after a single run pair (3 pixels of index 1) at
             // bytes 66..67, so the data ends without an end-of-picture escape.
             Put32(b, 30, 1);
             b.resize(68);
             b[66] = 3;
             b[67] = 1;
         },
         "end-of-picture"},
        {"compression 4", [](auto& b) { Put32(b, 30, 4); }, "compression 4"},
        {"bit fields on 8 bits", [](auto& b) { Put32(b, 30, 3); }, "compression 3"},
        {"colours 300", [](auto& b) { Put32(b, 46, 300); }, "300 entries exceeds 256"},
        {"table past end", [](auto& b) { Put32(b, 46, 200); }, "runs past the end"},
        {"rows cut", [](auto& b) { b.resize(b.size() - 1); }, "exceed the file's"},
        {"offset past end", [](auto& b) { Put32(b, 10, 0xFFFFFFF0u); }, "exceeds the file's"},
        {"big height, few rows", [](auto& b) { Put32(b, 22, 16384); }, "exceed the file's"},
        {"index beyond table", [](auto& b) { b[54 + 12] = 9; }, "beyond the colour table"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        // The output starts as a 1 × 1 picture so that any write into it before a refusal would
        // show.
        CDib dib = Sample(1, 1);
        std::string error;
        EXPECT_FALSE(kf::ReadBmp(bytes, dib, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(dib.Indices(), Sample(1, 1).Indices()) << c.what << ": output touched";
    }
}

TEST(BmpCodec, RunLengthRowsWithEveryEscape)
{
    // 4 × 3, 8 bits: bottom row "1 1 2 3" by a run and a literal, middle row by a move,
    // top row a run that overflows the width (dropped pixels).
    std::vector<uint8_t> b = kf::WriteBmp8(CDib(4, 3, {0, 1, 2, 3}));
    Put32(b, 30, 1);
    // Compression 1 is 8-bit run-length. The file is cut after the headers and the four-entry
    // table so that the encoded rows below replace the plain ones.
    b.resize(54 + 16);
    const uint8_t rle[] = {2, 1, 0, 3, 2, 3, 9, 0, 0, 0, // run, literal of 3 (padded), end of row
                           0, 2, 1, 0, 1, 2, 0, 0,       // move right 1, run of one 2, end of row
                           9, 3, 0, 1};                  // run past the width, end of picture
    b.insert(b.end(), std::begin(rle), std::end(rle));
    CDib dib;
    std::string error;
    ASSERT_TRUE(kf::ReadBmp(b, dib, &error)) << error;
    // Indices come top row first: four 3s, then 0 2 0 0 with the skipped pixels left at 0, then 1
    // 1 2 3. The literal's third byte 9 lies past the width and is dropped rather than refused as
    // beyond the table.
    EXPECT_EQ(dib.Indices(), (std::vector<uint8_t>{3, 3, 3, 3, 0, 2, 0, 0, 1, 1, 2, 3}));
    // A literal cut by the end of the file.
    b.resize(b.size() - 18);
    // The run-length data is 22 bytes, and cutting 18 leaves only 2 1 0 3: a run, then the start
    // of a three-pixel literal with no pixels after it.
    EXPECT_FALSE(kf::ReadBmp(b, dib, &error));
    EXPECT_NE(error.find("literal"), std::string::npos) << error;
}

TEST(BmpCodec, ReadBmpFileNamesTheMissingFile)
{
    CDib dib;
    std::string error;
    EXPECT_FALSE(kf::ReadBmpFile(u"/nonexistent/skin/none.bmp", dib, &error));
    // The reason must quote the file's name, so a missing skin picture can be told apart from the
    // others.
    EXPECT_NE(error.find("none.bmp"), std::string::npos) << error;
}
