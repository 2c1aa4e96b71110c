#pragma once

// CDeskIconBar: the tool icons of the typing desk and the command table behind them. It knows
// which icons each desk mode shows and which are enabled (privileges, the running state, the
// handlers registered), draws them with their labels and the sound switch on the desk
// picture, animates a pressed icon and carries out a command: the desk's own commands through
// the function the desk gives it, every other one through the handler registered for it
// (option sheets, statistics, switching the user ...). Without a handler such an icon is shown
// disabled.

#include "platform/codes.h"
#include "skin/skinregion.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QMouseEvent;
class QPainter;
class QWidget;

namespace kf {

class DeskEnvironment;

// A rectangle of the look as the desk's windows place and draw it.
inline QRect ToQRect(const SkinRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

class CDeskIconBar : public QObject
{
    Q_OBJECT
public:
    struct IconState
    {
        int command = 0;
        bool enabled = false;
    };
    // The desk's own commands: the answer, or nullopt for a command the desk does not carry
    // out itself (its handler runs instead).
    using DeskCommands = std::function<std::optional<bool>(int command)>;

    // desk: the widget the icons are drawn on.
    CDeskIconBar(DeskEnvironment& env, QWidget* desk, DeskCommands commands);

    void SetCommandHandler(int command, std::function<void()> handler);
    bool HasHandler(int command) const { return m_handlers.count(command) != 0; }
    // Runs the handler of a command; false when there is none.
    bool RunHandler(int command);

    // The icons of a mode; running: the first character of the exercise was typed;
    // gameHost: the desk starts games itself. The whole desk is drawn again, unless
    // onlyChangedIcons is set and the mode is the one shown: then only the icons that changed.
    void Update(int mode, bool running, bool gameHost, bool onlyChangedIcons = false);
    const std::vector<IconState>& Icons() const { return m_icons; }
    bool IconEnabled(int command) const;
    // Runs a command: false when it is not available in the mode or failed.
    bool RunCommand(int command);

    // --- names, keyboard and assistive technology
    // Icons shown: those of the mode that have a slot on the desk picture.
    int SlotCount() const;
    int CommandAt(int slot) const { return m_icons[size_t(slot)].command; }
    bool SlotEnabled(int slot) const { return m_icons[size_t(slot)].enabled; }
    // The label under an icon and its tip.
    QString Label(int slot) const;
    QString Tip(int slot) const;
    // The slot's rectangle on the desk.
    QRect SlotRect(int slot) const;
    // The icon that has the keyboard, -1 while typing has it.
    int FocusSlot() const { return m_focusSlot; }
    // Hands the keyboard to the icon bar or back to typing. The icon bar takes it at the tool
    // pressed last with the keyboard when that is shown and enabled (F6 and Enter again turn
    // the next slide), else at its first enabled icon.
    void SetKeyFocus(bool on);
    bool HasKeyFocus() const { return m_focusSlot >= 0; }
    // While the icon bar has the keyboard: arrows, Home and End move among the enabled icons,
    // Enter and Space press the focused one and hand the keyboard back to typing. True when
    // the key was taken.
    bool KeyPress(int key);

    // --- mouse and drawing
    // True when the press was taken (an icon or the sound switch).
    bool MousePress(const QPoint& at);
    bool MouseRelease(const QPoint& at);
    void MouseMove(QMouseEvent* event);
    void Leave();
    void Paint(QPainter& p, const QRect& dirty, bool dimmed, bool soundSwitchOn) const;
    // The sound switch sits on the caption band in every mode.
    QRect SoundSwitchRect() const;
    bool SoundSwitchEnabled() const;

private:
    int IconAt(const QPoint& at) const;
    // The next enabled slot from `from` in `step` direction, or `from` when there is none.
    int NextEnabled(int from, int step) const;
    void MoveFocus(int slot);
    std::u16string LabelKey(int slot) const;

    DeskEnvironment& m_env;
    QWidget* m_desk;
    DeskCommands m_commands;
    std::vector<IconState> m_icons;
    std::map<int, std::function<void()>> m_handlers;
    int m_mode = desk_mode::kIdle;
    // The mode whose icons are shown (none yet: -1).
    int m_shownMode = -1;
    bool m_running = false;
    bool m_gameHost = false;
    int m_pressedSlot = -1;
    int m_hoverSlot = -1;
    int m_focusSlot = -1;
    int m_lastKeyCommand = -1; // the command pressed last with the keyboard
    bool m_hoverSwitch = false;
    int m_pressFrame = 0;
    QTimer m_pressTimer; // the press animation of a tool icon
};

} // namespace kf
