/*
 * Gives fields the look's flat rounded frame. ApplyFieldPalette maps the look's colours onto a
 * widget's palette, and PaintFlatField draws the rounded box. CFlatEdit paints that box underneath
 * QLineEdit's own frameless drawing. With no look, CFlatEdit keeps the default palette and
 * painting.
 */
#include "skin/ui/flatedit.h"

#include "skin/ui/skinpixmaps.h"

#include <QPainter>

namespace kf {

void ApplyFieldPalette(QWidget* widget, const CControlAspect& look, bool transparentBase)
{
    QPalette pal = widget->palette();
    // CFlatEdit asks for a transparent base so QLineEdit does not paint over the field drawn first
    // in paintEvent.
    pal.setColor(QPalette::Base, transparentBase ? QColor(Qt::transparent)
                                                 : LookQColor(look, LookColor::ControlBack));
    pal.setColor(QPalette::Text, LookQColor(look, LookColor::ControlText));
    pal.setColor(QPalette::WindowText, LookQColor(look, LookColor::ControlText));
    pal.setColor(QPalette::Highlight, LookQColor(look, LookColor::Selection));
    pal.setColor(QPalette::HighlightedText, LookQColor(look, LookColor::SelectionText));
    pal.setColor(QPalette::PlaceholderText, LookQColor(look, LookColor::DisabledText));
    pal.setColor(QPalette::Disabled, QPalette::Text, LookQColor(look, LookColor::DisabledText));
    widget->setPalette(pal);
}

void PaintFlatField(QPainter& p, const QRect& rect, const CControlAspect& look, bool hot,
                    bool enabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts a one-pixel pen on whole pixels inside the widget.
    const QRectF r = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(enabled ? LookQColor(look, LookColor::ControlBack)
                       : LookQColor(look, LookColor::DialogBack));
    // The high-contrast theme has one border colour: there the focused field's border is
    // drawn three pixels wide instead of in another colour.
    const bool thick = hot && enabled && look.HighContrast();
    p.setPen(QPen(hot && enabled ? LookQColor(look, LookColor::ControlBorderHot)
                                 : LookQColor(look, LookColor::ControlBorder),
                  thick ? 3 : 1));
    // The three-pixel pen is moved one pixel further in so its outer edge stays inside the widget.
    p.drawRoundedRect(thick ? r.adjusted(1, 1, -1, -1) : r, 4, 4);
    p.restore();
}

CFlatEdit::CFlatEdit(const CControlAspect* look, QWidget* parent) : QLineEdit(parent), m_look(look)
{
    setFrame(false);
    setTextMargins(6, 2, 6, 2);
    if (m_look) {
        setFont(LookQFont(*m_look, LookFont::Dialog));
        ApplyFieldPalette(this, *m_look, true);
    }
}

void CFlatEdit::SetStarMask(bool on)
{
    setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // The style sheet also keeps the background transparent and the border off, so the flat field
    // painted beneath stays visible.
    setStyleSheet(on ? QStringLiteral("QLineEdit { lineedit-password-character: 42; background: "
                                      "transparent; border: none; }")
                     : QString());
}

QSize CFlatEdit::sizeHint() const
{
    const QSize base = QLineEdit::sizeHint();
    // The hint is six pixels taller than QLineEdit's own, and never under 28.
    return QSize(base.width(), std::max(base.height() + 6, 28));
}

void CFlatEdit::paintEvent(QPaintEvent* event)
{
    if (m_look) {
        QPainter p(this);
        PaintFlatField(p, rect(), *m_look, hasFocus(), isEnabled());
    }
    QLineEdit::paintEvent(event);
}

} // namespace kf
