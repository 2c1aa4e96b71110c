/*
 * Converts the look's plain colours, fonts and palette pictures to Qt types, and caches the
 * pictures per look and name. SkinPixmap and SkinIndexedImage key their caches on the look's
 * address and the picture name. They reuse an entry only while the look's generation matches the
 * one stored with it. Both caches are created on first use and deleted by one post routine when
 * the application object goes. Pictures at a higher scale carry a device pixel ratio, so the slice
 * helpers take source rectangles in logical pixels and convert them with PixelRect before
 * drawPixmap.
 */
#include "skin/ui/skinpixmaps.h"

#include "skin/fontmap.h"
#include "skin/greyscale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QPainter>

#include <map>
#include <tuple>

namespace kf {

QColor ToQColor(ColorRef color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QFont ToQFont(const FontDesc& font)
{
    // The result of each face's search is stored, including the fallback to the face name itself
    // when no candidate is installed, so the font database is searched at most once per face.
    static std::map<std::u16string, QString> chosen; // face → family, looked up once
    auto it = chosen.find(font.face);
    if (it == chosen.end()) {
        const QStringList families = QFontDatabase::families();
        QString family;
        for (const std::u16string& candidate : FontCandidates(font.face)) {
            const QString name = ToQString(candidate);
            if (families.contains(name, Qt::CaseInsensitive)) {
                family = name;
                break;
            }
        }
        it = chosen.emplace(font.face, family.isEmpty() ? ToQString(font.face) : family).first;
    }
    QFont f(it->second);
    // A point size below 1 is raised to 1, since QFont accepts only positive point sizes.
    f.setPointSize(std::max(1, font.pointSize));
    // Only two weights are kept: for example, 700 becomes Bold and 400 becomes Normal.
    f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {

// The picture's colour table for Qt, its key index transparent.
QList<QRgb> ColorTableOf(const CDib& dib)
{
    // Entries keep the palette's order, so the picture's indices address the same colours. A key
    // index that matches no entry leaves every colour opaque.
    QList<QRgb> table;
    table.reserve(qsizetype(dib.Palette().size()));
    for (size_t i = 0; i < dib.Palette().size(); ++i) {
        const ColorRef c = dib.Palette()[i];
        table.push_back(int(i) == dib.KeyIndex() ? qRgba(0, 0, 0, 0)
                                                 : qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
    }
    return table;
}

// A palette picture as a read-only indexed image over the look's own rows, without a copy of
// them: the desk picture alone is half a megabyte. Rows whose length is not a multiple of four
// bytes are copied, as Qt expects of an image's lines.
QImage IndexedView(const CDib& dib)
{
    // The shared view needs a palette, a width that is a multiple of four, and exactly one index
    // byte per pixel. Any other picture goes through the copying conversion.
    if (dib.IsNull() || !dib.HasColorTable() || dib.Width() % 4 != 0 ||
        dib.Indices().size() != size_t(dib.Width()) * size_t(dib.Height()))
        return ToQImage(dib);
    // QImage does not copy an external buffer, so this image reads the picture's index storage
    // directly. With one byte per pixel, each line is exactly width bytes long: a width of 640
    // gives 640-byte lines.
    QImage image(static_cast<const uchar*>(dib.Indices().data()), dib.Width(), dib.Height(),
                 dib.Width(), QImage::Format_Indexed8);
    image.setColorTable(ColorTableOf(dib));
    return image;
}

} // namespace

// True-colour pictures become opaque RGB32 images filled pixel by pixel. Palette pictures become
// Indexed8 images that share the converted colour table.
QImage ToQImage(const CDib& dib)
{
    if (dib.IsNull())
        return {};
    if (!dib.HasColorTable()) {
        QImage image(dib.Width(), dib.Height(), QImage::Format_RGB32);
        for (int y = 0; y < dib.Height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < dib.Width(); ++x) {
                // The pixels are stored row after row, so pixel (x, y) is at y × width + x.
                const ColorRef c = dib.Pixels()[size_t(y) * size_t(dib.Width()) + size_t(x)];
                line[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
            }
        }
        return image;
    }
    QImage image(dib.Width(), dib.Height(), QImage::Format_Indexed8);
    image.setColorTable(ColorTableOf(dib));
    // The copy goes row by row because a QImage's lines are padded to four bytes, so a single
    // block copy would misalign every row when the width is not a multiple of four.
    for (int y = 0; y < dib.Height(); ++y)
        std::copy_n(dib.Indices().data() + size_t(y) * size_t(dib.Width()), dib.Width(),
                    image.scanLine(y));
    return image;
}

namespace {

struct CachedPixmap
{
    // The look's generation when the entry was made; a different current generation marks the
    // entry stale.
    unsigned generation;
    QPixmap pixmap;
};
using PixmapCache = std::map<std::pair<const CControlAspect*, std::string>, CachedPixmap>;
// Heap-allocated rather than static, so DropCache can free the pixmaps while the application
// object still exists.
PixmapCache* g_cache = nullptr;
struct CachedImage
{
    unsigned generation;
    QImage image;
};
using ImageCache = std::map<std::pair<const CControlAspect*, std::string>, CachedImage>;
ImageCache* g_images = nullptr;

// Pixmaps must not outlive the application object: the caches go with it.
void DropCache()
{
    delete g_cache;
    g_cache = nullptr;
    delete g_images;
    g_images = nullptr;
}

} // namespace

QPixmap SkinPixmap(const CControlAspect& look, std::string_view name)
{
    if (!g_cache) {
        g_cache = new PixmapCache;
        // Registered only when the pixmap cache is created, which happens once per cache lifetime.
        qAddPostRoutine(DropCache);
    }
    const auto key = std::make_pair(&look, std::string(name));
    auto it = g_cache->find(key);
    if (it != g_cache->end() && it->second.generation == look.Generation())
        return it->second.pixmap;
    QPixmap pixmap;
    // The high-resolution picture is preferred. Its ratio equals the picture scale, so a
    // 64-pixel-wide picture at scale 2 measures 32 logical pixels.
    if (const CDib* hiRes = look.HiResBitmap(name)) {
        pixmap = QPixmap::fromImage(ToQImage(*hiRes));
        pixmap.setDevicePixelRatio(look.PictureScale());
    } else if (const CDib* dib = look.Bitmap(name)) {
        pixmap = QPixmap::fromImage(ToQImage(*dib));
    }
    (*g_cache)[key] = {look.Generation(), pixmap};
    return pixmap;
}

QImage SkinIndexedImage(const CControlAspect& look, std::string_view name)
{
    if (!g_images) {
        g_images = new ImageCache;
        // Creating the pixmap cache here also registers DropCache, which frees both caches, so the
        // image cache is released even when SkinPixmap is never called.
        if (!g_cache) {
            g_cache = new PixmapCache;
            qAddPostRoutine(DropCache);
        }
    }
    const auto key = std::make_pair(&look, std::string(name));
    auto it = g_images->find(key);
    if (it != g_images->end() && it->second.generation == look.Generation())
        return it->second.image;
    // The image reads the look's rows, which stay as they are until the look's next Reload;
    // a Reload also gives the look a new generation, so this cache never hands out an image
    // of rows that are gone.
    QImage image;
    if (const CDib* hiRes = look.HiResBitmap(name)) {
        image = IndexedView(*hiRes);
        image.setDevicePixelRatio(look.PictureScale());
    } else if (const CDib* dib = look.Bitmap(name)) {
        image = IndexedView(*dib);
    }
    (*g_images)[key] = {look.Generation(), image};
    return image;
}

int PictureScaleForScreens()
{
    // Before the application exists, qGuiApp is null and the scale is 1. Any ratio above 1, such
    // as 1.25, gives 2.
    return qGuiApp && qGuiApp->devicePixelRatio() > 1.0 ? 2 : 1;
}

QSize LogicalSize(const QPixmap& pixmap)
{
    // The pixel size divided by the ratio: a 64×40 pixmap at ratio 2 is 32×20.
    return pixmap.deviceIndependentSize().toSize();
}

QRectF PixelRect(const QPixmap& pixmap, const QRectF& logical)
{
    // For example, at ratio 2 the logical rectangle (3, 4, 10, 5) becomes (6, 8, 20, 10).
    const qreal ratio = pixmap.devicePixelRatio();
    return QRectF(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                  logical.height() * ratio);
}

QPixmap LogicalCopy(const QPixmap& pixmap, const QRect& logical)
{
    QPixmap part = pixmap.copy(PixelRect(pixmap, logical).toRect());
    // The ratio is set explicitly, so the part measures in the same logical units as the whole.
    part.setDevicePixelRatio(pixmap.devicePixelRatio());
    return part;
}

QRegion ToQRegion(const CSkinRegion& region)
{
    const SkinRect& b = region.Base();
    // The base rectangle minus each cut in turn; cuts that overlap or fall outside the base remove
    // nothing extra.
    QRegion out(b.left, b.top, b.Width(), b.Height());
    for (const SkinRect& cut : region.Cuts())
        out -= QRegion(cut.left, cut.top, cut.Width(), cut.Height());
    return out;
}

QImage DimmedCopy(const QImage& image)
{
    // Converting to ARGB32 gives every pixel a 32-bit word that GreyByChannelMean rewrites in
    // place; indexed images are expanded by this conversion.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        GreyByChannelMean(reinterpret_cast<uint32_t*>(out.scanLine(y)), size_t(out.width()));
    return out;
}

void DrawThreeSlice(QPainter& p, const QPixmap& pm, const QRect& s, const QRect& t, int edge)
{
    // The ends are limited to half of both widths, so they never overlap. With edge 10 and a
    // 14-pixel target, edge becomes 7 and the middle piece is 0 wide.
    edge = std::min({edge, s.width() / 2, t.width() / 2});
    p.drawPixmap(QRect(t.left(), t.top(), edge, t.height()), pm,
                 PixelRect(pm, QRect(s.left(), s.top(), edge, s.height())));
    p.drawPixmap(QRect(t.left() + edge, t.top(), t.width() - 2 * edge, t.height()), pm,
                 PixelRect(pm, QRect(s.left() + edge, s.top(), s.width() - 2 * edge, s.height())));
    // QRect::right is left + width − 1, so right() + 1 − edge is where the last edge-wide piece
    // starts.
    p.drawPixmap(QRect(t.right() + 1 - edge, t.top(), edge, t.height()), pm,
                 PixelRect(pm, QRect(s.right() + 1 - edge, s.top(), edge, s.height())));
}

void DrawThreeSliceVertical(QPainter& p, const QPixmap& pm, const QRect& s, const QRect& t,
                            int edge)
{
    // The same clamp as the horizontal version, applied to the heights.
    edge = std::min({edge, s.height() / 2, t.height() / 2});
    p.drawPixmap(QRect(t.left(), t.top(), t.width(), edge), pm,
                 PixelRect(pm, QRect(s.left(), s.top(), s.width(), edge)));
    p.drawPixmap(QRect(t.left(), t.top() + edge, t.width(), t.height() - 2 * edge), pm,
                 PixelRect(pm, QRect(s.left(), s.top() + edge, s.width(), s.height() - 2 * edge)));
    p.drawPixmap(QRect(t.left(), t.bottom() + 1 - edge, t.width(), edge), pm,
                 PixelRect(pm, QRect(s.left(), s.bottom() + 1 - edge, s.width(), edge)));
}

void DrawNineSlice(QPainter& p, const QPixmap& pm, const QRect& s, const QRect& t, int l, int tp,
                   int r, int b)
{
    // Four cut positions per axis: the corners keep their sizes l, tp, r and b in both source and
    // target, and the spans between them stretch.
    const int sx[4] = {s.left(), s.left() + l, s.right() + 1 - r, s.right() + 1};
    const int sy[4] = {s.top(), s.top() + tp, s.bottom() + 1 - b, s.bottom() + 1};
    const int tx[4] = {t.left(), t.left() + l, t.right() + 1 - r, t.right() + 1};
    const int ty[4] = {t.top(), t.top() + tp, t.bottom() + 1 - b, t.bottom() + 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QRect target(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            const QRect source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            // Pieces of zero or negative size are skipped. For example, a target narrower than l +
            // r gives its middle column a negative width, so only the corners and the side edges
            // are drawn.
            if (target.width() > 0 && target.height() > 0 && source.width() > 0 &&
                source.height() > 0)
                p.drawPixmap(target, pm, PixelRect(pm, source));
        }
}

} // namespace kf
