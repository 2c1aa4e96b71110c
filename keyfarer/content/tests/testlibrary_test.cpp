/*
 * Tests the test-text library, whose functions answer in byte buffers of fixed-size records.
 * ListTestTexts lists the texts of one category folder under TestTexts, and ListTestCategories
 * lists the category folders with each one's testcfg.ini settings. Both filter by the learner's
 * language, and OpeningTestCategory picks the category the chooser starts on. ReadTestText,
 * AddCustomText and RemoveText read, copy in and delete single texts. Category and text names use
 * backslashes and leave out the .txt extension. Names that would step outside the library are
 * refused with err::InvalidName or a failed result, and the tests check which result each case
 * gets.
 */
#include "content/testlibrary.h"

#include "content/testcategoryitem.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kf {
namespace {

// The format strings given to the listings. The expected infos show %d replaced by a number and %s
// by a date, as in "1 KB, " followed by the date, or "1 texts, 0 folders".
constexpr std::u16string_view kFileInfo = u"%d KB, %s";
constexpr std::u16string_view kFolderInfo = u"%d texts, %d folders";

// Splits a reply into records of Record::kSize bytes each. A length that is not a whole multiple
// fails the first check, and integer division drops the partial tail.
template <typename Record>
std::vector<Record> Records(const Bytes& reply)
{
    EXPECT_EQ(reply.size() % Record::kSize, 0u);
    std::vector<Record> out(reply.size() / Record::kSize);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].Assign(ByteSpan(reply).subspan(i * Record::kSize, Record::kSize));
    return out;
}

TEST(TestLibrary, ListingSizesAndDates)
{
    // Sizes round to the nearest kilobyte: 1536 bytes is 1.5 KB and shows as 2, while 1535 shows
    // as 1. A small file such as 100 or 300 bytes still shows as 1, never 0.
    EXPECT_EQ(KilobytesForListing(1536), 2u);
    EXPECT_EQ(KilobytesForListing(1535), 1u);
    EXPECT_EQ(KilobytesForListing(100), 1u);
    EXPECT_EQ(KilobytesForListing(300), 1u);
    EXPECT_EQ(KilobytesForListing(10 * 1024), 10u);
    // A time of -1 gets this fixed marker instead of a date.
    EXPECT_EQ(DateForListing(-1), u"NoDefine!");

    // The Stories folder holds two real texts and one of each kind the listing must leave out: an
    // empty file, a hidden file, a non-.txt file, the settings file, a subfolder and a FIFO.
    test::TempDir dir;
    dir.Write("TestTexts/Stories/b.txt", std::string(1536, 'x'));
    dir.Write("TestTexts/Stories/a.txt", std::string(100, 'x'));
    dir.Write("TestTexts/Stories/empty.txt", "");
    dir.Write("TestTexts/Stories/.hidden.txt", "x");
    dir.Write("TestTexts/Stories/notes.doc", "x");
    dir.Write("TestTexts/Stories/testcfg.ini", "[general]\r\nTestType=2\r\n");
    dir.Write("TestTexts/Stories/sub/c.txt", "x");
    // mkfifo creates a pipe with a .txt name, which is not a regular file, so the listing must
    // skip it even though the extension matches.
    ASSERT_EQ(::mkfifo(dir.Native("TestTexts/Stories/pipe.txt").c_str(), 0600), 0);
    dir.Write("TestTexts/Loose.txt", "x");
    Bytes reply;
    ASSERT_TRUE(ListTestTexts(dir.Folder(), u"Stories", kFileInfo, reply));
    const std::vector<TestTextItem> texts = Records<TestTextItem>(reply);
    ASSERT_EQ(texts.size(), 2u) << "empty, hidden, other and system files are not listed";
    // Titles drop the .txt extension and come in sorted order, so the 100-byte a.txt is first.
    EXPECT_EQ(texts[0].Title(), u"a");
    EXPECT_EQ(texts[0].Info(), u"1 KB, " + DateForListing(FileModified(dir.File("TestTexts/Stories/a.txt"))));
    EXPECT_EQ(texts[1].Info().substr(0, 6), u"2 KB, ");
    // Six characters for "2 KB, " plus ten for a yyyy-mm-dd date.
    EXPECT_EQ(texts[1].Info().size(), 6u + 10u) << "a date as yyyy-mm-dd";

    // An empty category name lists the loose texts directly under TestTexts, not those in
    // subfolders.
    ASSERT_TRUE(ListTestTexts(dir.Folder(), u"", kFileInfo, reply));
    ASSERT_EQ(Records<TestTextItem>(reply).size(), 1u);
    EXPECT_EQ(Records<TestTextItem>(reply)[0].Title(), u"Loose");

    uint32_t texts2 = 0, folders = 0;
    // The count takes a backslash path below the data folder. The two texts are counted as in the
    // listing, and sub is the one folder.
    ASSERT_TRUE(CountFolderItems(dir.Folder(), u"TestTexts\\Stories", texts2, folders));
    EXPECT_EQ(texts2, 2u);
    EXPECT_EQ(folders, 1u);
    // A category folder that does not exist makes the listing fail rather than return an empty
    // reply.
    EXPECT_FALSE(ListTestTexts(dir.Folder(), u"Missing", kFileInfo, reply));
}

