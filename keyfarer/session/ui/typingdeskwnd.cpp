#include "session/ui/typingdeskwnd.h"

#include "session/ui/insightlistwnd.h"

#include "content/keyboardlayout.h"
#include "content/privileges.h"
#include "keyboard/ui/handsview.h"
#include "keyboard/ui/typingkeyboard.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/deskslideview.h"
#include "session/ui/noticewnd.h"
#include "session/ui/spokenline.h"
#include "session/ui/standview.h"
#include "session/ui/timerwnd.h"
#include "session/ui/typinginfownd.h"
#include "session/ui/view_extralesson.h"
#include "session/ui/viewwnd.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/tavrobasedialog.h"
#include "users/userprofile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace kf {

CTypingDeskWnd::CTypingDeskWnd(DeskEnvironment& env, QWidget* parent)
    : QWidget(parent), m_env(env),
      m_icons(env, this, [this](int command) { return DeskCommand(command); }),
      m_dialogs(env, this), m_music(env), m_session(DeskObjectsOf(env), *this, m_dialogs, m_music)
{
    const CTypingAspect& look = m_env.Look();
    setFixedSize(kDeskWidth, kDeskHeight);
    // The desk's picture covers all of it: the frame is not drawn beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The frame keeps the keyboard focus and hands the keys on (HandleKey).
    setFocusPolicy(Qt::NoFocus);
    m_view = new CViewWnd(&look, this);
    m_view->SetTexts(m_env.Texts());
    m_view->setGeometry(ToQRect(look.TextViewRect()));
    m_notice = new CNoticeWnd(&look, this);
    m_notice->setGeometry(ToQRect(look.NoticeRect()));
    m_notice->hide();
    m_info = new CTypingInfoWnd(&look, m_env.Texts(), this, this);
    m_info->setGeometry(ToQRect(look.InfoPanelRect()));
    m_insight = new CInsightListWnd(&look, this);
    m_insight->setGeometry(ToQRect(look.InfoPanelRect()).adjusted(12, 12, -8, -8));
    m_insight->hide();
    m_clock = new CTimerWnd(&look, m_session.Clock(), this);
    m_clock->setGeometry(ToQRect(look.ClockRect()));
    CreateKeyboard();

    connect(m_clock, &CTimerWnd::tick, this, [this] {
        if (m_active)
            m_session.RefreshStatistics();
    });
    connect(m_clock, &CTimerWnd::timeOut, this, [this] { m_session.TimeOut(); });
    m_dialogs.SetViews(m_view);
    // The view only says when it turns a page; the session holds the keys typed meanwhile.
    CStandView* stand = m_view->StandView();
    m_spoken = new CSpokenLine(this);
    m_announcer = std::make_unique<CDeskAnnouncer>(m_env, stand, m_spoken, m_notice);
    connect(stand, &CStandView::pageTurnStarted, this, [this] {
        m_announcer->NewPage();
        m_session.PageTurnStarted();
    });
    connect(stand, &CStandView::pageTurnFinished, this, [this] { m_session.PageTurnFinished(); });

    CTavroBaseDialog::SetModalObserver([this](bool anyOpen) { OnModalChange(anyOpen); });
    m_keyboard->installEventFilter(this); // its key tips
    m_session.ShowIdleDesk();
}

CTypingDeskWnd::~CTypingDeskWnd()
{
    CTavroBaseDialog::SetModalObserver({});
    // The game's play field and the slide show belong to their owners, not to the view host.
    for (QWidget* view : {m_gameHost ? m_gameHost->View() : nullptr,
                          m_slideView ? m_slideView->View() : nullptr})
        if (view && view->parentWidget() == m_view)
            view->setParent(nullptr);
}

void CTypingDeskWnd::SetGameHost(DeskGameHost* host)
{
    m_gameHost = host;
    m_session.SetGame(host);
    if (host)
        host->SetChooserOwner(this);
    m_icons.Update(m_session.Mode(), m_session.Running(), m_gameHost != nullptr);
}

void CTypingDeskWnd::SetSlideView(DeskSlideView* view)
{
    m_slideView = view;
    m_session.SetSlides(view);
    // The view lives in the view host from now on, so that its messages have the desk as
    // their owner before it is first shown.
    if (QWidget* widget = view ? view->View() : nullptr) {
        widget->hide();
        widget->setParent(m_view);
        // Each slide is said to screen readers as it is shown.
        if (auto* slides = qobject_cast<CView_ExtraLesson*>(widget))
            connect(slides, &CView_ExtraLesson::frameShown, this,
                    [this, slides] { m_announcer->SlideShown(*slides); });
    }
}

