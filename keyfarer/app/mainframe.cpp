/*
 * Builds the top-level window that holds the typing desk and fits it to one of three screen modes.
 * SetScreenMode picks a mode, ApplyWindowFlags gives it a caption or none, and FitToScreen sizes
 * the window. In mode 2 the desk's window moves into a graphics scene drawn at a chosen resolution
 * and scaled to the screen; otherwise it is a direct child centred by PlaceDesk. The frame keeps
 * the focus, so keys and input-method traffic arrive here and go to the desk unless a login is
 * pending. m_switching silences changeEvent and the re-show in ApplyWindowFlags while the frame
 * changes its own state.
 */
#include "mainframe.h"

#include "content/privileges.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "users/userprofile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace kf {

namespace {

// Shared by every frame in the process and read by the static IsExiting. Once set, closeEvent
// accepts without asking the desk.
bool g_exiting = false;

// The free area of the client: the background tile repeated from the top-left corner and the
// corner picture at the bottom right. Without the pictures the area stays black.
void PaintFrameBackground(QPainter& p, const QRect& area, const CTypingAspect& look)
{
    // The black fill shows wherever the tile picture is missing.
    p.fillRect(area, Qt::black);
    const QPixmap tile = SkinPixmap(look, skinbmp::kFrameBackground);
    if (!tile.isNull())
        p.drawTiledPixmap(area, tile);
    const QPixmap corner = SkinPixmap(look, skinbmp::kFrameCorner);
    if (!corner.isNull()) {
        // The corner picture ends m pixels inside the bottom-right corner. For example, an 800×572
        // area, a 100×80 picture and m = 10 place its top-left at (690, 482).
        const int m = look.FrameCornerMargin();
        const QSize size = LogicalSize(corner);
        p.drawPixmap(area.right() + 1 - m - size.width(), area.bottom() + 1 - m - size.height(),
                     corner);
    }
}

// The desk picture alone, shown when the program runs without the typing desk.
class BareDesk : public QWidget
{
public:
    BareDesk(const CTypingAspect& look, QWidget* parent) : QWidget(parent), m_look(look)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(CMainFrame::kDeskWidth, CMainFrame::kDeskHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QImage desk = SkinIndexedImage(m_look, skinbmp::kDesk);
        // Without the skin's desk picture a flat colour fills the whole window, as
        // WA_OpaquePaintEvent requires.
        if (desk.isNull())
            p.fillRect(rect(), QColor(40, 44, 52));
        else
            p.drawImage(0, 0, desk);
    }

private:
    const CTypingAspect& m_look;
};

// Mode 2's picture: the background drawn at the chosen resolution behind the desk.
class FrameScene : public QGraphicsScene
{
public:
    FrameScene(const CTypingAspect& look, QObject* parent) : QGraphicsScene(parent), m_look(look) {}

protected:
    void drawBackground(QPainter* p, const QRectF& exposed) override
    {
        p->fillRect(exposed, Qt::black); // beyond the picture, when the screen's ratio differs
        PaintFrameBackground(*p, sceneRect().toRect(), m_look);
    }

private:
    const CTypingAspect& m_look;
};

// Ratios within 0.01 of the target count as that target.
bool Near(double ratio, double target)
{
    return std::fabs(ratio - target) <= 0.01;
}

} // namespace

CMainFrame::CMainFrame(const CTypingAspect& look, CUserProfile& options,
                       const CPrivileges& privileges, QWidget* parent)
    : QWidget(parent), m_look(look), m_options(options), m_privileges(privileges)
{
    setWindowTitle(QStringLiteral("Keyfarer"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // The desk says when an input method may compose (inputMethodQuery).
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::ArrowCursor);
    ApplyWindowFlags(true);
    resize(kDeskWidth, kDeskHeight);

    m_deskWidget = new BareDesk(m_look, this);
    // The frame keeps the keyboard focus; the desk's window sees keys through HandleKey.
    m_deskWidget->installEventFilter(this);
    PlaceDesk();
}

void CMainFrame::SetDesk(std::unique_ptr<TypingDeskPort> desk)
{
    // A null desk, or one without a window, is ignored and the current window stays.
    if (!desk || !desk->Widget())
        return;
    // The scaled view is left first so that the old window is the frame's child again before it is
    // deleted.
    LeaveScaledView();
    m_deskWidget->removeEventFilter(this);
    delete m_deskWidget;
    m_desk = std::move(desk);
    m_deskWidget = m_desk->Widget();
    if (m_deskWidget->parentWidget() != this)
        m_deskWidget->setParent(this);
    m_deskWidget->installEventFilter(this);
    // In full screen the new window must go back into a scaled scene, which LeaveScaledView took
    // down; in the other modes, centring is enough.
    if (m_mode == screen_mode::kFullScreen && isVisible())
        FitToScreen();
    else
        PlaceDesk();
}

CMainFrame::~CMainFrame()
{
    // The desk goes first: its window may still refer to the frame while it is torn down.
    LeaveScaledView();
    if (m_deskWidget)
        m_deskWidget->removeEventFilter(this);
    m_desk.reset();
}

void CMainFrame::SetScreenAreaSource(ScreenAreaSource source)
{
    m_screenSource = std::move(source);
}

CMainFrame::ScreenArea CMainFrame::CurrentScreenArea() const
{
    // A source given by tests wins. Without any screen, 1024×768 is used for both areas.
    if (m_screenSource)
        return m_screenSource();
    ScreenArea area;
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        area.screen = s->geometry();
        area.workArea = s->availableGeometry();
    } else {
        area.screen = area.workArea = QRect(0, 0, 1024, 768);
    }
    return area;
}

