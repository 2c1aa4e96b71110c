/*
 * Keeps the desk's typing timing state between keystrokes. PrepareExercise resets the delay table
 * and the last keystroke for each exercise. RecordKeyDelay then times each accepted keystroke
 * against the previous one and feeds lessons, tests and reviews to the practice recorder.
 * RefreshStatistics turns the desk's counts into a panel block and keeps the one-second sample;
 * that sample is not reset here.
 */
#include "session/typingstatistics.h"

#include "platform/clock.h"
#include "platform/codes.h"

namespace kf {

void TypingStatistics::PrepareExercise(std::u16string_view sample, bool freeTyping)
{
    if (freeTyping)
        m_delays.Clear();
    else
        m_delays.Rebuild(sample);
    // Clearing the tick makes the next accepted keystroke only start the timing.
    m_lastKeystroke.reset();
    m_practice.Clear();
}

bool TypingStatistics::RecordKeyDelay(char16_t ch, char16_t expected, int mode, bool allowErrorKey)
{
    // A game's keys follow its targets, not the typing rhythm: only texts teach confusions
    // and pairs.
    const bool practice =
        mode == desk_mode::kLesson || mode == desk_mode::kTest || mode == desk_mode::kReview;
    // The last tick is left as it is, so the next accepted keystroke's delay includes this time.
    // Example: b at 250, then a backspace, then c 500 ms after b records 500.
    if (expected == 0 || ch == u'\b') {
        if (practice)
            m_practice.Break();
        return true;
    }
    const bool judgedMode = practice || mode == desk_mode::kSlideShow;
    if (judgedMode && !allowErrorKey && ch != expected) {
        // A refused key still reaches the recorder as a confusion, with tick 0 and not accepted,
        // but the timing is left alone.
        if (practice)
            m_practice.Keystroke(ch, expected, false, 0);
        return false;
    }
    const uint32_t now = TickCount();
    // Example: last 0xFFFFFF00 and now 0x00000100 give 0x200, which is 512 ms.
    if (m_lastKeystroke)
        m_delays.AddDelay(expected, now - *m_lastKeystroke); // unsigned: right across a wrap
    m_lastKeystroke = now;
    if (practice)
        m_practice.Keystroke(ch, expected, true, now);
    return true;
}

void TypingStatistics::ShiftLastKeystroke(uint32_t pausedMs)
{
    if (m_lastKeystroke)
        *m_lastKeystroke += pausedMs;
    m_practice.Break();
}

std::optional<StatisticsBlock> TypingStatistics::RefreshStatistics(const StatisticsInput& in)
{
    if (in.mode == desk_mode::kIdle || in.mode == desk_mode::kSlideShow)
        return std::nullopt;
    const uint32_t now = TickCount();
    // The first call always samples. Example: at 5000 ms the first call stores 3 and the block
    // shows 0; at 6000 ms it stores 9 and the block shows 3.
    if (!m_sampleTick || now - *m_sampleTick >= 1000) {
        m_samplePreviousHits = m_sampleStoredHits;
        m_sampleStoredHits = in.totalHits;
        m_sampleTick = now;
    }
    StatisticsBlock b;
    b.values[StatisticsBlock::kPass] = in.pass;
    b.values[StatisticsBlock::kFullmark] = in.fullmark;
    b.values[StatisticsBlock::kSpeedUnit] = static_cast<int32_t>(in.unit);
    b.values[StatisticsBlock::kTotalHits] = static_cast<int32_t>(in.totalHits);
    b.values[StatisticsBlock::kSampleHits] = static_cast<int32_t>(m_samplePreviousHits);
    // In free typing every hit counts as correct, so accuracy and net speed equal the gross
    // values.
    b.values[StatisticsBlock::kCorrectHits] =
        static_cast<int32_t>(in.kind == kind::kFreeTyping ? in.totalHits : in.correctHits);
    b.values[StatisticsBlock::kElapsedMs] = static_cast<int32_t>(in.elapsedMs);
    return b;
}

} // namespace kf
