#pragma once

// The interface names of the characters whose key is hard to read as a glyph in a tip: the
// carriage return, the quotes, comma, full stop, colon, semicolon and question mark.

#include <string>

namespace kf {

class CResString;

// The interface text of the character's key name (at most 127 characters) and true; for any
// other character the character itself and false.
bool KeyDisplayName(const CResString& strings, char16_t ch, std::u16string& out);

} // namespace kf
