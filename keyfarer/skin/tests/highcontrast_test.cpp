#include "skin/highcontrast.h"

#include "kf_testpaths.h"
#include "platform/utf.h"
#include "skin/skinpresets.h"
#include "skin/typingaspect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace kf;
namespace fs = std::filesystem;

TEST(HighContrast, RatiosOfKnownColours)
{
    EXPECT_DOUBLE_EQ(ContrastRatio(MakeRgb(0, 0, 0), MakeRgb(255, 255, 255)), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(MakeRgb(12, 200, 90), MakeRgb(12, 200, 90)), 1.0);
    // The order of the two colours does not matter; #767676 on white is the familiar 4.54.
    EXPECT_NEAR(ContrastRatio(MakeRgb(255, 255, 255), MakeRgb(0x76, 0x76, 0x76)), 4.54, 0.01);
    EXPECT_NEAR(ContrastRatio(MakeRgb(0x76, 0x76, 0x76), MakeRgb(255, 255, 255)), 4.54, 0.01);
}

// The contrast table: every text colour of the theme against what it is drawn on. The
// ordinary skin is not held to it (its dimmed and disabled texts are meant to be quiet).
TEST(HighContrast, EveryTextPairReachesSevenToOne)
{
    CTypingAspect look;
    look.SetHighContrast(true);
    for (const ContrastPair& pair : LookTextPairs()) {
        SCOPED_TRACE(testing::Message() << "text " << int(pair.text) << " on " << int(pair.back));
        EXPECT_GE(ContrastRatio(look.Color(pair.text), look.Color(pair.back)), kHighContrastMinimum);
    }
    // Disabled text is told apart from enabled text by more than hue.
    EXPECT_GE(ContrastRatio(look.Color(LookColor::DisabledText), look.Color(LookColor::DialogText)),
              2.0);
    // The selection is inverted, not tinted: the text colour of fields is the selection bar's.
    EXPECT_EQ(look.Color(LookColor::Selection), look.Color(LookColor::ControlText));
    EXPECT_EQ(look.Color(LookColor::KeyMarked), look.Color(LookColor::KeyText));
}

TEST(HighContrast, TheShippedPresetTurnsItOnAndNoOtherDoes)
{
    const fs::path dir = fs::temp_directory_path() / ("kf_highcontrast_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sysdat");
    fs::copy_file(fs::path(KF_SOURCE_DIR) / "data" / "SysDat" / "Present_SkinTheme.ini",
                  dir / "sysdat" / "Present_SkinTheme.ini");
    const std::u16string folder = FromUtf8(dir.string() + "/");

    std::vector<std::u16string> names;
    std::vector<SkinPreset> table;
    LoadSkinPresets(folder, names, table);
    int contrastRows = 0;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].highContrast) {
            ++contrastRows;
            EXPECT_TRUE(IsHighContrastChoice(folder, table[i].hue, table[i].saturation));
        } else {
            EXPECT_FALSE(IsHighContrastChoice(folder, table[i].hue, table[i].saturation))
                << ToUtf8(names[i]);
        }
    EXPECT_EQ(contrastRows, 1);
    EXPECT_FALSE(IsHighContrastChoice(folder, 17, 23)); // custom colours

    // A themes file without the key is read without gaining "Contrast" lines.
    {
        std::ofstream(dir / "sysdat" / "Present_SkinTheme.ini")
            << "[General]\nPresent_Count=1\n[Theme_1]\nName=Plain\nHue=180\nSaturation=-100\nLight=0\n";
    }
    EXPECT_FALSE(IsHighContrastChoice(folder, 180, -100));
    std::stringstream text;
    text << std::ifstream(dir / "sysdat" / "Present_SkinTheme.ini").rdbuf();
    EXPECT_EQ(text.str().find("Contrast"), std::string::npos);
    fs::remove_all(dir);
}
