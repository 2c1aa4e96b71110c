/*
 * Draws a rounded track whose fill grows with speed divided by target, held between 0 and 1, plus
 * a tick at the pass speed and labels below. SetValues and SetFillColor store state and schedule a
 * repaint. paintEvent calls Fill and PassPlace on each paint, so the drawing follows the latest
 * values. Colours and the small font come from the look when one is given, else from fixed
 * fallbacks.
 */
#include "session/ui/resultsheetgauge.h"

#include "skin/ui/skinpixmaps.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kf {

CResultSheetGauge::CResultSheetGauge(const CControlAspect* look, QWidget* parent)
    : QWidget(parent), m_look(look)
{}

void CResultSheetGauge::SetValues(double speed, double pass, double target,
                                  const QString& passLabel, const QString& targetLabel)
{
    m_speed = speed;
    m_pass = pass;
    m_target = target;
    m_passLabel = passLabel;
    m_targetLabel = targetLabel;
    update();
}

double CResultSheetGauge::Fill() const
{
    // A target of zero or less gives no ratio: the bar is full for any positive speed and empty
    // otherwise. With a target of 240, a speed of 180 gives 0.75 and a speed of 300 gives 1.
    if (m_target <= 0)
        return m_speed > 0 ? 1.0 : 0.0;
    return std::clamp(m_speed / m_target, 0.0, 1.0);
}

void CResultSheetGauge::SetFillColor(const QColor& color)
{
    m_fill = color;
    update();
}

double CResultSheetGauge::PassPlace() const
{
    // There is no tick when the pass speed is missing or not below the target, since it would sit
    // at or past the bar's end; pass 120 with target 240 gives 0.5.
    if (m_target <= 0 || m_pass <= 0 || m_pass >= m_target)
        return -1;
    return m_pass / m_target;
}

void CResultSheetGauge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto color = [&](LookColor c, QColor fallback) {
        return m_look ? LookQColor(*m_look, c) : fallback;
    };
    const QFont small = m_look ? LookQFont(*m_look, LookFont::Small) : font();
    const QFontMetrics fm(small);
    const QRectF track(0.5, 2.5, width() - 1.0, 12);

    QPainterPath trackPath;
    trackPath.addRoundedRect(track, 6, 6);
    p.fillPath(trackPath, color(LookColor::InfoBarBack, QColor(225, 228, 232)));
    if (Fill() > 0) {
        QRectF filled = track;
        // The filled part is never narrower than the track's height, so a tiny fill still shows as
        // a rounded cap: a 200-pixel track at 2% would be 4 pixels wide but is drawn 12 wide.
        filled.setWidth(std::max(track.height(), track.width() * Fill()));
        QPainterPath fillPath;
        fillPath.addRoundedRect(filled, 6, 6);
        p.fillPath(fillPath,
                   m_fill.isValid() ? m_fill : color(LookColor::Accent, QColor(230, 140, 30)));
    }
    p.setPen(QPen(color(LookColor::ControlBorder, QColor(160, 160, 160)), 1));
    p.drawPath(trackPath);

    p.setFont(small);
    p.setPen(color(LookColor::DialogText, QColor(40, 40, 40)));
    const int labelTop = int(track.bottom()) + 4;
    const double place = PassPlace();
    // The pass label is centred on the tick; the target label is right-aligned at the widget's
    // edge.
    if (place > 0) {
        const double x = track.left() + track.width() * place;
        p.setPen(QPen(color(LookColor::DialogText, QColor(40, 40, 40)), 1.5));
        p.drawLine(QPointF(x, track.top() - 2), QPointF(x, track.bottom() + 2));
        const int w = fm.horizontalAdvance(m_passLabel);
        p.drawText(QRect(int(x) - w / 2, labelTop, w + 2, fm.height()), Qt::AlignCenter,
                   m_passLabel);
    }
    const int tw = fm.horizontalAdvance(m_targetLabel);
    p.drawText(QRect(width() - tw - 2, labelTop, tw + 2, fm.height()), Qt::AlignRight,
               m_targetLabel);
}

} // namespace kf
