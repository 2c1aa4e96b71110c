// The games' pictures come through the program's bitmap reader: any bitmap form loads with
// its colours, and bytes of another format are refused even where Qt could decode them.
#include "games/ui/gamepainter.h"

#include "testsupport/tempdir.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace kf {
namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A 3 × 1 run-length picture of 8 bits: a run of two red pixels, a run of one blue, the end.
std::vector<uint8_t> RunLengthPicture()
{
    std::vector<uint8_t> b(54 + 8, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 10, 54 + 8);
    Put32(b, 14, 40);
    Put32(b, 18, 3);
    Put32(b, 22, 1);
    b[26] = 1;
    b[28] = 8;
    Put32(b, 30, 1); // run-length, 8 bits
    Put32(b, 46, 2);
    const uint8_t table[] = {0, 0, 255, 0, /**/ 255, 0, 0, 0}; // red, blue (blue, green, red)
    std::copy(std::begin(table), std::end(table), b.begin() + 54);
    const uint8_t rows[] = {2, 0, 1, 1, 0, 1};
    b.insert(b.end(), std::begin(rows), std::end(rows));
    return b;
}

TEST(GamePicture, LoadsBitmapsThroughTheOneReaderAndRefusesOtherFormats)
{
    test::TempDir dir;
    dir.WriteBytes("rle.bmp", RunLengthPicture());
    const QImage plain = LoadPicture(dir.File("rle.bmp"));
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(plain.size(), QSize(3, 1));
    EXPECT_EQ(plain.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(plain.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(plain.pixel(2, 0), qRgb(0, 0, 255));
    const QImage keyed = LoadKeyedPicture(dir.File("rle.bmp"));
    ASSERT_FALSE(keyed.isNull());
    EXPECT_EQ(qAlpha(keyed.pixel(1, 0)), 0); // the top-left colour is the key
    EXPECT_EQ(keyed.pixel(2, 0), qRgb(0, 0, 255));

    // A picture of another format under a bitmap's name is not a game picture.
    QImage png(4, 4, QImage::Format_RGB32);
    png.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buffer, "PNG"));
    dir.Write("sprites.bmp", std::string_view(bytes.constData(), size_t(bytes.size())));
    EXPECT_TRUE(LoadPicture(dir.File("sprites.bmp")).isNull());
    EXPECT_TRUE(LoadKeyedPicture(dir.File("sprites.bmp")).isNull());
    EXPECT_TRUE(LoadPicture(dir.File("missing.bmp")).isNull());
}

} // namespace
} // namespace kf
