/*
 * Maps a few characters that read poorly as glyphs to interface text keys, and turns them into
 * shown or spoken key names. KeyNameTextKey is the shared table. KeyDisplayName looks a key up in
 * a CResString, and SpokenKeyName looks it up through a caller-supplied function. Both fall back
 * to the character itself.
 */
#include "content/keyname.h"

#include "content/resstring.h"

namespace kf {

const char16_t* KeyNameTextKey(char16_t ch)
{
    switch (ch) {
    case u'\r':
        return u"IDS_KEYNAME_ENTER";
    case u'"':
        return u"IDS_KEYNAME_DQUOTE";
    case u'\'':
        return u"IDS_KEYNAME_SQUOTE";
    case u',':
        return u"IDS_KEYNAME_COMMA";
    case u'.':
        return u"IDS_KEYNAME_PERIOD";
    case u':':
        return u"IDS_KEYNAME_COLON";
    case u';':
        return u"IDS_KEYNAME_SEMICOLON";
    case u'?':
        return u"IDS_KEYNAME_QUESTION";
    default:
        return nullptr;
    }
}

bool KeyDisplayName(const CResString& strings, char16_t ch, std::u16string& out)
{
    const char16_t* key = KeyNameTextKey(ch);
    if (!key) {
        out.assign(1, ch);
        return false;
    }
    // The text is cut to 127 characters and kept even when empty, whereas SpokenKeyName falls back
    // to the character on an empty text.
    out = strings.Get(key).substr(0, 127);
    return true;
}

std::u16string SpokenKeyName(const std::function<std::u16string(std::u16string_view)>& text,
                             char16_t ch)
{
    const char16_t* key = KeyNameTextKey(ch);
    // This switch overrides the table's answer. The space and the no-break space both say the
    // space name, and the line feed says Enter like the carriage return.
    switch (ch) {
    case u' ':
    case u'\u00A0':
        key = u"IDS_KEYNAME_SPACE";
        break;
    case u'\t':
        key = u"IDS_KEYNAME_TAB";
        break;
    case u'\n':
        key = u"IDS_KEYNAME_ENTER";
        break;
    default:
        break;
    }
    if (key && text) {
        std::u16string name = text(key);
        if (!name.empty())
            return name.substr(0, 127);
    }
    return std::u16string(1, ch);
}

} // namespace kf
