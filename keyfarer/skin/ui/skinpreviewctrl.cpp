/*
 * Keeps its own copy of the look's untouched preview picture and its colour table. On each
 * RecolorPreview it rebuilds the palette from that saved table, converts the picture to a QImage,
 * and repaints it centred with a one-pixel border. The constructor runs it once with no change, so
 * the picture shows before any slider moves.
 */
#include "skin/ui/skinpreviewctrl.h"

#include "skin/colorconvert.h"
#include "skin/highcontrast.h"
#include "skin/ui/skinpixmaps.h"

#include <QPainter>

namespace kf {

CSkinPreviewCtrl::CSkinPreviewCtrl(const CControlAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{
    if (const CDib* pristine = look ? look->PristineBitmap(skinbmp::kPreview) : nullptr) {
        m_preview = *pristine;
        m_saved = pristine->Palette();
    }
    RecolorPreview(0, 0, 0);
}

void CSkinPreviewCtrl::RecolorPreview(int hueShift, int saturation, int lightness)
{
    if (m_preview.IsNull())
        return;
    // High contrast ignores the three values: it restores the saved table and then maps each
    // entry.
    if (m_highContrast) {
        m_preview.Palette() = m_saved;
        for (ColorRef& entry : m_preview.Palette())
            entry = HighContrastPictureColor(entry);
    } else {
        m_preview.Palette() = CColorConvert::RecolorTable(m_saved, hueShift, saturation, lightness);
    }
    m_picture = ToQImage(m_preview);
    update();
}

QSize CSkinPreviewCtrl::sizeHint() const
{
    // The 8 extra pixels leave a 4-pixel margin around the picture on each side.
    return m_picture.isNull() ? QSize(240, 172) : m_picture.size() + QSize(8, 8);
}

void CSkinPreviewCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_look)
        p.fillRect(rect(), LookQColor(*m_look, LookColor::DialogBack));
    if (m_picture.isNull())
        return;
    // When the control is smaller than the picture, the offset goes negative and the picture is
    // cropped equally on both sides.
    const QPoint at((width() - m_picture.width()) / 2, (height() - m_picture.height()) / 2);
    p.drawImage(at, m_picture);
    if (m_look) {
        p.setPen(LookQColor(*m_look, LookColor::ControlBorder));
        // Shifting the top-left corner by one makes the 1-pixel outline fall just outside the
        // picture on every side.
        p.drawRect(QRect(at, m_picture.size()).adjusted(-1, -1, 0, 0));
    }
}

} // namespace kf
