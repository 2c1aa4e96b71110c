// The interface languages: which string file the locale picks, how a translation lies over
// the English table, and the translators' check; the shipped translations pass that check.
#include "content/interfacelanguage.h"
#include "content/resstring.h"
#include "content/stringcheck.h"
#include "kf_testpaths.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

using test::TempDir;

// Parses a string table held in memory; the length is given in bytes, two per UTF-16 unit. A
// failed parse fails the calling test, but the table is still returned.
CResString Parsed(std::u16string_view text)
{
    CResString t;
    EXPECT_TRUE(t.ParseStringText(text.data(), static_cast<uint32_t>(text.size() * 2)));
    return t;
}

TEST(InterfaceLanguage, LocaleVariablesInTheirOrder)
{
    // The failure message prints the variables as LANGUAGE, LC_ALL, LC_MESSAGES, LANG. For {"",
    // "es_ES.UTF-8", "", "de_DE"}, the first variable that is set names Spanish, which is not
    // shipped, so the answer is English although LANG names German. Only LANGUAGE falls through to
    // its next entry.
    struct Case { LocaleVariables env; const char16_t* want; };
    const Case cases[] = {
        {{}, u"en"},
        {{"", "", "", "de_DE.UTF-8"}, u"de"},
        {{"", "", "", "fr_CA.UTF-8@euro"}, u"fr"},
        {{"", "", "", "C.UTF-8"}, u"en"},
        {{"", "", "", "POSIX"}, u"en"},
        // The first set of LC_ALL, LC_MESSAGES, LANG decides, even when it is not shipped.
        {{"", "fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"}, u"fr"},
        {{"", "", "de_AT", "fr_FR"}, u"de"},
        {{"", "es_ES.UTF-8", "", "de_DE"}, u"en"},
        // LANGUAGE comes first; its first shipped entry wins, English included.
        {{"es:fr:de", "", "", "de_DE.UTF-8"}, u"fr"},
        {{"en_GB:de", "", "", "fr_FR.UTF-8"}, u"en"},
        {{"es:it", "", "", "de_DE.UTF-8"}, u"de"},
        {{"DE", "", "", ""}, u"de"},
    };
    // "DE" giving "de" shows that the code is matched without regard to case. "C" and "POSIX"
    // locales give English.
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.env), c.want)
            << c.env.language << "|" << c.env.lcAll << "|" << c.env.lcMessages << "|" << c.env.lang;
    // A choice of the user's overrides the locale; an unknown or empty one does not.
    const LocaleVariables german{"", "", "", "de_DE.UTF-8"};
    // The user's choice is taken only when it names a shipped language. Both "" and the unknown
    // "xx" fall back to the locale's German.
    EXPECT_EQ(EffectiveLanguage(u"fr", german), u"fr");
    EXPECT_EQ(EffectiveLanguage(u"en", german), u"en");
    EXPECT_EQ(EffectiveLanguage(u"", german), u"de");
    EXPECT_EQ(EffectiveLanguage(u"xx", german), u"de");
    // English keeps the base file name; every other code adds "_" and the code before ".txt".
    EXPECT_EQ(StringFileName(u"en"), u"StringRes.txt");
    EXPECT_EQ(StringFileName(u"fr"), u"StringRes_fr.txt");
}

