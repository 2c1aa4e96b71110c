/*
 * Runs the desk's tool icon bar, which the desk paints itself. Update builds a list of (command,
 * enabled) icon states for the current mode from the privileges, the running flag and the
 * registered handlers. The desk forwards mouse and key input here to pick a slot. A press plays a
 * timed frame animation and then runs the slot's command through RunCommand. RunCommand offers it
 * first to the DeskCommands callback, then to the handler table. The focus, hover and pressed
 * slots are state shared by input handling, Update and Paint. Paint draws cells of the skin's icon
 * strip into the look's slot rectangles, plus the sound switch on the caption band.
 */
#include "session/ui/deskiconbar.h"

#include "content/privileges.h"
#include "session/ui/deskenvironment.h"
#include "skin/typingaspect.h"
#include "skin/ui/accessibleparts.h"
#include "skin/ui/skinpixmaps.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace kf {
namespace {

// One animation frame per tick. The timer advances kIconFrameAnimCount frames, and the tick after
// the last one runs the command. With N frames, the command runs (N + 1) × 40 ms after the
// animation starts.
constexpr int kPressStepMs = 40;

} // namespace

CDeskIconBar::CDeskIconBar(DeskEnvironment& env, QWidget* desk, DeskCommands commands)
    : QObject(desk), m_env(env), m_desk(desk), m_commands(std::move(commands))
{
    m_pressTimer.setInterval(kPressStepMs);
    // Each tick redraws only the pressed icon's rectangle. m_pressedSlot is cleared before the
    // command runs, so the command sees no press in progress and a new press can start. The bounds
    // check guards against Update having shortened the list during the animation; the command run
    // is whatever that slot holds at that moment.
    connect(&m_pressTimer, &QTimer::timeout, this, [this] {
        if (++m_pressFrame <= kIconFrameAnimCount) {
            m_desk->update(ToQRect(m_env.Look().ToolIconRect(m_pressedSlot)));
            return;
        }
        m_pressTimer.stop();
        const int slot = m_pressedSlot;
        m_pressedSlot = -1;
        m_desk->update();
        if (slot >= 0 && size_t(slot) < m_icons.size())
            RunCommand(m_icons[size_t(slot)].command);
    });
}

// --- the command table ---------------------------------------------------------------------

void CDeskIconBar::SetCommandHandler(int command, std::function<void()> handler)
{
    // An empty function removes the entry. Update then runs with the stored mode state, so icons
    // gated on a handler enable or disable at once.
    if (handler)
        m_handlers[command] = std::move(handler);
    else
        m_handlers.erase(command);
    Update(m_mode, m_running, m_gameHost);
}

bool CDeskIconBar::RunHandler(int command)
{
    const auto it = m_handlers.find(command);
    if (it == m_handlers.end())
        return false;
    const std::function<void()> handler = it->second; // the handler may replace itself
    handler();
    return true;
}

