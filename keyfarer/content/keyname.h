#pragma once

// The interface names of the characters whose key is hard to read as a glyph in a tip: the
// carriage return, the quotes, comma, full stop, colon, semicolon and question mark.

#include <functional>
#include <string>
#include <string_view>

namespace kf {

class CResString;

// The interface text of the character's key name (at most 127 characters) and true; for any
// other character the character itself and false.
bool KeyDisplayName(const CResString& strings, char16_t ch, std::u16string& out);

// The interface text key of the character's key name, or null when the character is its own
// name.
const char16_t* KeyNameTextKey(char16_t ch);

// What a screen reader says for the key of a character: the key-name table's name, also for
// the blanks (space, no-break space and tab) and both line ends, which a glyph cannot show;
// any other character is said as itself. `text` looks up interface texts by key.
std::u16string SpokenKeyName(const std::function<std::u16string(std::u16string_view)>& text,
                             char16_t ch);

} // namespace kf
