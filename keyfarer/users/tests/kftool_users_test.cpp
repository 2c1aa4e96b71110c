// kftool's user and privileges subcommands, run as the real program.
#include "userfiles.h"
#include "kf_testpaths.h"

#include "content/privileges.h"
#include "platform/utf.h"
#include "testsupport/runtool.h"
#include "testsupport/tempdir.h"
#include "users/userdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kf {
namespace {

namespace fs = std::filesystem;

using test::ToolRun;

// Every check in this file looks for the tool's error texts in out, so this helper never asks for
// the two streams apart.
ToolRun Kftool(const std::vector<std::string>& args)
{
    return test::RunTool(KF_KFTOOL, args);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Each test gets a fresh temporary data folder. Its Account folder holds the DefConfig.ini copied
// from the source tree, which user create needs: a data folder without it makes create fail and
// name that file.
class KftoolUsersTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string data = dir.path().string();
    // Native path of the account file that user create "Anna Berg" makes, with the space kept. The
    // writer commands take this path as their FILE argument.
    std::string anna = dir.Native("Account/Anna Berg.dat");

    void SetUp() override
    {
        // The Account folder must exist first, because copy_file does not make missing parent
        // folders.
        fs::create_directories(dir.path() / "Account");
        fs::copy_file(fs::path(KF_SOURCE_DIR) / "data/Data/Account/DefConfig.ini",
                      dir.path() / "Account/DefConfig.ini");
    }
};

TEST_F(KftoolUsersTest, WritersRespectTheAccountLockAndDataCheckListsIt)
{
    ASSERT_EQ(Kftool({"user", "create", "Anna Berg", "--data", data}).code, 0);
    const std::vector<std::string> add = {"user", "add-result", anna, "--kind", "10", "--mode",
                                          "1", "--time", "60000", "--hits", "200", "--correct",
                                          "190"};
    // This write runs while no lock file exists, and the tool must have removed any lock it took
    // before it exits.
    ASSERT_EQ(Kftool(add).code, 0);
    EXPECT_FALSE(fs::exists(dir.path() / "Account/Anna Berg.lock")) << "the tool let go";

    // Another computer has the account: the writers refuse, naming it, and change nothing.
    dir.Write("Account/Anna Berg.lock",
              "keyfarer account lock\nhost=pc-07\npid=1\nlogin=1700000000\ntoken=x\n");
    // Snapshot of the account bytes. The file is compared again after both refused writers have
    // run, to show that neither touched it.
    const std::string before = dir.Read("Account/Anna Berg.dat");
    // Both writer commands, add-result and options set, must refuse because of the same lock and
    // name its host in their output.
    for (const std::vector<std::string>& args :
         {add, std::vector<std::string>{"options", "set", anna, "general", "fullmark=40"}}) {
        const ToolRun r = Kftool(args);
        EXPECT_NE(r.code, 0) << args[1];
        EXPECT_TRUE(Contains(r.out, "pc-07")) << r.out;
    }
    EXPECT_EQ(dir.Read("Account/Anna Berg.dat"), before);

    // data check counts the accounts and reports the lock, yet still exits 0 with an account in
    // use. Only a data folder that does not exist gives a non-zero code.
    const ToolRun check = Kftool({"data", "check", "--data", data});
    ASSERT_EQ(check.code, 0) << check.out;
    EXPECT_TRUE(Contains(check.out, "accounts: 1\n")) << check.out;
    EXPECT_TRUE(Contains(check.out, "byte-range locks: ")) << check.out;
    EXPECT_TRUE(Contains(check.out, "in use Anna Berg: the account is in use on the computer \"pc-07\""))
        << check.out;
    EXPECT_NE(Kftool({"data", "check", "--data", dir.Native("nowhere")}).code, 0);
}

TEST_F(KftoolUsersTest, CreateMakesTheAccountLikeTheWizard)
{
    const ToolRun r =
        Kftool({"user", "create", "Anna Berg", "--full-name", "Anna B.", "--data", data});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Contains(r.out, "created ")) << r.out;
    // Opened read-only (true) to read back the profile the tool wrote. The expected defaults are
    // an empty password, a set creation time, a single full mark of 150, new-user flag 0 set to 1,
    // and no results.
    CUserData f;
    ASSERT_TRUE(f.Open(FromUtf8(anna), true));
    const CUserProfile p = f.Profile();
    EXPECT_EQ(p.AccountName(), u"Anna Berg");
    EXPECT_EQ(p.FullName(), u"Anna B.");
    EXPECT_EQ(p.Password(), u"");
    EXPECT_NE(p.AccountCreated(), 0u);
    EXPECT_EQ(p.SingleFullmark(), 150u);
    EXPECT_EQ(p.NewUserFlag(0), 1);
    EXPECT_EQ(f.Count(), 0u);

