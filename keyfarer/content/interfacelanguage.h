#pragma once

// The interface languages: English is the reference string file "StringRes.txt"; each other
// language is a file of the same format beside it, "StringRes_" + code + ".txt", laid over
// the English table so that a key it lacks still reads in English. Which one is shown comes
// from the user's choice, or, for "system default" (an empty choice), from the locale
// variables in the order the C library's message catalogues use them: LANGUAGE (a list
// separated by colons), then the first set of LC_ALL, LC_MESSAGES and LANG.

#include <span>
#include <string>
#include <string_view>

namespace kf {

class CResString;

struct InterfaceLanguage
{
    std::u16string_view code; // "en", "de", "fr"
    std::u16string_view name; // the language's own name, as its speakers write it
};

inline constexpr std::u16string_view kEnglish = u"en";

// The languages the program ships, English first.
std::span<const InterfaceLanguage> InterfaceLanguages();
bool IsShippedLanguage(std::u16string_view code);

struct LocaleVariables
{
    std::string language;   // LANGUAGE
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG

    static LocaleVariables FromEnvironment();
};

// The language part of a locale name in lower case: "de_AT.UTF-8@euro" -> "de"; "C" and
// "POSIX" (with or without a code set) -> "en"; empty for an empty name.
std::u16string LocaleLanguage(std::string_view locale);

// The shipped language the locale asks for; English when it asks for none of them.
std::u16string LanguageFromLocale(const LocaleVariables& locale);

// The language shown: the user's choice when it is a shipped language, else the locale's.
std::u16string EffectiveLanguage(std::u16string_view chosen, const LocaleVariables& locale);

// "StringRes.txt" for English, "StringRes_de.txt" for "de".
std::u16string StringFileName(std::u16string_view code);

// A file of the installation in a language: "printtempl_result.txt" and "de" give
// "printtempl_result_de.txt"; English keeps the name.
std::u16string LocalisedFileName(std::u16string_view file, std::u16string_view code);

// The language the last ApplyInterfaceLanguage chose ("en" before any): the program's
// windows pick their language's files (print templates) by it.
const std::u16string& ShownInterfaceLanguage();

// Lays the string file of language over the English table already loaded from sysDatFolder
// (a folder path with its trailing separator); English, or a language whose file is missing,
// leaves the English table alone. True when the language's own file was laid over it.
bool ApplyInterfaceLanguage(CResString& table, std::u16string_view sysDatFolder,
                            std::u16string_view code);

} // namespace kf
