#pragma once

// CTypingDeskWnd: the typing desk, the one working window of the program inside the main
// frame. It assembles the desk's windows — the icon bar (CDeskIconBar, which owns the command
// table), the view host with the standard view (or a game's play field, or the slide show),
// the on-screen keyboard with the hands picture, the exercise clock, the information panel
// and the notice panel — paints the desk picture, and is the view (DeskView) of the desk
// session (DeskSession), which holds the rules: modes, phases, the clock, starts, judging, the
// end of an exercise and what follows it. The session's dialogs (CDeskDialogWindows) and
// music (CDeskMusicPlayer) are small classes of their own.
//
// Keys have one way in: HandleKey (the frame calls it; the desk's own key events go there
// too). Each typed character then goes to the session (DeskSession::TypeKey), whose keystroke
// queue holds the characters typed while the view turns a page (the view tells it when a turn
// starts and ends) and judges them in order once the turn has ended, so none is lost or judged
// against a page not yet shown.
//
// Commands that other parts of the program carry out (option sheets, statistics, switching
// the user ...) are registered with SetCommandHandler; without a handler their icon is shown
// disabled. Games plug in through SetGameHost (deskgamehost.h), the slide show through
// SetSlideView (deskslideview.h).

#include "platform/codes.h"
#include "session/desksession.h"
#include "session/deskview.h"
#include "session/inputmethodcomposition.h"
#include "session/keyreceiver.h"
#include "session/ui/deskdialogwindows.h"
#include "session/ui/deskaccessible.h"
#include "session/ui/deskgamehost.h"
#include "session/ui/deskiconbar.h"
#include "session/ui/deskmusicplayer.h"
#include "session/ui/typingdeskport.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kf {

class CHandsView;
class CInsightListWnd;
class CNoticeWnd;
class CSpokenLine;
class CStandView;
class CTimerWnd;
class CTypingInfoWnd;
class CTypingKeyboard;
class CViewWnd;
class DeskEnvironment;
class DeskSlideView;

class CTypingDeskWnd : public QWidget, public TypingDeskPort, private DeskView
{
    Q_OBJECT
public:
    using IconState = CDeskIconBar::IconState;

    explicit CTypingDeskWnd(DeskEnvironment& env, QWidget* parent = nullptr);
    ~CTypingDeskWnd() override;

    // --- TypingDeskPort
    QWidget* Widget() override { return this; }
    void StartAfterLogin() override;
    bool HandleKey(QKeyEvent* event) override;
    void InputMethodEvent(QInputMethodEvent* event) override;
    QVariant InputMethodQuery(Qt::InputMethodQuery query) const override;
    void Activate(bool active) override;
    bool QueryClose() override { return m_session.QueryClose(); }

    // --- commands
    // Runs a desk command (the tool icons' numbers); false when the desk has none of that
    // number or it is not available in the mode.
    bool RunCommand(int command) { return m_icons.RunCommand(command); }
    void SetCommandHandler(int command, std::function<void()> handler)
    {
        m_icons.SetCommandHandler(command, std::move(handler));
    }
    // The commands of the icons shown in the current mode, top to bottom, and whether each
    // is enabled.
    const std::vector<IconState>& Icons() const { return m_icons.Icons(); }
    bool IconEnabled(int command) const { return m_icons.IconEnabled(command); }

    // --- the print messages, carried out by the reports (the program registers them; without
    // a handler a message does nothing and returns false)
    // Message 1257: the diploma of a result record, printed at once or previewed.
    using DiplomaHandler = CDeskDialogWindows::DiplomaHandler;
    void SetDiplomaHandler(DiplomaHandler handler) { m_dialogs.SetDiplomaHandler(std::move(handler)); }
    bool PrintDiploma(const CResultRecord& record, bool printAtOnce)
    {
        return m_dialogs.PrintDiploma(record, printAtOnce);
    }

    // --- the seams (not owned; null removes them)
    void SetGameHost(DeskGameHost* host);
    void SetSlideView(DeskSlideView* view);

    // --- the session: the desk's rules, state and commands (starts, keys, the mode ...)
    DeskSession& Session() { return m_session; }
    const DeskSession& Session() const { return m_session; }

    // --- state (for the frame, the result page and the tests)
    bool ProgramActive() const { return m_active; }
    bool Dimmed() const { return m_dimmed; }
    DeskEnvironment& Environment() { return m_env; }

