/*
 * Supplies the typing desk's accessibility. DeskFactory maps the desk's painted windows to
 * accessible interfaces by class name. The desk's icon-bar slots are exposed as buttons, and
 * notices, the panel, spoken messages and the timer read their text through callbacks at the
 * moment they are asked. The slide view is exposed as read-only text. CDeskAnnouncer keeps the
 * typing view's accessible name on the next key and speaks through the spoken line, merging
 * several keystrokes of one event-loop turn into a single utterance.
 */
#include "session/ui/deskaccessible.h"

#include "content/keyname.h"
#include "platform/qt/qtext.h"
#include "platform/textformat.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/noticewnd.h"
#include "session/ui/spokenline.h"
#include "session/ui/timerwnd.h"
#include "session/ui/typingdeskwnd.h"
#include "session/ui/typinginfownd.h"
#include "session/ui/view_extralesson.h"
#include "skin/ui/accessibleparts.h"

#include <QAccessibleWidget>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kf {

namespace {

// Exposes each slot of the desk's direct-child icon bar as a pressable button part.
class CDeskAccessible : public CPartedAccessible
{
public:
    explicit CDeskAccessible(CTypingDeskWnd* desk) : CPartedAccessible(desk, QAccessible::Pane) {}

    bool isValid() const override
    {
        // Without an icon bar the interface reports itself invalid, so no part is ever asked
        // about.
        return CPartedAccessible::isValid() && BarOrNull();
    }

    QString text(QAccessible::Text t) const override
    {
        // Falls back to the session caption only when no accessible name was set on the widget.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ToQString(Desk()->Session().Caption());
        return CPartedAccessible::text(t);
    }
    // The other part methods call Bar() unchecked, so they hold only for slots below this count.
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
        // Only the bar's focus slot is reported as focused, whatever the widget focus is.
        s.focused = Bar().FocusSlot() == slot;
        return s;
    }
    bool CanPressPart(int slot) const override { return Bar().SlotEnabled(slot); }
    // The command runs after the press has been answered, as a click's runs after the icon's
    // animation: a command that opens a dialog would otherwise hold the caller until the
    // dialog closes.
    void PressPart(int slot) override
    {
        // The command is read now, so a bar change before the timer fires does not change which
        // command runs.
        const int command = Bar().CommandAt(slot);
        CTypingDeskWnd* desk = Desk();
        // With desk as the context object, Qt drops the queued call if the desk is destroyed
        // first.
        QTimer::singleShot(0, desk, [desk, command] { desk->RunCommand(command); });
    }

private:
    CTypingDeskWnd* Desk() const { return static_cast<CTypingDeskWnd*>(widget()); }
    // The icon bar is the desk's child object.
    const CDeskIconBar* BarOrNull() const
    {
        // Takes the first direct child only; a bar nested deeper is not found.
        return Desk()->findChild<CDeskIconBar*>(QString(), Qt::FindDirectChildrenOnly);
    }
    const CDeskIconBar& Bar() const { return *BarOrNull(); }
};

// A painted window that reads as a role, a name and a description asked of it at the moment.
class CReadAccessible : public QAccessibleWidget
{
public:
    // The callbacks run on every text query, so the values read always follow the widget's current
    // state.
    CReadAccessible(QWidget* w, QAccessible::Role role, std::function<QString()> name,
                    std::function<QString()> description)
        : QAccessibleWidget(w, role), m_name(std::move(name)), m_description(std::move(description))
    {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return m_name();
        // Unlike the name, a set description callback overrides any description set on the widget.
        if (t == QAccessible::Description && m_description)
            return m_description();
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> m_name;
    std::function<QString()> m_description;
};

// The slide view: a text to read, the frame's texts, named by the caption ("Slide 2 of 5").
class CSlideAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // The text interface exposes the current frame text; the name and description read the same
    // source.
    explicit CSlideAccessible(CView_ExtraLesson* view)
        : QAccessibleWidget(view, QAccessible::StaticText)
    {}
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return View()->Layout().caption;
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return View()->FrameText();
        return QAccessibleWidget::text(t);
    }

    // --- the text, read only
    QString text(int start, int end) const override { return Whole().mid(start, end - start); }
    int characterCount() const override { return int(Whole().size()); }
    // No selection and a cursor fixed at 0: the text can be read but not moved through or edited.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    // No character geometry is known, so both point lookups and character rectangles return
    // nothing.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports one run over the whole text with no attributes.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    const CView_ExtraLesson* View() const
    {
        return static_cast<const CView_ExtraLesson*>(widget());
    }
    // Read again on each call, so offsets follow the frame now shown.
    QString Whole() const { return View()->FrameText(); }
};

// Qt asks the factory with each class name up the object's meta-object chain. The names here
// include the namespace, and nullptr leaves the object to the next factory or to Qt's default.
// Each static_cast relies on the matched class name.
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
                // Both parts are always joined, so an empty description or footer still adds its
                // newline.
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
    if (className == QLatin1String("kf::CView_ExtraLesson"))
        return new CSlideAccessible(static_cast<CView_ExtraLesson*>(object));
    if (className == QLatin1String("kf::CSpokenLine"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    if (className == QLatin1String("kf::CSpokenMessage")) {
        auto* message = static_cast<CSpokenMessage*>(object);
        return new CReadAccessible(
            message, QAccessible::Notification, [message] { return message->Text(); }, {});
    }
    if (className == QLatin1String("kf::CTimerWnd")) {
        auto* clock = static_cast<CTimerWnd*>(object);
        return new CReadAccessible(
            clock, QAccessible::Clock, [clock] { return clock->DisplayText(); }, {});
    }
    return nullptr;
}

} // namespace

