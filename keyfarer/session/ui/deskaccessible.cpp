#include "session/ui/deskaccessible.h"

#include "content/keyname.h"
#include "platform/qt/qtext.h"
#include "platform/textformat.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/noticewnd.h"
#include "session/ui/timerwnd.h"
#include "session/ui/typingdeskwnd.h"
#include "session/ui/typinginfownd.h"
#include "skin/ui/accessibleparts.h"

#include <QAccessibleWidget>

#include <functional>

namespace kf {

namespace {

class CDeskAccessible : public CPartedAccessible
{
public:
    explicit CDeskAccessible(CTypingDeskWnd* desk) : CPartedAccessible(desk, QAccessible::Pane) {}

    bool isValid() const override
    {
        return CPartedAccessible::isValid() && BarOrNull();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ToQString(Desk()->Session().Caption());
        return CPartedAccessible::text(t);
    }
    int PartCount() const override { return BarOrNull() ? Bar().SlotCount() : 0; }
    QAccessible::Role PartRole(int) const override { return QAccessible::Button; }
    QString PartName(int slot) const override { return Bar().Label(slot); }
    QString PartDescription(int slot) const override { return Bar().Tip(slot); }
    QRect PartRect(int slot) const override { return Bar().SlotRect(slot); }
    QAccessible::State PartState(int slot) const override
    {
        QAccessible::State s = CPartedAccessible::PartState(slot);
        s.focusable = true;
        s.disabled = s.disabled || !Bar().SlotEnabled(slot);
        s.focused = Bar().FocusSlot() == slot;
        return s;
    }
    bool CanPressPart(int slot) const override { return Bar().SlotEnabled(slot); }
    void PressPart(int slot) override { Desk()->RunCommand(Bar().CommandAt(slot)); }

private:
    CTypingDeskWnd* Desk() const { return static_cast<CTypingDeskWnd*>(widget()); }
    // The icon bar is the desk's child object.
    const CDeskIconBar* BarOrNull() const
    {
        return Desk()->findChild<CDeskIconBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
    const CDeskIconBar& Bar() const { return *BarOrNull(); }
};

// A painted window that reads as a role, a name and a description asked of it at the moment.
class CReadAccessible : public QAccessibleWidget
{
public:
    CReadAccessible(QWidget* w, QAccessible::Role role, std::function<QString()> name,
                    std::function<QString()> description)
        : QAccessibleWidget(w, role), m_name(std::move(name)), m_description(std::move(description))
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_name();
        if (t == QAccessible::Description && m_description)
            return m_description();
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> m_name;
    std::function<QString()> m_description;
};

QAccessibleInterface* DeskFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("kf::CTypingDeskWnd"))
        return new CDeskAccessible(static_cast<CTypingDeskWnd*>(object));
    if (className == QLatin1String("kf::CNoticeWnd")) {
        auto* notice = static_cast<CNoticeWnd*>(object);
        return new CReadAccessible(
            notice, QAccessible::Notification, [notice] { return notice->Title(); },
            [notice] {
                return QStringList{notice->Description(), notice->Footer()}.join(
                    QLatin1Char('\n'));
            });
    }
    if (className == QLatin1String("kf::CTypingInfoWnd")) {
        auto* panel = static_cast<CTypingInfoWnd*>(object);
        return new CReadAccessible(
            panel, QAccessible::StatusBar, [panel] { return panel->SpokenFigures(); }, {});
    }
    if (className == QLatin1String("kf::CStandView"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    if (className == QLatin1String("kf::CTimerWnd")) {
        auto* clock = static_cast<CTimerWnd*>(object);
        return new CReadAccessible(
            clock, QAccessible::Clock, [clock] { return clock->DisplayText(); }, {});
    }
    return nullptr;
}

} // namespace

CDeskAnnouncer::CDeskAnnouncer(DeskEnvironment& env, QWidget* typingView)
    : m_env(env), m_view(typingView)
{
    if (m_view)
        m_view->setAccessibleDescription(ToQString(m_env.Text(u"IDS_ACC_TYPINGVIEW")));
}

const std::u16string& CDeskAnnouncer::Text(std::u16string_view key)
{
    auto it = m_texts.find(key);
    if (it == m_texts.end())
        it = m_texts.emplace(std::u16string(key), m_env.Text(key)).first;
    return it->second;
}

const std::u16string& CDeskAnnouncer::KeyName(char16_t ch)
{
    auto it = m_keyNames.find(ch);
    if (it == m_keyNames.end()) {
        auto text = [this](std::u16string_view key) { return Text(key); };
        it = m_keyNames.emplace(ch, SpokenKeyName(text, ch)).first;
    }
    return it->second;
}

void CDeskAnnouncer::NextKey(char16_t ch, bool found, uint32_t errors)
{
    std::u16string said;
    if (found)
        said = FormatText(Text(u"IDS_ACC_NEXTKEY"), {FormatArg(KeyName(ch))});
    if (m_newPage)
        said = Text(u"IDS_ACC_NEWPAGE") + (said.empty() ? u"" : u". ") + said;
    if (errors > m_errors)
        said = FormatText(Text(u"IDS_ACC_WRONGKEY"), {FormatArg(said)});
    m_errors = errors;
    m_newPage = false;
    // Setting the name tells assistive technology that it changed.
    if (m_view)
        m_view->setAccessibleName(ToQString(said));
}

void CDeskAnnouncer::ModeEntered(QWidget* playField)
{
    m_errors = 0;
    m_newPage = false;
    if (playField)
        playField->setAccessibleDescription(ToQString(m_env.Text(u"IDS_ACC_GAMEVISUAL")));
}

QString CDeskAnnouncer::Spoken() const
{
    return m_view ? m_view->accessibleName() : QString();
}

void InstallDeskAccessibility()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(DeskFactory);
    }
}

} // namespace kf
