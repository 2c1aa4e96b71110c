/*
 * Decodes bitmap file bytes through ReadBmpRaster and stores them as 32-bit pixels. An indexed
 * picture is expanded through its colour table. Nothing is stored unless the read succeeds.
 */
#include "bmpimage.h"

#include "platform/lasterror.h"

namespace kf {

bool BmpImage::Decode(ByteSpan file, std::string* error)
{
    BmpRaster raster;
    if (!ReadBmpRaster(file, kSlideBitmaps, raster, error))
        return false;
    std::vector<uint32_t> pixels;
    // Each index becomes its table colour through ColourAt. Pixels that already carry colour are
    // moved across without change.
    if (raster.HasColorTable()) {
        pixels.resize(raster.indices.size());
        for (int y = 0; y < raster.height; ++y)
            for (int x = 0; x < raster.width; ++x)
                pixels[size_t(y) * size_t(raster.width) + size_t(x)] = raster.ColourAt(x, y);
    } else {
        pixels = std::move(raster.pixels);
    }
    m_width = raster.width;
    m_height = raster.height;
    m_pixels = std::move(pixels);
    SetLastError(err::Success);
    return true;
}

} // namespace kf