void CDeskIconBar::Update(int mode, bool running, bool gameHost, bool onlyChangedIcons)
{
    using namespace desk_cmd;
    m_mode = mode;
    m_running = running;
    m_gameHost = gameHost;
    const CPrivileges& priv = m_env.Privileges();
    auto has = [this](int c) { return HasHandler(c); };
    // The option page of the mode, while no character has been typed.
    auto options = [&](int c) { return priv.AllowOptions() && has(c) && !running; };
    std::vector<IconState> icons;
    // Each list is the mode's slot order, left to right. An unknown mode shows no icons.
    switch (mode) {
    case desk_mode::kIdle:
        icons = {{kTrain, priv.AllowLessons()},
                 {kExamine, priv.AllowTests()},
                 {kGame, priv.AllowGames() && (gameHost || has(kGame))},
                 {kReview, priv.AllowReview()},
                 {kStatistics, priv.AllowStatistics() && has(kStatistics)},
                 {kConfig, priv.AllowOptions() && has(kConfig)},
                 {kHomePage, true},
                 {kHelp, true},
                 {kExit, true}};
        break;
    case desk_mode::kLesson:
        // Next lesson is offered only before the first typed character; stop, back, help and exit
        // are always enabled.
        icons = {{kSelectLesson, priv.ChooseLesson()}, {kNextLesson, !running},
                 {kStop, true},       {kBack, true},
                 {kTrainConfig, options(kTrainConfig)}, {kHelp, true},
                 {kExit, true}};
        break;
    case desk_mode::kTest:
        icons = {{kSelectTest, priv.ChooseTest()}, {kStop, true}, {kBack, true},
                 {kTestConfig, options(kTestConfig)}, {kHelp, true}, {kExit, true}};
        break;
    case desk_mode::kReview:
        icons = {{kStop, true}, {kBack, true}, {kReviewConfig, options(kReviewConfig)},
                 {kHelp, true}, {kExit, true}};
        break;
    case desk_mode::kGame:
        // The game's level stays changeable while it runs: the game pauses behind the sheet.
        icons = {{kStop, true}, {kBack, true},
                 {kGameConfig, priv.AllowOptions() && has(kGameConfig)},
                 {kHelp, true}, {kExit, true}};
        break;
    case desk_mode::kSlideShow:
        icons = {{kPagePrev, true}, {kPageNext, true}, {kNextLesson, true},
                 {kBack, true},     {kHelp, true},     {kExit, true}};
        break;
    default:
        break;
    }
    // A partial redraw happens only when asked for, in the same mode, and after a list was already
    // shown. Any other change repaints the whole desk.
    const bool sameMode = onlyChangedIcons && mode == m_shownMode && !m_icons.empty();
    const std::vector<IconState> shown = std::exchange(m_icons, std::move(icons));
    const int focusBefore = m_focusSlot;
    m_shownMode = mode;
    // The focused icon may have gone or been disabled with the mode.
    if (m_focusSlot >= 0) {
        const int count = SlotCount();
        if (count == 0)
            m_focusSlot = -1;
        else if (m_focusSlot >= count || !m_icons[size_t(m_focusSlot)].enabled) {
            const int before = NextEnabled(std::min(m_focusSlot, count), -1);
            m_focusSlot = before >= 0 ? before : NextEnabled(-1, 1);
        }
    }
    if (!sameMode) {
        m_desk->update();
        return;
    }
    // An exercise's first keystroke disables some icons: only their slots are drawn again,
    // not the whole desk picture with them.
    const CTypingAspect& look = m_env.Look();
    const QFontMetrics labels(LookQFont(look, LookFont::Small));
    // Runs over the longer of the old and new lists, so slots that disappeared are cleared too; it
    // never goes past the look's slot count.
    const size_t count = std::max(shown.size(), m_icons.size());
    for (size_t i = 0; i < count && int(i) < look.ToolSlotCount(); ++i) {
        const bool same = i < shown.size() && i < m_icons.size() &&
                          shown[i].command == m_icons[i].command &&
                          shown[i].enabled == m_icons[i].enabled;
        // Both the old and the new focus slot are redrawn, so the dotted frame moves.
        const bool focusMoved =
            m_focusSlot != focusBefore && (int(i) == m_focusSlot || int(i) == focusBefore);
        if (!same || focusMoved) {
            // A label wider than its slot (some languages) is set beyond it, centred.
            QRect slot = ToQRect(look.ToolSlotRect(int(i)));
            // The rectangle grows equally on both sides. For example, a label 66 wide gives text
            // 70; in a slot 60 wide it adjusts by −6 and +6, giving 72.
            const int text = labels.horizontalAdvance(Label(int(i))) + 4;
            if (text > slot.width())
                slot.adjust(-(text - slot.width()) / 2 - 1, 0, (text - slot.width()) / 2 + 1, 0);
            m_desk->update(slot);
        }
    }
}

// Commands not in the current mode's list count as disabled.
bool CDeskIconBar::IconEnabled(int command) const
{
    for (const IconState& s : m_icons)
        if (s.command == command)
            return s.enabled;
    return false;
}

// Help's alternative command is treated as help.
bool CDeskIconBar::RunCommand(int command)
{
    using namespace desk_cmd;
    if (command == kHelpAlt)
        command = kHelp;
    bool listed = false;
    // If any matching entry is disabled, the command is refused.
    for (const IconState& s : m_icons)
        if (s.command == command) {
            listed = true;
            if (!s.enabled)
                return false;
        }
    // The commands of the mode's icons, and those reached by other ways (help topics, the
    // user area, the frame's commands).
    if (!listed && command != kGetStarted && command != kSwitchUser && command != kExit &&
        command != kSound)
        return false;
    if (command == kSound && !SoundSwitchEnabled())
        return false;
    // A value from the callback means it handled the command and gives the result. No value falls
    // through to the handler table, which returns false when no handler is registered.
    if (const std::optional<bool> done = m_commands(command))
        return *done;
    return RunHandler(command);
}