QSize CMainFrame::ChosenResolution(const QSize& screen)
{
    // A zero or negative height would divide by zero, so the size is returned as it is.
    if (screen.height() <= 0)
        return screen;
    // Examples: 1920/1080 ≈ 1.778 and 1366/768 ≈ 1.779 both fall within 0.01 of 1.77 and give
    // 1280×720. 1280/1024 = 1.25 matches no target and keeps the screen's own size.
    const double ratio = double(screen.width()) / double(screen.height());
    if (Near(ratio, 1.33))
        return {1024, 768};
    if (Near(ratio, 1.77))
        return {1280, 720};
    if (Near(ratio, 1.6))
        return {1440, 900};
    return screen;
}

void CMainFrame::ApplyWindowFlags(bool caption)
{
    Qt::WindowFlags flags = Qt::Window;
    if (caption) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint;
        // Maximising switches to the full work area, which belongs to the appearance options.
        if (m_privileges.EditAppearance())
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    // Unchanged flags return early, because setWindowFlags would hide the window.
    if (windowFlags() == flags)
        return;
    const bool wasVisible = isVisible();
    setWindowFlags(flags); // hides the window
    // During a mode switch the caller shows the window itself in its new state.
    if (wasVisible && !m_switching)
        show();
}

void CMainFrame::SetScreenMode(int option)
{
    screen_mode::ScreenMode mode = ScreenModeFromOption(option);
    // For the same mode while visible, the frame is only refitted; the flags and window state stay
    // as they are.
    if (mode == m_mode && isVisible()) {
        FitToScreen();
        return;
    }
    const ScreenArea area = CurrentScreenArea();
    // For example, a work area 560 pixels high is below 580, so mode 0 becomes mode 1. m_mode
    // records 1, while the user option is not changed here.
    if (mode == screen_mode::kWindow && area.workArea.height() < kMinWindowedWorkAreaHeight)
        mode = screen_mode::kWorkArea;
    const bool wasVisible = isVisible();
    // The guard keeps changeEvent from reacting to the state changes made below and keeps
    // ApplyWindowFlags from showing the window early.
    m_switching = true;
    m_mode = mode;
    ApplyWindowFlags(mode == screen_mode::kWindow);
    FitToScreen();
    m_switching = false;
    if (wasVisible) {
        if (m_mode == screen_mode::kFullScreen)
            showFullScreen();
        else
            showNormal();
        // The window is fitted again after being shown, because showing it full screen or normal
        // can change its geometry.
        FitToScreen();
    }
}

void CMainFrame::FitToScreen()
{
    const ScreenArea area = CurrentScreenArea();
    // The earlier guard value is restored at the end, so a call from inside SetScreenMode leaves
    // that guard set.
    const bool guard = m_switching;
    m_switching = true;
    if (m_mode == screen_mode::kWindow) {
        LeaveScaledView();
        if (isFullScreen() || isMaximized())
            showNormal();
        resize(kDeskWidth, kDeskHeight);
        const QRect& work = area.workArea;
        QRect client(0, 0, kDeskWidth, kDeskHeight);
        client.moveCenter(work.center());
        // The caption is added by the window manager above the client area.
        const int captionHeight = windowHandle() ? geometry().top() - frameGeometry().top() : 0;
        // Half the caption height is taken off so the window, caption included, sits about
        // centred, but never above the work area. For example, a 1920×1040 work area centres the
        // client at (560, 234), and a 30-pixel caption moves it to y = 219.
        move(client.left(), std::max(work.top(), client.top() - captionHeight / 2));
    } else if (m_mode == screen_mode::kWorkArea) {
        LeaveScaledView();
        setGeometry(area.workArea);
    } else {
        setGeometry(area.screen);
        const QSize logical = ChosenResolution(area.screen.size());
        EnterScaledView(logical);
    }
    m_switching = guard;
    PlaceDesk();
    update();
}

