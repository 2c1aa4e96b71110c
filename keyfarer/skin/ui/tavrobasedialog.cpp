/*
 * Gives every skinned dialog the look's font and palette, texts by key, and Enter handling for
 * skinned default buttons. It also sets a layout-based Tab order on first show and keeps a
 * process-wide count of open modal windows. The count in g_openModals changes only through
 * ModalScope, which exec wraps around QDialog::exec. The observer hears only the transitions
 * between zero and one.
 */
#include "skin/ui/tavrobasedialog.h"

#include "skin/ui/anibutton.h"
#include "skin/ui/skinpixmaps.h"
#include "skin/ui/taborder.h"

#include <QKeyEvent>

namespace kf {
namespace {

std::function<void(bool)>& Observer()
{
    // A function-local static, so it exists on first use. It stays empty until SetModalObserver,
    // and every caller checks it before calling.
    static std::function<void(bool)> observer;
    return observer;
}
int g_openModals = 0;

} // namespace

CTavroBaseDialog::CTavroBaseDialog(const CControlAspect* look, TextLookup texts, QWidget* parent)
    : QDialog(parent), m_look(look), m_texts(std::move(texts))
{
    ApplyLook();
}

void CTavroBaseDialog::ApplyLook()
{
    if (!m_look)
        return;
    setFont(LookQFont(*m_look, LookFont::Dialog));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, LookQColor(*m_look, LookColor::DialogBack));
    pal.setColor(QPalette::WindowText, LookQColor(*m_look, LookColor::DialogText));
    pal.setColor(QPalette::Base, LookQColor(*m_look, LookColor::ControlBack));
    pal.setColor(QPalette::Text, LookQColor(*m_look, LookColor::ControlText));
    pal.setColor(QPalette::Highlight, LookQColor(*m_look, LookColor::Selection));
    pal.setColor(QPalette::HighlightedText, LookQColor(*m_look, LookColor::SelectionText));
    pal.setColor(QPalette::Button, LookQColor(*m_look, LookColor::DialogBack));
    pal.setColor(QPalette::ButtonText, LookQColor(*m_look, LookColor::ControlText));
    pal.setColor(QPalette::Disabled, QPalette::WindowText,
                 LookQColor(*m_look, LookColor::DisabledText));
    pal.setColor(QPalette::Disabled, QPalette::Text, LookQColor(*m_look, LookColor::DisabledText));
    setPalette(pal);
    // Without this, the Window colour set above would not paint the dialog's background.
    setAutoFillBackground(true);
}

void CTavroBaseDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only Enter with no modifier other than the keypad one triggers the button, so keypad Enter
    // also works while Ctrl+Enter passes on.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Buttons inside a nested window are skipped. The first default button in findChildren
        // order that is visible and enabled wins.
        for (CAniButton* button : findChildren<CAniButton*>()) {
            if (button->IsDefault() && button->window() == this && button->isVisibleTo(this) &&
                button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void CTavroBaseDialog::showEvent(QShowEvent* event)
{
    // Runs only once, so widgets added after the first show keep their place in Qt's chain.
    if (!m_tabOrdered) {
        m_tabOrdered = true;
        SetTabOrderByLayout(this);
    }
    QDialog::showEvent(event);
}

QString CTavroBaseDialog::Text(std::u16string_view key) const
{
    return ToQString(LookupText(m_texts, key));
}

CTavroBaseDialog::ModalScope::ModalScope()
{
    // Post-increment makes the observer fire only when the count goes from 0 to 1. With two nested
    // dialogs, opening the second and closing it call nothing; closing the first calls it with
    // false.
    if (g_openModals++ == 0 && Observer())
        Observer()(true);
}

CTavroBaseDialog::ModalScope::~ModalScope()
{
    if (--g_openModals == 0 && Observer())
        Observer()(false);
}

int CTavroBaseDialog::exec()
{
    // The scope lives across the whole nested event loop and is destroyed only when exec returns.
    ModalScope scope;
    return QDialog::exec();
}

void CTavroBaseDialog::SetModalObserver(std::function<void(bool)> observer)
{
    Observer() = std::move(observer);
}

int CTavroBaseDialog::OpenModalCount()
{
    return g_openModals;
}

} // namespace kf
