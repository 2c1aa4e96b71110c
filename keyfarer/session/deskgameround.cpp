/*
 * Runs one game through an optional DeskGame host. Start and Stop bracket a running game. Key asks
 * the host about each character and tells the session how it counts, holding an ignored high
 * surrogate until the key that completes it.
 */
#include "session/deskgameround.h"

#include "platform/typable.h"

#include <utility>

namespace kf {

bool DeskGameRound::Start(int game, DeskGameEvents& events)
{
    m_escapes = 0;
    m_heldHalf = 0;
    if (!m_host || !m_host->Start(game, events))
        return false;
    m_running = true;
    return true;
}

void DeskGameRound::Stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_host)
        m_host->Stop();
}

DeskGameRound::KeyOutcome DeskGameRound::Key(char16_t ch)
{
    if (!m_host)
        return {};
    const DeskGameAnswer answer = m_host->HandleKey(ch);
    if (answer.kind == DeskGameAnswer::Ignored) {
        // The first half of a pair waits for its second, in the game as here.
        m_heldHalf = IsHighSurrogate(ch) ? ch : 0;
        return {};
    }
    // Every judged key clears the held half, but only an ordered game's outcome passes it on.
    const char16_t held = std::exchange(m_heldHalf, char16_t{0});
    if (!m_host->Ordered())
        return {KeyOutcome::Committed, answer.kind == DeskGameAnswer::Hit ? answer.textIndex : -1,
                0};
    return {KeyOutcome::InOrder, -1, held};
}

} // namespace kf