    CViewWnd* ViewHost() const { return m_view; }
    CTypingKeyboard* Keyboard() const { return m_keyboard; }
    CStandView* StandView() const;
    // What the desk says to assistive technology while the user types.
    const CDeskAnnouncer& Announcer() const { return *m_announcer; }
    // The line on which the desk says to screen readers what they speak at once.
    CSpokenLine* SpokenLine() const { return m_spoken; }
    CHandsView* Hands() const { return m_hands; }
    // False while a lesson shows the hands picture instead of the keyboard.
    bool KeyboardShown() const { return m_keyboardShown; }
    // Whether the keyboard's card shows the keyboard or the hands picture (a game's play
    // field covers both).
    bool KeyboardCardShown() const;
    CTimerWnd* Clock() const { return m_clock; }
    CTypingInfoWnd* InfoPanel() const { return m_info; }
    CNoticeWnd* Notice() const { return m_notice; }
    // The idle desk's short lists of mixed-up keys and slow pairs, in the panel's place.
    CInsightListWnd* InsightListPanel() const { return m_insight; }

    // The user's keyboard layout or its options changed (login, the options sheet): the
    // on-screen keyboard shows the layout again.
    void KeyboardLayoutChanged();
    // An option sheet changed the user's options: icons, keyboard, music and a running
    // exercise's view show them at once.
    void ApplyChangedOptions();
    // The desk picture as drawn now (dimmed while a modal dialog is open).
    QImage DeskPicture() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The idle desk's notice: the user's last lesson and what the Lesson tool starts.
    void ShowIdleSummary();
    // The commands the desk carries out itself (the icon bar asks).
    std::optional<bool> DeskCommand(int command);
    void CreateKeyboard();
    void SetKeyboardTimers(bool on);
    void ShowKeyTip(const QPoint& at);
    void OnModalChange(bool anyOpen);
    void SetDimmed(bool dimmed);
    // The desk picture as an opaque image (a plain fill when the skin lacks it), and its grey
    // copy for the dimmed desk.
    QImage PlainPicture() const;
    const QImage& DimmedPicture() const;

    // --- input methods (typingdeskwnd_ime.cpp)
    // Whether the desk takes composed text now: the session judges characters, the keys are
    // not the icon bar's, and the program has the keyboard without a dialog over it.
    bool InputMethodWanted() const;
    // Tells the platform's input method whether it may compose for the desk (a composition
    // under way is dropped, never judged, when it may not), and where the caret stands.
    void UpdateInputMethod();
    // Shows the composition where the user types.
    void ShowPreedit();

    // --- DeskView (typingdeskwnd_view.cpp)
    void ShowMode(const ModeView& view) override;
    void ReapplyViewOptions(const ModeView& view) override;
    void RunningChanged(bool running) override;
    void ShowPage(const char16_t* sample, uint32_t sampleLength, const char16_t* typed,
                  uint32_t typedLength, uint32_t caret) override;
    void SetSampleLength(uint32_t length) override;
    void SetCaret(uint32_t offset) override;
    uint32_t ShownPageStart() override;
    uint32_t FirstPageLength(std::u16string_view text) override;
    void StopView() override;
    void ShowNotice(const std::u16string& title, const std::u16string& description,
                    const std::u16string& footer) override;
    void HideNotice() override;
    void MarkNextKey(char16_t ch, bool found) override;
    void SetKeyboardShown(bool shown) override;
    void SetKeypadShown(bool keypad) override;
    // Whether the keyboard's card is left to the hands picture (not idle, no game on it).
    bool HandsCardFree() const;
    void RefreshKeyboard() override;
    void ShowStatistics(const StatisticsBlock& block, double errorFactor) override;
    void FlashWink() override;
    void Repaint() override { update(); }

    DeskEnvironment& m_env;
    CDeskIconBar m_icons;
    CViewWnd* m_view = nullptr;
    CTypingKeyboard* m_keyboard = nullptr;
    CHandsView* m_hands = nullptr;
    CTimerWnd* m_clock = nullptr;
    CTypingInfoWnd* m_info = nullptr;
    CNoticeWnd* m_notice = nullptr;
    CInsightListWnd* m_insight = nullptr;
    CSpokenLine* m_spoken = nullptr;
    DeskGameHost* m_gameHost = nullptr;
    DeskSlideView* m_slideView = nullptr;

    KeyReceiver m_receiver;
    InputMethodComposition m_composition;
    bool m_inputMethodOn = false; // what the input method was last told
    std::unique_ptr<CDeskAnnouncer> m_announcer;
    CDeskDialogWindows m_dialogs;
    CDeskMusicPlayer m_music;
    DeskSession m_session;

    bool m_active = true;
    bool m_modalOpen = false;
    bool m_dimmed = false;
    bool m_keyboardShown = true;
    // The desk picture in grey, made when the desk is dimmed and dropped when it is not.
    mutable QImage m_dimmedPicture;
    mutable unsigned m_dimmedGeneration = 0;
};

} // namespace kf
