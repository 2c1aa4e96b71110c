// kftool type: the real desk session typed from a file of keystrokes, its result printed and
// saved as the desk saves it; kftool stats then shows what the typing taught.
#include "kf_testpaths.h"

#include "platform/utf.h"
#include "testsupport/runtool.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"
#include "users/userdata.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace kf {
namespace {

// Runs the built kftool with the given arguments and keeps its standard error apart from its
// output, so each test checks r.out and r.err separately.
test::ToolRun Kftool(const std::vector<std::string>& args)
{
    return test::RunTool(KF_KFTOOL, args, test::ToolErrors::Apart);
}

// Splits each output line at its first '=' into name and value. Lines without '=' are skipped, and
// a repeated name keeps its last value.
std::map<std::string, std::string> Values(const std::string& out)
{
    std::map<std::string, std::string> v;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            v[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return v;
}

class KftoolTypeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test works on a fresh copy of the staged data tree in its own temporary folder.
        ASSERT_TRUE(test::CopyStagedTree(KF_STAGE_DIR, dir.path()));
        CPump_TypingData pump;
        pump.SetDataFolder(FromUtf8(data));
        CUserProfile profile;
        // The user "anna" is made from the default profile, with the settings the expected figures
        // depend on: text from the start, 2048 characters, wrong keys and backspace allowed.
        ASSERT_TRUE(pump.LoadDefaultProfile(profile));
        profile.SetAccountName(u"anna");
        profile.SetKeyboardLayoutFile(u"US");
        profile.SetDataGenerateType(0); // the test text from its start
        profile.SetDataGenerateSize(2048);
        profile.SetTwoSpaceSentence(0);
        profile.SetAllowErrorKey(1);
        profile.SetAllowBackspace(1);
        profile.SetSpeedUnitWpm(0);
        ASSERT_TRUE(pump.CreateUserFile(u"anna", profile));
        // The text the test will show, as kftool test cuts it.
        const test::ToolRun t = Kftool({"test", kText, "--size", "2048", "--type", "0", "--data", data});
        ASSERT_EQ(t.code, 0) << t.err;
        sample = FromUtf8(t.out);
        // The keys must match what the session shows, and the session ends lines with '\r'.
        for (char16_t& c : sample)
            if (c == u'\n')
                c = u'\r';
        // Keys reads up to 120 characters of the sample.
        ASSERT_GT(sample.size(), 150u);
    }

    // The first n characters typed 200 ms apart; at index wrongAt a wrong key first, taken back.
    std::string Keys(size_t n, size_t wrongAt, char wrong)
    {
        // Each key line is "<ms> U+XXXX"; the first line is a '#' comment that the key file reader
        // skips.
        std::string out = "# typed by the test\n";
        uint32_t ms = 0;
        const auto key = [&](char16_t c) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%u U+%04X\n", ms, unsigned(c));
            out += buf;
            // Every keystroke moves the clock on 200 ms: n characters plus one wrong key and its
            // backspace run from 0 to 200 × (n + 1) ms.
            ms += 200;
        };
        for (size_t i = 0; i < n; ++i) {
            // The wrong key and its backspace come before the right character at wrongAt, so the
            // confusion is that character struck as the wrong one.
            if (i == wrongAt) {
                key(char16_t(wrong));
                key(u'\b');
            }
            key(sample[i]);
        }
        return out;
    }

    // A test text named as folder, backslash, title, the way the library names it.
    static constexpr const char* kText = "Everyday Prose\\A Walk in the Rain";
    test::TempDir dir;
    std::string data = dir.Native("Data");
    std::u16string sample;
};

