#pragma once

// TypingDeskPort: the typing desk as the main frame sees it. The desk (CTypingDeskWnd)
// implements it; the application builds the desk and hands it to the frame (SetDesk), and the
// frame's tests give a recording one.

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

    // The program is left (another application activated) or returned to.
    virtual void Activate(bool active) = 0;

    // The frame is asked to close: false keeps the program open (an exercise the user does
    // not want to abort, or "AllowAbort" forbids leaving).
    virtual bool QueryClose() = 0;
};

} // namespace kf
