/*
 * Checks how SpokenKeyName turns one character into the words spoken for it. Blanks, line ends and
 * a few symbols are looked up by key through a function passed in. Any other character is spoken
 * as itself. A small fixed map supplies the looked-up texts.
 */
#include "content/keyname.h"

#include <gtest/gtest.h>

#include <map>

using namespace kf;

namespace {

// Gives the text for a key, or an empty string for an unknown key. The '.' case expects that empty
// answer to make SpokenKeyName fall back to the character itself.
std::u16string Texts(std::u16string_view key)
{
    // std::less<> makes the map transparent, so find can take the u16string_view without building
    // a string.
    static const std::map<std::u16string, std::u16string, std::less<>> texts = {
        {u"IDS_KEYNAME_SPACE", u"Space"}, {u"IDS_KEYNAME_TAB", u"Tab"},
        {u"IDS_KEYNAME_ENTER", u"Enter"}, {u"IDS_KEYNAME_COMMA", u"Comma"},
        {u"IDS_KEYNAME_DQUOTE", u"Double quote"}};
    const auto it = texts.find(key);
    return it == texts.end() ? std::u16string() : it->second;
}

} // namespace

TEST(SpokenKeyName, BlanksLineEndsAndSymbolsByNameOthersAsThemselves)
{
    const struct
    {
        char16_t ch;
        std::u16string spoken;
    } cases[] = {
        {u' ', u"Space"},      {u'\u00A0', u"Space"}, {u'\t', u"Tab"},
        {u'\r', u"Enter"},     {u'\n', u"Enter"},     {u',', u"Comma"},
        {u'"', u"Double quote"}, {u'd', u"d"},        {u'\u00E9', u"\u00E9"},
        {u'.', u"."}, // a name missing from the string file: the character itself
    };
    for (const auto& c : cases) {
        // Prints the code unit as a number, so a failing case names its character, for example 160
        // for the no-break space.
        SCOPED_TRACE(int(c.ch));
        EXPECT_EQ(SpokenKeyName(Texts, c.ch), c.spoken);
    }
    // Without a lookup every character is said as itself.
    EXPECT_EQ(SpokenKeyName({}, u' '), u" ");
}
