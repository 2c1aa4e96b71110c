#include "session/inputmethodcomposition.h"

#include "session/keyreceiver.h"

#include <algorithm>

namespace kf {
namespace {

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

} // namespace

std::u16string InputMethodComposition::Receive(const ComposedInput& input, KeyReceiver& receiver)
{
    // The pre-edit first: it is what the user sees after this event, whatever the commit does.
    m_preedit.clear();
    int cursor = input.preeditCursor;
    for (size_t i = 0; i < input.preedit.size() && m_preedit.size() < kMaxPreedit; ++i) {
        const char16_t c = input.preedit[i];
        if (IsControl(c)) {
            if (cursor > int(m_preedit.size()))
                --cursor;
            continue;
        }
        m_preedit += c;
    }
    // A pair cut at the end of the kept text would show half a character.
    if (!m_preedit.empty() && m_preedit.back() >= 0xD800 && m_preedit.back() <= 0xDBFF)
        m_preedit.pop_back();
    m_cursor = m_preedit.empty() || cursor < 0 ? -1 : std::min(cursor, int(m_preedit.size()));

    if (input.commit.empty())
        return {};
    KeyInput key;
    key.key = ReceivedKey::Text;
    key.text = input.commit;
    return receiver.Receive(key);
}

void InputMethodComposition::Cancel()
{
    m_preedit.clear();
    m_cursor = -1;
}

} // namespace kf
