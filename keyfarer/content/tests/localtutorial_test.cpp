/*
 * Tests the course catalogue and the reading of tutorial files in a temporary data folder that
 * holds a Tutorial subfolder. ListCourses gathers .btf courses from the subfolders, takes their
 * ordinals from .ini order files, filters by layout type, hand and language, and answers with
 * fixed-size CatalogueEntry records. FindCourse and ResolveCourseRef look up courses and lessons
 * by name or path, and ListLessons answers with LessonListEntry records. ReadTutorialFile,
 * ReadTutorialText and ReadCourseHeader read only files inside Tutorial. Failures are checked
 * through the code left by GetLastError.
 */
#include "content/localtutorial.h"

#include "content/catalogueentry.h"
#include "content/courserefanswer.h"
#include "content/lessonlistentry.h"
#include "content/tutorialcourse.h"
#include "platform/lasterror.h"
#include "platform/utf.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>

namespace kf {
namespace {

// Writes layout and hand as one digit each, so only 0 to 9 work besides the spelled-out 255. Given
// lesson text replaces the default single lesson named Only.
std::string CourseText(std::u16string_view name, int layout = 0, int hand = 255, std::u16string_view lessons = {})
{
    std::u16string t = u"[Header]\r\nTag=KBTRAIN\r\nName=" + std::u16string(name) + u"\r\nDescription=About " +
                       std::u16string(name) + u"\r\nKeyboardLayoutType=" + std::u16string(1, char16_t(u'0' + layout)) +
                       u"\r\nForHand=" + (hand == 255 ? std::u16string(u"255") : std::u16string(1, char16_t(u'0' + hand))) +
                       u"\r\n";
    if (lessons.empty())
        t += u"LessonCount=1\r\n[Lesson_0]\r\nName=Only\r\n";
    else
        t += lessons;
    return test::Utf16Bytes(t, true);
}

template <typename Record>
std::vector<Record> Records(const Bytes& reply)
{
    // A reply is a run of fixed-size records, so its length must be a multiple of the record size.
    EXPECT_EQ(reply.size() % Record::kSize, 0u);
    std::vector<Record> out(reply.size() / Record::kSize);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].Assign(ByteSpan(reply).subspan(i * Record::kSize, Record::kSize));
    return out;
}

std::vector<std::u16string> Names(const Bytes& reply)
{
    std::vector<std::u16string> names;
    for (const CatalogueEntry& e : Records<CatalogueEntry>(reply))
        names.push_back(e.Name());
    return names;
}

TEST(LocalTutorial, CatalogueOrderFilesAndFilters)
{
    test::TempDir dir;
    dir.Write("Tutorial/A/first.btf", CourseText(u"One"));
    dir.Write("Tutorial/A/first.ini", "[General]\r\nOrdinal=1\r\n");
    dir.Write("Tutorial/A/second.v2.btf", CourseText(u"Two"));
    dir.Write("Tutorial/A/second.ini", "[General]\r\nOrdinal=1\r\nLine=1\r\n");
    dir.Write("Tutorial/B/zero.btf", CourseText(u"Zero"));
    dir.Write("Tutorial/B/keypad.btf", CourseText(u"Pad", 5));
    dir.Write("Tutorial/B/left.btf", CourseText(u"Left", 0, 1));
    dir.Write("Tutorial/B/broken.btf", "not a course");
    dir.Write("Tutorial/B/notes.txt", CourseText(u"NotACourseFile"));
    dir.Write("Tutorial/.hidden/h.btf", CourseText(u"Hidden"));
    dir.Write("Tutorial/top.btf", CourseText(u"Loose file"));

    Bytes reply;
    // The expected results show the second argument filtering by layout type and the third by
    // hand, with -1 admitting any. A course with hand 255 passes both the 0 and the 1 hand filter.
    ASSERT_TRUE(ListCourses(dir.Folder(), 0, 0, reply));
    const std::vector<CatalogueEntry> entries = Records<CatalogueEntry>(reply);
    // The damaged file, the .txt file, the hidden folder and the loose file directly in Tutorial
    // never appear, even in the unfiltered list of 5.
    ASSERT_EQ(Names(reply), (std::vector<std::u16string>{u"Zero", u"One", u"Two"}))
        << "ordinal 0 (no order file) before ordinal 1; keypad and one-hand courses filtered out";
    // Paths are relative to Tutorial and use a backslash separator.
    EXPECT_EQ(entries[0].Path(), u"B\\zero.btf");
    EXPECT_EQ(entries[0].Ordinal(), 0);
    EXPECT_EQ(entries[1].Description(), u"About One");
    // Line=1 from second.ini is reported as the separator line.
    EXPECT_EQ(entries[2].SeparatorLine(), 1);
    EXPECT_EQ(entries[2].Ordinal(), 1);
    EXPECT_EQ(entries[2].ForHand(), 255);
    // The order file's missing key is written back with its default.
    EXPECT_NE(dir.Read("Tutorial/A/first.ini").find("Line=0"), std::string::npos);

    ASSERT_TRUE(ListCourses(dir.Folder(), -1, -1, reply));
    EXPECT_EQ(Records<CatalogueEntry>(reply).size(), 5u);
    ASSERT_TRUE(ListCourses(dir.Folder(), 5, -1, reply));
    EXPECT_EQ(Names(reply), (std::vector<std::u16string>{u"Pad"}));
    ASSERT_TRUE(ListCourses(dir.Folder(), 0, 1, reply));
    EXPECT_EQ(Names(reply), (std::vector<std::u16string>{u"Left", u"Zero", u"One", u"Two"}));

    std::u16string path;
    // "two" finds the course named "Two", and the answer is its actual file path.
    ASSERT_TRUE(FindCourse(dir.Folder(), 0, 0, u"two", path));
    EXPECT_EQ(path, u"A\\second.v2.btf");
    // Pad exists but layout type 0 filters it out, so it is not found and the error is NotFound.
    EXPECT_FALSE(FindCourse(dir.Folder(), 0, 0, u"Pad", path));
    EXPECT_EQ(GetLastError(), err::NotFound);

    test::TempDir empty;
    EXPECT_FALSE(ListCourses(empty.Folder(), -1, -1, reply)) << "no Tutorial folder";
}

// A learner is offered the courses of the interface's language and those that name none;
// without a language (the tool) every course is listed. A course is still found by its name
// in any language, so a stored course of another language keeps opening.
TEST(LocalTutorial, CatalogueOfTheLearnersLanguage)
{
    test::TempDir dir;
    dir.Write("Tutorial/Main/loose.btf", CourseText(u"Loose"));
    dir.Write("Tutorial/Main/plain.btf", CourseText(u"Plain"));
    dir.Write("Tutorial/Main/plain.ini", "[General]\r\nOrdinal=0\r\nLine=0\r\n");
    dir.Write("Tutorial/Pad/pad_de.btf", CourseText(u"Ziffernblock"));
    // Language=DE in upper case still matches "de", and OrderFileLanguage reports it in lower
    // case.
    dir.Write("Tutorial/Pad/pad_de.ini", "[General]\r\nOrdinal=0\r\nLine=0\r\nLanguage=DE\r\n");
    dir.Write("Tutorial/Pad/pad_en.btf", CourseText(u"Keypad"));
    dir.Write("Tutorial/Pad/pad_en.ini", "[General]\r\nOrdinal=0\r\nLine=0\r\nLanguage=en\r\n");
    dir.Write("Tutorial/Pad/pad_fr.btf", CourseText(u"Pave"));
    // An order file holding only Language still admits the course for that language.
    dir.Write("Tutorial/Pad/pad_fr.ini", "[General]\r\nLanguage=fr\r\n");
    using V = std::vector<std::u16string>;
    const struct
    {
        std::u16string_view language;
        V names;
    } cases[] = {
        {u"", {u"Loose", u"Plain", u"Ziffernblock", u"Keypad", u"Pave"}},
        {u"en", {u"Loose", u"Plain", u"Keypad"}},
        {u"de", {u"Loose", u"Plain", u"Ziffernblock"}},
        {u"fr", {u"Loose", u"Plain", u"Pave"}},
        {u"es", {u"Loose", u"Plain"}},
    };
    for (const auto& c : cases) {
        Bytes reply;
        ASSERT_TRUE(ListCourses(dir.Folder(), 0, 0, reply, c.language));
        EXPECT_EQ(Names(reply), c.names) << "language \"" << ToUtf8(c.language)
                                         << "\"";
    }
    // Unlike the missing Line earlier, a missing Language is left out when the order file is
    // written back.
    EXPECT_EQ(dir.Read("Tutorial/Main/plain.ini"), "[General]\r\nOrdinal=0\r\nLine=0\r\n")
        << "a missing Language is not written into the order file";
    EXPECT_EQ(OrderFileLanguage(dir.Folder() + u"Tutorial/Pad/pad_de.ini"), u"de");
    EXPECT_EQ(OrderFileLanguage(dir.Folder() + u"Tutorial/Main/none.ini"), u"");

    std::u16string path;
    // FindCourse takes no language, so the English keypad course is found by name.
    ASSERT_TRUE(FindCourse(dir.Folder(), 0, 0, u"keypad", path));
    EXPECT_EQ(path, u"Pad\\pad_en.btf");
    Bytes reply;
    ASSERT_TRUE(ResolveCourseRef(dir.Folder(), CourseRefAnswer::kCourse, 0, 0, u"Ziffernblock", 0, {}, reply));
    CourseRefAnswer answer;
    ASSERT_TRUE(answer.Assign(reply));
    EXPECT_EQ(answer.CoursePath(), u"Pad\\pad_de.btf");
}

TEST(LocalTutorial, SixteenCoursesPerFolder)
{
    test::TempDir dir;
    for (int i = 0; i < 20; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Tutorial/Many/c%02d.btf", i);
        // Twenty files, c00 to c19, where c03 does not load.
        dir.Write(name, i == 3 ? std::string("broken") : CourseText(u"Course " + std::u16string(1, char16_t(u'a' + i))));
    }
    Bytes reply;
    ASSERT_TRUE(ListCourses(dir.Folder(), -1, -1, reply));
    const std::vector<CatalogueEntry> entries = Records<CatalogueEntry>(reply);
    ASSERT_EQ(entries.size(), 15u) << "the first 16 files are taken, one of them does not load";
    // The last entry is c15, so c16 to c19 were never read.
    EXPECT_EQ(entries.back().Path(), u"Many\\c15.btf");
}

TEST(LocalTutorial, LessonListsAndResolution)
{
    test::TempDir dir;
    // Layout type 5 and four lessons that differ in Type, FitMode and NewGroup.
    dir.Write("Tutorial/En/c.btf",
              CourseText(u"Course", 5, 255,
                         u"LessonCount=4\r\n"
                         u"[Lesson_0]\r\nName=Slides\r\nType=1\r\nDescription=Look\r\n"
                         u"[Lesson_1]\r\nName=Keys\r\nFitMode=1\r\nNewGroup=1\r\n"
                         u"[Lesson_2]\r\nName=Words\r\nFitMode=2\r\nType=2\r\n"
                         u"[Lesson_3]\r\nName=Keys\r\nFitMode=0\r\n"));
    Bytes reply;
    // "en\\C.BTF" matches "En\\c.btf", so folder and file names are matched case-insensitively.
    // The third argument filters by FitMode: 255 admits lessons 0 to 2, 2 admits only Words, and 4
    // admits none.
    ASSERT_TRUE(ListLessons(dir.Folder(), u"en\\C.BTF", 255, true, reply));
    std::vector<LessonListEntry> lessons = Records<LessonListEntry>(reply);
    ASSERT_EQ(lessons.size(), 3u) << "FitMode 0 is never offered";
    EXPECT_EQ(lessons[0].Name(), u"Slides");
    EXPECT_EQ(lessons[0].Description(), u"Look");
    EXPECT_EQ(lessons[0].Type(), 1);
    EXPECT_EQ(lessons[0].LayoutType(), 5);
    EXPECT_EQ(lessons[1].NewGroup(), 1);
    EXPECT_EQ(lessons[2].Index(), 2u);

    ASSERT_TRUE(ListLessons(dir.Folder(), u"En\\c.btf", 2, false, reply));
    lessons = Records<LessonListEntry>(reply);
    ASSERT_EQ(lessons.size(), 1u);
    EXPECT_EQ(lessons[0].Name(), u"Words");
    ASSERT_TRUE(ListLessons(dir.Folder(), u"En\\c.btf", 4, true, reply));
    EXPECT_TRUE(reply.empty());

    CourseRefAnswer answer;
    // Layout type 5 matches the course, and the name "COURSE" is matched case-insensitively.
    ASSERT_TRUE(ResolveCourseRef(dir.Folder(), 1, 5, 0, u"COURSE", 0, {}, reply));
    ASSERT_TRUE(answer.Assign(reply));
    EXPECT_EQ(answer.Kind(), CourseRefAnswer::kCourse);
    EXPECT_EQ(answer.CoursePath(), u"En\\c.btf");
    EXPECT_EQ(answer.CourseName(), u"Course");

    // Filtered out by layout type 0, the call still succeeds but answers kNothing.
    ASSERT_TRUE(ResolveCourseRef(dir.Folder(), 1, 0, 0, u"Course", 0, {}, reply)) << "filtered out";
    ASSERT_TRUE(answer.Assign(reply));
    EXPECT_EQ(answer.Kind(), CourseRefAnswer::kNothing);

    // kLessonByName looks the lesson up by name, case-insensitively; two lessons are named Keys
    // and index 1 comes first.
    ASSERT_TRUE(ResolveCourseRef(dir.Folder(), 2, 0, 0, u"En\\c.btf", kLessonByName, u"keys", reply));
    ASSERT_TRUE(answer.Assign(reply));
    EXPECT_EQ(answer.Kind(), CourseRefAnswer::kLesson);
    EXPECT_EQ(answer.LessonIndex(), 1) << "the first of two lessons of that name";
    EXPECT_EQ(answer.LessonName(), u"Keys");
    EXPECT_EQ(answer.CourseName(), u"Course");

    ASSERT_TRUE(ResolveCourseRef(dir.Folder(), 2, 0, 0, u"En\\c.btf", 2, u"ignored", reply));
    ASSERT_TRUE(answer.Assign(reply));
    // With a number as selector, lesson 2 is taken and the name is ignored; its expected flags
    // carry 2 in both 16-bit halves.
    EXPECT_EQ(answer.LessonFlags(), 2u | (2u << 16));

    // Index 9 is past the four lessons, so the error is NotFound; kind 3 is refused with
    // InvalidParameter.
    EXPECT_FALSE(ResolveCourseRef(dir.Folder(), 2, 0, 0, u"En\\c.btf", 9, {}, reply));
    EXPECT_EQ(GetLastError(), err::NotFound);
    EXPECT_FALSE(ResolveCourseRef(dir.Folder(), 3, 0, 0, u"En\\c.btf", 0, {}, reply));
    EXPECT_EQ(GetLastError(), err::InvalidParameter);
    EXPECT_FALSE(ListLessons(dir.Folder(), u"En\\none.btf", 255, true, reply));
}

TEST(LocalTutorial, TutorialFilesAndHeaders)
{
    test::TempDir dir;
    // A file beside Tutorial, which the path checks below must keep out of reach.
    dir.Write("secret.txt", "outside");
    // 8-bit text where byte C4 must come out as U+00C4.
    dir.Write("Tutorial/x/ansi.btf", "[header]\r\nTag=KBTRAIN\r\nName=\xC4rger\r\nLessonCount=1\r\n");
    dir.Write("Tutorial/x/pic.bmp", std::string("BM\0\1\2", 5));
    Bytes reply;
    ASSERT_TRUE(ReadTutorialFile(dir.Folder(), u"X\\ANSI.btf", reply));
    EXPECT_EQ(BytesToUtf16(reply).substr(0, 8), u"[header]") << "8-bit course text answered as UTF-16";
    ASSERT_TRUE(ReadTutorialFile(dir.Folder(), u"x\\pic.bmp", reply));
    EXPECT_EQ(reply, (Bytes{'B', 'M', 0, 1, 2})) << "other files answered as they are";

    std::u16string full;
    ASSERT_TRUE(ReadTutorialText(dir.Folder(), u"x\\ansi.btf", reply, &full));
    EXPECT_NE(BytesToUtf16(reply).find(u"\u00c4rger"), std::u16string::npos);
    // The full path returned joins the folder, Tutorial and the relative path with backslashes.
    EXPECT_EQ(full, dir.Folder() + u"Tutorial\\x\\ansi.btf");

    ASSERT_TRUE(ReadCourseHeader(dir.Folder(), u"x\\ansi.btf", reply));
    CourseHeader header;
    ASSERT_TRUE(header.Assign(reply));
    EXPECT_EQ(header.Name(), u"\u00c4rger");

    // Parent steps, an absolute path and an empty path are all refused with InvalidName.
    for (std::u16string_view bad : {u"..\\secret.txt", u"x\\..\\..\\secret.txt", u"/etc/passwd", u""}) {
        EXPECT_FALSE(ReadTutorialFile(dir.Folder(), bad, reply));
        EXPECT_EQ(GetLastError(), err::InvalidName);
        EXPECT_FALSE(ReadTutorialText(dir.Folder(), bad, reply));
    }
    EXPECT_FALSE(ReadTutorialText(dir.Folder(), u"x\\missing.txt", reply));
    // A well-formed path to an absent file gives FileNotFound instead.
    EXPECT_EQ(GetLastError(), err::FileNotFound);
}

} // namespace
} // namespace kf
