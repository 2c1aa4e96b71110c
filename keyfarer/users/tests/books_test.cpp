/*
 * Tests of the per-account book shelf and its position file: adding books in several encodings,
 * refusing what is no book, making book names from file names, saving and loading positions,
 * setting aside a damaged position file, noticing changed or removed books, the progress percent
 * and removing a shelf. Each test works in its own temporary folder with a shelf for account
 * "anna" under "Data/". The fixture's Source writes a file below "src/", and Add puts it on the
 * shelf and returns the book name. Some checks write or look for the shelf's files under
 * "Data/Account/" directly.
 */
#include "users/bookmarks.h"
#include "users/bookshelf.h"
#include "users/localuserstore.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kf {
namespace {

class BooksTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    // Members are initialised in declaration order, so dir exists before the shelf is built on its
    // folder; swapping the two members would hand the shelf a folder that is not there yet.
    BookShelf shelf{dir.Folder() + u"Data/", u"anna"};

    std::u16string Source(std::string_view name, std::string_view bytes)
    {
        dir.Write(std::string("src/") + std::string(name), bytes);
        return dir.File("src/" + std::string(name));
    }
    std::u16string Add(std::string_view file, std::string_view bytes)
    {
        std::u16string name;
        // A failed add is reported here, but the test goes on with whatever name came back.
        EXPECT_EQ(shelf.Add(Source(file, bytes), {}, false, &name), AddBookResult::Added);
        return name;
    }
};

