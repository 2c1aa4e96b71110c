/*
 * Draws a checkable button from a horizontal strip of skin cells, with the label to its right. The
 * state picks the cell: CurrentCell maps checked, hovered or pressed, and disabled to a cell
 * index, and paintEvent cuts that cell out of the strip. The hover flag is set and cleared by the
 * enter and leave events, and each change asks for a repaint. Without a look, the box uses the
 * palette's text colour, draws no strip and no focus frame.
 */
#include "skin/ui/kfcheckbox.h"

#include "skin/ui/skinpixmaps.h"

#include <QPainter>

namespace kf {

CKFCheckBox::CKFCheckBox(const CControlAspect* look, const QString& text, QWidget* parent)
    : CKFCheckBox(look, text, parent, skinbmp::kCheckBox)
{}

CKFCheckBox::CKFCheckBox(const CControlAspect* look, const QString& text, QWidget* parent,
                         const char* strip)
    : QAbstractButton(parent), m_look(look), m_strip(strip)
{
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    if (m_look)
        setFont(LookQFont(*m_look, LookFont::Dialog));
}

// Cells come in pairs, unchecked then checked: 0/1 normal, 2/3 hovered or pressed, 4/5 disabled.
// For example, a checked box under the mouse gives 2 + 1 = 3. Disabled wins over hot.
int CKFCheckBox::CurrentCell() const
{
    const int on = isChecked() ? 1 : 0;
    if (!isEnabled())
        return 4 + on;
    return (m_hot || isDown() ? 2 : 0) + on;
}

QSize CKFCheckBox::sizeHint() const
{
    const QFontMetrics fm(font());
    // The width is an 18-pixel box, a 6-pixel gap, the text and 4 spare pixels, so a 60-pixel
    // label gives 88. The height is never below 20.
    return QSize(18 + 6 + fm.horizontalAdvance(text()) + 4, std::max(20, fm.height() + 2));
}

void CKFCheckBox::enterEvent(QEnterEvent* event)
{
    m_hot = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CKFCheckBox::leaveEvent(QEvent* event)
{
    m_hot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CKFCheckBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap strip = m_look ? SkinPixmap(*m_look, m_strip) : QPixmap();
    const QSize size = LogicalSize(strip);
    // Without a strip the box still reserves 18 pixels, so the label keeps its place.
    const int cell = strip.isNull() ? 18 : size.width() / kCheckCells;
    const QRect box(0, (height() - size.height()) / 2, cell, size.height());
    if (!strip.isNull())
        p.drawPixmap(box.topLeft(), strip,
                     PixelRect(strip, QRect(CurrentCell() * cell, 0, cell, size.height())));
    p.setFont(font());
    p.setPen(!m_look       ? palette().windowText().color()
             : isEnabled() ? LookQColor(*m_look, LookColor::DialogText)
                           : LookQColor(*m_look, LookColor::DisabledText));
    // The label starts 6 pixels past the cell, matching the gap counted in sizeHint.
    const QRect label = rect().adjusted(cell + 6, 0, 0, 0);
    p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, text());
    if (hasFocus() && m_look) {
        p.setPen(QPen(LookQColor(*m_look, LookColor::ControlBorderHot), 1, Qt::DotLine));
        const QRect r =
            p.boundingRect(label, Qt::AlignVCenter | Qt::AlignLeft, text()).adjusted(-2, 0, 2, 0);
        p.drawRect(r);
    }
}

} // namespace kf
