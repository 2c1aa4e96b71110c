/*
 * Lays out and paints a skinned dialog frame with its title bar. FrameMargins and CaptionRect give
 * the frame and caption geometry from the look's dialog frame description. CloseButtonRect places
 * the close button from the caption-button strip, and Paint draws the frame, icon, title and
 * button using those same rectangles. Without a look, the margins are empty, the caption has zero
 * height and nothing is painted.
 */
#include "skin/ui/ownerdrawcaption.h"

#include "skin/ui/skinpixmaps.h"

#include <QPainter>

namespace kf {

QMargins COwnerDrawCaption::FrameMargins() const
{
    if (!m_look)
        return {};
    const CFrameDesc& f = m_look->DialogFrame();
    // The top margin is the caption height plus one pixel.
    return QMargins(f.borderWidth, f.captionHeight + 1, f.borderWidth, f.borderWidth);
}

QRect COwnerDrawCaption::CaptionRect(const QSize& window) const
{
    const int h = m_look ? m_look->DialogFrame().captionHeight : 0;
    return QRect(0, 0, window.width(), h);
}

QRect COwnerDrawCaption::CloseButtonRect(const QSize& window) const
{
    const QPixmap buttons = m_look ? SkinPixmap(*m_look, skinbmp::kCaptionButtons) : QPixmap();
    // The button strip holds three cells side by side. Without it, a 24 by 22 button is assumed.
    const int w = buttons.isNull() ? 24 : LogicalSize(buttons).width() / 3;
    const int h = buttons.isNull() ? 22 : LogicalSize(buttons).height();
    const QRect caption = CaptionRect(window);
    // The button sits 8 pixels in from the caption's right edge and is centred vertically. For a
    // 400-pixel window and a 24-pixel cell, x is 399 - 8 - 24 = 367.
    return QRect(caption.right() - 8 - w, caption.top() + (caption.height() - h) / 2, w, h);
}

void COwnerDrawCaption::Paint(QPainter& p, const QSize& window, const QString& title, bool active,
                              bool closeButton, ButtonState closeState, const QPixmap& icon) const
{
    if (!m_look)
        return;
    const CFrameDesc& f = m_look->DialogFrame();
    const QRect all(QPoint(0, 0), window);
    const QPixmap frame = SkinPixmap(*m_look, f.bitmap);
    if (frame.isNull()) {
        p.fillRect(all, LookQColor(*m_look, LookColor::DialogBack));
        p.fillRect(CaptionRect(window), LookQColor(*m_look, LookColor::Selection));
    } else {
        // Each corner uses the wider of its top and bottom widths, so one left and one right width
        // cover both rows of the nine-slice.
        DrawNineSlice(p, frame, QRect(QPoint(0, 0), LogicalSize(frame)), all, std::max(f.topLeftWidth, f.bottomLeftWidth),
                      f.topHeight, std::max(f.topRightWidth, f.bottomRightWidth), f.bottomHeight);
    }
    const QRect caption = CaptionRect(window);
    int x = caption.left() + 14;
    if (!icon.isNull()) {
        // The icon is scaled to fit 18 by 18 with its aspect ratio kept. The text then starts 8
        // pixels after it.
        const QSize s = icon.size().scaled(18, 18, Qt::KeepAspectRatio);
        p.drawPixmap(QRect(QPoint(x, caption.center().y() - s.height() / 2 + 1), s), icon);
        x += s.width() + 8;
    }
    p.setFont(LookQFont(*m_look, LookFont::Caption));
    p.setPen(LookQColor(*m_look, active ? LookColor::CaptionText : LookColor::CaptionTextInactive));
    // The title stops 8 pixels before the close button or, without one, 12 pixels before the
    // caption's right edge. Longer titles are cut with an ellipsis.
    const int right = closeButton ? CloseButtonRect(window).left() - 8 : caption.right() - 12;
    const QRect textRect(x, caption.top(), right - x, caption.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(title, Qt::ElideRight, textRect.width()));
    if (closeButton) {
        const QPixmap buttons = SkinPixmap(*m_look, skinbmp::kCaptionButtons);
        if (!buttons.isNull()) {
            const int w = LogicalSize(buttons).width() / 3;
            p.drawPixmap(CloseButtonRect(window).topLeft(), buttons,
                         PixelRect(buttons, QRect(int(closeState) * w, 0, w,
                                                  LogicalSize(buttons).height())));
        }
    }
}

} // namespace kf
