#pragma once

// The language of pagewick's windows, message boxes and the batch mode's messages on standard
// error: English, German or French. The texts are written in English in the code and looked up
// here by that wording, so a text without a translation shows in English. The language comes
// from the locale variables in the C library's order: LANGUAGE (a list separated by colons,
// its first language shipped wins), then the first set of LC_ALL, LC_MESSAGES and LANG.
//
// The batch mode's result lines ("ok INPUT -> OUTPUT", "failed INPUT: REASON") are read by
// scripts and never go through here.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

struct LocaleEnvironment
{
    std::string language;   // LANGUAGE
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG

    static LocaleEnvironment Current();
};

// "en", "de" or "fr" for the locale.
std::string UiLanguageFor(const LocaleEnvironment& locale);

// The language texts are shown in; English until set.
void SetUiLanguage(std::string_view code);
const std::string& UiLanguage();

// The text in the language set, found by its English wording; the English itself when the
// table has no translation of it.
const char* Tr(const char* english);

// True when every shipped language translates english.
bool IsTranslated(std::string_view english);

// The pattern with "%1", "%2" ... replaced by the arguments in order.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// A number with one decimal in the language's form: "2.5" in English, "2,5" in German and French.
std::string DecimalText(double value);

} // namespace pw
