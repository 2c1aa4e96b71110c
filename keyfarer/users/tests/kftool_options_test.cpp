// kftool's options subcommands, run as the real program on a user file made like the
// wizard's.
#include "content/privileges.h"
#include "kf_testpaths.h"
#include "platform/utf.h"
#include "testsupport/runtool.h"
#include "testsupport/tempdir.h"
#include "users/userdata.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kf {
namespace {

namespace fs = std::filesystem;

using test::ToolRun;

// Runs the built kftool binary. The refusal messages that the tests check are read from `out`.
ToolRun Kftool(const std::vector<std::string>& args)
{
    return test::RunTool(KF_KFTOOL, args);
}

// A file that cannot be opened reads as an empty string.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KftoolOptionsTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string anna = dir.Native("Account/anna.dat");

    void SetUp() override
    {
        fs::create_directories(dir.path() / "Account");
        fs::copy_file(fs::path(KF_SOURCE_DIR) / "data/Data/Account/DefConfig.ini",
                      dir.path() / "Account/DefConfig.ini");
        const ToolRun r = Kftool({"user", "create", "anna", "--data", dir.path().string()});
        ASSERT_EQ(r.code, 0) << r.out;
    }

    // Reads anna's file back through the library, so the checks see what was stored rather than
    // what the tool printed.
    CUserProfile Profile()
    {
        CUserData f;
        EXPECT_TRUE(f.Open(FromUtf8(anna), true));
        return f.Profile();
    }
};

TEST_F(KftoolOptionsTest, SetAppliesThePageRulesAndGetShowsThem)
{
    ToolRun r = Kftool({"options", "set", anna, "general", "fullmark=40", "unit=wpm"});
    ASSERT_EQ(r.code, 0) << r.out;
    // The unit is chosen before the number is typed: 40 words per minute.
    CUserProfile p = Profile();
    EXPECT_EQ(p.SpeedUnitWpm(), 1);
    EXPECT_EQ(p.SingleFullmark(), 200u);
    EXPECT_EQ(p.SinglePass(), 120u);

    r = Kftool({"options", "set", anna, "view", "fontsize=18", "charspace=3", "doubleline=1",
                "errorcolor=0x0000FF"});
    ASSERT_EQ(r.code, 0) << r.out;
    r = Kftool({"options", "set", anna, "game", "level=4", "time=0"});
    ASSERT_EQ(r.code, 0) << r.out;
    r = Kftool({"options", "set", anna, "skin", "hue=300", "screensize=0"});
    ASSERT_EQ(r.code, 0) << r.out;

    r = Kftool({"options", "get", anna});
    ASSERT_EQ(r.code, 0) << r.out;
    // The listing prints one "key=value" line per field. Colors are printed in hex. A hue of 300
    // is stored as 180, and GameSpeed_Level keeps its 2 when only the difficulty is set.
    for (const char* line :
         {"Single_Fullmark=200\n", "SpeedUnit_WPM=1\n", "Font_Size=18\n",
          "Intercharacter_Spacing=3\n", "DoubleLineView=1\n", "Color_ErrorText=0x0000FF\n",
          "Diffieculty_Level=4\n", "GameSpeed_Level=2\n", "Game_Timing=0\n", "Skin_Hue=180\n",
          "ScreenSize=0\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
}

// The whole listing of a file made from the shipped defaults and changed on every page, line
// for line as an earlier build printed it: the fields, their order and their forms.
TEST_F(KftoolOptionsTest, GetPrintsEveryOptionAsBefore)
{
    // Every page is changed once, including a tab in the full name and a lone backslash, so the
    // escaping is part of the fixture.
    for (const std::vector<std::string>& set :
         {std::vector<std::string>{"general", "fullmark=150", "accuracy=90", "fullname=Anna\tB"},
          {"typing", "keytips=0", "traintime=7", "reviewsize=1"},
          {"view", "fontsize=30", "spacestring=\\", "normalcolor=0x123456"},
          {"game", "level=1", "time=9"},
          {"skin", "hue=-20", "saturation=15", "screensize=2"}}) {
        std::vector<std::string> args = {"options", "set", anna};
        args.insert(args.end(), set.begin(), set.end());
        const ToolRun r = Kftool(args);
        ASSERT_EQ(r.code, 0) << r.out;
    }
    const ToolRun r = Kftool({"options", "get", anna});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, FileBytes(KF_TEST_DATA_DIR "/options_get.txt"));
}

TEST_F(KftoolOptionsTest, RefusalLeavesTheFileUntouched)
{
    const std::string before = FileBytes(anna);
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"general", "accuracy=9"}, "IDS_ERR_ESTIMATERANGE  10 -- 100 \n"},
        {{"general", "factor=21", "fullmark=0"}, "IDS_ERR_ESTIMATERANGE  1 -- 999 \n"},
        {{"typing", "testtime=61"}, "IDS_ERR_TIMINGVALUERANGE  1 -- 60 \n"},
        {{"view", "rowspace=abc"}, "IDS_ERR_ROWSPACE  10 -- 50 \n"},
        {{"game", "time=121"}, "IDS_ERR_FONTSIZE  0 -- 120 \n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"options", "set", anna};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun r = Kftool(args);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_EQ(r.out, c.message);
        EXPECT_EQ(FileBytes(anna), before);
    }
}