TEST_F(KftoolTypeTest, TypesATestSavesItAndStatsShowTheSameNumbers)
{
    // The sixth character is first struck as '~' and taken back: 122 keystrokes in all.
    dir.Write("keys.txt", Keys(120, 5, '~'));
    const test::ToolRun r = Kftool({"type", "--data", data, "--user", "anna", "--test", kText,
                                    "--keys", dir.Native("keys.txt")});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto v = Values(r.out);
    EXPECT_EQ(v.at("kind"), "30");
    EXPECT_EQ(v.at("mode"), "3");
    EXPECT_EQ(v.at("end"), "3"); // the keys ran out: stopped as the stop icon stops it
    EXPECT_EQ(v.at("hits"), "120");
    EXPECT_EQ(v.at("correct"), "120");
    // The taken-back '~' counts as no error, yet it is still recorded as a confusion below.
    EXPECT_EQ(v.at("errors"), "0");
    // 121 keystrokes after the first, 200 ms apart: 24.2 s, stored as 24 s; 120 keys in 24 s.
    EXPECT_EQ(v.at("time_ms"), "24000");
    // 120 characters in 24 s is 5 per second, which is 300 per minute.
    EXPECT_EQ(v.at("gross"), "300");
    EXPECT_EQ(v.at("saved"), "1");
    const std::string expected = ToUtf8(std::u16string(1, sample[5]));
    EXPECT_EQ(v.at("confusion"), expected + "\t~\t1");

    // The stored result and the insight.
    CUserData file;
    ASSERT_TRUE(file.Open(FromUtf8(dir.Native("Data/Account/anna.dat")), true));
    // The saved run stored exactly one result in anna's data file.
    EXPECT_EQ(file.Count(), 1u);
    const test::ToolRun c = Kftool({"stats", "confusions", "--data", data, "--user", "anna"});
    EXPECT_EQ(c.out, expected + "\t~\t1\n");
    const test::ToolRun p = Kftool({"stats", "pairs", "--data", data, "--user", "anna"});
    ASSERT_FALSE(p.out.empty()) << "120 characters of prose repeat some pair three times";
    std::istringstream lines(p.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_NE(line.find("\t200\t"), std::string::npos) << line; // every pair 200 ms apart

    // Without saving: the figures, nothing stored.
    const test::ToolRun again = Kftool({"type", "--data", data, "--user", "anna", "--test", kText,
                                        "--keys", dir.Native("keys.txt"), "--no-save"});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(Values(again.out).at("saved"), "0");
    EXPECT_EQ(Values(again.out).at("gross"), "300");
    // The unsaved run left the stored confusions as they were.
    EXPECT_EQ(Kftool({"stats", "confusions", "--data", data, "--user", "anna"}).out, c.out);

    // "Weak pairs" drills what the insight holds.
    dir.Write("few.txt", "0 a\n1000 b\n2000 c\n");
    const test::ToolRun weak = Kftool({"type", "--data", data, "--user", "anna", "--review",
                                       "weak-pairs", "--keys", dir.Native("few.txt")});
    ASSERT_EQ(weak.code, 0) << weak.err;
    EXPECT_EQ(Values(weak.out).at("kind"), "33");
    EXPECT_EQ(Values(weak.out).at("mode"), "4");
}

TEST_F(KftoolTypeTest, ErrorsAndUsage)
{
    dir.Write("keys.txt", "0 a\n100 U+0062\n");
    dir.Write("bad.txt", "0 a\n50 ab\n");
    dir.Write("back.txt", "100 a\n50 b\n");
    const std::string keys = dir.Native("keys.txt");
    struct Case
    {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    // Exit code 1 is for runs that cannot start: a book, an unknown user, a bad key file, a
    // missing text. Code 64 is for wrong usage: no text chosen, the slow-keys review, or a test
    // and a lesson at once.
    const std::vector<Case> cases = {
        {{"type", "--data", data, "--user", "anna", "--book", "Novel", "--keys", keys}, 1,
         "cannot be started"},
        {{"type", "--data", data, "--user", "nobody", "--test", kText, "--keys", keys}, 1,
         "no user \"nobody\""},
        {{"type", "--data", data, "--user", "anna", "--test", kText, "--keys", dir.Native("bad.txt")},
         1, "line 2"},
        {{"type", "--data", data, "--user", "anna", "--test", kText, "--keys", dir.Native("back.txt")},
         1, "line 2"},
        {{"type", "--data", data, "--user", "anna", "--test", "Nowhere\\none.txt", "--keys", keys}, 1,
         "cannot be started"},
        {{"type", "--data", data, "--user", "anna", "--keys", keys}, 64, "usage"},
        {{"type", "--data", data, "--user", "anna", "--review", "slow-keys", "--keys", keys}, 64,
         "usage"},
        {{"type", "--data", data, "--user", "anna", "--test", kText, "--lesson", "C", "L", "--keys",
          keys},
         64, "usage"},
    };
    for (const Case& c : cases) {
        const test::ToolRun r = Kftool(c.args);
        SCOPED_TRACE(c.err);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // Nothing was saved by any of them.
    CUserData file;
    ASSERT_TRUE(file.Open(FromUtf8(dir.Native("Data/Account/anna.dat")), true));
    // The failing runs stored no result.
    EXPECT_EQ(file.Count(), 0u);
}

} // namespace
} // namespace kf