// The text reader decides the encoding of a book the way it does for every text: each of
// these reads back as the same words.
TEST_F(BooksTest, BooksInEveryEncodingTheReaderKnowsReadBackAsTheirText)
{
    const std::u16string words = u"Gr\u00FC\u00DFe aus K\u00F6ln";
    const std::string utf8 = ToUtf8(words);
    std::string utf16;
    // UTF-16LE built by hand, low byte first: ü (0x00FC) becomes the bytes FC 00.
    for (char16_t c : words)
        utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    // The Latin-1 case is split after "\xDF" because a hex escape would otherwise swallow the
    // following 'e' as one more hex digit.
    const struct
    {
        const char* file;
        std::string bytes;
    } cases[] = {
        {"utf8.txt", utf8},
        {"utf8bom.txt", "\xEF\xBB\xBF" + utf8},
        {"utf16.txt", "\xFF\xFE" + utf16},
        {"utf16nobom.txt", utf16},
        {"latin1.txt", "Gr\xFC\xDF" "e aus K\xF6ln"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::u16string name = Add(c.file, c.bytes);
        BookText text;
        ASSERT_TRUE(shelf.Read(name, text));
        EXPECT_EQ(text.text, words);
    }
}

TEST_F(BooksTest, AddingRefusesWhatIsNoBookAndKeepsTheShelfAsItWas)
{
    Add("novel.txt", "It was a dark night.");
    // Empty text, whitespace only and a PNG header all count as no text.
    EXPECT_EQ(shelf.Add(Source("empty.txt", ""), {}, false), AddBookResult::NoText);
    EXPECT_EQ(shelf.Add(Source("blank.txt", " \r\n\t\f"), {}, false), AddBookResult::NoText);
    // The length 16 is passed so that the embedded NUL bytes stay in the string.
    EXPECT_EQ(shelf.Add(Source("pic.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)), {},
                        false),
              AddBookResult::NoText);
    EXPECT_EQ(shelf.Add(dir.File("src/none.txt"), {}, false), AddBookResult::SourceMissing);
    // An explicit name that climbs out of the shelf is refused; a second "novel" without replace
    // is refused as Exists.
    EXPECT_EQ(shelf.Add(Source("other.txt", "Other words."), u"..\\escape", false),
              AddBookResult::BadName);
    EXPECT_EQ(shelf.Add(Source("novel.txt", "Another text."), {}, false), AddBookResult::Exists);

    // After all these refusals only the first book is on the shelf, with its first text.
    std::vector<BookFile> books;
    ASSERT_TRUE(shelf.List(books));
    ASSERT_EQ(books.size(), 1u);
    BookText text;
    ASSERT_TRUE(shelf.Read(u"novel", text));
    EXPECT_EQ(text.text, u"It was a dark night.");

    // Replacing is asked for explicitly.
    EXPECT_EQ(shelf.Add(Source("novel.txt", "Another text."), {}, true), AddBookResult::Added);
    ASSERT_TRUE(shelf.Read(u"novel", text));
    EXPECT_EQ(text.text, u"Another text.");
}

TEST_F(BooksTest, AFileNameThatCannotNameABookIsMadeIntoOne)
{
    // Leading dot and extension are dropped, ':' and '?' become '_', and a long name is cut to
    // kMaxBookNameLength.
    EXPECT_EQ(BookNameForFile(u"/home/a/.hidden story.txt"), u"hidden story");
    EXPECT_EQ(BookNameForFile(u"C:\\Books\\a:b?.TXT"), u"a_b_");
    EXPECT_EQ(BookNameForFile(u"/x/" + std::u16string(100, u'w') + u".txt"),
              std::u16string(kMaxBookNameLength, u'w'));
    // 63 units plus a character of two UTF-16 units: wherever the name is cut, the result must
    // still pass IsValidBookName.
    EXPECT_TRUE(IsValidBookName(BookNameForFile(u"/x/" + std::u16string(63, u'a') + u"\U0001F600.txt")));
}

TEST_F(BooksTest, PositionsSurviveAWriteAndARead)
{
    BookMarks marks;
    EXPECT_EQ(marks.Load(shelf.MarksPath()), BookMarks::LoadResult::Missing);
    BookMark& m = marks.Get(u"Moby Dick");
    m.fingerprint = 0x1122334455667788ull;
    m.size = 1234;
    m.modified = 1700000000;
    m.length = 1200;
    m.position = 600;
    m.lastPractised = 1700000500;
    m.pagesTyped = 3;
    // The fingerprint is copied while m is still usable.
    const uint64_t fingerprint = m.fingerprint;
    marks.Get(u"\u00C9mile").length = 10; // m is not to be used from here on
    // No book was added in this test, so the Account folder that holds the position file is made
    // here before Save.
    ASSERT_TRUE(CreateFolders(dir.Folder() + u"Data/Account"));
    ASSERT_TRUE(marks.Save(shelf.MarksPath()));

    BookMarks again;
    ASSERT_EQ(again.Load(shelf.MarksPath()), BookMarks::LoadResult::Loaded);
    ASSERT_EQ(again.Marks().size(), 2u);
    // Looked up in lower case, the entry saved as "Moby Dick" is still found.
    const BookMark* read = again.Find(u"moby dick");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->fingerprint, fingerprint);
    EXPECT_EQ(read->size, 1234u);
    EXPECT_EQ(read->modified, 1700000000);
    EXPECT_EQ(read->length, 1200u);
    EXPECT_EQ(read->position, 600u);
    EXPECT_EQ(read->lastPractised, 1700000500);
    EXPECT_EQ(read->pagesTyped, 3u);
    EXPECT_NE(again.Find(u"\u00C9mile"), nullptr);
}

// Every damage a position file can come to is set aside whole and the positions start
// afresh; a good file is never taken for a damaged one.
TEST_F(BooksTest, ADamagedPositionFileIsSetAsideAndTheBooksStay)
{
    Add("novel.txt", "Call me Ishmael.");
    BookMarks marks;
    BookMark& m = marks.Get(u"novel");
    m.length = 16;
    m.position = 5;
    // Each case below spoils this good encoding one way, or is no position file at all. A damaged
    // case must fail to decode, and Load must move the file aside to ".damaged" and start with no
    // positions.
    const Bytes good = EncodeBookMarks(marks.Marks());

    Bytes flipped = good;
    flipped.back() ^= 1;
    Bytes version = good;
    version[8] = 2;
    std::vector<BookMark> twice = marks.Marks();
    twice.push_back(twice[0]);
    const Bytes foreign = Utf16ToBytes(u"[general]\r\nTag=KFDEFCFG\r\n");
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"a flipped bit", flipped},
        {"cut short", Bytes(good.begin(), good.end() - 3)},
        {"another version", version},
        {"a name twice", EncodeBookMarks(twice)},
        {"a foreign file", foreign},
        {"an empty file", Bytes{}},
        {"a huge file", Bytes(size_t{1} << 20, 0x41)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BookMark> decoded;
        EXPECT_FALSE(DecodeBookMarks(c.bytes, decoded));
        // Each case overwrites the file the shelf reads, so Load sees exactly these bytes.
        dir.WriteBytes("Data/Account/anna.bookmarks", c.bytes);
        BookMarks loaded;
        EXPECT_EQ(loaded.Load(shelf.MarksPath()), BookMarks::LoadResult::SetAside);
        EXPECT_TRUE(loaded.Marks().empty());
        EXPECT_FALSE(FileExists(shelf.MarksPath()));
        EXPECT_TRUE(FileExists(shelf.MarksPath() + u".damaged"));
        // Setting the position file aside never touches the books themselves.
        EXPECT_TRUE(shelf.Has(u"novel"));
    }
    // A position past the length: checked after the checksum, so make the checksum right.
    std::vector<BookMark> decoded;
    ASSERT_TRUE(DecodeBookMarks(good, decoded));
    // A position of 17 in a 16-unit text; the encoder writes a right checksum, so only the range
    // check can refuse it.
    decoded[0].position = decoded[0].length + 1;
    EXPECT_FALSE(DecodeBookMarks(EncodeBookMarks(decoded), decoded));
}

