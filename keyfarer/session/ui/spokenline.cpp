#include "session/ui/spokenline.h"

#include <QAccessible>

namespace kf {

namespace {

// A widget that takes one pixel, paints nothing and lets the mouse through to the desk.
void MakeUnseen(QWidget* w)
{
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setFocusPolicy(Qt::NoFocus);
    w->setGeometry(0, 0, 1, 1);
}

} // namespace

CSpokenMessage::CSpokenMessage(QWidget* parent) : QWidget(parent)
{
    MakeUnseen(this);
}

CSpokenLine::CSpokenLine(QWidget* parent) : QWidget(parent), m_message(new CSpokenMessage(this))
{
    MakeUnseen(this);
    lower();
}

void CSpokenLine::Say(const QString& text)
{
    m_message->SetText(text);
    if (text.isEmpty())
        return;
    emit spoken(text);
    if (!QAccessible::isActive())
        return;
    // A notification that appears is spoken; the widget stays where it is, so the desk is not
    // repainted for it.
    QAccessibleEvent named(m_message, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(m_message, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace kf