    // Without --full-name, the full name falls back to the account name, here "bo".
    const ToolRun plain = Kftool({"user", "create", "bo", "--data", data});
    ASSERT_EQ(plain.code, 0) << plain.out;
    CUserData b;
    ASSERT_TRUE(b.Open(FromUtf8(dir.Native("Account/bo.dat")), true));
    EXPECT_EQ(b.Profile().FullName(), u"bo");

    // Each case pairs its arguments with an exit code and a text that must appear in out. The code
    // is 1 for a refused request and 64 for a usage error.
    struct Case
    {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // The 32 x's are one past the 31-character limit the message names. The "nowhere" data folder
    // has no DefConfig.ini, so create fails naming that file.
    const Case cases[] = {
        {{"user", "create", "Anna Berg", "--data", data}, 1, "exists"},
        {{"user", "create", "a:b", "--data", data}, 1, "not a valid account name"},
        {{"user", "create", std::string(32, 'x'), "--data", data}, 1, "longer than 31"},
        {{"user", "create", "x", "--data", dir.Native("nowhere")}, 1, "DefConfig.ini"},
        {{"user", "create"}, 64, "usage"},
    };
    for (const Case& c : cases) {
        const ToolRun bad = Kftool(c.args);
        EXPECT_EQ(bad.code, c.code) << bad.out;
        EXPECT_TRUE(Contains(bad.out, c.says)) << bad.out;
    }
    // The name with a colon was refused before any file was made under it.
    EXPECT_FALSE(dir.Exists("Account/a:b.dat"));
}

TEST_F(KftoolUsersTest, AddResultDumpAndExport)
{
    ASSERT_EQ(Kftool({"user", "create", "Anna Berg", "--data", data}).code, 0);
    // The lesson name holds a backslash, a comma and double quotes, which the CSV and JSON
    // escaping checks below depend on.
    ToolRun r = Kftool({"user", "add-result", anna, "--kind", "30", "--mode", "3", "--time",
                        "60000", "--hits", "300", "--correct", "290", "--course", "Prose",
                        "--lesson", "Prose\\Hello, \"world\".txt"});
    ASSERT_EQ(r.code, 0) << r.out;
    // The numbers printed in out count from 0, while the first record's stored RecordNumber is 1,
    // as checked below.
    EXPECT_EQ(r.out, "appended record 0\n");
    // A result with zero time and zero hits is accepted; it becomes the row with all-zero rates in
    // the export.
    r = Kftool({"user", "add-result", anna, "--kind", "99", "--mode", "3", "--time", "0", "--hits",
                "0", "--correct", "0"});
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "appended record 1\n");
    // Each of these is a usage error (64): the first lacks --time, --hits and --correct, the
    // second uses kind 300, and the third has more correct than hits.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"user", "add-result", anna, "--kind", "30", "--mode", "3"},
          {"user", "add-result", anna, "--kind", "300", "--mode", "3", "--time", "1", "--hits", "1",
           "--correct", "1"},
          {"user", "add-result", anna, "--kind", "30", "--mode", "3", "--time", "1", "--hits", "1",
           "--correct", "2"}})
        EXPECT_EQ(Kftool(bad).code, 64);

    CUserData f;
    ASSERT_TRUE(f.Open(FromUtf8(anna), true));
    ASSERT_EQ(f.Count(), 2u);
    // The buffer holds exactly one record. GoTo(0) then Read fills it with the first stored
    // result.
    Bytes rec(CResultRecord::kSize);
    ASSERT_TRUE(f.GoTo(0) && f.Read(rec));
    CResultRecord first;
    first.Assign(rec);
    EXPECT_EQ(first.RecordNumber(), 1u);
    EXPECT_EQ(first.ExerciseKind(), 30);
    EXPECT_EQ(first.DeskMode(), 3);
    // No end reason was given on the command line, yet both records carry 5, as the export rows
    // below also show.
    EXPECT_EQ(first.EndReason(), 5);
    EXPECT_EQ(first.CharsCorrect(), 290u);
    EXPECT_EQ(first.CourseName(), u"Prose");
    EXPECT_NE(first.StartTime().year, 0);

    const ToolRun csv = Kftool({"user", "export", anna, "--csv"});
    ASSERT_EQ(csv.code, 0) << csv.out;
    std::vector<std::string> lines;
    std::istringstream in(csv.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // One header line plus one line per record: 3 lines for 2 records. Each row's first 19
    // characters, the start time the tool stamped, are skipped so that the comparison does not
    // depend on when the test ran.
    ASSERT_EQ(lines.size(), 3u) << csv.out;
    EXPECT_EQ(lines[0], "start,kind,mode,end_reason,course,lesson,time_ms,hits,correct,gross_cpm,"
                        "net_cpm,accuracy");
    // 300 hits, 10 errors with the error factor 5: net 250 a minute, accuracy 83.33.
    EXPECT_EQ(
        lines[1].substr(19),
        ",30,3,5,Prose,\"Prose\\Hello, \"\"world\"\".txt\",60000,300,290,300.00,250.00,83.33");
    // The zero result yields 0.00 for all three rates, and its empty course and lesson leave empty
    // fields. In the row above, the lesson holding a comma and quotes is wrapped in quotes, with
    // each inner quote doubled.
    EXPECT_EQ(lines[2].substr(19), ",99,3,5,,,0,0,0,0.00,0.00,0.00");

    const ToolRun json = Kftool({"user", "export", anna, "--json"});
    ASSERT_EQ(json.code, 0);
    // In JSON the same lesson has its backslash and each quote escaped with a backslash; the C++
    // literal doubles those backslashes again.
    EXPECT_TRUE(Contains(json.out, "\"lesson\": \"Prose\\\\Hello, \\\"world\\\".txt\""))
        << json.out;
    EXPECT_TRUE(Contains(json.out, "\"net_cpm\": 250.00, \"accuracy\": 83.33}"));
    // export without --csv or --json is a usage error.
    EXPECT_EQ(Kftool({"user", "export", anna}).code, 64);

    // The text dump shows the magic, version 768, the record count with its live count, profile
    // fields indented by two spaces, and each record by its 0-based index.
    const ToolRun dump = Kftool({"user", "dump", anna});
    ASSERT_EQ(dump.code, 0);
    for (const char* part :
         {"magic: KYUSRDAT", "version: 768", "records: 2 (2 live)", "  FullName: Anna Berg",
          "  Single_Fullmark: 150", "  Font_Name: DejaVu Sans", "  Train.GenerateSize: 0",
          "record 1:", "  ExerciseKind: 99"})
        EXPECT_TRUE(Contains(dump.out, part)) << part;
    const ToolRun dumpJson = Kftool({"user", "dump", anna, "--json"});
    ASSERT_EQ(dumpJson.code, 0);
    EXPECT_TRUE(Contains(dumpJson.out, "\"recordCount\": 2"));
    EXPECT_TRUE(Contains(dumpJson.out, "\"Error_Factor\": 5"));
    EXPECT_TRUE(Contains(dumpJson.out, "\"CharsCorrect\": 290"));
}

