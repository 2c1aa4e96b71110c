// The desk and the platform's input methods (IBus, Fcitx, the compose key): the characters an
// input method commits are judged like typed keys, its composition shows at the caret, and it
// may compose only while the desk judges characters.
#include "session/ui/typingdeskwnd.h"

#include "session/ui/deskiconbar.h"
#include "session/ui/standview.h"
#include "session/ui/viewwnd.h"
#include "skin/ui/skinpixmaps.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

namespace kf {

bool CTypingDeskWnd::InputMethodWanted() const
{
    if (!m_session.TakesComposedText() || m_icons.HasKeyFocus() || !m_active || m_modalOpen)
        return false;
    return m_session.Mode() != desk_mode::kGame || m_gameHost != nullptr;
}

void CTypingDeskWnd::UpdateInputMethod()
{
    const bool on = InputMethodWanted();
    StandView()->setAttribute(Qt::WA_InputMethodEnabled, on);
    QInputMethod* im = QGuiApplication::inputMethod();
    if (on == m_inputMethodOn) {
        if (on)
            im->update(Qt::ImCursorRectangle);
        return;
    }
    m_inputMethodOn = on;
    if (!on && m_composition.Composing()) {
        m_composition.Cancel();
        m_view->SetPreedit({}, -1);
        // The input method drops its half-composed text as well. Not while a dialog is open:
        // the input method serves the dialog by then.
        if (!m_modalOpen)
            im->reset();
    }
    im->update(Qt::ImQueryAll);
}

void CTypingDeskWnd::ShowPreedit()
{
    m_view->SetPreedit(ToQString(m_composition.Preedit()), m_composition.PreeditCursor());
    if (m_inputMethodOn)
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void CTypingDeskWnd::InputMethodEvent(QInputMethodEvent* event)
{
    event->accept();
    if (!InputMethodWanted()) {
        // A late event of a composition the desk no longer takes: nothing of it is judged,
        // and the input method forgets it.
        if (!event->commitString().isEmpty() || !event->preeditString().isEmpty())
            QGuiApplication::inputMethod()->reset();
        m_composition.Cancel();
        m_view->SetPreedit({}, -1);
        return;
    }
    ComposedInput input;
    input.commit = FromQString(event->commitString());
    input.preedit = FromQString(event->preeditString());
    for (const QInputMethodEvent::Attribute& a : event->attributes())
        if (a.type == QInputMethodEvent::Cursor)
            input.preeditCursor = a.length > 0 ? a.start : -1;
    input.replacementStart = event->replacementStart();
    input.replacementLength = event->replacementLength();
    const std::u16string chars = m_composition.Receive(input, m_receiver);
    // The committed characters first, so that the composition shows at the caret they moved.
    if (!chars.empty())
        m_session.TypeComposedText(chars);
    // Judging may have ended the exercise or its phase (the composition was dropped then).
    UpdateInputMethod();
    ShowPreedit();
}

QVariant CTypingDeskWnd::InputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled)
        return InputMethodWanted();
    QVariant v = m_view->InputMethodQuery(query);
    if (query == Qt::ImCursorRectangle || query == Qt::ImInputItemClipRectangle)
        return QVariant(v.toRect().translated(m_view->pos()));
    return v;
}

} // namespace kf
