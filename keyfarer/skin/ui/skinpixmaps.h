#pragma once

// The bridge from the look (plain C++) to Qt: colours, fonts, pictures and shapes as Qt
// types, and the piece-wise drawing every skinned control uses.

#include "platform/qt/qtext.h"
#include "skin/controlaspect.h"
#include "skin/skinregion.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QString>

#include <string>

class QPainter;

namespace kf {

// ToQString and FromQString come with platform/qt/qtext.h.
QColor ToQColor(ColorRef color);

// The look's colour as a QColor.
inline QColor LookQColor(const CControlAspect& look, LookColor which)
{
    return ToQColor(look.Color(which));
}

// The font with its face mapped to an installed family (FontCandidates, first one the font
// database knows).
QFont ToQFont(const FontDesc& font);
inline QFont LookQFont(const CControlAspect& look, LookFont which)
{
    return ToQFont(look.Font(which));
}

// A palette picture as an indexed QImage sharing the recoloured colour table; the key index
// becomes transparent. True-colour pictures become ARGB32.
QImage ToQImage(const CDib& dib);

// The look's picture of that name as a pixmap, converted once per look generation; a null
// pixmap when the skin lacks it (callers then draw a plain shape). When the look has the
// picture at a higher scale (CControlAspect::HiResBitmap) the pixmap carries that device pixel
// ratio: measure it with LogicalSize and give drawPixmap its source through PixelRect, since Qt
// takes source rectangles in the pixmap's own pixels.
QPixmap SkinPixmap(const CControlAspect& look, std::string_view name);
// The same picture as an indexed image over the look's own rows (no copy of them), made once
// per look generation: for a large picture drawn only where it is exposed (the desk). Drawing
// converts just the exposed part. Carries the device pixel ratio like SkinPixmap. Use it while
// drawing and let it go: it must not be kept past the look's next Reload.
QImage SkinIndexedImage(const CControlAspect& look, std::string_view name);

// The picture scale for the look on this application's screens: 2 when their device pixel ratio
// is above 1 (a scaled desktop), else 1. Give it to CControlAspect::SetPictureScale before Init.
int PictureScaleForScreens();

// The size of a pixmap in logical pixels.
QSize LogicalSize(const QPixmap& pixmap);
// A rectangle given in logical pixels of `pixmap`, in the pixmap's own pixels.
QRectF PixelRect(const QPixmap& pixmap, const QRectF& logical);
// The part of `pixmap` at `logical` as a pixmap of its own, keeping the device pixel ratio.
QPixmap LogicalCopy(const QPixmap& pixmap, const QRect& logical);

QRegion ToQRegion(const CSkinRegion& region);

// The desk's modal dimming: a copy in grey, each pixel's channels replaced by their mean.
QImage DimmedCopy(const QImage& image);

// Draws `source` of `pixmap` into `target`, keeping `edge` pixels at the left and right as
// they are and stretching the middle (three pieces side by side).
void DrawThreeSlice(QPainter& painter, const QPixmap& pixmap, const QRect& source,
                    const QRect& target, int edge);
// The same with the fixed ends at the top and bottom.
void DrawThreeSliceVertical(QPainter& painter, const QPixmap& pixmap, const QRect& source,
                            const QRect& target, int edge);
// Nine pieces: corners as they are, edges stretched, the middle stretched too.
void DrawNineSlice(QPainter& painter, const QPixmap& pixmap, const QRect& source,
                   const QRect& target, int left, int top, int right, int bottom);

} // namespace kf
