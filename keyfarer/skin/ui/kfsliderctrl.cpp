/*
 * Wraps a CKFSliderModel in a widget that paints the look's slider strip and turns mouse and key
 * input into position changes. The model holds the position, the range and the geometry: the
 * widget passes it the width, height and strip width on attach and resize, then draws the pieces
 * it returns. User moves go through Moved, which repaints, raises an accessibility value event and
 * emits positionChanged. SetPos changes the position from code and raises only the accessibility
 * event.
 */
#include "skin/ui/kfsliderctrl.h"

#include "skin/ui/skinpixmaps.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QEvent>
#include <QPainter>

namespace kf {

CKFSliderCtrl::CKFSliderCtrl(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Before a look is attached, the model gets a strip width of 0 and a default range of 0 to
    // 100.
    m_model.Attach(width(), height(), 0);
    m_model.SetRange(0, 100);
}

void CKFSliderCtrl::Attach(int controlId, const CControlAspect* look)
{
    m_controlId = controlId;
    m_look = look;
    // Attach can come after the widget has its size, so the geometry is given to the model again
    // here.
    m_model.Attach(width(), height(), StripWidth());
    update();
}

int CKFSliderCtrl::StripWidth() const
{
    if (!m_look)
        return 0;
    const CDib* strip = m_look->Bitmap(skinbmp::kSlider);
    return strip ? strip->Width() : 0;
}

void CKFSliderCtrl::SetRange(int minimum, int maximum)
{
    m_model.SetRange(minimum, maximum);
    update();
}

void CKFSliderCtrl::SetPos(int position)
{
    const int before = GetPos();
    m_model.SetPos(position);
    update();
    // Assistive tools hear of a change made by code, but positionChanged is not emitted.
    if (GetPos() != before && QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, GetPos());
        QAccessible::updateAccessibility(&changed);
    }
}

void CKFSliderCtrl::MoveByUser(int position)
{
    const int before = GetPos();
    m_model.SetPos(position);
    // A request that clamps to the current position does nothing.
    if (GetPos() != before)
        Moved(GetPos());
}

QSize CKFSliderCtrl::sizeHint() const
{
    const CDib* strip = m_look ? m_look->Bitmap(skinbmp::kSlider) : nullptr;
    // The hint is 200 pixels wide and as tall as the strip, but never less than 20.
    return QSize(200, strip ? std::max(strip->Height(), 20) : 20);
}

void CKFSliderCtrl::resizeEvent(QResizeEvent*)
{
    m_model.Resize(width(), height());
}

void CKFSliderCtrl::changeEvent(QEvent* event)
{
    // The strip has separate enabled and disabled cells, so a change in enabled state needs a
    // repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void CKFSliderCtrl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor back =
        m_look ? LookQColor(*m_look, LookColor::DialogBack) : palette().window().color();
    p.fillRect(rect(), back);
    if (!m_look)
        return;
    const QPixmap strip = SkinPixmap(*m_look, skinbmp::kSlider);
    if (strip.isNull())
        return;
    // The attach step recorded the cell; a skin reloaded since may have another strip.
    const QSize size = LogicalSize(strip);
    // The model's cell is compared with an eighth of the strip's logical width, one per strip
    // cell. On a mismatch the model is attached again with the current strip.
    if (m_model.Cell() != size.width() / 8)
        m_model.Attach(width(), height(), size.width());
    const auto pieces = m_model.Pieces(size.width(), size.height(), m_look->SliderBandTop(),
                                       m_look->SliderBandHeight(), isEnabled());
    // The high-contrast theme turns the track's light picture white: the track is drawn as a
    // black outline instead, and only the thumb (the last piece) comes from the strip.
    const bool contrast = m_look->HighContrast();
    if (contrast && !pieces.empty()) {
        const auto& thumb = pieces.back().target;
        // The outline is inset by half the thumb's width at each end, so the track ends under the
        // thumb's centre at both extremes.
        const int half = thumb.Width() / 2;
        p.setPen(QPen(LookQColor(*m_look, isEnabled() ? LookColor::ControlText : LookColor::DisabledText), 1));
        p.setBrush(Qt::NoBrush);
        // The 0.5 offsets put the 1-pixel pen on whole pixels. The track is 7 pixels tall around
        // the vertical middle, and its width is at least 1.
        p.drawRoundedRect(QRectF(half + 0.5, height() / 2 - 3.5, std::max(1, width() - 2 * half - 1), 7), 3, 3);
    }
    // In high contrast, drawing starts at the last piece, so only the thumb is drawn from the
    // strip.
    for (size_t i = contrast && !pieces.empty() ? pieces.size() - 1 : 0; i < pieces.size(); ++i) {
        const auto& piece = pieces[i];
        const QRect target(piece.target.left, piece.target.top, piece.target.Width(),
                           piece.target.Height());
        const QRect source(piece.source.left, piece.source.top, piece.source.Width(),
                           piece.source.Height());
        p.drawPixmap(target, strip, PixelRect(strip, source));
    }
    if (hasFocus()) {
        QPen pen(LookQColor(*m_look, LookColor::ControlBorderHot), 1, Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CKFSliderCtrl::Moved(std::optional<int> position)
{
    // No position means the model reported no move, so nothing is repainted or emitted.
    if (!position)
        return;
    update();
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, *position);
        QAccessible::updateAccessibility(&changed);
    }
    emit positionChanged(m_controlId, *position);
}

void CKFSliderCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return QWidget::mousePressEvent(event);
    // The grab keeps move and release events coming while the pointer is outside the widget, until
    // the left button is released.
    grabMouse();
    Moved(m_model.Press(int(event->position().x())));
}

void CKFSliderCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // The button is not checked here. Whether a move does anything depends on what the model's
    // Drag returns.
    Moved(m_model.Drag(int(event->position().x())));
}

void CKFSliderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    m_model.Release();
    releaseMouse();
}

void CKFSliderCtrl::keyPressEvent(QKeyEvent* event)
{
    // The keyboard moves the slider like the mouse does, and notifies the same way.
    const int range = Maximum() - Minimum();
    // A page is a tenth of the range, at least 1. For example, 0 to 100 gives 10, and 0 to 5 gives
    // 1.
    const int page = std::max(1, range / 10);
    int target = GetPos();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        target = GetPos() - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        target = GetPos() + 1;
        break;
    case Qt::Key_PageDown:
        target = GetPos() - page;
        break;
    case Qt::Key_PageUp:
        target = GetPos() + page;
        break;
    case Qt::Key_Home:
        target = Minimum();
        break;
    case Qt::Key_End:
        target = Maximum();
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    const int before = GetPos();
    // The target may fall outside the range. The model's SetPos clamps it, so Home at the minimum
    // changes nothing and emits nothing.
    m_model.SetPos(target);
    if (GetPos() != before)
        Moved(GetPos());
}

} // namespace kf