TEST(InterfaceLanguage, TranslationFallsBackKeyByKey)
{
    TempDir dir;
    dir.Write("StringRes.txt", "[String]\ntype=t\nIDS_A=Apple\nIDS_B=Bread\n");
    // The German file starts with a UTF-8 byte order mark and writes "ids_a" in lower case, yet it
    // still replaces IDS_A. So the mark is skipped and keys match without regard to case.
    dir.Write("StringRes_de.txt", "\xEF\xBB\xBF[String]\ntype=t\nids_a=Apfel\nIDS_C=nur deutsch\n");
    const std::u16string folder = dir.Folder();
    CResString t;
    ASSERT_TRUE(t.LoadStringFile(folder + u"StringRes.txt"));
    // True when a translation file was found and laid over the English table. A key the
    // translation lacks (IDS_B) keeps its English text; a key only the translation has (IDS_C) is
    // added.
    ASSERT_TRUE(ApplyInterfaceLanguage(t, folder, u"de"));
    EXPECT_EQ(t.Get(u"IDS_A"), u"Apfel");
    EXPECT_EQ(t.Get(u"IDS_B"), u"Bread");
    EXPECT_EQ(t.Get(u"IDS_C"), u"nur deutsch");
    EXPECT_EQ(t.Get(u"IDS_D", u"dflt"), u"dflt");
    // Back to English, and a language without a file keeps English.
    EXPECT_FALSE(ApplyInterfaceLanguage(t, folder, u"en"));
    EXPECT_EQ(t.Get(u"IDS_A"), u"Apple");
    ASSERT_TRUE(ApplyInterfaceLanguage(t, folder, u"de"));
    // No "StringRes_fr.txt" exists, so this returns false and also drops the German layer that was
    // applied just before.
    EXPECT_FALSE(ApplyInterfaceLanguage(t, folder, u"fr"));
    EXPECT_EQ(t.Get(u"IDS_A"), u"Apple");
    EXPECT_FALSE(t.HasTranslation());
}

TEST(InterfaceLanguage, CheckFindsMissingKeysAndPlaceholderChanges)
{
    // The escaped "%%" and the trailing lone "%" together yield a single "%" entry, while "%.1f"
    // keeps its precision.
    EXPECT_EQ(Placeholders(u"%d of %s: %.1f%% done, 100%"),
              (std::vector<std::u16string>{u"%d", u"%s", u"%.1f", u"%"}));
    const CResString english = Parsed(u"[String]\ntype=t\nIDS_A=%d of %d\nIDS_B=%s (%d)\n"
                                      u"IDS_C=%.1f%%\nIDS_D=plain\nIDS_E=%s\n");
    const CResString translation = Parsed(u"[String]\ntype=t\nIDS_A=%d von %d\nIDS_B=(%d) %s\n"
                                          u"IDS_C=%.1f %%\nIDS_E=%s %s\n");
    // Three issues come back in key order. IDS_B swaps %s and %d; IDS_D is missing; IDS_E adds a
    // second %s. IDS_C passes although a space was added, because only placeholders are compared.
    const std::vector<StringCheckIssue> issues = CheckTranslation(english, translation);
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].key, u"IDS_B");
    EXPECT_EQ(issues[0].kind, StringCheckIssue::Kind::Placeholders);
    // The issue holds each side's placeholders joined by single spaces, not the whole strings.
    EXPECT_EQ(issues[0].english, u"%s %d");
    EXPECT_EQ(issues[0].translated, u"%d %s");
    EXPECT_EQ(issues[1].key, u"IDS_D");
    EXPECT_EQ(issues[1].kind, StringCheckIssue::Kind::Missing);
    EXPECT_EQ(issues[2].key, u"IDS_E");
}

// Every shipped translation has every English key with the same placeholders in order.
TEST(InterfaceLanguage, ShippedTranslationsMatchTheEnglishFile)
{
    // Reads the string files from the source tree, so the check covers the files that ship.
    const std::filesystem::path sysDat = std::filesystem::path(KF_SOURCE_DIR) / "data/SysDat";
    CResString english;
    ASSERT_TRUE(english.LoadStringFile((sysDat / "StringRes.txt").u16string()));
    int checked = 0;
    for (const InterfaceLanguage& l : InterfaceLanguages()) {
        if (l.code == kEnglish)
            continue;
        CResString translation;
        ASSERT_TRUE(translation.LoadStringFile((sysDat / StringFileName(l.code)).u16string()))
            << std::string(l.code.begin(), l.code.end());
        std::u16string type;
        // Each translation must also carry the "type" key.
        EXPECT_TRUE(translation.LookupString(type, u"type"));
        for (const StringCheckIssue& issue : CheckTranslation(english, translation))
            ADD_FAILURE() << std::string(l.code.begin(), l.code.end()) << ": "
                          << (issue.kind == StringCheckIssue::Kind::Missing ? "missing " : "placeholders ")
                          << std::string(issue.key.begin(), issue.key.end());
        ++checked;
    }
    // Exactly two languages besides English are listed, so adding a language means changing this
    // count.
    EXPECT_EQ(checked, 2);
}

} // namespace
} // namespace kf
