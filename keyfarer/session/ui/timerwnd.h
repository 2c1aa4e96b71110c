#pragma once

// CTimerWnd: the exercise clock on the desk. While an exercise runs it shows the time counted
// (or, counting down, the time left) as hours, minutes and seconds; otherwise the local time
// of day. The clock is the desk session's, which starts and stops it as each mode's rule
// says; this window shows it and ticks it: its window timer fires once a second, each tick of
// a running clock is reported as tick(), and reaching the limit as timeOut() instead.

#include "session/exerciseclock.h"

#include <QTimer>
#include <QWidget>

namespace kf {

class CTypingAspect;

class CTimerWnd : public QWidget
{
    Q_OBJECT
public:
    enum class Style { Digital, Analogue };

    // clock: the session's, which outlives the window.
    CTimerWnd(const CTypingAspect* look, ExerciseClock& clock, QWidget* parent = nullptr);

    ExerciseClock& Clock() { return m_clock; }
    const ExerciseClock& Clock() const { return m_clock; }

    void SetStyle(Style style);
    Style GetStyle() const { return m_style; }

    void Pause() { m_clock.Pause(); }
    void Resume() { m_clock.Resume(); }

    // While the program is inactive the clock neither counts nor reports ticks.
    void SetProgramActive(bool active) { m_active = active; }

    // One tick at once (a mode that starts the clock runs one); the timer calls it every
    // second.
    void TickNow();

    // The text the digital clock shows now ("00:02:31").
    QString DisplayText() const;

signals:
    void tick();
    void timeOut(uint32_t elapsedMs, uint32_t limitSeconds);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Hours, minutes and seconds of the time shown.
    void ShownTime(int& h, int& m, int& s) const;

    const CTypingAspect* m_look;
    ExerciseClock& m_clock;
    QTimer m_timer;
    Style m_style = Style::Digital;
    bool m_active = true;
};

} // namespace kf
