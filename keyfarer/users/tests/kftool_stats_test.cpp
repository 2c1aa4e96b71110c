// kftool stats: the practice insight printed worst first, as the real program prints it.
#include "kf_testpaths.h"

#include "testsupport/runtool.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

test::ToolRun Kftool(const std::vector<std::string>& args)
{
    return test::RunTool(KF_KFTOOL, args, test::ToolErrors::Apart);
}

class KftoolStatsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPump_TypingData pump;
        pump.SetDataFolder(dir.Folder());
        ASSERT_TRUE(pump.CreateUserFile(u"anna", CUserProfile()));
        InsightSample s;
        s.confusions = {{u't', u'r', 14}, {u'e', u'w', 3}, {u' ', u'n', 5}};
        s.pairs = {{u't', u'h', 4, 4 * 250}, {u'e', u' ', 3, 3 * 400}, {u'q', u'u', 2, 2 * 900}};
        ASSERT_TRUE(pump.AddPracticeInsight(s));
    }
    test::TempDir dir;
    std::string data = dir.path().string();
};

TEST_F(KftoolStatsTest, ConfusionsAndPairsWorstFirst)
{
    const test::ToolRun c = Kftool({"stats", "confusions", "--data", data, "--user", "anna"});
    EXPECT_EQ(c.code, 0) << c.err;
    EXPECT_EQ(c.out, "t\tr\t14\nU+0020\tn\t5\ne\tw\t3\n");
    const test::ToolRun top = Kftool({"stats", "confusions", "--data", data, "--user", "anna", "--top", "1"});
    EXPECT_EQ(top.out, "t\tr\t14\n");
    // q-u has too few samples to be called slow.
    const test::ToolRun p = Kftool({"stats", "pairs", "--data", data, "--user", "anna"});
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.out, "e\tU+0020\t400\t3\nt\th\t250\t4\n");
}

TEST_F(KftoolStatsTest, ErrorsAndUsage)
{
    struct Case
    {
        std::vector<std::string> args;
        int code;
        const char* err;
    };
    dir.Write("Account/bert.dat", "");
    dir.Write("Account/bert.insight", "not an insight");
    const std::vector<Case> cases = {
        {{"stats", "pairs", "--data", data, "--user", "nobody"}, 1, "no user \"nobody\""},
        {{"stats", "pairs", "--data", data, "--user", "bert"}, 1, "damaged"},
        {{"stats", "pairs", "--data", data}, 64, "usage: kftool stats pairs"},
        {{"stats", "confusions", "--data", data, "--user", "anna", "--top", "0"}, 64, "usage"},
        {{"stats", "confusions", "--data", data, "--user", "anna", "--bogus"}, 64, "usage"},
    };
    for (const Case& c : cases) {
        const test::ToolRun r = Kftool(c.args);
        SCOPED_TRACE(c.err);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // The tool only reads: the damaged file stays where it is for the program to set aside.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Account/bert.insight"));
    // A user who has no insight yet has nothing to print.
    std::filesystem::remove(dir.path() / "Account/anna.insight");
    const test::ToolRun none = Kftool({"stats", "confusions", "--data", data, "--user", "anna"});
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "");
}

} // namespace
} // namespace kf
