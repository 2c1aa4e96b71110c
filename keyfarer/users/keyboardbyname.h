#pragma once

// The keyboard a name stands for, as the program loads it for the user and for a course with
// a keyboard of its own: a name ending in ".ikbl" is an input-method keyboard in the Tutorial
// folder, which labels the keys with the code characters of its input method (on the user's
// own layout when it asks for the standard layout, else on a reduced keyboard of letters, and
// digits when it says so); any other name, and an ".ikbl" file that is not an input-method
// keyboard, is a ".kbl" layout loaded with the user's hand ("WhichHand").
//
// The supplier's error key is "IDS_ERR_LOADKBLAYOUT" for every request; a request that fails
// shows its message through the supplier.

#include <string_view>

namespace kf {

class CKeyboardLayout;
class CPump_TypingData;
class CUserProfile;

enum class KeyboardLoad {
    Loaded,
    NotRead,  // the supplier could not read a file (it has shown why)
    BadImage, // a layout file was read but is no layout: the caller shows "IDS_ERR_LOADKBLAYOUT"
};

// Loads the keyboard of that name into layout; anything but Loaded leaves layout as it was.
KeyboardLoad LoadKeyboardByName(CPump_TypingData& supplier, std::u16string_view name,
                                const CUserProfile& options, CKeyboardLayout& layout);

} // namespace kf
