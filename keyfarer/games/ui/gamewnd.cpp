/*
 * Hosts one game at a time. SetGame makes this window the game's canvas, sizes the game and its
 * painter, and draws. Each timer tick lets the game advance and redraws the off-screen picture
 * only when OnTimer reports a change; paintEvent then copies that picture to the screen. Painters
 * are made once per game and kept in a map, so a game shown again reuses its loaded pictures.
 */
#include "games/ui/gamewnd.h"

#include "games/typinggamebase.h"
#include "games/ui/gamepainter.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimerEvent>

namespace kf {

CGameWnd::CGameWnd(std::u16string installFolder, QWidget* parent)
    : QWidget(parent), m_installFolder(std::move(installFolder))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

CGameWnd::~CGameWnd()
{
    // Hands the game a null canvas so it is not left holding this window once the window is gone.
    if (m_game)
        m_game->SetCanvas(nullptr);
}

GamePainter* CGameWnd::PainterOf(CTypingGameBase* game)
{
    if (!game)
        return nullptr;
    auto it = m_painters.find(game);
    // The first call for a game creates and loads its painter. The result is cached even when
    // CreateGamePainter returns null, so a failed creation is not retried.
    if (it == m_painters.end()) {
        auto painter = CreateGamePainter(*game);
        if (painter)
            painter->LoadPictures(m_installFolder);
        it = m_painters.emplace(game, std::move(painter)).first;
    }
    return it->second.get();
}

void CGameWnd::SetGame(CTypingGameBase* game)
{
    // Switching to another game stops the timer and detaches the old game; setting the same game
    // again leaves its timer running.
    if (m_game && m_game != game) {
        m_timer.stop();
        m_game->SetCanvas(nullptr);
    }
    m_game = game;
    if (game) {
        game->SetCanvas(this);
        game->Resize(width(), height());
        if (GamePainter* painter = PainterOf(game))
            painter->Resize(game->Width(), game->Height());
    }
    DrawNow();
}

void CGameWnd::StartGameTimer(int, int intervalMs)
{
    // The interval is clamped to at least 1 ms. The timer id is ignored, so one timer serves every
    // id.
    m_timerInterval = std::max(1, intervalMs);
    m_timer.start(m_timerInterval, Qt::PreciseTimer, this);
}

void CGameWnd::KillGameTimer(int)
{
    m_timer.stop();
}

void CGameWnd::RedrawGame()
{
    DrawNow();
}

bool CGameWnd::TickNow()
{
    if (!m_game || !m_game->OnTimer())
        return false;
    DrawNow();
    return true;
}

void CGameWnd::DrawNow()
{
    // A zero-sized widget still gets a 1x1 picture.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (m_picture.size() != size)
        m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    GamePainter* painter = PainterOf(m_game);
    // With no game, or no painter, the picture is filled with the window colour.
    if (!painter) {
        m_picture.fill(palette().color(QPalette::Window));
    } else {
        QPainter p(&m_picture);
        painter->Draw(p);
    }
    update();
}

void CGameWnd::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // Source mode copies the picture's pixels unchanged, which suits the opaque-paint attribute
    // set in the constructor.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(event->rect(), m_picture, event->rect());
}

void CGameWnd::resizeEvent(QResizeEvent*)
{
    // The painter is resized only when the game reports that its size changed; the picture is
    // redrawn either way.
    if (m_game && m_game->Resize(width(), height()))
        if (GamePainter* painter = PainterOf(m_game))
            painter->Resize(m_game->Width(), m_game->Height());
    DrawNow();
}

void CGameWnd::timerEvent(QTimerEvent* event)
{
    // Events from any other timer go to the base class.
    if (event->timerId() != m_timer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    TickNow();
}

} // namespace kf
