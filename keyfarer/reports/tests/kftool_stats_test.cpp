// kftool stats, run as the real program on user files made here.
#include "statfixtures.h"

#include "reports/statdatatypes.h"
#include "testsupport/runtool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kf {
namespace {

using test::RatingProfile;
using test::StatResult;
using test::ToolRun;

class KftoolStatsTest : public ::testing::Test
{
protected:
    test::StatDataFolder data;

    ToolRun Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"stats"});
        args.push_back("--data");
        args.push_back(data.Native());
        return test::RunTool(KF_KFTOOL, args, test::ToolErrors::Apart);
    }
};

TEST_F(KftoolStatsTest, RankPrintsEveryAccountInRankOrder)
{
    // ann's options (factor 2, words per minute) rate everyone; the default settings are absent.
    ASSERT_TRUE(data.AddUser("ann", RatingProfile(2, true),
                             {StatResult(30, 60000, 300, 290), StatResult(99, 1000, 5, 5)}));
    ASSERT_TRUE(data.AddUser("bob", RatingProfile(5, false), {StatResult(30, 30000, 250, 250)}));
    ToolRun r = Run({"rank", "--type", "30", "--user", "ann"});
    ASSERT_EQ(r.code, 0) << r.err;
    // ann: 300 strokes, 10 errors -> net 280 in 60 s: 60.0 / 56.0 words per minute.
    // bob: 250 strokes in 30 s: 100.0 / 100.0 words per minute.
    EXPECT_EQ(r.out, "1\tbob\t100.0\t100.0\t30\t250\t250\t0\n"
                     "2\tann\t60.0\t56.0\t60\t300\t280\t10\n");

    r = Run({"rank", "--type", "30", "--user", "ann", "--method", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 6), "1\tann\t");

    // Without --user the default settings rate; without them the file is missing.
    r = Run({"rank", "--type", "30"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("DefConfig.ini"), std::string::npos) << r.err;

    EXPECT_EQ(Run({"rank", "--type", "36", "--user", "ann"}).code, 1);
    EXPECT_EQ(Run({"rank", "--type", "30", "--user", "zed"}).code, 1);
    EXPECT_EQ(Run({"rank", "--type", "30", "--method", "7"}).code, 64);
    EXPECT_EQ(Run({"rank"}).code, 64);
}

TEST_F(KftoolStatsTest, HistoryAndProgressPrintThePageNumbers)
{
    std::vector<CResultRecord> records = {
        StatResult(30, 60000, 62, 62, u"Category\\First text.txt", 1),
        StatResult(30, 0, 100, 81, u"Category\\Second.TXT", 2),
        StatResult(10, 60000, 100, 100, u"Lesson 1", 3),
    };
    ASSERT_TRUE(data.AddUser("ann", RatingProfile(0, true), records));
    ToolRun r = Run({"history", "--user", "ann", "--type", "30"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Newest first; factor 0 reads as 5 (19 errors weigh 95); a duration of 0 has speed 0.
    const std::string second = std::to_string(StartTimeSeconds(records[1].StartTime()));
    const std::string first = std::to_string(StartTimeSeconds(records[0].StartTime()));
    EXPECT_EQ(r.out, second + "\t0\t0.0\t0.0\t5.00\t100\t5\t19\tSecond\n" + first +
                         "\t60\t12.4\t12.4\t100.00\t62\t62\t0\tFirst text\n");

    r = Run({"progress", "--user", "ann", "--type", "30"});
    ASSERT_EQ(r.code, 0) << r.err;
    // 62 characters a minute are 12 words; a result under a second has speed 0. The points'
    // accuracy uses the factor as stored (0: no penalty).
    EXPECT_EQ(r.out, "12\t100\n0\t100\n");

    EXPECT_EQ(Run({"history", "--user", "ann", "--type", "36"}).code, 1);
    EXPECT_EQ(Run({"progress", "--user", "ann", "--type", "99"}).code, 1);
    EXPECT_EQ(Run({"history", "--user", "nobody", "--type", "30"}).code, 1);
    EXPECT_EQ(Run({"progress", "--user", "ann"}).code, 64);

    // A damaged user file is a bad file.
    data.Dir().Write("Account/bad.dat", "KYUSRDAT but nothing more");
    r = Run({"history", "--user", "bad", "--type", "30"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("bad.dat"), std::string::npos) << r.err;
}

} // namespace
} // namespace kf
