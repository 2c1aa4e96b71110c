/*
 * Only "de" and "fr" get fixed country locales; every other code, empty included, gets the system
 * locale.
 */
#include "platform/qt/languagelocale.h"

namespace kf {

QLocale LocaleOfLanguage(std::u16string_view code)
{
    if (code == u"de")
        return QLocale(QLocale::German, QLocale::Germany);
    if (code == u"fr")
        return QLocale(QLocale::French, QLocale::France);
    return QLocale::system();
}

} // namespace kf
