/*
 * Turns one key event into the characters to judge: named keys map to fixed control codes,
 * shortcuts type nothing, and any other text is filtered character by character. m_held carries a
 * lone high surrogate from one event to the next; every event except one ending in a high
 * surrogate leaves it at 0.
 */
#include "session/keyreceiver.h"

namespace kf {
namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

} // namespace

bool KeyInput::IsShortcut() const
{
    // Some systems report AltGr as Ctrl and Alt held together.
    const bool thirdLevel = altGr || (controlOrMeta && alt);
    // Ctrl and Alt together count as AltGr, so Ctrl+Alt+Q types its character while Alt+X alone
    // types nothing.
    return (controlOrMeta || alt) && !thirdLevel;
}

std::u16string KeyReceiver::Receive(const KeyInput& input)
{
    switch (input.key) {
    case ReceivedKey::Backspace:
        m_held = 0;
        return u"\b";
    case ReceivedKey::Enter:
        m_held = 0;
        return u"\r";
    case ReceivedKey::Escape:
        m_held = 0;
        return u"\x1b";
    case ReceivedKey::Tab:
        m_held = 0;
        return u"\t";
    case ReceivedKey::Other:
    case ReceivedKey::Text:
        break;
    }
    if (input.IsShortcut() || input.text.empty()) {
        m_held = 0;
        return {};
    }
    std::u16string out;
    size_t i = 0;
    if (m_held != 0) {
        // The held half counts only when this event starts with a low surrogate; otherwise it is
        // dropped and the first character is read normally.
        if (IsLowSurrogate(input.text[0])) {
            out += m_held;
            out += input.text[0];
            i = 1;
        }
        m_held = 0;
    }
    for (; i < input.text.size(); ++i) {
        const char16_t c = input.text[i];
        if (c == u'\r' || c == u'\n') {
            // The LF of a CR LF pair is skipped, so the pair gives one "\r".
            if (c == u'\n' && i > 0 && input.text[i - 1] == u'\r')
                continue;
            out += u'\r';
        } else if (IsHighSurrogate(c)) {
            if (i + 1 == input.text.size()) {
                m_held = c;
            } else if (IsLowSurrogate(input.text[i + 1])) {
                out += c;
                out += input.text[++i];
            }
        } else if (IsLowSurrogate(c) || IsControl(c)) {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kf