void CMainFrame::ShowFrame()
{
    // The guard keeps changeEvent from treating this show as a state change by the user.
    // FitToScreen then runs with the window already shown.
    m_switching = true;
    if (m_mode == screen_mode::kFullScreen)
        showFullScreen();
    else
        showNormal();
    m_switching = false;
    FitToScreen();
    raise();
    activateWindow();
}

void CMainFrame::EnterScaledView(const QSize& logical)
{
    const QSize real = size();
    // The smaller factor keeps the whole picture on the screen. For example, 1920×1080 at 1280×720
    // gives 1.5 both ways, and 1920×1200 at 1440×900 gives about 1.333.
    const double scale =
        std::min(double(real.width()) / logical.width(), double(real.height()) / logical.height());
    if (std::fabs(scale - 1.0) < 0.001) {
        // The chosen resolution is the screen's: nothing to scale.
        LeaveScaledView();
        return;
    }
    m_scale = scale;
    // The scene and view are built once; later calls only rescale. The desk's window leaves the
    // frame and is embedded through a proxy, which owns it while it is embedded.
    if (!m_view) {
        m_scene = new FrameScene(m_look, this);
        m_view = new QGraphicsView(m_scene, this);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setFocusPolicy(Qt::NoFocus);
        m_view->setRenderHint(QPainter::SmoothPixmapTransform);
        // The viewport is filtered as well, so its focus-in also hands the focus back to the
        // frame.
        m_view->viewport()->installEventFilter(this);
        m_deskWidget->setParent(nullptr);
        m_proxy = m_scene->addWidget(m_deskWidget);
        m_proxy->setFocusPolicy(Qt::NoFocus);
    }
    m_scene->setSceneRect(0, 0, logical.width(), logical.height());
    m_view->setGeometry(rect());
    m_view->resetTransform();
    m_view->scale(scale, scale);
    // Centring on the scene's middle splits any unused strip of the screen evenly between both
    // sides.
    m_view->centerOn(logical.width() / 2.0, logical.height() / 2.0);
    m_view->show();
}

void CMainFrame::LeaveScaledView()
{
    m_scale = 1.0;
    if (!m_view)
        return;
    if (m_proxy) {
        m_proxy->setWidget(nullptr); // hands the desk's window back without deleting it
        m_proxy = nullptr;
    }
    m_deskWidget->setParent(this);
    m_deskWidget->show();
    delete m_view;
    m_view = nullptr;
    delete m_scene;
    m_scene = nullptr;
}

void CMainFrame::PlaceDesk()
{
    if (!m_deskWidget)
        return;
    // In mode 2 the desk is centred in scene coordinates and capped by the chosen resolution. For
    // example, 1024×768 gives the full 800×572 at (112, 98).
    if (m_proxy) {
        const QRectF scene = m_scene->sceneRect();
        const int w = std::min(kDeskWidth, int(scene.width()));
        const int h = std::min(kDeskHeight, int(scene.height()));
        m_deskWidget->resize(w, h);
        m_proxy->setPos(std::floor((scene.width() - w) / 2), std::floor((scene.height() - h) / 2));
        return;
    }
    const QSize client = size();
    const int w = std::min(kDeskWidth, client.width());
    const int h = std::min(kDeskHeight, client.height());
    // For example, a 1366×738 client puts the desk at (283, 83). A client smaller than the desk
    // shrinks the desk instead of cutting it off.
    m_deskWidget->setGeometry((client.width() - w) / 2, (client.height() - h) / 2, w, h);
    m_deskWidget->show();
}

QRect CMainFrame::DeskGeometry() const
{
    // On the scaled picture the position is the proxy's scene position, not a widget position.
    if (m_proxy)
        return QRect(m_proxy->pos().toPoint(), m_deskWidget->size());
    return m_deskWidget ? m_deskWidget->geometry() : QRect();
}

bool CMainFrame::OnCommand(int command)
{
    // Only the exit command is handled. The flag is set first so that closeEvent accepts without
    // asking the desk, and quit ends the event loop.
    if (command != kIdExit)
        return false;
    g_exiting = true;
    close();
    QCoreApplication::quit();
    return true;
}

