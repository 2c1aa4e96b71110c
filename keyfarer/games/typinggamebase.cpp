/*
 * Shared base of the typing games. It holds the material and a cursor into it, the score counters,
 * the run state, the pause flag and the timer registered with the canvas. Sounds, redraws, misses
 * and game over go to the services, canvas and listener, each only when present. Reset loads
 * resources and clears the counters; Start marks the game running, starts the timer only once
 * resources are loaded and reseeds random numbers; OnTimer then drives the game's Tick. Typed keys
 * become units through TakeTypedUnit, which joins surrogate halves.
 */
#include "games/typinggamebase.h"

#include "content/resstring.h"
#include "music/backgndmusic.h"
#include "platform/typable.h"

#include <algorithm>

namespace kf {

CTypingGameBase::CTypingGameBase(const GameDescriptor& descriptor, const GameServices& services)
    : m_descriptor(descriptor), m_services(services)
{
}

void CTypingGameBase::Start()
{
    m_state = kRunning;
    // The timer is started only if none runs, so a second Start keeps one timer. Without a canvas
    // the id is still set, and the timer is not started later.
    if (m_resourcesLoaded && m_timerId == 0) {
        m_timerId = kTimerId;
        if (m_canvas)
            m_canvas->StartGameTimer(m_timerId, m_interval);
    }
    // The seed is the clock's whole seconds, so starts within the same second repeat the same
    // random sequence.
    m_services.random.Seed(static_cast<uint32_t>(m_services.clock.NowSeconds()));
}

size_t CTypingGameBase::UnitLength(size_t index) const
{
    return TypableLength(m_text, index);
}

std::u16string_view CTypingGameBase::UnitAt(int32_t index) const
{
    // A negative index gives an empty view. A larger index is clamped to the text size, which
    // keeps substr from throwing. The length comes from UnitLength, 2 for a surrogate pair and 0
    // for what cannot be typed.
    if (index < 0)
        return {};
    return m_text.substr(std::min(static_cast<size_t>(index), m_text.size()), UnitLength(static_cast<size_t>(index)));
}

// Moves m_next past each unit of typable length 0. It returns false once the text is used up.
bool CTypingGameBase::SkipToTypable()
{
    while (m_next < m_text.size() && UnitLength(m_next) == 0)
        ++m_next;
    return m_next < m_text.size();
}

// A high half is kept and reports nothing yet. A low half makes a pair only when a high half is
// kept, and is dropped otherwise. Any other key drops a kept half and becomes a one-unit string.
bool CTypingGameBase::TakeTypedUnit(char16_t ch, std::u16string& unit)
{
    unit.clear();
    if (IsHighSurrogate(ch)) {
        m_heldHalf = ch;
        return false;
    }
    if (IsLowSurrogate(ch)) {
        if (m_heldHalf == 0)
            return false;
        unit = {m_heldHalf, ch};
        m_heldHalf = 0;
        return true;
    }
    m_heldHalf = 0;
    unit.assign(1, ch);
    return true;
}

// Scales a step from the reference span to span and keeps the remainder in carry, so fractions add
// up over calls. With step 3, span 470 and reference 800, the first call gives 1 with carry 610
// and the next gives 2 with carry 420. A span below 1 counts as 1, and a reference of 0 or less
// returns step unchanged.
int CTypingGameBase::ScaledStep(int step, int span, int referenceSpan, int32_t& carry)
{
    if (referenceSpan <= 0)
        return step;
    span = span < 1 ? 1 : span;
    const int64_t total = int64_t{step} * span + carry;
    const int64_t whole = total / referenceSpan;
    carry = static_cast<int32_t>(total - whole * referenceSpan);
    return static_cast<int>(whole);
}

void CTypingGameBase::Pause(bool on)
{
    m_paused = on;
    Redraw();
}

bool CTypingGameBase::Resize(int width, int height)
{
    // Returns true only for a positive size that differs from the current one.
    if (width <= 0 || height <= 0)
        return false;
    if (width == m_width && height == m_height)
        return false;
    m_width = width;
    m_height = height;
    return true;
}

void CTypingGameBase::GetInfo(std::u16string& name, std::u16string& tip, int& icon) const
{
    name = GetResString(m_descriptor.nameKey);
    tip = GetResString(m_descriptor.tipKey);
    icon = m_descriptor.icon;
}

void CTypingGameBase::AddMusic(CBackgndMusic& player)
{
    player.ClearGamePlaylist();
}

void CTypingGameBase::Reset()
{
    LoadResources();
    m_score = 0;
    m_objectCount = 0;
    m_hits = 0;
    m_misses = 0;
    m_paused = false;
    m_heldHalf = 0;
    m_state = kReady;
    Redraw();
    // The tick counter starts at a random value below 10000.
    m_tickCounter = static_cast<uint32_t>(m_services.random.Below(10000));
}

void CTypingGameBase::Stop()
{
    m_state = kStopped;
    if (m_timerId != 0) {
        if (m_canvas)
            m_canvas->KillGameTimer(m_timerId);
        m_timerId = 0;
    }
    Redraw();
}

void CTypingGameBase::TakeSwappedFonts(std::u16string_view textFont, std::u16string_view altFont,
                                       std::u16string_view objectFallback)
{
    // The fonts swap places. The text font takes the alt font, or the object fallback when that is
    // empty. The alt font takes the text font, or a fixed default name.
    m_textFont = std::u16string(altFont.empty() ? objectFallback : altFont);
    m_altFont = textFont.empty() ? std::u16string(u"宋体") : std::u16string(textFont);
}

void CTypingGameBase::SetMaterial(std::u16string_view text)
{
    m_text = text;
    m_next = 0;
}

void CTypingGameBase::SetLabels(std::u16string_view tabText, std::u16string_view spaceText)
{
    m_tabLabel = tabText;
    m_spaceLabel = spaceText;
}

// Returns false while not running, while paused, or while the program is not active. The tick
// counter still advances when busy and wraps to 0 past kTickCounterWrap, and m_busy keeps one Tick
// from starting inside another.
bool CTypingGameBase::OnTimer()
{
    if (m_state != kRunning || m_paused)
        return false;
    if (m_canvas && !m_canvas->ProgramActive())
        return false;
    if (++m_tickCounter > kTickCounterWrap)
        m_tickCounter = 0;
    if (m_busy)
        return false;
    m_busy = true;
    const bool changed = Tick();
    m_busy = false;
    return changed;
}

void CTypingGameBase::PlaySound(std::u16string_view file)
{
    if (m_sound)
        m_services.sounds.PlayGameSound(file);
}

void CTypingGameBase::Redraw()
{
    if (m_canvas)
        m_canvas->RedrawGame();
}

void CTypingGameBase::ReportMiss(int32_t textIndex, uint32_t milliseconds)
{
    if (m_listener)
        m_listener->ReportMiss(textIndex, milliseconds);
}

void CTypingGameBase::NotifyGameOver()
{
    if (m_listener)
        m_listener->GameOver();
}

} // namespace kf
