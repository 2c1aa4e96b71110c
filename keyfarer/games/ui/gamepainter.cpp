/*
 * Provides the helpers shared by the game painters: reading bitmaps through the program's reader
 * into premultiplied QImages, keying out the top-left pixel's colour for sprite sheets, drawing
 * the Enter arrow glyph, and copying each frame's background.
 */
#include "games/ui/gamepainter.h"

#include "content/bmpreader.h"
#include "platform/path.h"

#include <QPainter>

namespace kf {

QImage LoadPicture(std::u16string_view path)
{
    // The game art is read by the program's one bitmap reader, not by Qt's image plug-ins.
    Bytes bytes;
    BmpRaster raster;
    // A file that cannot be read or parsed gives a null image, which callers treat as missing.
    if (!ReadWholeFile(path, bytes) || !ReadBmpRaster(bytes, kAnyBitmap, raster))
        return {};
    QImage image(raster.width, raster.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    for (int y = 0; y < raster.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.width; ++x)
            line[x] = raster.ColourAt(x, y); // opaque, so premultiplied as it stands
    }
    return image;
}

QImage LoadKeyedPicture(std::u16string_view path)
{
    QImage image = LoadPicture(path);
    if (image.isNull())
        return image;
    // The image is converted to straight ARGB so the key comparison sees the raw pixel values, and
    // each matching pixel becomes 0, fully transparent.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void DrawEnterArrow(QPainter& painter, int a, int b, int c, const QColor& colour)
{
    // Lines drawn without their end points, one pixel wide.
    const int y0 = b + c - 3;
    for (int i = 0; i < 3; ++i)
        painter.fillRect(a + i, y0 - i - 1, 1, 2 * i + 1, colour);
    // The upturn is a third of the box height, capped at 4 pixels.
    const int l = std::min(c / 3, 4);
    painter.fillRect(a, y0 - 1, 3 + l, 1, colour);
    painter.fillRect(a + 3 + l, y0 - l - 1, 1, l, colour);
}

void GamePainter::DrawBackground(QPainter& painter, const QImage& background, int width, int height)
{
    // Resize runs before the copy, so a painter that rebuilds its background there draws the new
    // one.
    if (background.size() != QSize(width, height))
        Resize(width, height);
    // Source mode copies the pixels, alpha included, without blending, and SourceOver is restored
    // so the later layers blend normally.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, background);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace kf
