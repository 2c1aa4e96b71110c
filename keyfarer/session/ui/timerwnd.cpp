/*
 * Draws the exercise clock, either as centred digital text or as an analogue face, and drives the
 * shared ExerciseClock once a second. The one-second QTimer set up in the constructor calls
 * TickNow, which passes the program's active flag to the clock and turns its answer into a
 * repaint, a tick() signal or a timeOut() signal. ShownTime picks the clock's seconds while it
 * runs and the local time of day otherwise, and both DisplayText and paintEvent read it, so each
 * repaint shows the current value.
 */
#include "session/ui/timerwnd.h"

#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"

#include <QPainter>
#include <QTime>
#include <QtMath>

namespace kf {

CTimerWnd::CTimerWnd(const CTypingAspect* look, ExerciseClock& clock, QWidget* parent)
    : QWidget(parent), m_look(look), m_clock(clock)
{
    // paintEvent fills no background, so the desk behind shows around the text or face.
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CTimerWnd::TickNow);
    m_timer.start();
}

void CTimerWnd::SetStyle(Style style)
{
    m_style = style;
    update();
}

void CTimerWnd::TickNow()
{
    switch (m_clock.OnTimer(m_active)) {
    case ExerciseClock::TickResult::TimeOut:
        emit timeOut(m_clock.ElapsedMs(), m_clock.LimitSeconds());
        return;
    case ExerciseClock::TickResult::Tick:
        update();
        emit tick();
        return;
    // Idle still repaints, so the time of day shown while no exercise runs keeps moving.
    case ExerciseClock::TickResult::Idle:
        update();
        return;
    }
}

void CTimerWnd::ShownTime(int& h, int& m, int& s) const
{
    if (m_clock.Running()) {
        const uint32_t secs = m_clock.ShownSeconds();
        h = int(secs / 3600);
        // Worked example: 9151 seconds gives 2 h, 152 % 60 = 32 min and 31 s, shown as "02:32:31".
        // Hours are not wrapped, so past 99 hours the text grows beyond two digits.
        m = int(secs / 60 % 60);
        s = int(secs % 60);
        return;
    }
    const QTime now = QTime::currentTime();
    h = now.hour();
    m = now.minute();
    s = now.second();
}

QString CTimerWnd::DisplayText() const
{
    int h = 0, m = 0, s = 0;
    ShownTime(h, m, s);
    return QString::asprintf("%02d:%02d:%02d", h, m, s);
}

void CTimerWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_look ? LookQColor(*m_look, LookColor::ClockText) : QColor(Qt::white);
    if (m_style == Style::Digital) {
        if (m_look)
            p.setFont(LookQFont(*m_look, LookFont::Clock));
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, DisplayText());
        return;
    }
    int h = 0, m = 0, s = 0;
    ShownTime(h, m, s);
    // The 1.5 inset keeps the 1.2-wide rim pen inside the widget.
    const qreal radius = std::min(width(), height()) / 2.0 - 1.5;
    const QPointF centre(width() / 2.0, height() / 2.0);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius, radius);
    // Angles in degrees clockwise from twelve o'clock.
    auto hand = [&](qreal degrees, qreal length, qreal width) {
        const qreal a = qDegreesToRadians(degrees);
        p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
        // Y is negated because screen y grows downwards, so 0 degrees points to twelve o'clock.
        p.drawLine(centre, centre + QPointF(std::sin(a) * length, -std::cos(a) * length));
    };
    // The hour hand moves 30 degrees an hour plus half a degree a minute (2:30 gives 75 degrees),
    // and the minute hand moves 6 degrees a minute plus a tenth of a degree a second.
    hand((h % 12) * 30.0 + m / 2.0, radius / 2.0, 2.0);
    hand(m * 6.0 + s / 10.0, radius / 1.5, 1.5);
    hand(s * 6.0, radius, 0.8);
}

} // namespace kf
