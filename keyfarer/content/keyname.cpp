#include "content/keyname.h"

#include "content/resstring.h"

namespace kf {

bool KeyDisplayName(const CResString& strings, char16_t ch, std::u16string& out)
{
    const char16_t* key = nullptr;
    switch (ch) {
    case u'\r':
        key = u"IDS_KEYNAME_ENTER";
        break;
    case u'"':
        key = u"IDS_KEYNAME_DQUOTE";
        break;
    case u'\'':
        key = u"IDS_KEYNAME_SQUOTE";
        break;
    case u',':
        key = u"IDS_KEYNAME_COMMA";
        break;
    case u'.':
        key = u"IDS_KEYNAME_PERIOD";
        break;
    case u':':
        key = u"IDS_KEYNAME_COLON";
        break;
    case u';':
        key = u"IDS_KEYNAME_SEMICOLON";
        break;
    case u'?':
        key = u"IDS_KEYNAME_QUESTION";
        break;
    default:
        break;
    }
    if (!key) {
        out.assign(1, ch);
        return false;
    }
    out = strings.Get(key).substr(0, 127);
    return true;
}

} // namespace kf