// --- names, keyboard and assistive technology ----------------------------------------------

int CDeskIconBar::SlotCount() const
{
    // Icons beyond the look's slot count are neither drawn nor reached by keyboard.
    return std::min(int(m_icons.size()), m_env.Look().ToolSlotCount());
}

std::u16string CDeskIconBar::LabelKey(int slot) const
{
    // Out-of-range slots, and commands without a ToolIcons entry, give an empty key and so an
    // empty label.
    if (slot < 0 || slot >= int(m_icons.size()))
        return {};
    for (const ToolIconInfo& info : ToolIcons())
        if (info.command == m_icons[size_t(slot)].command)
            return info.textKey;
    return {};
}

QString CDeskIconBar::Label(int slot) const
{
    const std::u16string key = LabelKey(slot);
    return key.empty() ? QString() : ToQString(m_env.Text(key));
}

QString CDeskIconBar::Tip(int slot) const
{
    const std::u16string key = LabelKey(slot);
    // "IDS_ICON_TRAIN" has its tip in "IDS_ICON_TIPS_TRAIN".
    return key.size() > 9 ? ToQString(m_env.Text(u"IDS_ICON_TIPS_" + key.substr(9))) : QString();
}

QRect CDeskIconBar::SlotRect(int slot) const
{
    return ToQRect(m_env.Look().ToolSlotRect(slot));
}

int CDeskIconBar::NextEnabled(int from, int step) const
{
    // The search starts one step past from, so from itself is never returned; -1 and SlotCount()
    // include the ends. For example, with only slots 0 and 2 enabled, NextEnabled(0, 1) gives 2.
    // Returns -1 if none is found.
    for (int slot = from + step; slot >= 0 && slot < SlotCount(); slot += step)
        if (m_icons[size_t(slot)].enabled)
            return slot;
    return -1;
}

void CDeskIconBar::MoveFocus(int slot)
{
    // Setting the same slot again sends no repeated accessibility event. A value of -1 removes the
    // frame and notifies nothing.
    if (slot == m_focusSlot)
        return;
    m_focusSlot = slot;
    m_desk->update();
    if (slot >= 0)
        NotifyAccessiblePartFocus(m_desk, slot);
}

void CDeskIconBar::SetKeyFocus(bool on)
{
    // The first enabled slot is the default. The slot of the command last pressed by keyboard wins
    // if it is still shown and enabled; the loop keeps the last match.
    int slot = -1;
    if (on) {
        slot = NextEnabled(-1, 1);
        for (int i = 0; i < SlotCount(); ++i)
            if (CommandAt(i) == m_lastKeyCommand && SlotEnabled(i))
                slot = i;
    }
    MoveFocus(slot);
}

