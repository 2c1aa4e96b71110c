#include "session/bookpractice.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kf {
namespace {

class BookPracticeTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    std::u16string data = dir.Folder() + u"Data/";

    void SetUp() override
    {
        dir.Write("in/novel.txt", "Call me Ishmael.\nSome years ago, never mind\nhow long precisely.\n\n"
                                  "Having little or no money in my purse.\n");
        ASSERT_EQ(BookShelf(data, u"anna").Add(dir.File("in/novel.txt"), {}, false),
                  AddBookResult::Added);
    }
};

// Each sitting is a new BookPractice, as after a restart of the program: it resumes on the
// page after the last one typed to its end, and a page left before its end comes again.
TEST_F(BookPracticeTest, ABookResumesOnTheRightPageAcrossRestarts)
{
    std::u16string typed;
    for (int sitting = 0; sitting < 10; ++sitting) {
        BookPractice book(data, u"anna");
        ASSERT_TRUE(book.Open(u"novel"));
        EXPECT_TRUE(book.TellUser().key.empty());
        if (book.Finished())
            break;
        const std::u16string page = book.PageOfLength(20);
        ASSERT_FALSE(page.empty());
        if (sitting == 2) {
            // Another sitting before this page was typed to its end gets the same page.
            BookPractice other(data, u"anna");
            ASSERT_TRUE(other.Open(u"novel"));
            EXPECT_EQ(other.PageOfLength(20), page);
        }
        typed += page + u"|";
        ASSERT_TRUE(book.PageTyped(1700000000 + sitting));
    }
    EXPECT_EQ(typed, u"Call me Ishmael. |Some years ago, |never mind how long |precisely.\rHaving |little or no money |in my purse.|");

    BookMarks marks;
    ASSERT_EQ(marks.Load(BookShelf(data, u"anna").MarksPath()), BookMarks::LoadResult::Loaded);
    EXPECT_EQ(marks.Find(u"novel")->pagesTyped, 6u);
    EXPECT_EQ(marks.Find(u"novel")->lastPractised, 1700000005);
}

TEST_F(BookPracticeTest, AChangedBookStartsAgainAndAGoneBookLosesItsPosition)
{
    {
        BookPractice book(data, u"anna");
        ASSERT_TRUE(book.Open(u"novel"));
        book.PageOfLength(20);
        ASSERT_TRUE(book.PageTyped(1));
        EXPECT_GT(book.Position(), 0u);
    }
    dir.Write("Data/Account/anna.books/novel.txt", "A new text in place of the old one.");
    {
        BookPractice book(data, u"anna");
        ASSERT_TRUE(book.Open(u"novel"));
        EXPECT_EQ(book.TellUser().key, u"IDS_MES_BOOKCHANGED");
        EXPECT_EQ(book.TellUser().argument, u"novel");
        EXPECT_EQ(book.Position(), 0u);
        EXPECT_EQ(book.PageOfLength(100), u"A new text in place of the old one.");
    }
    {
        // The reset was kept: the next sitting says nothing more about it.
        BookPractice book(data, u"anna");
        ASSERT_TRUE(book.Open(u"novel"));
        EXPECT_TRUE(book.TellUser().key.empty());
    }
    std::filesystem::remove(dir.path() / "Data/Account/anna.books/novel.txt");
    BookPractice gone(data, u"anna");
    EXPECT_FALSE(gone.Open(u"novel"));
    EXPECT_EQ(GetLastError(), err::FileNotFound);
    BookMarks marks;
    ASSERT_EQ(marks.Load(BookShelf(data, u"anna").MarksPath()), BookMarks::LoadResult::Loaded);
    EXPECT_EQ(marks.Find(u"novel"), nullptr);
}

TEST_F(BookPracticeTest, ADamagedPositionFileIsToldAndTheBookStartsAtItsBeginning)
{
    dir.Write("Data/Account/anna.bookmarks", "KFBOOKMK\x01");
    BookPractice book(data, u"anna");
    ASSERT_TRUE(book.Open(u"novel"));
    EXPECT_EQ(book.TellUser().key, u"IDS_ERR_BOOKMARKSDAMAGED");
    EXPECT_EQ(book.Position(), 0u);
    EXPECT_TRUE(FileExists(BookShelf(data, u"anna").MarksPath() + u".damaged"));
    // The fresh file is whole again.
    BookMarks marks;
    EXPECT_EQ(marks.Load(BookShelf(data, u"anna").MarksPath()), BookMarks::LoadResult::Loaded);
}

} // namespace
} // namespace kf
