/*
 * Builds a combo box whose closed face is a flat skinned field with a state cell from the look's
 * arrow strip, and whose pop-up is a list view drawn by the skinned item delegate and scroll bar.
 * The size hints come from the base class, widened by Padded to the margins that paintEvent draws.
 * The hover flag set in the enter and leave events chooses both the field's highlight and the
 * arrow's state. Without a look, painting falls back to the base class.
 */
#include "skin/ui/kfcombox.h"

#include "skin/ui/flatedit.h"
#include "skin/ui/skinitemdelegate.h"
#include "skin/ui/flatscrollbar.h"
#include "skin/ui/skinpixmaps.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListView>
#include <QPainter>

namespace kf {

CKFCombox::CKFCombox(const CControlAspect* look, QWidget* parent) : QComboBox(parent), m_look(look)
{
    auto* view = new QListView(this);
    // The delegate and scroll bar are parented to the view, so they are deleted with it.
    view->setItemDelegate(new CSkinItemDelegate(look, view));
    view->setVerticalScrollBar(new CFlatScrollBar(look, Qt::Vertical, view));
    view->setMouseTracking(true);
    setView(view);
    // The box uses the view's own delegate, so items are drawn one way in the list and in the box.
    setItemDelegate(view->itemDelegate());
    if (m_look) {
        setFont(LookQFont(*m_look, LookFont::Dialog));
        ApplyFieldPalette(this, *m_look, false);
        ApplyFieldPalette(view, *m_look, false);
    }
}

int CKFCombox::ArrowCellWidth() const
{
    const QPixmap arrows = m_look ? SkinPixmap(*m_look, skinbmp::kCombo) : QPixmap();
    // The arrow strip holds kComboStates cells side by side. Without a strip, 20 pixels are
    // assumed.
    return arrows.isNull() ? 20 : LogicalSize(arrows).width() / kComboStates;
}

QSize CKFCombox::Padded(QSize base) const
{
    int width = base.width() + 8;
    // The style's allowance for its own arrow is narrower than the margins this box paints
    // around its text, so a list sized to its contents would cut its longest entry.
    const bool toContents = sizeAdjustPolicy() == QComboBox::AdjustToContents ||
                            sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
    if (m_look && !isEditable() && toContents) {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
        // The needed width is the widest entry plus the 8-pixel margins on each side, the arrow
        // cell and its 4-pixel inset. For entries up to 100 pixels and a 20-pixel arrow, that is
        // 140.
        width = std::max(width, widest + 16 + ArrowCellWidth() + 4);
    }
    // The height is never below 28, whatever the base class asks for.
    return QSize(width, std::max(base.height(), 28));
}

QSize CKFCombox::sizeHint() const
{
    return Padded(QComboBox::sizeHint());
}

QSize CKFCombox::minimumSizeHint() const
{
    return Padded(QComboBox::minimumSizeHint());
}

void CKFCombox::showPopup()
{
    // The signal is emitted before the list opens.
    emit popupShown();
    QComboBox::showPopup();
}

void CKFCombox::enterEvent(QEnterEvent* event)
{
    m_hot = true;
    update();
    QComboBox::enterEvent(event);
}

void CKFCombox::leaveEvent(QEvent* event)
{
    m_hot = false;
    update();
    QComboBox::leaveEvent(event);
}

void CKFCombox::paintEvent(QPaintEvent* event)
{
    if (!m_look)
        return QComboBox::paintEvent(event);
    // Checking hasFrame makes this run only once per line edit. After that, its frame stays off
    // and the palette stays applied.
    if (isEditable() && lineEdit() && lineEdit()->hasFrame()) {
        lineEdit()->setFrame(false);
        ApplyFieldPalette(lineEdit(), *m_look, true);
    }
    QPainter p(this);
    PaintFlatField(p, rect(), *m_look, m_hot || hasFocus(), isEnabled());
    const QPixmap arrows = SkinPixmap(*m_look, skinbmp::kCombo);
    const QSize size = LogicalSize(arrows);
    const int cell = ArrowCellWidth();
    // Disabled beats open, and open beats hovered. This gives cells 3, 2, 1 and 0.
    const int state = !isEnabled() ? 3 : view()->isVisible() ? 2 : m_hot ? 1 : 0;
    const QRect arrowRect(width() - cell - 4, (height() - size.height()) / 2, cell,
                          size.height());
    if (!arrows.isNull())
        p.drawPixmap(arrowRect.topLeft(), arrows,
                     PixelRect(arrows, QRect(state * cell, 0, cell, size.height())));
    if (!isEditable()) {
        p.setFont(font());
        p.setPen(isEnabled() ? LookQColor(*m_look, LookColor::ControlText)
                             : LookQColor(*m_look, LookColor::DisabledText));
        // The text keeps 8 pixels from the left edge and 8 pixels clear of the arrow cell. Longer
        // text is cut with an ellipsis.
        const QRect textRect = rect().adjusted(8, 0, -cell - 8, 0);
        // Without a chosen entry the list shows its placeholder (a stored value it has no
        // entry for).
        const QString shown = currentIndex() < 0 ? placeholderText() : currentText();
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(shown, Qt::ElideRight, textRect.width()));
    }
}

} // namespace kf
