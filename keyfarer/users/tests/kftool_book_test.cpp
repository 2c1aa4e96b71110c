// kftool book, run as the real program.
#include "kf_testpaths.h"

#include "platform/path.h"
#include "platform/utf.h"
#include "testsupport/runtool.h"
#include "testsupport/tempdir.h"
#include "users/bookmarks.h"
#include "users/bookshelf.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

namespace fs = std::filesystem;
using test::ToolErrors;
using test::ToolRun;

// SetUp gives every test a data folder with the shipped defaults and a user "anna" made by the
// tool itself. The ASSERT there stops the test if that fails.
class KftoolBookTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::string data = dir.path().string();

    void SetUp() override
    {
        fs::create_directories(dir.path() / "Account");
        fs::copy_file(fs::path(KF_SOURCE_DIR) / "data/Data/Account/DefConfig.ini",
                      dir.path() / "Account/DefConfig.ini");
        ASSERT_EQ(Run({"user", "create", "anna", "--data", data}).code, 0);
    }
    ToolRun Run(std::vector<std::string> args)
    {
        return test::RunTool(KF_KFTOOL, args, ToolErrors::Apart);
    }
    // Builds "book VERB args... --data DIR --user anna", with the options placed after the verb's
    // own arguments.
    ToolRun Book(const std::string& verb, std::vector<std::string> args)
    {
        args.insert(args.begin(), {"book", verb});
        args.insert(args.end(), {"--data", data, "--user", "anna"});
        return Run(args);
    }
};

TEST_F(KftoolBookTest, AddListRemove)
{
    dir.Write("in/Moby Dick.txt", "Call me Ishmael. Some years ago.");
    // The file starts with the UTF-8 byte order mark.
    dir.Write("in/paper.txt", "\xEF\xBB\xBF" "Abstract.");
    ToolRun r = Book("add", {dir.Native("in/Moby Dick.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
    // Without --name, the book is named after the file with its extension dropped.
    EXPECT_EQ(r.out, "added Moby Dick\n");
    r = Book("add", {dir.Native("in/paper.txt"), "--name", "Paper 1"});
    EXPECT_EQ(r.out, "added Paper 1\n");

    // A position kept by the program shows as the percent typed.
    BookShelf shelf(dir.Folder(), u"anna");
    BookMarks marks;
    BookText text;
    ASSERT_TRUE(shelf.Read(u"Moby Dick", text));
    BookMark& m = marks.Get(u"Moby Dick");
    // Writes a position as the program would, through the library rather than the tool, since the
    // tool only reads positions.
    SyncBookMark(m, text, fs::file_size(dir.path() / "Account/anna.books/Moby Dick.txt"),
                 FileModified(shelf.BookPath(u"Moby Dick")));
    m.position = 16;
    m.pagesTyped = 1;
    ASSERT_TRUE(marks.Save(shelf.MarksPath()));

    r = Book("list", {});
    EXPECT_EQ(r.code, 0) << r.err;
    // The 32-byte text at position 16 lists as 50 percent, position 16, length 32 and 1 page
    // typed. A book with no position lists all zeros.
    EXPECT_EQ(r.out, "Moby Dick\t50\t16\t32\t1\nPaper 1\t0\t0\t0\t0\n");

    r = Book("remove", {"Paper 1"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "removed Paper 1\n");
    EXPECT_EQ(Book("list", {}).out, "Moby Dick\t50\t16\t32\t1\n");
}

TEST_F(KftoolBookTest, RefusalsAndFailuresHaveTheirExitCodes)
{
    dir.Write("in/a.txt", "Some words.");
    dir.Write("in/empty.txt", "");
    const struct
    {
        // Exit codes: 1 for refusals (unknown user, empty text, a name with a path, removing an
        // unknown book), 2 for a missing input file, 64 for usage errors.
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"book", "add", dir.Native("in/a.txt"), "--data", data, "--user", "nobody"}, 1},
        {{"book", "add", dir.Native("in/empty.txt"), "--data", data, "--user", "anna"}, 1},
        {{"book", "add", dir.Native("in/a.txt"), "--name", "../x", "--data", data, "--user", "anna"}, 1},
        {{"book", "add", dir.Native("in/none.txt"), "--data", data, "--user", "anna"}, 2},
        {{"book", "remove", "a", "--data", data, "--user", "anna"}, 1},
        {{"book", "add", "--data", data, "--user", "anna"}, 64},
        {{"book", "list", "--data", data}, 64},
        {{"book", "list", "--data", data, "--user", "anna", "--bogus"}, 64},
    };
    for (const auto& c : cases) {
        const ToolRun r = Run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[1] << " " << c.args[2] << ": " << r.err;
        // Every failure also writes a message to the error stream.
        EXPECT_FALSE(r.err.empty());
    }
    // A second add of the same name is refused unless it replaces.
    EXPECT_EQ(Book("add", {dir.Native("in/a.txt")}).code, 0);
    EXPECT_EQ(Book("add", {dir.Native("in/a.txt")}).code, 1);
    EXPECT_EQ(Book("add", {dir.Native("in/a.txt"), "--replace"}).code, 0);
}

// The tool reads the positions but does not write them: a damaged file is reported, left
// where it is for the program to set aside, and the books are listed from the beginning.
TEST_F(KftoolBookTest, ListingLeavesADamagedPositionFileToTheProgram)
{
    dir.Write("in/a.txt", "Some words.");
    ASSERT_EQ(Book("add", {dir.Native("in/a.txt")}).code, 0);
    // The file is written so that it cannot be decoded as positions.
    dir.Write("Account/anna.bookmarks", "KFBOOKMK garbage");
    const ToolRun r = Book("list", {});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "a\t0\t0\t0\t0\n");
    EXPECT_NE(r.err.find("damaged"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir.path() / "Account/anna.bookmarks"));
}

} // namespace
} // namespace kf