// --- the frame's port -------------------------------------------------------------------

void CTypingDeskWnd::KeyboardLayoutChanged()
{
    m_session.UserLayoutShown();
    RefreshKeyboard();
}

void CTypingDeskWnd::ApplyChangedOptions()
{
    m_session.UserLayoutShown();
    m_session.OptionsChanged();
    if (m_session.Mode() == desk_mode::kGame && m_gameHost)
        m_gameHost->OptionsChanged();
    m_icons.Update(m_session.Mode(), m_session.Running(), m_gameHost != nullptr);
    // The idle desk's figures follow the options at once (the speed unit, the keyboard, the
    // language).
    if (m_session.Mode() == desk_mode::kIdle)
        ShowIdleSummary();
    update();
}

void CTypingDeskWnd::StartAfterLogin()
{
    KeyboardLayoutChanged();
    // The idle desk speaks of the user who logged in now.
    if (m_session.Mode() == desk_mode::kIdle)
        ShowIdleSummary();
    update();
    m_session.StartAfterLogin([this] { RunCommand(desk_cmd::kTrain); });
}

bool CTypingDeskWnd::HandleKey(QKeyEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    // A key that reaches the desk means the program has the keyboard, even where the window
    // system did not report the frame active again after a dialog (no window manager).
    if (press && !m_active && !m_modalOpen)
        Activate(true);
    // F6 hands the keyboard to the icon bar and back; while the icon bar has it, no key is
    // judged (arrows move, Enter presses, Escape returns to the text).
    if (press && event->key() == Qt::Key_F6) {
        m_icons.SetKeyFocus(!m_icons.HasKeyFocus());
        UpdateInputMethod();
        return true;
    }
    if (m_icons.HasKeyFocus()) {
        if (press && event->key() == Qt::Key_Escape) {
            m_icons.SetKeyFocus(false);
            UpdateInputMethod();
        } else if (press)
            m_icons.KeyPress(event->key());
        return true;
    }
    m_keyboard->ReflectKeyEvent(*event);
    if (!press)
        return false;
    KeyInput input;
    input.text = FromQString(event->text());
    const Qt::KeyboardModifiers mods = event->modifiers();
    // The receiver tells shortcuts (Alt+X) from AltGr characters, which arrive with the group
    // switch, or as Ctrl+Alt on some systems.
    input.controlOrMeta = (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    input.alt = (mods & Qt::AltModifier) != 0;
    input.altGr = (mods & Qt::GroupSwitchModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Backspace:
        input.key = ReceivedKey::Backspace;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        input.key = ReceivedKey::Enter;
        break;
    case Qt::Key_Escape:
        input.key = ReceivedKey::Escape;
        break;
    case Qt::Key_Tab:
        input.key = ReceivedKey::Tab;
        break;
    default:
        input.key = input.text.empty() ? ReceivedKey::Other : ReceivedKey::Text;
        break;
    }
    const std::u16string chars = m_receiver.Receive(input);
    for (char16_t ch : chars)
        m_session.TypeKey(ch);
    return !chars.empty() || m_session.Mode() != desk_mode::kIdle;
}

void CTypingDeskWnd::Activate(bool active)
{
    if (active == m_active)
        return;
    if (!active) {
        // The session pauses the clock, a game and the music; the view pauses its caret.
        if (m_session.ProgramLeft())
            StandView()->Pause(true);
        SetKeyboardTimers(false);
        m_active = false;
        m_clock->SetProgramActive(false);
        m_info->SetProgramActive(false);
        m_receiver.Reset();
        SetDimmed(true);
        UpdateInputMethod();
        return;
    }
    SetDimmed(m_modalOpen);
    if (m_session.ProgramReturned())
        StandView()->Pause(false);
    SetKeyboardTimers(true);
    m_active = true;
    m_clock->SetProgramActive(true);
    m_info->SetProgramActive(true);
    m_session.RefreshStatistics();
    m_clock->update();
    if (m_slideView && m_session.Mode() == desk_mode::kSlideShow)
        m_slideView->Refresh();
    RefreshKeyboard();
    UpdateInputMethod();
}

// --- typing and commands --------------------------------------------------------------------

CStandView* CTypingDeskWnd::StandView() const
{
    return m_view->StandView();
}

std::optional<bool> CTypingDeskWnd::DeskCommand(int command)
{
    using namespace desk_cmd;
    switch (command) {
    case kTrain:
        return m_session.StartLesson(true);
    case kExamine:
        return m_session.StartTest(true);
    case kSelectLesson:
        if (m_session.HasRunWithText())
            m_session.EndExercise(abort_type::kLessonAborted);
        return m_session.StartLesson(true);
    case kSelectTest:
        if (m_session.HasRunWithText())
            m_session.EndExercise(abort_type::kFinished);
        return m_session.StartTest(true);
    case kReview:
        return m_session.StartReview();
    case kGame:
        // Without a game host the command is left to a handler.
        if (!m_gameHost)
            return std::nullopt;
        return m_session.StartGame();
    case kStop:
        m_session.Abort();
        return true;
    case kBack:
        // Typed work gets its result page and save box before the desk goes back.
        m_session.Back();
        return true;
    case kNextLesson:
        return m_session.NextLessonCommand();
    case kPageNext:
        return m_session.NextSlide();
    case kPagePrev:
        return m_session.PreviousSlide();
    case kSound:
        m_session.ToggleSoundSwitch();
        return true;
    case kExit:
        // Typed work is not thrown away without the question Escape asks.
        if (m_session.QueryExit())
            m_env.ExitProgram();
        return true;
    case kHomePage:
        m_env.OpenWebPage(m_env.Text(u"IDS_MES_HOMEPAGE"));
        return true;
    case kHelp:
        if (!m_icons.RunHandler(kHelp))
            m_env.ShowHelpTopic(u"");
        return true;
    case kGetStarted:
        m_env.ShowHelpTopic(u"getstart.htm");
        return true;
    default:
        return std::nullopt;
    }
}

// --- mouse and events ---------------------------------------------------------------------

void CTypingDeskWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (m_icons.MousePress(at))
        return;
    if (m_session.Mode() == desk_mode::kIdle && ToQRect(m_env.Look().UserAreaRect()).contains(at)) {
        m_icons.RunHandler(desk_cmd::kSwitchUser);
        return;
    }
    QWidget::mousePressEvent(event);
}

void CTypingDeskWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_icons.MouseRelease(event->position().toPoint()))
        QWidget::mouseReleaseEvent(event);
}

void CTypingDeskWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_icons.MouseMove(event);
    QWidget::mouseMoveEvent(event);
}

void CTypingDeskWnd::leaveEvent(QEvent* event)
{
    m_icons.Leave();
    QWidget::leaveEvent(event);
}

bool CTypingDeskWnd::event(QEvent* e)
{
    if (e->type() == InfoTimerEvent::EventType()) {
        auto* te = static_cast<InfoTimerEvent*>(e);
        if (te->Panel() == m_info)
            m_info->OnTimer(te->TimerId());
        return true;
    }
    // The desk's own keys and those its child windows pass up take the one way in; the desk
    // keeps them, so they never travel on to the frame and arrive twice.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        HandleKey(static_cast<QKeyEvent*>(e));
        return true;
    }
    return QWidget::event(e);
}

bool CTypingDeskWnd::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_keyboard && e->type() == QEvent::ToolTip) {
        ShowKeyTip(static_cast<QHelpEvent*>(e)->pos());
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// --- the keyboard ---------------------------------------------------------------------

void CTypingDeskWnd::CreateKeyboard()
{
    const CTypingAspect& look = m_env.Look();
    m_keyboard = new CTypingKeyboard(&look, this);
    const SkinRect k = look.KeyboardRect();
    m_keyboard->move(k.left, k.top);
    m_keyboard->resize(m_keyboard->sizeHint());
    m_hands = new CHandsView(&look, this);
    m_hands->setGeometry(ToQRect(look.HandsRect()));
    m_hands->hide();
    connect(m_keyboard, &CTypingKeyboard::keyClicked, this,
            [this](char16_t ch) { m_session.TypeKey(ch); });
    RefreshKeyboard();
}

void CTypingDeskWnd::SetKeyboardTimers(bool on)
{
    if (on)
        m_keyboard->StartTimers();
    else
        m_keyboard->StopTimers();
}

void CTypingDeskWnd::ShowKeyTip(const QPoint& at)
{
    const KeyRef key = m_keyboard->KeyAt(at);
    const KeyRecord* record = key ? m_keyboard->Model().Record(key) : nullptr;
    if (!record || record->IsModifier()) {
        QToolTip::hideText();
        return;
    }
    const char16_t ch = m_keyboard->Model().CurrentCharacter(key);
    std::u16string name;
    m_env.KeyDisplayName(ch, name);
    QToolTip::showText(m_keyboard->mapToGlobal(at), ToQString(name), m_keyboard);
}

// --- drawing ----------------------------------------------------------------------------

void CTypingDeskWnd::OnModalChange(bool anyOpen)
{
    m_modalOpen = anyOpen;
    SetDimmed(anyOpen || !m_active);
    UpdateInputMethod();
}

void CTypingDeskWnd::SetDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    // The grey copy lives only while the desk is dimmed; a lesson does not carry it.
    if (!m_dimmed)
        m_dimmedPicture = QImage();
    update();
}