// A learner is offered the categories of the interface's language and those that name none;
// the tool's listing (no language) shows them all, and nothing is written into the settings.
TEST(TestLibrary, CategoriesOfTheLearnersLanguage)
{
    test::TempDir dir;
    dir.Write("TestTexts/Alltag/t.txt", "Ein Text.");
    dir.Write("TestTexts/Alltag/testcfg.ini", "[general]\r\nTestType=0\r\nLanguage=de\r\n");
    dir.Write("TestTexts/Everyday/t.txt", "A text.");
    dir.Write("TestTexts/Everyday/testcfg.ini", "[general]\r\nTestType=0\r\nLanguage=EN\r\n");
    dir.Write("TestTexts/Own/t.txt", "text");
    dir.Write("TestTexts/Own/testcfg.ini", "[general]\r\nTestType=2\r\n");
    dir.Write("TestTexts/Plain/t.txt", "text");
    // Joins each record's name and index as "Name#Index". The index is a single digit here, which
    // is enough for these small listings.
    const auto names = [&](std::u16string_view language) {
        Bytes reply;
        EXPECT_TRUE(ListTestCategories(dir.Folder(), kFolderInfo, reply, language));
        std::vector<std::u16string> out;
        for (const TestCategoryItem& c : Records<TestCategoryItem>(reply))
            out.push_back(c.Name() + u"#" + std::u16string(1, char16_t(u'0' + c.Index())));
        return out;
    };
    using V = std::vector<std::u16string>;
    // Indexes are numbered again from 0 after filtering. Categories that name no language, Own and
    // Plain, are offered to every learner.
    EXPECT_EQ(names(u"de"), (V{u"Alltag#0", u"Own#1", u"Plain#2"}));
    // The language is compared ignoring case, so "Language=EN" in Everyday matches "en".
    EXPECT_EQ(names(u"en"), (V{u"Everyday#0", u"Own#1", u"Plain#2"}));
    EXPECT_EQ(names(u"fr"), (V{u"Own#0", u"Plain#1"}));
    // An empty language applies no filter and lists all four categories.
    EXPECT_EQ(names(u""), (V{u"Alltag#0", u"Everyday#1", u"Own#2", u"Plain#3"}));
    // The stored "EN" comes back lowercased.
    EXPECT_EQ(CategoryLanguage(dir.Folder(), u"Everyday"), u"en");
    EXPECT_EQ(CategoryLanguage(dir.Folder(), u"Own"), u"");
    // Listing leaves the existing settings file as it was and creates none for Plain.
    EXPECT_EQ(dir.Read("TestTexts/Own/testcfg.ini"), "[general]\r\nTestType=2\r\n");
    EXPECT_FALSE(dir.Exists("TestTexts/Plain/testcfg.ini"));
}