TEST_F(KftoolOptionsTest, DisabledControlsAreRefusedWithThePrivilegesName)
{
    const std::string cfg = dir.Native("privilege.cfg");
    // The privilege file withholds the three named controls. Each case touches one of them.
    ToolRun r = Kftool({"privileges", "make", cfg, "--deny", "EditEstimate", "--deny",
                        "EditTypingOptions", "--deny", "EditSpeedUnit"});
    ASSERT_EQ(r.code, 0) << r.out;
    const std::string before = FileBytes(anna);
    const CUserProfile shown = Profile();
    struct Case
    {
        std::vector<std::string> args;
        std::string privilege;
    } cases[] = {
        // A withheld unit list neither changes the unit nor converts the full mark.
        {{"general", "unit=1"}, "EditSpeedUnit"},
        {{"general", "sound=0", "accuracy=5"}, "EditEstimate"},
        {{"general", "fullname=Ann"}, "EditEstimate"},
        {{"typing", "traintime=30"}, "EditTypingOptions"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"options", "set", anna, "--privileges", cfg};
        args.insert(args.end(), c.args.begin(), c.args.end());
        r = Kftool(args);
        EXPECT_EQ(r.code, 1) << r.out;
        EXPECT_NE(r.out.find("without the privilege " + c.privilege), std::string::npos) << r.out;
        EXPECT_EQ(FileBytes(anna), before);
    }
    // What the privileges leave enabled is stored.
    r = Kftool({"options", "set", anna, "--privileges", cfg, "general", "sound=0"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Profile().SoundOn(), 0);
    EXPECT_EQ(Profile().SingleFullmark(), shown.SingleFullmark());
    EXPECT_EQ(Profile().SpeedUnitWpm(), shown.SpeedUnitWpm());
}

TEST_F(KftoolOptionsTest, ListsTakeOnlyWhatThePageOffers)
{
    // The staged keyboard layouts make the layout list non-empty.
    fs::copy(fs::path(KF_STAGE_DIR) / "Data/KBLayout", dir.path() / "KBLayout");
    const std::string before = FileBytes(anna);
    // A layout given by name, or by an index past the list, is refused as a usage error.
    for (const char* bad : {"layout=Klingon", "layout=99"}) {
        const ToolRun r = Kftool({"options", "set", anna, "general", bad});
        EXPECT_EQ(r.code, 64) << bad << r.out;
        EXPECT_EQ(FileBytes(anna), before);
    }
    ToolRun r = Kftool({"options", "set", anna, "view", "font=NoSuchFont"});
    EXPECT_EQ(r.code, 64) << r.out;
    EXPECT_EQ(FileBytes(anna), before);

    // An index chooses the list's entry, and the page's OK clears byte 206 with it.
    r = Kftool({"options", "set", anna, "general", "layout=0"});
    ASSERT_EQ(r.code, 0) << r.out;
    const std::u16string first = Profile().KeyboardLayoutFile();
    EXPECT_NE(first, u"0");
    EXPECT_FALSE(first.empty());
    // The font is matched regardless of case and stored in the list's spelling.
    r = Kftool({"options", "set", anna, "view", "font=dejavu sans"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Profile().FontName(), u"DejaVu Sans");
}

TEST_F(KftoolOptionsTest, OkKeepsWhatThePageCannotShowAndClearsByte206)
{
    {
        CUserData f;
        ASSERT_TRUE(f.Open(FromUtf8(anna), CMiniDatabase::OpenMode::Write));
        CUserProfile p = f.Profile();
        p.SetCarriedFlag206(1);
        p.SetKeyboardLayoutFile(u"Gone");
        f.SetProfile(p);
        ASSERT_TRUE(f.WriteHeader() && f.Close());
    }
    const CUserProfile before = Profile();
    ASSERT_EQ(before.ReviewGenerateSize(), 4096u); // the shipped default fits no list entry
    ToolRun r = Kftool({"options", "set", anna, "typing", "keytips=0"});
    ASSERT_EQ(r.code, 0) << r.out;
    r = Kftool({"options", "set", anna, "general", "sound=0"});
    ASSERT_EQ(r.code, 0) << r.out;
    const CUserProfile after = Profile();
    EXPECT_EQ(after.ReviewGenerateSize(), 4096u);
    EXPECT_EQ(after.TrainGenerateSize(), before.TrainGenerateSize());
    // Values that the pages cannot show survive two saves from other pages, while flag 206 is
    // cleared.
    EXPECT_EQ(after.KeyboardLayoutFile(), u"Gone");
    EXPECT_EQ(after.CarriedFlag206(), 0);
}

TEST_F(KftoolOptionsTest, TextsAreCutOnWholeCharactersAndPrintedOnOneLine)
{
    // Four emoji are eight code units; the field keeps seven, so the fourth goes whole.
    ToolRun r = Kftool({"options", "set", anna, "view", "spacestring=\xF0\x9F\x98\x80\xF0\x9F\x98"
                        "\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Profile().SpaceString(), u"\U0001F600\U0001F600\U0001F600");
    // One emoji plus 28 letters is 30 code units. The final emoji would take 32, so it is dropped
    // whole.
    r = Kftool({"options", "set", anna, "general",
                "fullname=\xF0\x9F\x98\x80" + std::string(28, 'a') + "\xF0\x9F\x98\x80"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Profile().FullName(), u"\U0001F600" + std::u16string(28, u'a'));

    // The value holds a newline, a tab and a backslash. The listing escapes them as \n, \t and \\,
    // so no extra Error_Factor line appears.
    r = Kftool({"options", "set", anna, "general", "fullname=x\nError_Factor=20\t\\"});
    ASSERT_EQ(r.code, 0) << r.out;
    r = Kftool({"options", "get", anna});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("FullName=x\\nError_Factor=20\\t\\\\\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("\nError_Factor=20"), std::string::npos) << r.out;
}

TEST_F(KftoolOptionsTest, UsageAndBadFiles)
{
    struct Case
    {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"options", "set", "ANNA", "colours", "x=1"}, 64},
        {{"options", "set", "ANNA", "general", "volume=3"}, 64},
        {{"options", "set", "ANNA", "typing", "keytips=2"}, 64},
        {{"options", "set", "ANNA", "typing", "displaysize=5"}, 64},
        {{"options", "set", "ANNA", "view", "backcolor=0x1000000"}, 64},
        {{"options", "set", "ANNA", "general", "fullmark"}, 64},
        {{"options", "get", "NOFILE"}, 2},
        {{"options", "set", "NOFILE", "game", "level=1"}, 2},
        {{"options", "set", "ANNA", "--privileges", "NOFILE", "game", "level=1"}, 2},
        {{"options", "get", "DEFCONFIG"}, 2},
    };
    const std::string before = FileBytes(anna);
    for (const Case& c : cases) {
        std::vector<std::string> args;
        // The placeholders become anna's file, a missing file and the defaults INI, which is not a
        // user file.
        for (const std::string& a : c.args)
            args.push_back(a == "ANNA"        ? anna
                           : a == "NOFILE"    ? dir.Native("missing.dat")
                           : a == "DEFCONFIG" ? dir.Native("Account/DefConfig.ini")
                                              : a);
        const ToolRun r = Kftool(args);
        EXPECT_EQ(r.code, c.code) << r.out;
        EXPECT_NE(r.out, "");
    }
    // None of the failing commands may change anna's file.
    EXPECT_EQ(FileBytes(anna), before);
}

} // namespace
} // namespace kf
