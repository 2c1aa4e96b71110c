// pagewick's languages: the locale picks the language, every text the code hands to Tr has a
// German and a French wording, and those keep the "%1" places and menu accelerators.
#include "core/optiongrid.h"
#include "core/uitext.h"
#include "kf_testpaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace pw {
namespace {

namespace fs = std::filesystem;

// A C string literal's text with its escapes resolved (the usage texts write line breaks and
// backslashes).
std::string Unescaped(const std::string& literal)
{
    std::string text;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\' || i + 1 == literal.size()) {
            text += literal[i];
            continue;
        }
        const char next = literal[++i];
        text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return text;
}

// The English texts the sources hand to Tr: Tr("...") with adjacent literals joined, and the
// toolbar's and menu titles' table entries that reach Tr through a variable.
std::set<std::string> TextsInSources()
{
    std::set<std::string> texts;
    const std::regex call(R"re(\bTr\(((?:\s*"(?:[^"\\]|\\.)*")+))re");
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    const std::regex table(R"re(\{(?:\d+, )?"(?:tb|menu)_\w+", "([^"]+)"|k\w+Caption = "([^"]+)")re");
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KF_SOURCE_DIR) / "pagewick")) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h") ||
            e.path().string().find("/tests/") != std::string::npos)
            continue;
        std::ifstream in(e.path());
        std::stringstream buffer;
        buffer << in.rdbuf();
        const std::string source = buffer.str();
        for (std::sregex_iterator m(source.begin(), source.end(), call), end; m != end; ++m) {
            std::string joined;
            const std::string parts = (*m)[1];
            for (std::sregex_iterator l(parts.begin(), parts.end(), literal); l != end; ++l)
                joined += (*l)[1];
            texts.insert(Unescaped(joined));
        }
        for (std::sregex_iterator m(source.begin(), source.end(), table), end; m != end; ++m)
            texts.insert((*m)[1].matched ? (*m)[1] : (*m)[2]);
    }
    return texts;
}

std::multiset<std::string> Places(const std::string& text)
{
    std::multiset<std::string> places;
    for (std::size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1))
        places.insert(text.substr(i, 2));
    return places;
}

TEST(UiText, LocalePicksTheLanguage)
{
    struct Case { LocaleEnvironment env; const char* want; };
    const Case cases[] = {
        {{}, "en"},
        {{"", "", "", "C.UTF-8"}, "en"},
        {{"", "", "", "de_DE.UTF-8"}, "de"},
        {{"", "fr_BE.UTF-8", "", "de_DE.UTF-8"}, "fr"},
        {{"", "", "es_ES", "de_DE"}, "en"},
        {{"it:fr", "", "", "de_DE.UTF-8"}, "fr"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UiLanguageFor(c.env), c.want) << c.env.language << "|" << c.env.lcAll << "|" << c.env.lang;
}

TEST(UiText, EveryTextOfTheSourcesIsTranslated)
{
    std::set<std::string> texts = TextsInSources();
    for (int row = 0; row < OptionGrid::kRows; ++row)
        texts.insert(OptionGrid::Label(row));
    texts.insert({"FileName", "Format"}); // the queue's column titles
    ASSERT_FALSE(texts.empty());
    for (const std::string& english : texts) {
        EXPECT_TRUE(IsTranslated(english)) << "no translation of \"" << english << "\"";
        for (const char* code : {"de", "fr"}) {
            SetUiLanguage(code);
            const std::string shown = Tr(english.c_str());
            EXPECT_EQ(Places(shown), Places(english)) << code << ": " << shown;
            // A menu entry keeps an accelerator: "Exit(&E)" becomes "Beenden(&B)".
            EXPECT_EQ(shown.find("(&") != std::string::npos, english.find("(&") != std::string::npos)
                << code << ": " << shown;
        }
        SetUiLanguage("en");
        EXPECT_STREQ(Tr(english.c_str()), english.c_str());
    }
}

TEST(UiText, FilledTextsAndDecimalsInTheLanguage)
{
    SetUiLanguage("de");
    EXPECT_EQ(Fill(Tr("pagewick: %1 of %2 files, %3 files/s, %4 left"), {"3", "10", DecimalText(2.45), "5 s"}),
              "pagewick: 3 von 10 Dateien, 2,5 Dateien/s, noch 5 s");
    EXPECT_STREQ(Tr("a text nobody translated"), "a text nobody translated");
    SetUiLanguage("fr");
    EXPECT_EQ(DecimalText(0.26), "0,3");
    SetUiLanguage("xx");
    EXPECT_EQ(UiLanguage(), "en");
    EXPECT_EQ(DecimalText(2.45), "2.5");
    EXPECT_EQ(Fill("%2 before %1, %3 stays", {"a", "b"}), "b before a, %3 stays");
}

} // namespace
} // namespace pw