// The number beside a system's reason is the system's own: a file the window holds open is
// error 32, not 2 (which is a missing file).
TEST_F(KftoolUsersTest, ErrorNumbersAgreeWithTheirTexts)
{
    ASSERT_EQ(Kftool({"user", "create", "Anna Berg", "--data", data}).code, 0);
    {
        CUserData held;
        // Holding the file open for writing in this process makes the tool's own open fail with
        // the sharing error, error 32. The block closes the file again before the missing-file
        // case runs.
        ASSERT_TRUE(held.Open(FromUtf8(anna), CMiniDatabase::OpenMode::Write));
        const ToolRun r = Kftool({"user", "add-result", anna, "--kind", "30", "--mode", "3",
                                  "--time", "60000", "--hits", "100", "--correct", "90"});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(Contains(r.out, "error 32, ")) << r.out;
        EXPECT_TRUE(Contains(r.out, "being used by another process")) << r.out;
    }
    // A FILE that does not exist gives error 2 with the file-not-found text, and exit code 1.
    const ToolRun missing = Kftool({"user", "add-result", dir.Native("none.dat"), "--kind", "30",
                                    "--mode", "3", "--time", "1000", "--hits", "1", "--correct",
                                    "1"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_TRUE(Contains(missing.out, "error 2, ")) << missing.out;
    EXPECT_TRUE(Contains(missing.out, "cannot find the file")) << missing.out;
}

// Every subcommand answers --help with its synopsis and does nothing else; a group word
// lists its subcommands.
TEST(Kftool, EverySubcommandAnswersHelp)
{
    const ToolRun all = Kftool({"--help"});
    ASSERT_EQ(all.code, 0);
    std::istringstream lines(all.out);
    std::string line;
    int commands = 0;
    while (std::getline(lines, line)) {
        // Only lines that begin with two spaces and "kftool " are synopses; rfind at position 0
        // tests that prefix.
        if (line.rfind("  kftool ", 0) != 0)
            continue;
        // The command's words: those before the first argument of its synopsis.
        std::istringstream words(line.substr(9));
        // Collects at most two leading words that begin with a lower-case letter. For example, "
        // kftool options set FILE.dat ..." gives {"options", "set"}, stopping at FILE.dat.
        std::vector<std::string> args;
        for (std::string w; words >> w;) {
            if (w.empty() || !std::islower(static_cast<unsigned char>(w[0])) || args.size() == 2)
                break;
            args.push_back(w);
        }
        ASSERT_FALSE(args.empty()) << line;
        // A two-word name whose second word is not a command word (an argument in lower case)
        // is found anyway: --help stops before it.
        args.push_back("--help");
        const ToolRun r = Kftool(args);
        EXPECT_EQ(r.code, 0) << line << "\n" << r.out;
        // Only the first command word is checked in the usage line, so a wrongly taken second word
        // still passes as long as --help answers.
        EXPECT_TRUE(Contains(r.out, "usage: kftool " + args[0])) << line << "\n" << r.out;
        ++commands;
    }
    // More than 10 synopses must be found, so the test fails rather than passing when the prefix
    // match finds nothing at all.
    EXPECT_GT(commands, 10);
    // A group word with --help lists only its own subcommands: user add-result appears, options
    // set does not, and the word is not treated as unknown. The bare group word is a usage error
    // (64).
    const ToolRun group = Kftool({"user", "--help"});
    EXPECT_EQ(group.code, 0) << group.out;
    EXPECT_TRUE(Contains(group.out, "kftool user add-result")) << group.out;
    EXPECT_FALSE(Contains(group.out, "unknown command")) << group.out;
    EXPECT_FALSE(Contains(group.out, "kftool options set")) << group.out;
    EXPECT_EQ(Kftool({"user"}).code, 64);
    // The exact help text for options set: one line, nothing else printed.
    EXPECT_EQ(Kftool({"options", "set", "--help"}).out,
              "usage: kftool options set FILE.dat [--privileges privilege.cfg] PAGE "
              "NAME=VALUE...\n");
}

TEST_F(KftoolUsersTest, ForeignAndDamagedFilesAreReported)
{
    // A file holding only the 8-byte magic text is refused with error 1, and the 7000 'z' bytes
    // are refused with error 12.
    dir.Write("short.dat", "KYUSRDAT");
    dir.Write("other.dat", std::string(7000, 'z'));
    // A previous-format file with an all-zero profile and one record, whose 40 shows up as
    // CharsTyped in the dump. Its bytes are kept to show that dump converts only in memory.
    ASSERT_TRUE(test::MakePreviousFile(FromUtf8(dir.Native("prev.dat")),
                                       Bytes(CUserData_Prev_2::kProfileSize, 0),
                                       {test::MakePreviousRecord(0, 30, 5000, 40, 30, u"t")}));
    const std::string prevBefore = dir.Read("prev.dat");
    const ToolRun shortRun = Kftool({"user", "dump", dir.Native("short.dat")});
    EXPECT_EQ(shortRun.code, 1);
    EXPECT_TRUE(Contains(shortRun.out, "error 1")) << shortRun.out;
    const ToolRun other = Kftool({"user", "export", dir.Native("other.dat"), "--csv"});
    EXPECT_EQ(other.code, 1);
    EXPECT_TRUE(Contains(other.out, "error 12")) << other.out;
    const ToolRun missing = Kftool({"user", "dump", dir.Native("none.dat")});
    EXPECT_EQ(missing.code, 1);
    // A previous-format file is shown converted, and left as it is.
    const ToolRun prev = Kftool({"user", "dump", dir.Native("prev.dat")});
    EXPECT_EQ(prev.code, 0) << prev.out;
    EXPECT_TRUE(Contains(prev.out, "version: 512 (previous format")) << prev.out;
    EXPECT_TRUE(Contains(prev.out, "  CharsTyped: 40"));
    EXPECT_EQ(dir.Read("prev.dat"), prevBefore);
}

// The user file of the hostile tour: 32 results, a full name, made through kftool.
class KftoolDamagedHeaderTest : public KftoolUsersTest
{
protected:
    // Appends 32 results through CUserData opened writable (false). Hits 100 to 131 and correct 90
    // to 121 make every record distinct, so StoredHits can show their order.
    void SetUp() override
    {
        KftoolUsersTest::SetUp();
        ASSERT_EQ(Kftool({"user", "create", "Anna Berg", "--full-name", "Anna B.", "--data", data})
                      .code,
                  0);
        std::vector<CResultRecord> records;
        for (uint32_t i = 0; i < 32; ++i)
            records.push_back(test::MakeResult(30, 60000, 100 + i, 90 + i));
        CUserData f;
        ASSERT_TRUE(f.Open(FromUtf8(anna), false));
        for (const CResultRecord& r : records)
            ASSERT_TRUE(f.Append(r.bytes()));
        ASSERT_TRUE(f.Close());
    }
    // Overwrites one byte in place. Opening with in|out keeps the rest of the file, where out
    // alone would truncate it.
    void PatchByte(size_t offset, char value) const
    {
        std::fstream f(anna, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f.put(value);
    }
    // Collects CharsTyped of each record ScanForward visits, in file order.
    std::vector<uint32_t> StoredHits() const
    {
        std::vector<uint32_t> hits;
        CUserData f;
        EXPECT_TRUE(f.Open(FromUtf8(anna), true));
        f.ScanForward([&](ByteSpan r, int64_t) {
            hits.push_back(LoadLe<uint32_t>(r.data() + CResultRecord::kCharsTyped));
            return true;
        });
        return hits;
    }
    // A small result whose 7 hits show in StoredHits where the append landed.
    const std::vector<std::string> addResult = {"user",  "add-result", anna, "--kind", "30",
                                                "--mode", "3",         "--time", "1000",
                                                "--hits", "7",         "--correct", "7"};
};

TEST_F(KftoolDamagedHeaderTest, AFlippedVersionBitIsRefusedAndChangesNothing)
{
    // The version is little-endian at offset 16, so byte 17 holds the 0x03 of 0x300; writing 0x02
    // there makes it 0x200.
    PatchByte(17, '\x02'); // version 0x300 -> 0x200
    const std::string before = dir.Read("Account/Anna Berg.dat");
    const ToolRun add = Kftool(addResult);
    EXPECT_EQ(add.code, 1) << add.out;
    // The writer refuses with error 11 and export fails as well. The file is unchanged, and no
    // .bak copy was made.
    EXPECT_TRUE(Contains(add.out, "error 11")) << add.out;
    const ToolRun exported = Kftool({"user", "export", anna, "--csv"});
    EXPECT_EQ(exported.code, 1) << exported.out;
    EXPECT_EQ(dir.Read("Account/Anna Berg.dat"), before);
    EXPECT_FALSE(fs::exists(anna + ".bak"));
}

TEST_F(KftoolDamagedHeaderTest, ACountBelowTheResultsHidesNoneAndOverwritesNone)
{
    // The count is little-endian at offset 20, and 32 fits in its low byte, so zeroing that byte
    // makes the stored count 0.
    PatchByte(20, '\0'); // the count 32 -> 0
    const ToolRun exported =
        test::RunTool(KF_KFTOOL, {"user", "export", anna, "--csv"}, test::ToolErrors::Apart);
    ASSERT_EQ(exported.code, 0) << exported.err;
    // 33 lines are the CSV header plus all 32 records, even though the header says 0. The mismatch
    // is reported on err only.
    EXPECT_EQ(std::count(exported.out.begin(), exported.out.end(), '\n'), 33) << exported.out;
    EXPECT_TRUE(Contains(exported.err, "counts 0 results but the file holds 32")) << exported.err;

    const ToolRun add = test::RunTool(KF_KFTOOL, addResult, test::ToolErrors::Apart);
    ASSERT_EQ(add.code, 0) << add.err;
    // The append lands after the 32 existing results as record 32, overwriting none of them, so
    // StoredHits is 100 to 131 followed by 7.
    EXPECT_EQ(add.out, "appended record 32\n");
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 32; ++i)
        expected.push_back(100 + i);
    expected.push_back(7);
    EXPECT_EQ(StoredHits(), expected);
    // The header counts them all again: the next run has nothing to report.
    const ToolRun again =
        test::RunTool(KF_KFTOOL, {"user", "dump", anna}, test::ToolErrors::Apart);
    EXPECT_TRUE(Contains(again.out, "records: 33 (33 live)")) << again.out;
    EXPECT_EQ(again.err, "");
}

TEST_F(KftoolUsersTest, PrivilegesMakeAndDump)
{
    const std::string file = dir.Native("privilege.cfg");
    ToolRun r =
        Kftool({"privileges", "make", file, "--deny", "AllowGames", "--deny", "ChooseLesson"});
    ASSERT_EQ(r.code, 0) << r.out;
    Bytes bytes;
    ASSERT_TRUE(LoadPrivilegesFile(FromUtf8(file), bytes));
    CPrivileges p;
    ASSERT_TRUE(p.Load(bytes));
    EXPECT_FALSE(p.AllowGames());
    EXPECT_FALSE(p.ChooseLesson());
    EXPECT_FALSE(p.ChooseCourse()); // cleared after loading: it needs ChooseLesson
    EXPECT_TRUE(p.AllowReview());

    r = Kftool({"privileges", "dump", file});
    ASSERT_EQ(r.code, 0);
    EXPECT_TRUE(Contains(r.out, "AllowGames=0\nAllowReview=1\n")) << r.out;
    // dump shows each stored bit, and the effective value where it differs: ChooseCourse is stored
    // as 1 but used as 0.
    EXPECT_TRUE(Contains(r.out, "ChooseCourse=1 (used as 0)\nChooseLesson=0\n")) << r.out;
    EXPECT_TRUE(Contains(r.out, "StartMode=3\n"));

    r = Kftool({"privileges", "make", file, "--deny", "AllowEverything"});
    EXPECT_EQ(r.code, 64);
    EXPECT_TRUE(Contains(r.out, "unknown privilege \"AllowEverything\""));
    // A file holding only that text is refused as not a privileges file (code 1). An unknown
    // privilege passed to make is a usage error (64).
    dir.Write("bad.cfg", "KY_PRIVILEGE");
    r = Kftool({"privileges", "dump", dir.Native("bad.cfg")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(Contains(r.out, "not a privileges file"));
}

// An installed kftool whose administrator names a classroom folder that is not there: the
// check says so, and makes nothing in its place.
TEST(KftoolDataCheckTest, AClassroomFolderThatIsNotThereIsNamed)
{
    // Builds an installation tree under the temporary root: a string file, a Keyfarer.ini whose
    // DataFolder points at mnt/class, and kftool copied into usr/bin.
    test::TempDir dir;
    dir.Write("usr/share/keyfarer/SysDat/StringRes.txt", "[String]\n");
    dir.Write("mnt/.keep", ""); // the bare mount point
    dir.Write("etc/keyfarer/Keyfarer.ini",
              "[Classroom]\r\nDataFolder=" + dir.Native("mnt/class") + "\r\n");
    fs::create_directories(dir.path() / "usr/bin");
    fs::copy_file(KF_KFTOOL, dir.path() / "usr/bin/kftool");
    auto check = [&] {
        // /usr/bin/env sets HOME to a folder under the temporary root, empties XDG_DATA_HOME and
        // XDG_CONFIG_HOME, and points KEYFARER_SYSCONFDIR at the fake etc, so the run reads the
        // configuration written here.
        return test::RunTool("/usr/bin/env",
                             {"HOME=" + dir.Native("home"), "XDG_DATA_HOME=", "XDG_CONFIG_HOME=",
                              "KEYFARER_SYSCONFDIR=" + dir.Native("etc/keyfarer"),
                              dir.Native("usr/bin/kftool"), "data", "check"});
    };

    const ToolRun down = check();
    // A missing classroom folder gives exit code 2 and a single line naming it with a trailing
    // slash.
    EXPECT_EQ(down.code, 2);
    EXPECT_EQ(down.out, "kftool: the classroom folder " + dir.Native("mnt/class") +
                            "/ does not exist\n");
    // mnt still holds only .keep, so the check created nothing in the folder's place.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "mnt"), fs::directory_iterator()),
              1);

    // Once the folder exists, the same check succeeds and reports it as the account folder.
    fs::create_directories(dir.path() / "mnt/class");
    const ToolRun up = check();
    EXPECT_EQ(up.code, 0) << up.out;
    EXPECT_TRUE(Contains(up.out, "account folder: " + dir.Native("mnt/class") + "/\n")) << up.out;
}

TEST(ShippedPrivilegesTest, TheInstallationGrantsEverything)
{
    // The privilege.cfg in the staged installation must grant every bit that CPrivileges::Bits
    // lists.
    const fs::path staged = fs::path(KF_STAGE_DIR) / "Data/Account/privilege.cfg";
    Bytes bytes;
    ASSERT_TRUE(LoadPrivilegesFile(staged.u16string(), bytes)) << staged;
    CPrivileges p;
    ASSERT_TRUE(p.Load(bytes));
    for (const CPrivileges::Bit& bit : CPrivileges::Bits())
        EXPECT_TRUE(p.Has(bit)) << bit.name;
}

} // namespace
} // namespace kf
