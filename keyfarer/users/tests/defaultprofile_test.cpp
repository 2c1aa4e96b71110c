/*
 * Checks how LoadDefaultProfile reads a defaults INI file into a CUserProfile. The fixture writes
 * DefConfig.ini into a fresh temporary folder and loads it. The tests then compare the profile's
 * getters, the file's text after loading and the raw profile bytes against expected values and
 * stored fixtures. Most cases start from the shipped file with a few keys rewritten by
 * WithSettings, so only the chosen values differ. Others start from a bare tag line to see every
 * missing key written back with its fall-back. ExpectDefaults holds the fall-backs that several
 * tests share.
 */
#include "users/defaultprofile.h"
#include "kf_testpaths.h"

#include "platform/lasterror.h"
#include "platform/profile.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kf {
namespace {

// Binary mode keeps the shipped file's line ends as they are. If the file cannot be opened, the
// iterators yield nothing and the result is an empty string.
std::string ShippedText()
{
    std::ifstream f(std::filesystem::path(KF_SOURCE_DIR) / "data/Data/Account/DefConfig.ini",
                    std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// One replacement: in section `section`, the line that begins with `key=` becomes `key=value`.
struct Setting
{
    std::string section, key, value;
};

// The shipped file with some values replaced. Starting from a complete file keeps the
// write-back of missing keys (one file replacement each) out of the cases.
std::string WithSettings(const std::vector<Setting>& settings)
{
    std::istringstream in(ShippedText());
    std::string line, section, out;
    while (std::getline(in, line)) {
        // A trailing CR is dropped and each line is rejoined with LF alone, so the result never
        // holds CR LF even when the shipped file does.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The section name is the text between '[' and the first ']'. For example, "[Estimate]"
        // gives find(']') = 9 and substr(1, 8) = "Estimate".
        if (!line.empty() && line[0] == '[')
            section = line.substr(1, line.find(']') - 1);
        // rfind(..., 0) == 0 is a prefix test on "key=", so "Single_Pass" does not match a line
        // "Single_Pass_X=". A key that is absent from the file is not added, and if two settings
        // name the same line, the later one wins.
        for (const Setting& s : settings)
            if (s.section == section && line.rfind(s.key + "=", 0) == 0)
                line = s.key + "=" + s.value;
        out += line + "\n";
    }
    return out;
}

// `dir` is declared before `path`, so the folder exists when `path` is built from it. Each test
// gets its own folder.
class DefaultProfileTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::u16string path = dir.File("DefConfig.ini");

    // Uses EXPECT rather than ASSERT, so a failed load still returns the profile and the case goes
    // on to report its field mismatches.
    CUserProfile Load(const std::vector<Setting>& settings)
    {
        dir.Write("DefConfig.ini", WithSettings(settings));
        CUserProfile p;
        EXPECT_TRUE(LoadDefaultProfile(path, p));
        return p;
    }
    // Reads the file after loading; "<missing>" tells an absent key apart from one whose value is
    // empty.
    std::u16string Value(std::u16string_view section, std::u16string_view key)
    {
        return GetPrivateProfileString(section, key, u"<missing>", 300, path);
    }
};

// The defaults as a user of the program sees them on a new account.
void ExpectDefaults(const CUserProfile& p)
{
    EXPECT_EQ(p.SinglePass(), 60u);
    EXPECT_EQ(p.SingleFullmark(), 180u);
    EXPECT_EQ(p.AlwaysRecommendAction(), 0);
    EXPECT_EQ(p.PassAccuracy(), 85);
    EXPECT_EQ(p.ErrorFactor(), 5);
    EXPECT_EQ(p.AllowBackgndMusic(), 1);
    EXPECT_EQ(p.SpeedUnitWpm(), 0);
    EXPECT_EQ(p.SoundOn(), 1);
    EXPECT_EQ(p.ChoiceLessonAtStartup(), 1);
    EXPECT_EQ(p.KeyboardAdvanceView(), 1);
    EXPECT_EQ(p.ScreenSize(), 1);
    EXPECT_EQ(p.SkinHue(), 0);
    EXPECT_EQ(p.ShowPrintDialog(), 1);
    EXPECT_EQ(p.AllowKeyboardTips(), 1);
    EXPECT_EQ(p.TwoSpaceSentence(), 1);
    EXPECT_EQ(p.AllowErrorKey(), 1);
    EXPECT_EQ(p.AllowBackspace(), 1);
    EXPECT_EQ(p.KeyboardLayoutFile(), u"");
    EXPECT_EQ(p.GameSpeedLevel(), 2);
    EXPECT_EQ(p.DiffiecultyLevel(), 2);
    EXPECT_EQ(p.GameTiming(), 2);
    EXPECT_EQ(p.GameSpeedAutoAdjust(), 1);
    EXPECT_EQ(p.TrainGenerateSize(), 4096u);
    EXPECT_EQ(p.TrainTime(), 3);
    EXPECT_EQ(p.PracticeType(), 2);
    EXPECT_EQ(p.StdDisplaySize(), 1u);
    EXPECT_EQ(p.DataGenerateType(), 2);
    EXPECT_EQ(p.DataGenerateSize(), 4096u);
    EXPECT_EQ(p.TestTime(), 12);
    EXPECT_EQ(p.AllowAbort(), 1);
    EXPECT_EQ(p.ReviewGenerateSize(), 4096u);
    EXPECT_EQ(p.ReviewDuration(), 3);
    EXPECT_EQ(p.ColorNormalText(), 0u);
    EXPECT_EQ(p.ColorCorrectText(), 0xD0D0D0u);
    EXPECT_EQ(p.ColorErrorText(), 255u);
    EXPECT_EQ(p.ColorBackground(), 0xFFFFFFu);
    EXPECT_EQ(p.FontName(), u"DejaVu Sans");
    EXPECT_EQ(p.FontSize(), 24);
    EXPECT_EQ(p.LessonFontSize(), 24);
    EXPECT_EQ(p.FontBold(), 1);
    EXPECT_EQ(p.IntercharacterSpacing(), 2);
    EXPECT_EQ(p.InterrowSpacing(), 20);
    EXPECT_EQ(p.AllowWordBreak(), 0);
    EXPECT_EQ(p.DoubleLineView(), 0);
    EXPECT_EQ(p.UseBitCaret(), 1);
    EXPECT_EQ(p.TabString(), u"TAB");
    EXPECT_EQ(p.SpaceString(), u"SP");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(p.NewUserFlag(i), 1);
    EXPECT_EQ(p.AccountName(), u"");
    EXPECT_EQ(p.LoginCount(), 0u);
}

TEST_F(DefaultProfileTest, TagAloneFillsTheFileWithEveryDefault)
{
    // Only the tag is present, so every other key is a fall-back, and each one is written back
    // into the file.
    dir.Write("DefConfig.ini", "[General]\r\nTag=KFDEFCFG\r\n");
    CUserProfile p;
    ASSERT_TRUE(LoadDefaultProfile(path, p));
    ExpectDefaults(p);
    EXPECT_EQ(Value(u"Estimate", u"Single_Pass"), u"60");
    // The Estimate key is written as 1 while the profile's field is 0.
    // AlwaysRecommendIsOverwrittenByTheGeneralKey shows that the General key sets this field.
    EXPECT_EQ(Value(u"Estimate", u"AlwaysRecommend"), u"1");
    EXPECT_EQ(Value(u"StandardView", u"Color_CorrectText"), u"13684944");
    EXPECT_EQ(Value(u"StandardView", u"Font_Name"), u"DejaVu Sans");
    EXPECT_EQ(Value(u"Review", u"Duration"), u"3");
    EXPECT_EQ(Value(u"Test", u"Test_Time"), u"12");
    // Keys whose fall-back is empty are written too, so their presence is what gets checked.
    EXPECT_TRUE(HasPrivateProfileKey(u"Train", u"Last_Course", path));
    EXPECT_TRUE(HasPrivateProfileKey(u"FileOrPath", u"Keyboard_LayoutFile", path));
    // Loading the filled file again gives the same profile.
    CUserProfile again;
    // The second load finds nothing missing and must give an equal profile, comparing the whole
    // record.
    ASSERT_TRUE(LoadDefaultProfile(path, again));
    EXPECT_TRUE(again == p);
}

// The shipped file holds every key. It departs from the fall-backs where a newcomer is better
// served: a target of 30 words a minute shown in words, one space after a full stop, wide
// lesson lines, short phases, tests of five minutes that start at a random word of the text.
TEST_F(DefaultProfileTest, ShippedFileHoldsEveryKeyWithTheNewcomersChoices)
{
    const std::filesystem::path shipped =
        std::filesystem::path(KF_SOURCE_DIR) / "data/Data/Account/DefConfig.ini";
    // Copied rather than rebuilt through WithSettings, so the shipped bytes and line ends stay
    // exactly as they are; a rewrite on load would then show as a difference.
    std::filesystem::copy_file(shipped, dir.path() / "DefConfig.ini",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string before = dir.Read("DefConfig.ini");
    CUserProfile shippedProfile;
    ASSERT_TRUE(LoadDefaultProfile(path, shippedProfile));
    // Nothing was missing, so nothing was added.
    EXPECT_EQ(dir.Read("DefConfig.ini"), before);

    EXPECT_EQ(shippedProfile.SinglePass(), 90u);
    EXPECT_EQ(shippedProfile.SingleFullmark(), 150u);
    EXPECT_EQ(shippedProfile.SpeedUnitWpm(), 1);
    EXPECT_EQ(shippedProfile.TwoSpaceSentence(), 0);
    EXPECT_EQ(shippedProfile.TrainGenerateSize(), 0u);
    EXPECT_EQ(shippedProfile.PracticeType(), 0);
    EXPECT_EQ(shippedProfile.StdDisplaySize(), 3u);
    EXPECT_EQ(shippedProfile.DataGenerateType(), 1);
    EXPECT_EQ(shippedProfile.TestTime(), 5);

    // Every other value is the fall-back of a missing key.
    CUserProfile choices = shippedProfile;
    // The nine fields above are set back to their fall-backs. If the shipped file ever departs
    // from a fall-back in any other field, ExpectDefaults fails.
    choices.SetSinglePass(60);
    choices.SetSingleFullmark(180);
    choices.SetSpeedUnitWpm(0);
    choices.SetTwoSpaceSentence(1);
    choices.SetTrainGenerateSize(4096);
    choices.SetPracticeType(2);
    choices.SetStdDisplaySize(1);
    choices.SetDataGenerateType(2);
    choices.SetTestTime(12);
    ExpectDefaults(choices);
}

std::string FixtureBytes(const char* name)
{
    std::ifstream f(std::filesystem::path(KF_TEST_DATA_DIR) / name, std::ios::binary);
    // A missing fixture is reported by name. The empty string returned with it then makes the
    // comparison fail as well.
    EXPECT_TRUE(f.good()) << name;
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string ProfileBytes(const CUserProfile& p)
{
    // All kSize bytes of the record are compared, so offsets, widths and any bytes between fields
    // count.
    return std::string(reinterpret_cast<const char*>(p.data()), CUserProfile::kSize);
}

// The defaults file filled from its tag alone and the profiles made from it and from the
// shipped file, byte for byte as an earlier build of the program wrote them: the key order of
// every section, each field's offset and width, the fall-backs and the shipped choices.
TEST_F(DefaultProfileTest, FilesKeepTheirBytes)
{
    dir.Write("DefConfig.ini", "[General]\r\nTag=KFDEFCFG\r\n");
    CUserProfile fallbacks;
    ASSERT_TRUE(LoadDefaultProfile(path, fallbacks));
    // The filled file must match the fixture byte for byte, which fixes the key order of each
    // section and the form of each value.
    EXPECT_EQ(dir.Read("DefConfig.ini"), FixtureBytes("defconfig_filled.ini"));
    EXPECT_EQ(ProfileBytes(fallbacks), FixtureBytes("profile_fallbacks.bin"));

    dir.Write("DefConfig.ini", ShippedText());
    CUserProfile shipped;
    ASSERT_TRUE(LoadDefaultProfile(path, shipped));
    EXPECT_EQ(ProfileBytes(shipped), FixtureBytes("profile_shipped.bin"));
}

// Every field of the profile by name, offset, kind and width, in the order the tools list
// them (kftool user dump), as before.
TEST(UserProfileFields, ListKeepsItsNamesAndPlaces)
{
    std::string listed;
    // One line per field, "name offset kind size", with the kind printed as its integer value.
    for (const RecordField& f : CUserProfile::Fields())
        listed += std::string(f.name) + " " + std::to_string(f.offset) + " " +
                  std::to_string(int(f.kind)) + " " + std::to_string(f.size) + "\n";
    EXPECT_EQ(listed, FixtureBytes("profile_fields.txt"));
}

TEST_F(DefaultProfileTest, RangeRules)
{
    struct Case
    {
        const char* pass;
        const char* full;
        const char* accuracy;
        const char* factor;
        uint32_t wantPass, wantFull;
        uint8_t wantAccuracy, wantFactor;
    };
    // Each row holds the four inputs and then the four expected values. For example, 200/200 keeps
    // the full mark and gives a pass of 100; 150 against a full mark of 120 gives 60. A full mark
    // of 0, 1 or 401 falls back to 180. Accuracy of -5 or 0 and a factor of 21 or 0 fall back to
    // 85 and 5, while 100 and 20 are kept.
    const Case cases[] = {
        {"150", "120", "85", "5", 60, 120, 85, 5},    {"60", "0", "85", "5", 60, 180, 85, 5},
        {"0", "401", "85", "5", 60, 180, 85, 5},      {"201", "400", "85", "5", 60, 400, 85, 5},
        {"200", "200", "85", "5", 100, 200, 85, 5},   {"60", "180", "-5", "21", 60, 180, 85, 5},
        {"60", "180", "100", "20", 60, 180, 100, 20}, {"60", "180", "0", "0", 60, 180, 85, 5},
        {"150", "1", "85", "5", 150, 180, 85, 5},     {"1", "2", "85", "5", 1, 2, 85, 5},
    };
    for (const Case& c : cases) {
        // The inputs label any failure, since the loop runs every case within one test.
        SCOPED_TRACE(std::string(c.pass) + " " + c.full + " " + c.accuracy + " " + c.factor);
        const CUserProfile p = Load({{"Estimate", "Single_Pass", c.pass},
                                     {"Estimate", "Single_Fullmark", c.full},
                                     {"Estimate", "Pass_Accuracy", c.accuracy},
                                     {"Estimate", "Error_Factor", c.factor}});
        EXPECT_EQ(p.SinglePass(), c.wantPass);
        EXPECT_EQ(p.SingleFullmark(), c.wantFull);
        EXPECT_EQ(p.PassAccuracy(), c.wantAccuracy);
        EXPECT_EQ(p.ErrorFactor(), c.wantFactor);
    }
}

TEST_F(DefaultProfileTest, ViewTestAndTrainRules)
{
    // Each value below is either out of range, too long or wider than its field, except the ones
    // whose expectation shows them kept.
    CUserProfile p = Load({{"Test", "Data_GenerateSize", "1000"},
                           {"Test", "Data_GenerateType", "3"},
                           {"Test", "Test_Time", "61"},
                           {"Train", "Train_Time", "60"},
                           {"Train", "StdDisplaySize", "258"},
                           {"Train", "Last_Course", std::string(200, 'c')},
                           {"Review", "Duration", "0"},
                           {"StandardView", "Font_Size", "7"},
                           {"StandardView", "Lesson_Font_Size", "99"},
                           {"StandardView", "Interrow_spacing", "41"},
                           {"StandardView", "Intercharacter_Spacing", "20"},
                           {"StandardView", "DoubleLineView", "18"},
                           {"StandardView", "UseBitCaret", "0"},
                           {"StandardView", "Tab_String", "ABCDEFGHI"},
                           {"StandardView", "Font_Name", "default"},
                           {"General", "Skin_Hue", "-30"},
                           {"General", "SoundOn", "256"}});
    EXPECT_EQ(p.DataGenerateSize(), 1000u);
    EXPECT_EQ(p.DataGenerateType(), 2);
    EXPECT_EQ(p.TestTime(), 12);
    EXPECT_EQ(p.TrainTime(), 60);
    // 258 keeps its low byte, 2, as 256 does for SoundOn below.
    EXPECT_EQ(p.StdDisplaySize(), 2u);
    // 200 characters are cut to the field's 129.
    EXPECT_EQ(p.LastCourse(), std::u16string(129, u'c'));
    EXPECT_EQ(p.ReviewDuration(), 3);
    EXPECT_EQ(p.FontSize(), 24);
    EXPECT_EQ(p.LessonFontSize(), 99);
    EXPECT_EQ(p.InterrowSpacing(), 20);
    EXPECT_EQ(p.IntercharacterSpacing(), 20);
    EXPECT_EQ(p.DoubleLineView(), 2);
    EXPECT_EQ(p.UseBitCaret(), 0);
    // The nine characters are cut to four.
    EXPECT_EQ(p.TabString(), u"ABCD");
    EXPECT_EQ(p.FontName(), u"DejaVu Sans");
    // "default" is replaced by the fall-back font in the profile and in the file itself.
    EXPECT_EQ(Value(u"StandardView", u"Font_Name"), u"DejaVu Sans");
    EXPECT_EQ(p.SkinHue(), -30);
    EXPECT_EQ(p.SoundOn(), 0); // the low 8 bits of 256
}

TEST_F(DefaultProfileTest, AlwaysRecommendIsOverwrittenByTheGeneralKey)
{
    // Both keys are set to opposite values; the General key's value is the one the profile holds.
    const CUserProfile p =
        Load({{"General", "Always_RecommendAction", "1"}, {"Estimate", "AlwaysRecommend", "0"}});
    EXPECT_EQ(p.AlwaysRecommendAction(), 1);
}

TEST_F(DefaultProfileTest, WrongOrMissingTagFails)
{
    // The three inputs are an empty file, the wrong tag, and the right tag under the wrong
    // section.
    for (const char* text : {"", "[General]\nTag=KBTRAIN\n", "[Other]\nTag=KFDEFCFG\n"}) {
        SCOPED_TRACE(text);
        dir.Write("DefConfig.ini", text);
        CUserProfile p;
        p.SetAccountName(u"kept");
        EXPECT_FALSE(LoadDefaultProfile(path, p));
        EXPECT_EQ(GetLastError(), err::InvalidData);
        // A failed load leaves the profile as it was.
        EXPECT_EQ(p.AccountName(), u"kept");
    }
}

} // namespace
} // namespace kf
