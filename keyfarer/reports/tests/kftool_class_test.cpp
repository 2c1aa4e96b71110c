// kftool's class commands, run as the real program: a class list in, the class results out.
#include "kf_testpaths.h"

#include "platform/csv.h"
#include "platform/utf.h"
#include "testsupport/resultfiles.h"
#include "testsupport/runtool.h"
#include "testsupport/tempdir.h"
#include "users/accountfiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

namespace fs = std::filesystem;

// Runs the built kftool binary with the given arguments. Standard output and standard error come
// back apart: each test compares r.out exactly and uses r.err only in failure messages.
test::ToolRun Kftool(const std::vector<std::string>& args)
{
    return test::RunTool(KF_KFTOOL, args, test::ToolErrors::Apart);
}

// Each test gets a fresh temporary Data folder holding the staged DefConfig.ini and a recursive
// copy of the staged KBLayout folder, so the commands find the files the staged program ships
// with.
class KftoolClassTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    // The native path of the Data folder, passed to every command after --data.
    std::string data = dir.Native("Data");

    void SetUp() override
    {
        fs::create_directories(dir.path() / "Data/Account");
        fs::copy_file(fs::path(KF_STAGE_DIR) / "Data/Account/DefConfig.ini",
                      dir.path() / "Data/Account/DefConfig.ini");
        fs::copy(fs::path(KF_STAGE_DIR) / "Data/KBLayout", dir.path() / "Data/KBLayout",
                 fs::copy_options::recursive);
    }
    // Reads an account's profile from its .dat file. A file that cannot be read fails the test,
    // naming the account, and a default profile is returned, so later checks fail instead of
    // crashing.
    CUserProfile Profile(const std::string& account)
    {
        CUserProfile p;
        EXPECT_TRUE(ReadAccountFile(dir.File("Data/Account/" + account + ".dat"), &p)) << account;
        return p;
    }
};

TEST_F(KftoolClassTest, ImportCreatesEachRowOnceAndReportsEveryRow)
{
    test::MakeUserFile(dir.File("Data/Account/old.dat"), CUserProfile(), {});
    std::string layout;
    // Takes the stem of the first .kbl file in iteration order; any layout the copy holds will do
    // for the roster's one valid layout column.
    for (const auto& e : fs::directory_iterator(dir.path() / "Data/KBLayout"))
        if (e.path().extension() == ".kbl" && layout.empty())
            layout = e.path().stem().string();
    ASSERT_FALSE(layout.empty());
    // The roster starts with a byte order mark and uses CRLF. Its rows are, in order: a quoted
    // name with a comma, a padded name with empty fields, an existing account, a case-only
    // duplicate of ada, a bad character, a speed below range, an unknown layout, a blank line, and
    // a doubled-quote name ending in a bare LF.
    dir.Write("roster.csv",
              "\xEF\xBB\xBFname,full_name,password,target_speed,layout\r\n"
              "ada,\"Lovelace, Ada\",secret,40," + layout + "\r\n"
              "  bob  ,,,,\r\n"
              "old,Old One,,,\r\n"
              "ADA,Again,,,\r\n"
              "bad|name,,,,\r\n"
              "cy,,,5,\r\n"
              "dee,,,,NoSuchLayout\r\n"
              "\r\n"
              "eve,\"Eve \"\"E\"\" Long\",,,\n");
    const test::ToolRun r = Kftool({"class", "import", dir.Native("roster.csv"), "--data", data});
    // Exit 1 means some rows were refused while others were handled; an import where every row
    // exists exits 0, and an unreadable roster exits 2.
    EXPECT_EQ(r.code, 1) << r.err;
    // One line for each non-blank row, in file order. The blank line prints nothing, and bob's
    // padding is trimmed from the reported name.
    EXPECT_EQ(r.out, "created ada\n"
                     "created bob\n"
                     "exists old\n"
                     "refused ADA: duplicate in the file\n"
                     "refused bad|name: bad name\n"
                     "refused cy: the target speed must be 6 to 299 words per minute\n"
                     "refused dee: no keyboard layout \"NoSuchLayout\"\n"
                     "created eve\n");
    const CUserProfile ada = Profile("ada");
    EXPECT_EQ(ada.AccountName(), u"ada");
    EXPECT_EQ(ada.FullName(), u"Lovelace, Ada");
    EXPECT_EQ(ada.Password(), u"secret");
    // A target speed of 40 is stored as a full mark of 200 and a pass of 120.
    EXPECT_EQ(ada.SingleFullmark(), 200u);
    EXPECT_EQ(ada.SinglePass(), 120u);
    EXPECT_EQ(ada.KeyboardLayoutFile(), FromUtf8(layout));
    EXPECT_NE(ada.AccountCreated(), 0u);
    // An empty full_name falls back to the account name.
    EXPECT_EQ(Profile("bob").FullName(), u"bob");
    EXPECT_EQ(Profile("eve").FullName(), u"Eve \"E\" Long");
    // Refused rows leave nothing behind, not even a lock.
    for (const char* name : {"cy.dat", "dee.dat", "bad|name.dat", "ada.lock", "bob.lock"})
        EXPECT_FALSE(fs::exists(dir.path() / "Data/Account" / name)) << name;

    // Importing again: everything exists.
    dir.Write("again.csv", "name\nada\nbob\n");
    const test::ToolRun again = Kftool({"class", "import", dir.Native("again.csv"), "--data", data});
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.out, "exists ada\nexists bob\n");

    // Files that cannot be read as a roster: exit 2, nothing made.
    dir.Write("latin1.csv", "name\nj\xF6rg\n");
    dir.Write("noname.csv", "full_name\nx\n");
    dir.Write("open.csv", "name\n\"zed\n");
    // A missing file, a byte that is not UTF-8, a header without a name column and an unclosed
    // quote each exit 2 and print no rows.
    for (const char* file : {"missing.csv", "latin1.csv", "noname.csv", "open.csv"}) {
        const test::ToolRun bad = Kftool({"class", "import", dir.Native(file), "--data", data});
        EXPECT_EQ(bad.code, 2) << file;
        EXPECT_EQ(bad.out, "") << file;
    }
    // The unclosed quote in open.csv makes no account out of the name it would have held.
    EXPECT_FALSE(fs::exists(dir.path() / "Data/Account/zed.dat"));
}