QImage CTypingDeskWnd::PlainPicture() const
{
    QImage picture =
        SkinIndexedImage(m_env.Look(), skinbmp::kDesk).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        picture = QImage(kDeskWidth, kDeskHeight, QImage::Format_RGB32);
        picture.fill(LookQColor(m_env.Look(), LookColor::DialogBack));
    }
    return picture;
}

const QImage& CTypingDeskWnd::DimmedPicture() const
{
    const unsigned generation = m_env.Look().Generation();
    if (m_dimmedPicture.isNull() || m_dimmedGeneration != generation) {
        m_dimmedPicture = DimmedCopy(PlainPicture());
        m_dimmedGeneration = generation;
    }
    return m_dimmedPicture;
}

QImage CTypingDeskWnd::DeskPicture() const
{
    return m_dimmed ? DimmedPicture() : PlainPicture();
}

void CTypingDeskWnd::paintEvent(QPaintEvent* event)
{
    const CTypingAspect& look = m_env.Look();
    QPainter p(this);
    // The picture may hold more pixels than the desk has (a scaled screen): the source is
    // given in its own pixels. The look's indexed picture is drawn, converted only where exposed:
    // a lesson does not carry a 32-bit copy of the largest picture of the skin.
    const QRect r = event->rect();
    const QImage desk = m_dimmed ? DimmedPicture() : SkinIndexedImage(look, skinbmp::kDesk);
    if (desk.isNull()) {
        p.fillRect(r, LookQColor(look, LookColor::DialogBack));
    } else {
        // Keyed parts of the picture show black, as on the picture's opaque copy. Each exposed
        // rectangle is drawn on its own: a keystroke exposes a key and the wink bar, far apart,
        // and their bounding rectangle would convert most of the picture.
        const qreal ratio = desk.devicePixelRatio();
        for (const QRect& part : event->region()) {
            if (desk.hasAlphaChannel())
                p.fillRect(part, Qt::black);
            p.drawImage(QRectF(part), desk,
                        QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio,
                               part.height() * ratio));
        }
    }
    m_icons.Paint(p, event->rect(), m_dimmed, m_session.SoundSwitchOn());

    // The user and the exercise, on the caption band at the top of the desk.
    QRect nameRect = ToQRect(look.UserNameRect());
    nameRect.setRight(std::min(nameRect.right(), m_icons.SoundSwitchRect().left() - 10));
    // Most repaints (a keystroke's, the clock's) lie elsewhere: the line is not set again.
    if (!r.intersects(nameRect))
        return;
    const CUserProfile& options = m_env.UserOptions();
    std::u16string user = options.FullName();
    if (user.empty())
        user = options.AccountName();
    QFont font = LookQFont(look, LookFont::DialogBold);
    p.setPen(LookQColor(look, LookColor::CaptionText));
    QString line = ToQString(user);
    if (m_session.Mode() != desk_mode::kIdle && !m_session.Caption().empty())
        line += (line.isEmpty() ? QString() : QStringLiteral(" · ")) +
                ToQString(m_session.Caption());
    // A long lesson name is set a little smaller before anything of it is cut.
    while (font.pointSizeF() > 8.0 &&
           QFontMetrics(font).horizontalAdvance(line) > nameRect.width())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    p.setFont(font);
    p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               p.fontMetrics().elidedText(line, Qt::ElideRight, nameRect.width()));
}

} // namespace kf