// The copy of a book changed behind the program's back (same size and time do not hide a
// change of content once the time moved) resets its position; a book that is gone loses its
// position; the other books keep theirs.
TEST_F(BooksTest, AChangedOrRemovedBookIsNoticedAndNothingElseIsLost)
{
    Add("a.txt", "First book, long enough.");
    Add("b.txt", "Second book.");
    Add("c.txt", "Third book.");
    BookMarks marks;
    std::vector<BookStatus> status;
    BookChanges changes;
    ASSERT_TRUE(CheckBooks(shelf, marks, status, changes));
    ASSERT_EQ(status.size(), 3u);
    for (const char16_t* name : {u"a", u"b", u"c"}) {
        BookText text;
        ASSERT_TRUE(shelf.Read(name, text));
        BookMark& mark = marks.Get(name);
        // A fresh mark synced with its book for the first time reports no change; position 6 is
        // then set for every book.
        EXPECT_FALSE(SyncBookMark(mark, text, FileSize(shelf.BookPath(name)),
                                  FileModified(shelf.BookPath(name))));
        mark.position = 6;
    }

    // b is rewritten (another time), c deleted.
    dir.Write("Data/Account/anna.books/b.txt", "Second book, revised.");
    // The rewrite also moves the time an hour ahead, so size and time cannot hide it.
    std::filesystem::last_write_time(dir.path() / "Data/Account/anna.books/b.txt",
                                     std::filesystem::file_time_type::clock::now() +
                                         std::chrono::hours(1));
    ASSERT_TRUE(shelf.Remove(u"c"));
    changes = {};
    ASSERT_TRUE(CheckBooks(shelf, marks, status, changes));
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].name, u"a");
    EXPECT_EQ(status[0].position, 6u);
    EXPECT_FALSE(status[0].changed);
    EXPECT_EQ(status[1].position, 0u);
    EXPECT_TRUE(status[1].changed);
    // 21 is the length of "Second book, revised.", and the position restarts at 0.
    EXPECT_EQ(status[1].length, 21u);
    EXPECT_EQ(changes.changed, std::vector<std::u16string>{u"b"});
    EXPECT_EQ(changes.removed, std::vector<std::u16string>{u"c"});
    // The removed book's mark is dropped from the marks as well.
    EXPECT_EQ(marks.Find(u"c"), nullptr);

    // Touched but not changed: the position stays.
    std::filesystem::last_write_time(dir.path() / "Data/Account/anna.books/a.txt",
                                     std::filesystem::file_time_type::clock::now() +
                                         std::chrono::hours(2));
    // a's time moved but its content is the same, so nothing is reported and position 6 stays.
    changes = {};
    ASSERT_TRUE(CheckBooks(shelf, marks, status, changes));
    EXPECT_FALSE(changes.Any());
    EXPECT_EQ(status[0].position, 6u);
}

TEST_F(BooksTest, ProgressIsAWholePercentAndOnlyTheEndIsAHundred)
{
    // Percent rounds down (999 of 1000 is 99), so only a position equal to the length gives 100; a
    // zero length gives 0.
    const struct
    {
        uint32_t position, length;
        int percent;
    } cases[] = {{0, 0, 0}, {0, 100, 0}, {1, 1000, 0}, {50, 100, 50}, {999, 1000, 99}, {100, 100, 100}};
    for (const auto& c : cases) {
        BookStatus s;
        s.position = c.position;
        s.length = c.length;
        EXPECT_EQ(s.Percent(), c.percent) << c.position << "/" << c.length;
    }
}

TEST_F(BooksTest, RemovingAllLeavesNoTraceOfTheShelf)
{
    Add("a.txt", "Some words.");
    BookMarks marks;
    marks.Get(u"a");
    ASSERT_TRUE(marks.Save(shelf.MarksPath()));
    // A leftover damaged position file goes with RemoveAll too.
    dir.Write("Data/Account/anna.bookmarks.damaged", "x");
    ASSERT_TRUE(shelf.RemoveAll());
    EXPECT_FALSE(DirectoryExists(shelf.Folder()));
    EXPECT_FALSE(FileExists(shelf.MarksPath()));
    EXPECT_FALSE(FileExists(shelf.MarksPath() + u".damaged"));
    // An account that never had a shelf can still be cleared; RemoveAll succeeds.
    BookShelf never(dir.Folder() + u"Data/", u"bert");
    EXPECT_TRUE(never.RemoveAll());
}

// A new account of a name an earlier account had (its user file deleted by hand) does not
// find that account's books.
TEST_F(BooksTest, ANewAccountStartsWithoutTheBooksOfAnEarlierOneOfItsName)
{
    Add("a.txt", "Some words.");
    BookMarks marks;
    marks.Get(u"a");
    ASSERT_TRUE(marks.Save(shelf.MarksPath()));
    // Creating the user file for "anna" leaves the shelf empty and removes the old position file.
    LocalUserStore store(dir.Folder() + u"Data/");
    ASSERT_TRUE(store.CreateUserFile(u"anna", CUserProfile{}));
    store.CloseUserFile();
    std::vector<BookFile> books;
    ASSERT_TRUE(shelf.List(books));
    EXPECT_TRUE(books.empty());
    EXPECT_FALSE(FileExists(shelf.MarksPath()));
}

} // namespace
} // namespace kf
