/*
 * Picks and loads the interface language. Locale names are cut down to a lower-case language code
 * and checked against the shipped list, and the chosen code names the translated string file laid
 * over the English table. ApplyInterfaceLanguage records the language it ends up with in a
 * file-wide value that ShownInterfaceLanguage hands out; until the first call that value is
 * English.
 */
#include "interfacelanguage.h"

#include "content/resstring.h"

#include <cstdlib>

namespace kf {

namespace {

constexpr InterfaceLanguage kLanguages[] = {
    {u"en", u"English"},
    {u"de", u"Deutsch"},
    {u"fr", u"Français"},
};

std::u16string g_shown(kEnglish);

// An unset variable reads as empty, which the lookups below treat as not set.
std::string Variable(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::span<const InterfaceLanguage> InterfaceLanguages()
{
    return kLanguages;
}

bool IsShippedLanguage(std::u16string_view code)
{
    for (const InterfaceLanguage& l : kLanguages)
        if (l.code == code)
            return true;
    return false;
}

LocaleVariables LocaleVariables::FromEnvironment()
{
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::u16string LocaleLanguage(std::string_view locale)
{
    // Without any of these separators the whole name is the head. A head with anything but ASCII
    // letters, such as "en-US", yields an empty code, which matches no shipped language.
    const size_t cut = locale.find_first_of("_.@");
    const std::string_view head = locale.substr(0, cut);
    if (head == "C" || head == "POSIX")
        return std::u16string(kEnglish);
    std::u16string out;
    for (char c : head) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return {};
        out += static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

std::u16string LanguageFromLocale(const LocaleVariables& locale)
{
    // LANGUAGE lists preferences; the first one shipped wins, English among them.
    std::string_view list = locale.language;
    while (!list.empty()) {
        const size_t colon = list.find(':');
        const std::u16string code = LocaleLanguage(list.substr(0, colon));
        if (IsShippedLanguage(code))
            return code;
        // Empty entries, as in "::", give an empty code and are skipped like unshipped ones.
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    // Only the first set variable counts: LC_ALL="ja_JP" with LANG="de_DE" gives English, not
    // German.
    for (const std::string* v : {&locale.lcAll, &locale.lcMessages, &locale.lang}) {
        if (v->empty())
            continue;
        const std::u16string code = LocaleLanguage(*v);
        return IsShippedLanguage(code) ? code : std::u16string(kEnglish);
    }
    return std::u16string(kEnglish);
}

std::u16string EffectiveLanguage(std::u16string_view chosen, const LocaleVariables& locale)
{
    if (IsShippedLanguage(chosen))
        return std::u16string(chosen);
    return LanguageFromLocale(locale);
}

std::u16string StringFileName(std::u16string_view code)
{
    return LocalisedFileName(u"StringRes.txt", code);
}

std::u16string LocalisedFileName(std::u16string_view file, std::u16string_view code)
{
    if (code.empty() || code == kEnglish)
        return std::u16string(file);
    // The code goes before the last dot; a name without a dot gets it appended, so "README"
    // becomes "README_de".
    const size_t dot = file.rfind(u'.');
    const size_t stem = dot == std::u16string_view::npos ? file.size() : dot;
    return std::u16string(file.substr(0, stem)) + u"_" + std::u16string(code) +
           std::u16string(file.substr(stem));
}

const std::u16string& ShownInterfaceLanguage()
{
    return g_shown;
}

bool ApplyInterfaceLanguage(CResString& table, std::u16string_view sysDatFolder,
                            std::u16string_view code)
{
    if (code.empty() || code == kEnglish) {
        table.ClearTranslation();
        g_shown = kEnglish;
        return false;
    }
    const bool laid = table.LoadTranslationFile(std::u16string(sysDatFolder) + StringFileName(code));
    // When the file does not load, English is recorded as the language shown.
    g_shown = laid ? std::u16string(code) : std::u16string(kEnglish);
    return laid;
}

} // namespace kf
