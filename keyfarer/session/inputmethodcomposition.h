#pragma once

// InputMethodComposition: what the desk makes of the text an input method (IBus, Fcitx, the
// desktop's compose key) sends while the user types. A learner who writes Chinese, Japanese
// or Korean strikes several keys for one character; the input method shows them as a
// composition (the pre-edit text) and commits the character he chose. The desk judges the
// committed characters, one at a time and in order, exactly as typed keys; the pre-edit is
// only shown and never judged, counted or saved.
//
// Rules:
// - The commit gives the characters to judge, by the key receiver's rules for a key's text
//   (a line break is Enter, other control characters are dropped, a pair split between two
//   events is completed by the next one).
// - A commit may say that it replaces a stretch of the text before the cursor (an input method
//   that converts again what was committed). What was judged stays judged: only Backspace,
//   itself a judged key, takes a character back. So the replaced stretch is left alone and
//   only the committed text is judged.
// - The pre-edit that follows the commit is kept for the view, without control characters and
//   at most kMaxPreedit code units (an input method that sends more shows its start); its
//   cursor is clamped into it, -1 when the input method hides it.
// - An event with neither commit nor pre-edit after a composition is a cancel: nothing is
//   judged and the composition is gone.

#include <string>

namespace kf {

class KeyReceiver;

// One event of an input method, as the window system delivers it.
struct ComposedInput
{
    std::u16string commit;      // committed now, to be judged
    std::u16string preedit;     // the composition that follows the commit (empty: none)
    int preeditCursor = -1;     // the composition's cursor, in code units (-1: not shown)
    int replacementStart = 0;   // a stretch before the cursor the commit replaces
    int replacementLength = 0;
};

class InputMethodComposition
{
public:
    static constexpr size_t kMaxPreedit = 256;

    // The characters to judge for the event, in order; keeps its pre-edit.
    std::u16string Receive(const ComposedInput& input, KeyReceiver& receiver);
    // Forgets the composition (input methods were switched off where the user types).
    void Cancel();

    const std::u16string& Preedit() const { return m_preedit; }
    int PreeditCursor() const { return m_cursor; }
    bool Composing() const { return !m_preedit.empty(); }

private:
    std::u16string m_preedit;
    int m_cursor = -1;
};

} // namespace kf
