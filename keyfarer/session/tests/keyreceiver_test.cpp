/*
 * Checks how KeyReceiver turns one key event into the characters the desk judges. An event carries
 * its kind, its text, a shortcut flag and the Alt, AltGr and Ctrl/Meta modifier flags. Each
 * Receive call returns what that event types: control characters are dropped and CR LF or LF
 * becomes CR. A first surrogate half at the end of a text is held between calls, and the next call
 * either completes it or drops it.
 */
#include "session/keyreceiver.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

TEST(KeyReceiver, CharactersOfEachEvent)
{
    struct Case
    {
        const char* what;
        KeyInput input;
        std::u16string judged;
    };
    // Enter gives "\r" even with an empty text, Escape and Tab keep their characters, and a key
    // with no text (Shift alone) types nothing.
    const Case cases[] = {
        {"letter", {ReceivedKey::Text, u"a", false}, u"a"},
        {"shifted", {ReceivedKey::Text, u"A", false}, u"A"},
        {"AltGr", {ReceivedKey::Text, u"\u20AC", false}, u"\u20AC"},
        {"dead key composed", {ReceivedKey::Text, u"\u00E9", false}, u"\u00E9"},
        {"dead key then a letter it cannot take", {ReceivedKey::Text, u"`q", false}, u"`q"},
        {"input-method commit", {ReceivedKey::Text, u"\u4F60\u597D", false}, u"\u4F60\u597D"},
        {"backspace", {ReceivedKey::Backspace, u"\b", false}, u"\b"},
        {"enter", {ReceivedKey::Enter, u"\r", false}, u"\r"},
        {"keypad enter without text", {ReceivedKey::Enter, u"", false}, u"\r"},
        {"escape", {ReceivedKey::Escape, u"\x1b", false}, u"\x1b"},
        {"tab", {ReceivedKey::Tab, u"\t", false}, u"\t"},
        {"shift alone", {ReceivedKey::Other, u"", false}, u""},
        {"shortcut", {ReceivedKey::Text, u"\x01", true}, u""},
        {"ctrl with a printable text", {ReceivedKey::Text, u"1", true}, u""},
        {"control character in a text", {ReceivedKey::Text, u"a\x7f" u"b\x02", false}, u"ab"},
        {"line breaks of a commit", {ReceivedKey::Text, u"a\r\nb\nc", false}, u"a\rb\rc"},
        {"whole surrogate pair", {ReceivedKey::Text, u"\U0001F600", false}, u"\U0001F600"},
        {"stray second half", {ReceivedKey::Text, u"\xDE00" u"a", false}, u"a"},
    };
    for (const auto& c : cases) {
        // A fresh receiver is used for each case, so no half character carries over from the case
        // before.
        KeyReceiver r;
        EXPECT_EQ(r.Receive(c.input), c.judged) << c.what;
        // Every case ends with a whole character or none, so nothing is left held.
        EXPECT_FALSE(r.HoldsHalfCharacter()) << c.what;
    }
}

// Alt, Ctrl and Meta make a key a shortcut of the desktop even when it carries a letter;
// AltGr characters type, however the system reports AltGr.
TEST(KeyReceiver, ShortcutsTypeNothingButAltGrTypes)
{
    struct Case
    {
        const char* what;
        const char16_t* text;
        bool controlOrMeta, alt, altGr;
        std::u16string judged;
    };
    // Alt alone or Ctrl/Meta alone makes a shortcut that types nothing. The AltGr flag, or Ctrl
    // and Alt together with a printable text, types that text. Ctrl and Alt that give a control
    // character type nothing.
    const Case cases[] = {
        {"Alt+X", u"x", false, true, false, u""},
        {"Alt+Y", u"y", false, true, false, u""},
        {"Alt+Shift+1", u"!", false, true, false, u""},
        {"Ctrl+C", u"c", true, false, false, u""},
        {"Meta+E", u"e", true, false, false, u""},
        {"AltGr+E on a German layout", u"\u20AC", false, false, true, u"\u20AC"},
        {"AltGr+Q reported with Alt too", u"@", false, true, true, u"@"},
        {"AltGr reported as Ctrl+Alt", u"{", true, true, false, u"{"},
        {"Ctrl+Alt+X gives a control character", u"\x18", true, true, false, u""},
        {"plain x", u"x", false, false, false, u"x"},
    };
    for (const Case& c : cases) {
        KeyInput input;
        input.text = c.text;
        input.controlOrMeta = c.controlOrMeta;
        input.alt = c.alt;
        input.altGr = c.altGr;
        KeyReceiver r;
        EXPECT_EQ(r.Receive(input), c.judged) << c.what;
    }
    // Enter, Backspace and Escape stay what they are with Alt held: the desk decides.
    KeyInput escape{ReceivedKey::Escape, u"\x1b", false};
    escape.alt = true;
    // The Alt flag does not silence Escape.
    EXPECT_EQ(KeyReceiver().Receive(escape), u"\x1b");
}

TEST(KeyReceiver, HalfCharacterWaitsForItsSecondHalf)
{
    const std::u16string pair = u"\U0001F600";
    KeyReceiver r;
    // The text ends in the first half of a pair: 'x' comes out now and the half is held.
    EXPECT_EQ(r.Receive({ReceivedKey::Text, std::u16string(u"x") + pair[0], false}), u"x");
    EXPECT_TRUE(r.HoldsHalfCharacter());
    // The second half that starts this text completes the held half, so the whole pair comes out
    // before 'y'.
    EXPECT_EQ(r.Receive({ReceivedKey::Text, std::u16string(1, pair[1]) + u"y", false}), pair + u"y");

    // A key of another kind drops the held half, as does a text that does not complete it.
    EXPECT_EQ(r.Receive({ReceivedKey::Text, std::u16string(1, pair[0]), false}), u"");
    // Backspace with an empty text still yields "\b", and it drops the half held by the call
    // before.
    EXPECT_EQ(r.Receive({ReceivedKey::Backspace, u"", false}), u"\b");
    // A second half with nothing held is stray and is dropped.
    EXPECT_EQ(r.Receive({ReceivedKey::Text, std::u16string(1, pair[1]), false}), u"");
    EXPECT_EQ(r.Receive({ReceivedKey::Text, std::u16string(1, pair[0]), false}), u"");
    // 'z' does not complete the half just held, so that half is dropped and only 'z' comes out.
    EXPECT_EQ(r.Receive({ReceivedKey::Text, u"z", false}), u"z");
    EXPECT_FALSE(r.HoldsHalfCharacter());
}

} // namespace
} // namespace kf