// Without the category step the chooser opens on the learner's last category; one stored in
// another language than his gives way to an ordinary category of his language (an
// original-copy one only when there is no other), or to the texts of the library itself.
TEST(TestLibrary, OpeningCategoryKeepsToTheLearnersLanguage)
{
    test::TempDir dir;
    dir.Write("TestTexts/Abschreiben/t.txt", "Ein Text.");
    // Abschreiben and Copie have TestType 2, while Alltag and Everyday have TestType 0. So Alltag
    // is the ordinary German category and Copie is the only French one.
    dir.Write("TestTexts/Abschreiben/testcfg.ini", "[general]\r\nTestType=2\r\nLanguage=de\r\n");
    dir.Write("TestTexts/Alltag/t.txt", "Ein Text.");
    dir.Write("TestTexts/Alltag/testcfg.ini", "[general]\r\nTestType=0\r\nLanguage=de\r\n");
    dir.Write("TestTexts/Copie/t.txt", "Un texte.");
    dir.Write("TestTexts/Copie/testcfg.ini", "[general]\r\nTestType=2\r\nLanguage=fr\r\n");
    dir.Write("TestTexts/Everyday/t.txt", "A text.");
    dir.Write("TestTexts/Everyday/testcfg.ini", "[general]\r\nTestType=0\r\nLanguage=en\r\n");
    dir.Write("TestTexts/Own/t.txt", "text");
    dir.Write("TestTexts/Own/testcfg.ini", "[general]\r\nTestType=2\r\n");
    const struct
    {
        std::u16string_view last, language, opened;
    } cases[] = {
        {u"Everyday", u"en", u"Everyday"},
        {u"everyday", u"", u"everyday"},     // no language: the last category as it is
        {u"Own", u"de", u"Own"},             // a category without a language is everyone's
        {u"Alltag", u"de", u"Alltag"},
        {u"Abschreiben", u"de", u"Abschreiben"},
        {u"Everyday", u"de", u"Alltag"},     // stored in English, the learner reads German
        {u"Alltag", u"fr", u"Copie"},        // French has only original-copy categories
        {u"", u"de", u""},                   // none stored: the library itself
        {u"Gone", u"de", u""},               // removed since: cleared
    };
    for (const auto& c : cases) {
        Bytes reply;
        ASSERT_TRUE(OpeningTestCategory(dir.Folder(), c.last, c.language, reply));
        TestCategoryItem item;
        ASSERT_TRUE(item.Assign(reply));
        EXPECT_EQ(item.Name(), c.opened) << ToUtf8(c.last) << " for " << ToUtf8(c.language);
        // A chosen category comes back with index 1; the library itself comes back with index 0
        // and an empty name.
        EXPECT_EQ(item.Index(), c.opened.empty() ? 0 : 1);
    }
    Bytes reply;
    // A name that climbs out of the library is refused with err::InvalidName instead of being
    // treated as a missing category.
    EXPECT_FALSE(OpeningTestCategory(dir.Folder(), u"../x", u"de", reply));
    EXPECT_EQ(GetLastError(), err::InvalidName);

    // A library with no category of the learner's language: the library itself.
    test::TempDir english;
    english.Write("TestTexts/Everyday/t.txt", "A text.");
    english.Write("TestTexts/Everyday/testcfg.ini", "[general]\r\nTestType=0\r\nLanguage=en\r\n");
    // German is asked for, but the only category is English, so the answer falls back to the
    // library itself.
    ASSERT_TRUE(OpeningTestCategory(english.Folder(), u"Everyday", u"de", reply));
    TestCategoryItem item;
    ASSERT_TRUE(item.Assign(reply));
    EXPECT_EQ(item.Index(), 0);
    EXPECT_EQ(item.Name(), u"");
}

TEST(TestLibrary, CategoriesAndTheirSettings)
{
    // NoKey has settings without TestType, .git is a hidden folder, and file.txt is a loose text.
    // Only Copy, NoKey and Plain should be listed.
    test::TempDir dir;
    dir.Write("TestTexts/Copy/t.txt", "A text.");
    dir.Write("TestTexts/Copy/testcfg.ini", "[general]\r\nTestType=2\r\n");
    dir.Write("TestTexts/Plain/t.txt", "text");
    dir.Write("TestTexts/NoKey/testcfg.ini", "[general]\r\n");
    dir.Write("TestTexts/.git/t.txt", "text");
    dir.Write("TestTexts/file.txt", "text");
    Bytes reply;
    ASSERT_TRUE(ListTestCategories(dir.Folder(), kFolderInfo, reply));
    const std::vector<TestCategoryItem> cats = Records<TestCategoryItem>(reply);
    // .git is left out of the listing, and file.txt is no folder.
    ASSERT_EQ(cats.size(), 3u);
    EXPECT_EQ(cats[0].Name(), u"Copy");
    EXPECT_EQ(cats[0].Index(), 0);
    EXPECT_EQ(cats[0].TestType(), 2);
    EXPECT_EQ(cats[0].TextCount(), 1u) << "testcfg.ini is no text";
    EXPECT_EQ(cats[0].Info(), u"1 texts, 0 folders");
    EXPECT_EQ(cats[1].Name(), u"NoKey");
    EXPECT_EQ(cats[1].TestType(), 0);
    // Listing writes the missing TestType key into an existing settings file, with its default of
    // 0.
    EXPECT_NE(dir.Read("TestTexts/NoKey/testcfg.ini").find("TestType=0"), std::string::npos)
        << "the missing key is written with its default";
    EXPECT_EQ(cats[2].Name(), u"Plain");
    EXPECT_EQ(cats[2].Index(), 2);
    EXPECT_FALSE(dir.Exists("TestTexts/Plain/testcfg.ini")) << "no settings file is created";

    TestCategoryItem item;
    // The lowercase "copy" finds Copy: the reply keeps the name as given, reads TestType 2 from
    // Copy's settings and leaves Info empty.
    ASSERT_TRUE(CheckTestCategory(dir.Folder(), u"copy", reply));
    ASSERT_TRUE(item.Assign(reply));
    EXPECT_EQ(item.Index(), 1);
    EXPECT_EQ(item.Name(), u"copy");
    EXPECT_EQ(item.TestType(), 2);
    EXPECT_EQ(item.Info(), u"");
    // A missing folder still succeeds, but the reply is an all-zero item.
    ASSERT_TRUE(CheckTestCategory(dir.Folder(), u"Gone", reply));
    ASSERT_TRUE(item.Assign(reply));
    EXPECT_EQ(item, TestCategoryItem()) << "an all-zero item for a missing folder";

    // Starts at 9 so the checks below show the call really writes the type.
    uint8_t type = 9;
    // The text is named by category, a backslash and the title without extension; the type comes
    // from that category's settings.
    ASSERT_TRUE(ReadTestText(dir.Folder(), u"Copy\\t", reply, type));
    EXPECT_EQ(BytesToUtf16(reply), u"A text.");
    EXPECT_EQ(type, 2);
    // A loose text has no category settings, so its type reads as 0.
    ASSERT_TRUE(ReadTestText(dir.Folder(), u"file", reply, type));
    EXPECT_EQ(type, 0);
    EXPECT_FALSE(ReadTestText(dir.Folder(), u"Copy\\missing", reply, type));
}

