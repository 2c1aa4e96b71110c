#pragma once

// CGameWnd: the window a game plays in. It runs the active game's timer (the game asks for it
// through GameCanvas), lets the game's painter draw into an off-screen picture after every tick
// that changed something, and copies that picture to the screen when it paints. Its size is
// the play field: a resize is handed to the game and its painter.

#include "games/gameservices.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

namespace kf {

class CTypingGameBase;
class GamePainter;

class CGameWnd : public QWidget, public GameCanvas
{
    Q_OBJECT
public:
    // installFolder: the stored path the painters load their pictures from.
    explicit CGameWnd(std::u16string installFolder, QWidget* parent = nullptr);
    ~CGameWnd() override;

    // Shows game (nullptr: nothing); its painter is made and loaded on first use.
    void SetGame(CTypingGameBase* game);
    CTypingGameBase* Game() const { return m_game; }
    // Whether the program is the active one (ticks do nothing while it is not).
    void SetProgramActive(bool active) { m_programActive = active; }

    // --- GameCanvas
    void StartGameTimer(int timerId, int intervalMs) override;
    void KillGameTimer(int timerId) override;
    void RedrawGame() override;
    bool ProgramActive() const override { return m_programActive; }

    // One timer tick now, as the timer runs it (tools and benchmarks); true when it redrew.
    bool TickNow();
    // Draws the play field into the off-screen picture now.
    void DrawNow();
    // The off-screen picture as last drawn.
    const QImage& Picture() const { return m_picture; }
    bool TimerRunning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    GamePainter* PainterOf(CTypingGameBase* game);

    std::u16string m_installFolder;
    CTypingGameBase* m_game = nullptr;
    std::map<CTypingGameBase*, std::unique_ptr<GamePainter>> m_painters;
    QBasicTimer m_timer;
    int m_timerInterval = 0;
    QImage m_picture;
    bool m_programActive = true;
};

} // namespace kf
