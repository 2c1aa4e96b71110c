#pragma once

// A keyboard layout as the learner reads its name: the string table's
// "IDS_KBLAYOUTNAME_" + the layout's file name ("German" reads "Deutsch" in German), the file
// name itself where the table has no such key. The profile keeps the file name.

#include <QString>

#include <string>
#include <string_view>

namespace kf {

template <class TextOfKey>
QString LayoutShownName(const TextOfKey& text, std::u16string_view fileName)
{
    const std::u16string key = u"IDS_KBLAYOUTNAME_" + std::u16string(fileName);
    const QString shown = text(key);
    return shown.isEmpty() || shown == QString::fromStdU16String(key) ? QString::fromStdU16String(std::u16string(fileName))
                                                                       : shown;
}

// The layout a new account starts with in the interface language: "German" for German,
// "French" for French, the US layout otherwise.
inline QString LayoutOfLanguage(std::u16string_view language)
{
    return language == u"de" ? QStringLiteral("German")
           : language == u"fr" ? QStringLiteral("French")
                                : QStringLiteral("US");
}

} // namespace kf
