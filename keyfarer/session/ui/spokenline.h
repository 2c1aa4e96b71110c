#pragma once

// CSpokenLine: the desk's line for screen readers. What the user must hear while his eyes
// are not on the screen (the next key after each keystroke, a wrong keystroke, a new page, a
// new slide, that a game is visual) is said here as a notification, which screen readers
// speak whatever has the focus; a changed name alone is read only when asked for, and some
// bridges send it without its text. The line draws nothing: it is one pixel in the desk's
// corner, a status line holding the message, so that the message is not announced as a
// notification window of its own.
//
// Say tells assistive technology each time, also when the text is the same as before (the
// same key twice in a row), and costs nothing while no assistive technology listens; it
// says `spoken` each time too.

#include <QString>
#include <QWidget>

namespace kf {

// The message said last; its accessible role is a notification (see deskaccessible.cpp).
class CSpokenMessage : public QWidget
{
    Q_OBJECT
public:
    explicit CSpokenMessage(QWidget* parent);
    const QString& Text() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

private:
    QString m_text;
};

class CSpokenLine : public QWidget
{
    Q_OBJECT
public:
    explicit CSpokenLine(QWidget* parent);

    void Say(const QString& text);
    // What was said last (empty before the first message).
    const QString& Said() const { return m_message->Text(); }
    CSpokenMessage* Message() const { return m_message; }

signals:
    void spoken(const QString& text);

private:
    CSpokenMessage* m_message;
};

} // namespace kf