// The zero-interval single-shot timer collects every NextKey of one event-loop turn into one
// SayKeys call.
CDeskAnnouncer::CDeskAnnouncer(DeskEnvironment& env, QWidget* typingView, CSpokenLine* line,
                               const CNoticeWnd* notice)
    : m_env(env), m_view(typingView), m_line(line), m_notice(notice)
{
    if (m_view)
        m_view->setAccessibleDescription(ToQString(m_env.Text(u"IDS_ACC_TYPINGVIEW")));
    m_sayKeys.setSingleShot(true);
    m_sayKeys.setInterval(0);
    m_sayKeys.callOnTimeout([this] { SayKeys(); });
}

// Each key is fetched from the environment once and then served from the cache.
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
        // SpokenKeyName's lookups go through Text, so key-name phrases are cached as well.
        it = m_keyNames.emplace(ch, SpokenKeyName(text, ch)).first;
    }
    return it->second;
}

// The phrases nest: next key, then prefixed by the new page, then wrapped in the wrong-key text.
// Example: found, new page and wrong together give the wrong-key text around "new page. next key".
// New page alone gives the new-page text only.
std::u16string CDeskAnnouncer::Compose(char16_t ch, bool found, bool newPage, bool wrong)
{
    std::u16string said;
    if (found)
        said = FormatText(Text(u"IDS_ACC_NEXTKEY"), {FormatArg(KeyName(ch))});
    if (newPage)
        said = Text(u"IDS_ACC_NEWPAGE") + (said.empty() ? u"" : u". ") + said;
    if (wrong)
        said = FormatText(Text(u"IDS_ACC_WRONGKEY"), {FormatArg(said)});
    return said;
}

bool CDeskAnnouncer::Covered() const
{
    return m_notice && !m_notice->isHidden();
}

void CDeskAnnouncer::NextKey(char16_t ch, bool found, uint32_t errors)
{
    // The error count is compared with the count at the previous call. Example: 2 then 3 means
    // wrong; 3 again means not wrong.
    const bool wrong = errors > m_errors;
    const bool newPage = m_newPage;
    m_errors = errors;
    m_newPage = false;
    const bool covered = Covered();
    // The name is what a screen reader reads of the view when asked.
    if (m_view)
        m_view->setAccessibleName(covered ? QString()
                                          : ToQString(Compose(ch, found, newPage, wrong)));
    // While a notice covers the view, pending speech is dropped and its flags cleared, so nothing
    // stale is said afterwards.
    if (covered) {
        m_sayKeys.stop();
        m_sayNewPage = m_sayWrong = false;
        return;
    }
    m_sayKey = ch;
    m_sayFound = found;
    // The flags accumulate until SayKeys clears them, so a new page or an error from an earlier
    // keystroke of the same turn is still said. The key and found take the latest values.
    m_sayNewPage = m_sayNewPage || newPage;
    m_sayWrong = m_sayWrong || wrong;
    // Without a spoken line only the accessible name is updated.
    if (m_line)
        m_sayKeys.start();
}

void CDeskAnnouncer::SayKeys()
{
    // Covered is checked again, since a notice may have appeared between the timer's start and its
    // timeout.
    if (!Covered())
        Say(ToQString(Compose(m_sayKey, m_sayFound, m_sayNewPage, m_sayWrong)));
    m_sayNewPage = m_sayWrong = false;
}

void CDeskAnnouncer::SlideShown(const CView_ExtraLesson& slides)
{
    if (slides.CurrentFrame() < 0)
        return;
    QStringList said{slides.Layout().caption, slides.FrameText()};
    // Dropping an empty caption or text avoids a stray ".\n" at the start or end.
    said.removeAll(QString());
    Say(said.join(QStringLiteral(".\n")));
}

void CDeskAnnouncer::ModeEntered(QWidget* playField)
{
    // Resetting the error baseline keeps the first key of the new mode from counting as wrong
    // because of the old counts.
    m_errors = 0;
    m_newPage = false;
    m_sayKeys.stop();
    m_sayNewPage = m_sayWrong = false;
    if (playField) {
        // The game's field gets the same text as its description that is spoken now.
        const QString visual = ToQString(m_env.Text(u"IDS_ACC_GAMEVISUAL"));
        playField->setAccessibleDescription(visual);
        Say(visual);
    }
}

void CDeskAnnouncer::Say(const QString& text)
{
    // Empty text never reaches the line, so Compose returning nothing is silent.
    if (m_line && !text.isEmpty())
        m_line->Say(text);
}

QString CDeskAnnouncer::Spoken() const
{
    // This is empty while a notice covers the view, because NextKey clears the name then.
    return m_view ? m_view->accessibleName() : QString();
}

void InstallDeskAccessibility()
{
    // Later calls do nothing, so the factory is registered once per process.
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(DeskFactory);
    }
}

} // namespace kf
