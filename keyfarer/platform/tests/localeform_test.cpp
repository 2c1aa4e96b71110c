// Numbers and dates in the interface language's form; English keeps what it always showed.
#include "platform/localeform.h"
#include "platform/textformat.h"

#include <gtest/gtest.h>

#include <clocale>

namespace kf {
namespace {

TEST(LocaleForm, DecimalsAndDatesByLanguage)
{
    struct Case { const char16_t* language; const char16_t* number; const char16_t* date; const char16_t* dateTime; };
    const Case cases[] = {
        {u"en", u"98.5% of 2.25", u"2026-03-07", u"2026-03-07 09:05"},
        {u"de", u"98,5% of 2,25", u"07.03.2026", u"07.03.2026 09:05"},
        {u"fr", u"98,5% of 2,25", u"07/03/2026", u"07/03/2026 09:05"},
        {u"xx", u"98.5% of 2.25", u"2026-03-07", u"2026-03-07 09:05"},
    };
    for (const Case& c : cases) {
        SetLocaleForm(c.language);
        EXPECT_EQ(FormatText(u"%.1f%% of %.2f", {98.49, 2.25}), c.number);
        EXPECT_EQ(LocaleDateText(2026, 3, 7), c.date);
        EXPECT_EQ(LocaleDateTimeText(2026, 3, 7, 9, 5), c.dateTime);
        // Whole numbers and texts with full stops are left alone.
        EXPECT_EQ(FormatText(u"%d. %s", {12, u"a.b"}), u"12. a.b");
    }
    SetLocaleForm(u"en");
}

// The C library's own locale (set by the toolkit from the environment) does not decide.
TEST(LocaleForm, TheCLibraryLocaleDoesNotDecide)
{
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = numeric ? numeric : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no German or French C locale installed";
    SetLocaleForm(u"en");
    EXPECT_EQ(FormatText(u"%.1f", {2.5}), u"2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
} // namespace kf