TEST_F(KftoolClassTest, ExportWritesOnePupilPerRowSortedWithQuoting)
{
    CUserProfile p;
    p.SetFullName(u"Zoe, \"Z\"");
    // zoe has two results of type 10 and one of type 30. The last result, "Top row", is the one
    // the course column names.
    ASSERT_TRUE(test::MakeUserFile(
        dir.File("Data/Account/zoe.dat"), p,
        {test::MakeResult(10, 60000, 250, 250, u"Home row", 1),  // 250 cpm net
         test::MakeResult(30, 60000, 200, 190, u"T", 2),          // 10 errors
         test::MakeResult(10, 120000, 300, 300, u"Top row", 5)})); // 150 cpm net
    p.SetFullName(u"Adam");
    ASSERT_TRUE(test::MakeUserFile(dir.File("Data/Account/Adam.dat"), p, {}));
    // notes.dat is not a user file, so the export skips it: only Adam and zoe follow the header.
    dir.Write("Data/Account/notes.dat", "not a user file");

    const std::string out = dir.Native("class.csv");
    test::ToolRun r = Kftool({"class", "export", "--data", data, "--csv", out});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<CsvRow> rows;
    std::string error;
    ASSERT_TRUE(ParseCsv(dir.Read("class.csv"), rows, error)) << error;
    ASSERT_EQ(rows.size(), 3u);
    // The unit is read from header column 6 after its first nine characters. Speeds are divided by
    // 5 when it is words per minute, so 250 characters a minute read as 50.
    const std::string unit = rows[0][6].substr(9);
    EXPECT_TRUE(unit == "wpm" || unit == "cpm") << rows[0][6];
    const double div = unit == "wpm" ? 5 : 1;
    EXPECT_EQ(rows[0][0], "name");
    // An account without results exports zero counts, a zero duration and empty speed and date
    // columns.
    EXPECT_EQ(rows[1], (CsvRow{"Adam", "Adam", "0", "0", "", "0:00:00", "", "", "", "", ""}));
    EXPECT_EQ(rows[2][0], "zoe");
    EXPECT_EQ(rows[2][1], "Zoe, \"Z\"");
    EXPECT_EQ(rows[2][2], "3");
    EXPECT_EQ(rows[2][3], "2");
    EXPECT_EQ(rows[2][4], "Course: Top row");
    // The three durations of 60, 60 and 120 seconds add up to 0:04:00.
    EXPECT_EQ(rows[2][5], "0:04:00");
    EXPECT_EQ(std::stod(rows[2][6]), 250 / div);
    EXPECT_EQ(std::stod(rows[2][8]), 150 / div);
    EXPECT_EQ(rows[2][10], "2024-03-05 12:00");
    // The raw file holds the full name quoted, with each inner quote doubled.
    EXPECT_NE(dir.Read("class.csv").find("\"Zoe, \"\"Z\"\"\""), std::string::npos);

    // The filters: one kind, and a first day.
    r = Kftool({"class", "export", "--data", data, "--type", "30", "--csv", out});
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(ParseCsv(dir.Read("class.csv"), rows, error));
    EXPECT_EQ(rows[2][2], "1");
    EXPECT_EQ(rows[2][3], "0");
    // The --since filter leaves two of zoe's three results.
    r = Kftool({"class", "export", "--data", data, "--since", "2024-03-02", "--csv", out});
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(ParseCsv(dir.Read("class.csv"), rows, error));
    EXPECT_EQ(rows[2][2], "2");

    // Usage errors exit 64: a missing --csv, an impossible day such as February 30, and a type
    // that is no number.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"class", "export", "--data", data},
          {"class", "export", "--data", data, "--since", "2024-02-30", "--csv", out},
          {"class", "export", "--data", data, "--type", "x", "--csv", out}})
        EXPECT_EQ(Kftool(bad).code, 64);
}

} // namespace
} // namespace kf
