#pragma once

// PracticeRecorder: what one exercise's keystrokes teach beyond the delay per character.
// For every wrong keystroke it counts the expected and the struck character; for every two
// consecutive correct characters it times the second after the first (a pair delay). At the
// end of a saved exercise its counts go into the user's practice insight
// (users/practiceinsight.h).
//
// What is not a pair delay: the keystroke after a backspace, after a wrong or refused key,
// or after a gap the caller reports with Break (a page turn, a phase notice, a question),
// and a delay longer than kMaxPairDelayMs (the user paused). A wrong key refused again at
// the same place (error key off: the position does not move) is one confusion, not one per
// strike. Halves of a surrogate pair are neither confusions nor pairs.

#include "users/practiceinsight.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kf {

class PracticeRecorder
{
public:
    static constexpr uint32_t kMaxPairDelayMs = 3000;

    // A new exercise: nothing counted, no pair started.
    void Clear();
    // One judged keystroke: ch typed, expected the character the text wanted there (0: none,
    // as in free typing), accepted false when the key was refused, now the tick.
    void Keystroke(char16_t ch, char16_t expected, bool accepted, uint32_t now);
    // A gap that is not typing: the next correct character starts no pair.
    void Break();

    // The exercise's counts, in code order.
    InsightSample Sample() const;
    // The exercise's most frequent confusion (ties: the lower expected, then struck code);
    // false when there was none.
    bool WorstConfusion(InsightSample::Confusion& out) const;

private:
    struct PairTotal
    {
        uint32_t count = 0;
        uint64_t totalMs = 0;
    };
    static uint32_t Key(char16_t a, char16_t b) { return uint32_t(a) << 16 | b; }

    std::unordered_map<uint32_t, uint32_t> m_confusions;
    std::unordered_map<uint32_t, PairTotal> m_pairs;
    char16_t m_previous = 0; // the correct character a pair may start from (0: none)
    uint32_t m_previousTick = 0;
    // Wrong keys already refused at the current position.
    std::vector<uint32_t> m_refusedHere;
};

} // namespace kf
