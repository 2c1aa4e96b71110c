/*
 * Resolves a keyboard name to a loaded layout through the supplier. Names ending in ".ikbl" are
 * read as tutorial text and parsed as input-method keyboards, laid on the user's own layout when
 * the keyboard asks for the standard one. Other names, and ".ikbl" text that does not parse, are
 * loaded as layout files with the user's hand. Every step works on a local layout that reaches the
 * caller only on Loaded.
 */
#include "users/keyboardbyname.h"

#include "content/inputmethodkeyboard.h"
#include "content/keyboardlayout.h"
#include "platform/utf.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

namespace kf {
namespace {

bool IsInputMethodKeyboardName(std::u16string_view name)
{
    constexpr std::u16string_view kTail = u".ikbl";
    // The name must be longer than the tail, so ".ikbl" alone is no such name; "A.IKBL" is one.
    return name.size() > kTail.size() && EqualsNoCase(name.substr(name.size() - kTail.size()), kTail);
}

KeyboardLoad LoadLayoutFile(CPump_TypingData& supplier, std::u16string_view name,
                            uint32_t whichHand, CKeyboardLayout& out)
{
    supplier.SetErrorKey(u"IDS_ERR_LOADKBLAYOUT");
    if (!supplier.LoadKeyboardLayout(name, whichHand))
        return KeyboardLoad::NotRead;
    // NotRead means the supplier failed and has shown why; BadImage means the bytes it read are no
    // layout.
    return out.LoadLayoutImage(supplier.Result(), true) ? KeyboardLoad::Loaded
                                                        : KeyboardLoad::BadImage;
}

} // namespace

KeyboardLoad LoadKeyboardByName(CPump_TypingData& supplier, std::u16string_view name,
                                const CUserProfile& options, CKeyboardLayout& layout)
{
    CKeyboardLayout loaded;
    if (IsInputMethodKeyboardName(name)) {
        supplier.SetErrorKey(u"IDS_ERR_LOADKBLAYOUT");
        if (!supplier.ReadTutorialText(name, nullptr))
            return KeyboardLoad::NotRead;
        InputMethodKeyboard ime;
        if (ime.Parse(supplier.Result())) {
            if (ime.StandardLayout()) {
                // The labels go on the user's own keyboard; without it there is nothing to
                // label.
                const KeyboardLoad base = LoadLayoutFile(supplier, options.KeyboardLayoutFile(),
                                                         options.WhichHand(), loaded);
                // A failed base layout returns its own result, NotRead or BadImage.
                if (base != KeyboardLoad::Loaded)
                    return base;
            }
            // Without the standard layout, the labels go onto the still-empty local layout.
            if (!loaded.ApplyInputMethodKeyboard(ime))
                return KeyboardLoad::BadImage;
            layout = loaded;
            return KeyboardLoad::Loaded;
        }
        // Not an input-method keyboard: a layout of that name is tried.
    }
    const KeyboardLoad result = LoadLayoutFile(supplier, name, options.WhichHand(), loaded);
    if (result == KeyboardLoad::Loaded)
        layout = loaded;
    return result;
}

} // namespace kf