bool CMainFrame::IsExiting()
{
    return g_exiting;
}

void CMainFrame::ResetExiting()
{
    g_exiting = false;
}

void CMainFrame::StartDeskAfterLogin()
{
    m_loginPending = false;
    if (m_desk)
        m_desk->StartAfterLogin();
    setFocus(Qt::OtherFocusReason);
}

void CMainFrame::ClearNotice() {}

bool CMainFrame::ForwardKey(QKeyEvent* event)
{
    // While a login is pending or no desk is given, keys take the usual Qt path.
    if (m_loginPending || !m_desk)
        return false;
    return m_desk->HandleKey(event);
}

bool CMainFrame::event(QEvent* event)
{
    // The one way keys take to the desk: every key the frame receives, Tab and Backtab
    // included (typing keys here, not focus moves), and those a child window passed up.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        if (ForwardKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QWidget::event(event);
}

void CMainFrame::inputMethodEvent(QInputMethodEvent* event)
{
    if (m_loginPending || !m_desk) {
        QWidget::inputMethodEvent(event);
        return;
    }
    m_desk->InputMethodEvent(event);
}

QVariant CMainFrame::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Without a desk, input methods are told they are off; every other query gets the widget's own
    // answer.
    if (m_loginPending || !m_desk)
        return query == Qt::ImEnabled ? QVariant(false) : QWidget::inputMethodQuery(query);
    const QVariant v = m_desk->InputMethodQuery(query);
    // These two rectangles come in the desk window's coordinates and are moved onto the frame.
    if (query == Qt::ImCursorRectangle || query == Qt::ImInputItemClipRectangle)
        return FromDesk(v.toRect());
    return v;
}

QRect CMainFrame::FromDesk(const QRect& r) const
{
    // In the scaled view a rectangle goes from the desk through the proxy into the scene, then
    // through the view's scale onto the frame. For example, at scale 1.5 a 10×20 caret rectangle
    // becomes 15×30.
    if (m_proxy && m_view) {
        const QRect onView = m_view->mapFromScene(m_proxy->mapToScene(QRectF(r))).boundingRect();
        return QRect(m_view->viewport()->mapTo(this, onView.topLeft()), onView.size());
    }
    return m_deskWidget ? r.translated(m_deskWidget->pos()) : r;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The desk (and mode 2's view) hand the keyboard focus on to the frame, so keys always
    // arrive here once.
    if (event->type() == QEvent::FocusIn && watched != this) {
        setFocus(Qt::OtherFocusReason);
        // Returning false still lets the watched window see its focus event.
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

void CMainFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    PaintFrameBackground(p, rect(), m_look);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
    PlaceDesk();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The exit command has already decided, so the close is accepted without a question.
    if (g_exiting) {
        event->accept();
        QCoreApplication::quit();
        return;
    }
    // The close button and Alt+F4 leave the program only when the user may abort.
    if (!m_options.AllowAbort() || (m_desk && !m_desk->QueryClose())) {
        event->ignore();
        return;
    }
    g_exiting = true;
    event->accept();
    QCoreApplication::quit();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        const bool active = isActiveWindow();
        // Each activation change reaches the desk, in every mode.
        if (m_desk)
            m_desk->Activate(active);
        if (active && m_captionWhileMinimised) {
            // Back from the task bar: full-screen modes drop the caption again.
            m_captionWhileMinimised = false;
            m_switching = true;
            ApplyWindowFlags(false);
            m_switching = false;
            if (m_mode == screen_mode::kFullScreen)
                showFullScreen();
            else
                showNormal();
            FitToScreen();
        }
        return;
    }
    // Only window-state changes made by the user or the window manager are handled; those the
    // frame makes itself run under m_switching.
    if (event->type() != QEvent::WindowStateChange || m_switching)
        return;
    if (isMinimized()) {
        // A minimised full-screen frame shows its caption, so the task bar can name it.
        if (m_mode != screen_mode::kWindow && !m_captionWhileMinimised) {
            m_captionWhileMinimised = true;
            m_switching = true;
            ApplyWindowFlags(true);
            m_switching = false;
            showMinimized();
        }
        return;
    }
    // Maximising a windowed frame counts as choosing mode 1: the user option is changed to match,
    // and then the mode is applied.
    if (isMaximized() && m_mode == screen_mode::kWindow) {
        m_options.SetScreenSize(screen_mode::kWorkArea);
        SetScreenMode(screen_mode::kWorkArea);
    }
}

} // namespace kf
