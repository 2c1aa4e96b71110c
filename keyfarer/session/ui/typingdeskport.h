#pragma once

// TypingDeskPort: the typing desk as the main frame sees it. The desk (CTypingDeskWnd)
// implements it; the application builds the desk and hands it to the frame (SetDesk), and the
// frame's tests give a recording one.

#include <QVariant>

class QInputMethodEvent;
class QKeyEvent;
class QWidget;

namespace kf {


class TypingDeskPort
{
public:
    virtual ~TypingDeskPort() = default;

    // The desk window (800 × 572), a child of the frame.
    virtual QWidget* Widget() = 0;

    // The user has logged in: the user options, the keyboard layout and the dictionaries are
    // loaded in the application object. The desk shows the user and enters its first mode.
    virtual void StartAfterLogin() = 0;

    // A key message reached the frame (press or release, with the native scan code). Returns
    // true when the desk took it.
    virtual bool HandleKey(QKeyEvent* event) = 0;

    // An input method's event reached the frame (a commit, a composition, a cancel). The
    // frame holds the keyboard focus, so the input methods talk to it and it hands them on.
    virtual void InputMethodEvent(QInputMethodEvent* event) = 0;
    // The desk's answer to an input method's query; rectangles in the desk window's
    // coordinates. Qt::ImEnabled says whether the desk takes composed text now.
    virtual QVariant InputMethodQuery(Qt::InputMethodQuery query) const = 0;

    // The program is left (another application activated) or returned to.
    virtual void Activate(bool active) = 0;

    // The frame is asked to close: false keeps the program open (an exercise the user does
    // not want to abort, or "AllowAbort" forbids leaving).
    virtual bool QueryClose() = 0;
};

} // namespace kf