bool CDeskIconBar::KeyPress(int key)
{
    // Keys count only while an icon has focus; false leaves the key to the desk.
    if (m_focusSlot < 0)
        return false;
    int target = -1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Arrow keys do not wrap. At an end NextEnabled gives -1, and focus stays where it is
        // while the key is still consumed.
        target = NextEnabled(m_focusSlot, -1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        target = NextEnabled(m_focusSlot, 1);
        break;
    case Qt::Key_Home:
        target = NextEnabled(-1, 1);
        break;
    case Qt::Key_End:
        target = NextEnabled(SlotCount(), -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Pressed as by the mouse: the icon's animation plays, then its command runs; the
        // keyboard goes back to the text, where the command leads (a lesson, a dialog).
        if (m_icons[size_t(m_focusSlot)].enabled && m_pressedSlot < 0) {
            // Remembered so that SetKeyFocus returns to this icon next time.
            m_lastKeyCommand = CommandAt(m_focusSlot);
            m_pressedSlot = m_focusSlot;
            m_pressFrame = 0;
            m_pressTimer.start();
            MoveFocus(-1);
        }
        return true;
    default:
        return false;
    }
    if (target >= 0)
        MoveFocus(target);
    return true;
}

// --- mouse and drawing ---------------------------------------------------------------------

int CDeskIconBar::IconAt(const QPoint& at) const
{
    const CTypingAspect& look = m_env.Look();
    for (int slot = 0; slot < int(m_icons.size()) && slot < look.ToolSlotCount(); ++slot)
        if (ToQRect(look.ToolSlotRect(slot)).contains(at))
            return slot;
    return -1;
}

bool CDeskIconBar::MousePress(const QPoint& at)
{
    const int slot = IconAt(at);
    if (slot >= 0) {
        // A press only marks the slot; the animation starts in MouseRelease over the same icon. A
        // press on a disabled icon is still consumed.
        if (m_icons[size_t(slot)].enabled && m_pressedSlot < 0) {
            m_pressedSlot = slot;
            m_pressFrame = 0;
            m_desk->update(ToQRect(m_env.Look().ToolIconRect(slot)));
        }
        return true;
    }
    if (SoundSwitchRect().contains(at)) {
        // The switch acts on the press. The click sound plays only if the command ran.
        if (RunCommand(desk_cmd::kSound))
            m_env.PlayUiSound(0);
        return true;
    }
    return false;
}

bool CDeskIconBar::MouseRelease(const QPoint& at)
{
    // A release is ignored with no press, or while an animation (for example a keyboard press) is
    // already running.
    if (m_pressedSlot < 0 || m_pressTimer.isActive())
        return false;
    if (IconAt(at) == m_pressedSlot) {
        m_pressFrame = 0;
        m_pressTimer.start();
    } else {
        // Releasing over another place cancels the press and restores the icon.
        const int slot = m_pressedSlot;
        m_pressedSlot = -1;
        m_desk->update(ToQRect(m_env.Look().ToolIconRect(slot)));
    }
    return true;
}

void CDeskIconBar::MouseMove(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool overSwitch = SoundSwitchRect().contains(at);
    // The switch tip is shown once, on entering the switch.
    if (overSwitch != m_hoverSwitch) {
        m_hoverSwitch = overSwitch;
        m_desk->update(SoundSwitchRect());
        if (overSwitch)
            QToolTip::showText(event->globalPosition().toPoint(),
                               ToQString(m_env.Text(u"IDS_ICON_TIPS_SOUND")), m_desk);
    }
    const int slot = IconAt(at);
    if (slot == m_hoverSlot)
        return;
    m_hoverSlot = slot;
    // A hover change repaints the whole desk. The hover sound plays only over enabled icons.
    m_desk->update();
    if (slot < 0) {
        QToolTip::hideText();
        return;
    }
    if (m_icons[size_t(slot)].enabled)
        m_env.PlayUiSound(0);
    // The tip is found by matching the command's icon row rather than the command itself.
    const int row = IconRowForCommand(m_icons[size_t(slot)].command);
    for (const ToolIconInfo& info : ToolIcons())
        if (int(info.icon) == row) {
            const std::u16string key(info.textKey);
            const std::u16string tip = u"IDS_ICON_TIPS_" + key.substr(9);
            QToolTip::showText(event->globalPosition().toPoint(), ToQString(m_env.Text(tip)),
                               m_desk);
        }
}

void CDeskIconBar::Leave()
{
    // Repaints only if something was hovered.
    if (m_hoverSlot >= 0 || m_hoverSwitch) {
        m_hoverSlot = -1;
        m_hoverSwitch = false;
        m_desk->update();
    }
}

QRect CDeskIconBar::SoundSwitchRect() const
{
    // On the caption band, between the user's name and the clock.
    const SkinRect clock = m_env.Look().ClockRect();
    // A 24 × 24 square whose right edge sits 8 pixels left of the clock, 1 pixel below its top.
    // For example, clock left 600 and top 4 give QRect(568, 5, 24, 24).
    return QRect(clock.left - 32, clock.top + 1, 24, 24);
}

bool CDeskIconBar::SoundSwitchEnabled() const
{
    // Enabled if either the key sound or the music may be switched.
    return m_env.Privileges().SwitchKeySound() || m_env.Privileges().SwitchMusic();
}

void CDeskIconBar::Paint(QPainter& p, const QRect& dirty, bool dimmed, bool soundSwitchOn) const
{
    const CTypingAspect& look = m_env.Look();
    // The strip stays indexed; only the cells drawn are converted.
    const QImage strip = SkinIndexedImage(look, skinbmp::kDeskIcons);
    const qreal ratio = strip.devicePixelRatio();
    // The frame picks the column and the row picks the row; both are kIconSize logical pixels
    // scaled by the strip's pixel ratio. For example, frame 3, row 2 at ratio 2 starts at
    // (6·kIconSize, 4·kIconSize) physical pixels. Dimming needs the ARGB32 copy.
    auto cellOf = [&](int frame, int row) {
        const int side = qRound(kIconSize * ratio);
        QImage cell = strip.copy(qRound(frame * kIconSize * ratio), qRound(row * kIconSize * ratio),
                                 side, side);
        cell.setDevicePixelRatio(ratio);
        return dimmed ? DimmedCopy(cell.convertToFormat(QImage::Format_ARGB32)) : cell;
    };
    // Tool icons with their labels.
    p.setFont(LookQFont(look, LookFont::Small));
    for (int slot = 0; slot < int(m_icons.size()) && slot < look.ToolSlotCount(); ++slot) {
        const IconState& s = m_icons[size_t(slot)];
        // Only slots that touch the dirty rectangle are drawn.
        if (!dirty.intersects(ToQRect(look.ToolSlotRect(slot))))
            continue;
        int row = IconRowForCommand(s.command);
        if (s.command == desk_cmd::kSound && !soundSwitchOn)
            row = int(DeskIcon::SoundOff);
        // While animating, tick n shows frame kIconFrameAnimFirst + n − 1, held at the last
        // animation frame. Before the first tick n is 0, so the frame is one below the first; a
        // negative result falls back to the pressed frame. A press still held before release shows
        // the pressed frame, and hover shows the first animation frame.
        int frame = kIconFrameNormal;
        if (!s.enabled)
            frame = kIconFrameDisabled;
        else if (slot == m_pressedSlot)
            frame = m_pressTimer.isActive()
                        ? std::min(kIconFrameAnimFirst + m_pressFrame - 1,
                                   kIconFrameAnimFirst + kIconFrameAnimCount - 1)
                        : kIconFramePressed;
        else if (slot == m_hoverSlot)
            frame = kIconFrameAnimFirst;
        if (frame < 0)
            frame = kIconFramePressed;
        // Without a strip or a row, the icon is skipped but its label is still drawn.
        if (!strip.isNull() && row >= 0)
            p.drawImage(ToQRect(look.ToolIconRect(slot)).topLeft(), cellOf(frame, row));
        // Labels turn grey when the icon is disabled or the whole bar is dimmed.
        p.setPen(LookQColor(look, s.enabled && !dimmed ? LookColor::DeskText
                                                       : LookColor::DisabledText));
        p.drawText(ToQRect(look.ToolLabelRect(slot)),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, Label(slot));
        if (slot == m_focusSlot) {
            p.save();
            p.setPen(QPen(LookQColor(look, LookColor::DeskText), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(ToQRect(look.ToolSlotRect(slot)).adjusted(1, 1, -2, -2));
            p.restore();
        }
    }

    // The sound switch, small on the caption band.
    const QRect r = SoundSwitchRect();
    // The switch is drawn only with a strip, and only when the dirty area touches it or its
    // 3-pixel halo.
    if (strip.isNull() || !dirty.intersects(r.adjusted(-3, -3, 3, 3)))
        return;
    const int row = int(soundSwitchOn ? DeskIcon::SoundOn : DeskIcon::SoundOff);
    const int frame = !SoundSwitchEnabled() ? kIconFrameDisabled
                      : m_hoverSwitch       ? kIconFrameAnimFirst
                                            : kIconFrameNormal;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A white disc reaching 3 pixels past the switch, more opaque while hovered, lies behind the
    // icon.
    p.setBrush(QColor(255, 255, 255, m_hoverSwitch ? 235 : 205));
    p.drawEllipse(r.adjusted(-3, -3, 3, 3));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, cellOf(frame, row));
    p.restore();
}

} // namespace kf