TEST(TestLibrary, AddAndRemoveTexts)
{
    test::TempDir dir;
    dir.Write("TestTexts/Mine/keep.txt", "keep");
    dir.Write("home/Story.TXT", "first version");
    dir.Write("home/story.doc", "not a text");
    const std::u16string source = dir.File("home/Story.TXT");

    TestTextItem entry;
    // The source's ".TXT" passes the extension check. The copy is named prefix plus stem, "Custom
    // - Story", and keeps the source's extension, as the read below shows.
    ASSERT_EQ(AddCustomText(dir.Folder(), source, u"Mine", u"Custom - ", kFileInfo, &entry), AddTextResult::Added)
        << "the extension is compared ignoring case";
    EXPECT_EQ(entry.Title(), u"Custom - Story");
    EXPECT_EQ(entry.Info().substr(0, 6), u"1 KB, ");
    EXPECT_EQ(dir.Read("TestTexts/Mine/Custom - Story.TXT"), "first version");

    dir.Write("home/Story.TXT", "second version");
    // Adding the same source again returns Added and overwrites the earlier copy.
    ASSERT_EQ(AddCustomText(dir.Folder(), source, u"Mine", u"Custom - ", kFileInfo, &entry), AddTextResult::Added);
    EXPECT_EQ(dir.Read("TestTexts/Mine/Custom - Story.TXT"), "second version") << "the copy is replaced";

    // Each failure has its own result: the wrong extension, a missing source, and a category
    // folder that does not exist.
    EXPECT_EQ(AddCustomText(dir.Folder(), dir.File("home/story.doc"), u"Mine", u"Custom - ", kFileInfo, &entry),
              AddTextResult::NotTextFile);
    EXPECT_EQ(AddCustomText(dir.Folder(), dir.File("home/none.txt"), u"Mine", u"Custom - ", kFileInfo, &entry),
              AddTextResult::SourceMissing);
    EXPECT_EQ(AddCustomText(dir.Folder(), source, u"NoSuchCategory", u"Custom - ", kFileInfo, &entry),
              AddTextResult::CopyFailed);
    // ".." as the category is refused with err::InvalidName.
    EXPECT_EQ(AddCustomText(dir.Folder(), source, u"..", u"Custom - ", kFileInfo, &entry), AddTextResult::CopyFailed);
    EXPECT_EQ(GetLastError(), err::InvalidName);
    // A prefix holding a slash would put the copy in another folder, so the add fails.
    EXPECT_EQ(AddCustomText(dir.Folder(), source, u"Mine", u"x/", kFileInfo, &entry), AddTextResult::CopyFailed);

    // Removal takes the title without extension, the same name the listing shows.
    ASSERT_TRUE(RemoveText(dir.Folder(), u"Mine", u"Custom - Story"));
    EXPECT_FALSE(dir.Exists("TestTexts/Mine/Custom - Story.TXT"));
    // A second removal fails with err::FileNotFound.
    EXPECT_FALSE(RemoveText(dir.Folder(), u"Mine", u"Custom - Story"));
    EXPECT_EQ(GetLastError(), err::FileNotFound);

    dir.Write("TestTexts/outside.txt", "must stay");
    // Neither a title nor a category may contain ".." parts that reach outside the category; both
    // calls fail and the files stay in place.
    EXPECT_FALSE(RemoveText(dir.Folder(), u"Mine", u"..\\..\\TestTexts\\outside"));
    EXPECT_FALSE(RemoveText(dir.Folder(), u"..", u"outside"));
    EXPECT_TRUE(dir.Exists("TestTexts/outside.txt"));
    EXPECT_TRUE(dir.Exists("TestTexts/Mine/keep.txt"));
}

} // namespace
} // namespace kf
