/*
 * Tests InputMethodComposition, which turns input-method events into text for judging and keeps
 * the pre-edit on display. Each Receive call takes a ComposedInput and a KeyReceiver and returns
 * the committed text to judge. It keeps the pre-edit and its cursor for the view. The table test
 * feeds events one after another, and the other two tests cover a surrogate pair split across
 * commits and a pre-edit that is too long.
 */
#include "session/inputmethodcomposition.h"

#include "session/keyreceiver.h"

#include <gtest/gtest.h>

#include <vector>

namespace kf {
namespace {

// A composition as an input method drives it, event after event: what each event gives to
// judge and which pre-edit stays on show.
TEST(InputMethodComposition, EventsOfAComposition)
{
    struct Step
    {
        // The first three values are the committed text, the pre-edit and its cursor, with -1 for
        // a hidden cursor.
        ComposedInput input;
        // The text Receive should return for judging after this event; it is empty when nothing
        // was committed.
        std::u16string judged;
        std::u16string preedit;
        // The expected cursor after cleanup: clamped to the pre-edit's length and moved back past
        // dropped control characters.
        int cursor;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
    };
    // Two worked cases: cursor 9 on "ka" is clamped to 2; in "a\tb\x01c" with cursor 5, the tab
    // and \x01 are dropped, leaving "abc" with cursor 3.
    const Case cases[] = {
        {"pre-edit only",
         {{{u"", u"n", 1}, u"", u"n", 1}, {{u"", u"ni", 2}, u"", u"ni", 2}}},
        {"one character committed",
         {{{u"", u"ni", 2}, u"", u"ni", 2}, {{u"\u4F60", u"", -1}, u"\u4F60", u"", -1}}},
        {"several characters committed in order",
         {{{u"", u"nihao", 5}, u"", u"nihao", 5},
          {{u"\u4F60\u597D", u"", -1}, u"\u4F60\u597D", u"", -1}}},
        {"commit replacing earlier text judges only the commit",
         {{{u"\u597D", u"", -1, -1, 1}, u"\u597D", u"", -1}}},
        {"commit followed by the next composition",
         {{{u"\u4F60", u"h", 1}, u"\u4F60", u"h", 1}}},
        {"cancel after a composition",
         {{{u"", u"nih", 3}, u"", u"nih", 3}, {{u"", u"", -1}, u"", u"", -1}}},
        {"hidden cursor", {{{u"", u"ka", -1}, u"", u"ka", -1}}},
        {"cursor beyond the text is clamped", {{{u"", u"ka", 9}, u"", u"ka", 2}}},
        {"control characters of a pre-edit are not shown",
         {{{u"", u"a\tb\x01" u"c", 5}, u"", u"abc", 3}}},
        {"cursor before a dropped control character", {{{u"", u"a\tb", 1}, u"", u"ab", 1}}},
        {"line break of a commit is Enter", {{{u"a\nb", u"", -1}, u"a\rb", u"", -1}}},
        {"compose key: a dead key then its letter",
         {{{u"", u"\u00B4", 1}, u"", u"\u00B4", 1}, {{u"\u00E9", u"", -1}, u"\u00E9", u"", -1}}},
    };
    for (const Case& c : cases) {
        // A new receiver and composition for each case, so no half character or pre-edit carries
        // over from the case before.
        KeyReceiver receiver;
        InputMethodComposition composition;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            EXPECT_EQ(composition.Receive(s.input, receiver), s.judged) << c.what << " #" << i;
            EXPECT_EQ(composition.Preedit(), s.preedit) << c.what << " #" << i;
            EXPECT_EQ(composition.PreeditCursor(), s.cursor) << c.what << " #" << i;
            // Composing must be true exactly when a pre-edit is still shown.
            EXPECT_EQ(composition.Composing(), !s.preedit.empty()) << c.what << " #" << i;
        }
    }
}

// A character outside the 16-bit range committed in two events is judged once, whole; a
// pre-edit update between them does not lose the first half.
TEST(InputMethodComposition, PairSplitBetweenCommits)
{
    KeyReceiver receiver;
    InputMethodComposition composition;
    // U+20000 takes two UTF-16 code units, so substr(0, 1) is the high half and substr(1) the low
    // half.
    const std::u16string pair = u"\U00020000";
    EXPECT_EQ(composition.Receive({pair.substr(0, 1), u"", -1}, receiver), u"");
    // Only half a character has arrived, so the receiver holds it and nothing is judged yet.
    EXPECT_TRUE(receiver.HoldsHalfCharacter());
    EXPECT_EQ(composition.Receive({u"", u"x", 1}, receiver), u"");
    // The low half completes the pair, and the whole character is returned once.
    EXPECT_EQ(composition.Receive({pair.substr(1), u"", -1}, receiver), pair);
}

// A runaway pre-edit shows its start, never half a pair; Cancel drops what is shown.
TEST(InputMethodComposition, LongPreeditIsCutAndCancelForgetsIt)
{
    KeyReceiver receiver;
    InputMethodComposition composition;
    // kMaxPreedit - 1 letters plus a two-unit emoji come to kMaxPreedit + 1 units. Cutting at the
    // limit would split the pair, so the whole emoji is dropped.
    std::u16string text(InputMethodComposition::kMaxPreedit - 1, u'a');
    text += u"\U0001F600";
    EXPECT_EQ(composition.Receive({u"", text, int(text.size())}, receiver), u"");
    EXPECT_EQ(composition.Preedit(), std::u16string(InputMethodComposition::kMaxPreedit - 1, u'a'));
    // The cursor was at the end of the uncut text, so it is clamped to the length that is kept.
    EXPECT_EQ(composition.PreeditCursor(), int(InputMethodComposition::kMaxPreedit - 1));
    composition.Cancel();
    EXPECT_FALSE(composition.Composing());
    EXPECT_EQ(composition.PreeditCursor(), -1);
}

} // namespace
} // namespace kf
