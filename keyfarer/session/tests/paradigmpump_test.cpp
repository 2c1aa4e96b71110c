/*
 * Drives CParadigmPump over a temporary data folder of course, test-text and dictionary files
 * written in SetUp, and checks the practice texts it builds. A course is loaded first; then one
 * Make* or LoadTestText call fills the sample, its kind, the lesson index and eight phase lengths.
 * The failed calls tested here leave the earlier sample in place. The key tables set in SetUp give
 * course key indexes their characters, fingers and hands, and a fixed seed makes the random
 * choices repeat. CStandParadigmData is also tested on its own for line ends and length.
 */
#include "session/paradigmpump.h"

#include "platform/lasterror.h"
#include "platform/random.h"
#include "session/localexercisedata.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <set>

namespace kf {
namespace {

using test::Utf16Bytes;

// Key packs the kind into the low bits, the finger from bit 4 up, and this bit for the left hand.
constexpr uint32_t kLeft = 1 << 8;

PracticeKey Key(char16_t c, char16_t shifted, int kind, int finger, bool left)
{
    return {c, shifted, 0, static_cast<uint32_t>(kind | (finger << 4)) | (left ? kLeft : 0)};
}

// The keys the fixture course numbers: the home row, a Shift key and Enter; on the keypad
// 4, 5, 6 and Enter.
std::vector<PracticeKey> MainKeys()
{
    // Indexes 0 to 3 are the left home row, 4 to 7 the right, 8 a Shift key and 9 Enter; the
    // KeyIndex lists of the course refer to these positions.
    return {Key(u'a', u'A', 1, 4, true),  Key(u's', u'S', 1, 3, true), Key(u'd', u'D', 1, 2, true),
            Key(u'f', u'F', 1, 1, true),  Key(u'j', u'J', 1, 1, false), Key(u'k', u'K', 1, 2, false),
            Key(u'l', u'L', 1, 3, false), Key(u';', u':', 0, 4, false), Key(160, 0, 2, 4, true),
            Key(u'\r', 0, 0, 4, false)};
}
std::vector<PracticeKey> KeypadKeys()
{
    // The keypad lesson's KeyIndex 0 1 2 refers to this table, so it means 4, 5 and 6.
    return {Key(u'4', 0, 0, 1, false), Key(u'5', 0, 0, 2, false), Key(u'6', 0, 0, 3, false),
            Key(u'\r', 0, 1, 4, false)};
}

// A UTF-16 INI text: a header with the lesson count, then one section per lesson. Lesson 1 is of
// Type 1, lessons 3 and 4 take sentences from extra files (lesson 4's is missing), and lesson 5
// uses the keypad table.
const char16_t kCourse[] =
    u"[Header]\r\nTag=KBTRAIN\r\nName=Fixture Course\r\nLessonCount=6\r\n"
    u"[Lesson_0]\r\nName=Home left\r\nKeyIndex=0 1 2 3\r\nPracticePhaseType=31\r\nAllowShift=0\r\n"
    u"ContentSize=0\r\nWordSize=3\r\nWordRepeat=2\r\nGenerateType=2\r\nFitMode=1\r\nLevel=2\r\n"
    u"PrenoticeMessage=Left hand/dRest on ASDF\r\n"
    u"[Lesson_1]\r\nName=Slides\r\nType=1\r\nFitMode=3\r\nKeyIndex=4\r\n"
    u"[Lesson_2]\r\nName=Home right\r\nKeyIndex=4 5 6 7 8\r\nPracticePhaseType=31\r\nAllowShift=1\r\n"
    u"ContentSize=1\r\nFitMode=2\r\n"
    u"[Lesson_3]\r\nName=Sentences\r\nType=3\r\nExtraFile=Fixture\\body.txt\r\nRowIndex=1 2 3\r\n"
    u"ContentSize=0\r\nPracticePhaseType=36\r\nFitMode=1\r\n"
    u"[Lesson_4]\r\nName=Missing body\r\nType=3\r\nExtraFile=Fixture\\none.txt\r\nFitMode=1\r\n"
    u"[Lesson_5]\r\nName=Keypad\r\nIsNumpad=1\r\nKeyIndex=0 1 2\r\nNoEnterKey=0\r\nPracticePhaseType=4\r\n"
    u"ContentSize=0\r\nFitMode=1\r\n";

// A course with its own layout and code table, named relative to the course folder. The second
// lesson's TrainChars has spaces around it, which the drill leaves out ("xyzxyz").
const char16_t kCodeCourse[] =
    u"[Header]\r\nTag=KBTRAIN\r\nName=Code Course\r\nLessonCount=2\r\nTrainType=3\r\n"
    u"KeyboardLayout_File=code.ikbl\r\nCode_File=codes.txt\r\n"
    u"[Lesson_0]\r\nName=First\r\nTrainChars=abc\r\nContentSize=0\r\n"
    u"[Lesson_1]\r\nName=Second\r\nTrainChars= xyz \r\nContentSize=0\r\n";

class ParadigmPumpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Files go where LocalExerciseData looks for them: Tutorial for courses, TestTexts for
        // test texts, Dict for dictionaries.
        m_dir.Write("Tutorial/Fixture/course.btf", Utf16Bytes(kCourse, true));
        m_dir.Write("Tutorial/Fixture/code.btf", Utf16Bytes(kCodeCourse, true));
        m_dir.Write("Tutorial/Fixture/codes.txt", Utf16Bytes(u"[TUTORIALCOD][Fix]a1 b2 c3", true));
        m_dir.Write("Tutorial/Fixture/body.txt", Utf16Bytes(u"Zero.\r\nOne\r\nTwo\r\nThree\r\n", true));
        m_dir.Write("TestTexts/Plain/five.txt", "abcde");
        m_dir.Write("TestTexts/Plain/spaces.txt", "ab  cd\r\nef");
        m_dir.Write("TestTexts/Plain/words.txt", "alpha beta\tgamma delta epsilon");
        m_dir.Write("TestTexts/Copy/orig.txt", "hello");
        // This folder's testcfg.ini makes its texts original-copy tests, as LoadTestText shows
        // below.
        m_dir.Write("TestTexts/Copy/testcfg.ini", "[general]\r\nTestType=2\r\n");
        m_dir.Write("Dict/dictionary.txt", "as ad sad lads fads dad jak fall ask");
        m_dir.Write("Dict/numdictionary.txt", "44 45 456 654 7");
        // A fixed seed makes the random samples repeat; TearDown clears it for the tests that
        // follow.
        SetFixedSeed(1234);
        m_engine.SetKeyTables(MainKeys(), KeypadKeys());
    }
    void TearDown() override { SetFixedSeed(std::nullopt); }

    bool LoadFixtureCourse()
    {
        bool standard = false;
        std::u16string layout = u"stale";
        // LoadCourse must overwrite both outputs: this course names no layout, so "stale" becomes
        // empty.
        const bool ok = m_engine.LoadCourse(u"Fixture\\course.btf", standard, layout);
        EXPECT_TRUE(standard);
        EXPECT_EQ(layout, u"");
        return ok;
    }

    test::TempDir m_dir;
    LocalExerciseData m_data{m_dir.Folder()};
    // m_data is declared before m_engine, so it is built first and the engine's pointer to it is
    // valid.
    CParadigmPump m_engine{&m_data};
};

bool OnlyFrom(std::u16string_view text, std::u16string_view allowed)
{
    // True when every character of text is in allowed; an empty text counts as true.
    return text.find_first_not_of(allowed) == std::u16string_view::npos;
}

TEST_F(ParadigmPumpTest, LessonsOfTheCourse)
{
    ASSERT_TRUE(LoadFixtureCourse());
    EXPECT_EQ(m_engine.LessonCount(), 6u);
    // ErrorKey names the tutorial-data message after a successful course load too.
    EXPECT_EQ(m_data.ErrorKey(), u"IDS_ERR_LOADTUTORIALDATA");
    EXPECT_TRUE(m_engine.WordPracticePossible());

    int32_t index = 0;
    // Names match without regard to case; on no match the result is nullptr and index is set to
    // -1.
    ASSERT_NE(m_engine.FindLesson(u"HOME RIGHT", index), nullptr);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(m_engine.FindLesson(u"nope", index), nullptr);
    EXPECT_EQ(index, -1);

    // Lesson 0 has AllowShift=0, so bit 1 (the capitals phase) is cleared: 31 becomes 29.
    EXPECT_EQ(m_engine.LessonPhases(u"home left"), 31 & ~2); // no capitals without AllowShift
    EXPECT_EQ(m_engine.LessonPhases(u"home right"), 31);
    EXPECT_EQ(m_engine.LessonType(u"Sentences"), 3);
    EXPECT_EQ(m_engine.LessonType(u"nope"), -1);
    EXPECT_EQ(m_engine.LessonAllowNext(u"Slides"), 1);

    // From no lesson the search starts at the first; FitMode bit 0, or bit 1 for practice type 1.
    std::u16string name;
    EXPECT_EQ(m_engine.NextLesson(name), 0);
    EXPECT_EQ(name, u"Home left");
    ASSERT_TRUE(m_engine.MakePhaseText(0, 4096));
    // After lesson 0 comes lesson 1, whose FitMode 3 has bit 0. With practice type 1 it still
    // follows, since FitMode 3 has bit 1 as well.
    EXPECT_EQ(m_engine.NextLesson(name), 1);
    m_engine.SetPracticeTypeIs1(true);
    EXPECT_EQ(m_engine.NextLesson(name), 1);
    ASSERT_TRUE(m_engine.MakePhaseText(2, 4096));
    EXPECT_EQ(m_engine.NextLesson(name), -1); // lessons 3 to 5 have bit 0 only
    m_engine.SetPracticeTypeIs1(false);
    ASSERT_TRUE(m_engine.MakePhaseText(5, 4096));
    // No lesson follows lesson 5.
    EXPECT_EQ(m_engine.NextLesson(name), -1); // the last lesson

    std::u16string text = u"x";
    // A lesson without a message gives true and an empty text. Free typing has no current lesson,
    // so the call below gives false.
    ASSERT_TRUE(m_engine.PrenoticeText(text));
    EXPECT_EQ(text, u""); // lesson 5 has none
    m_engine.PrepareFreeTyping(10);
    EXPECT_FALSE(m_engine.PrenoticeText(text));
    ASSERT_TRUE(m_engine.MakePhaseText(0, 4096));
    ASSERT_TRUE(m_engine.PrenoticeText(text));
    // The message comes back exactly as stored.
    EXPECT_EQ(text, u"Left hand/dRest on ASDF");
    // ReviewLabel is false for a lesson text; drill and review texts below give true.
    EXPECT_FALSE(m_engine.ReviewLabel(text));

    bool standard = true;
    std::u16string layout;
    EXPECT_FALSE(m_engine.LoadCourse(u"Fixture\\missing.btf", standard, layout));
    // A failed LoadCourse keeps the course already loaded.
    EXPECT_EQ(m_engine.LessonCount(), 6u); // the loaded course stays
}

TEST_F(ParadigmPumpTest, SlideShowLessons)
{
    // Lesson 0 has a slide show, lesson 1's file is missing, and lesson 2 points at a plain text
    // where a show is wanted.
    m_dir.Write("Tutorial/Fixture/slides.btf",
                Utf16Bytes(u"[Header]\r\nTag=KBTRAIN\r\nName=Slides\r\nLessonCount=3\r\n"
                           u"[Lesson_0]\r\nName=Show\r\nType=1\r\nExtraFile=Fixture\\show.sld\r\n"
                           u"[Lesson_1]\r\nName=Gone\r\nType=2\r\nExtraFile=Fixture\\gone.sld\r\n"
                           u"[Lesson_2]\r\nName=Body\r\nType=1\r\nExtraFile=Fixture\\body.txt\r\n",
                           true));
    // A show of two frames, frame 0 holding one text part.
    m_dir.Write("Tutorial/Fixture/show.sld",
                Utf16Bytes(u"[Header]\r\nTAG=KY_SLIDE\r\nFrameCount=2\r\n"
                           u"[Frame_0]\r\nPartCount=1\r\n[Part_0_0]\r\nType=0\r\nText=Sit up\r\n"
                           u"[Frame_1]\r\nPartCount=1\r\n[Part_1_0]\r\nType=2\r\n",
                           true));
    bool standard = false;
    std::u16string layout;
    ASSERT_TRUE(m_engine.LoadCourse(u"Fixture\\slides.btf", standard, layout));
    // A known sample, so the failures below can be checked to keep it.
    m_engine.InstallText(u"before", kind::kTest, -1);

    struct Case
    {
        int32_t lesson;
        uint32_t error;      // 0: loads
        uint32_t fileError;  // ExtraFileError
    };
    const Case cases[] = {
        {1, err::ResourceDataNotFound, err::FileNotFound}, // the file is missing
        {2, err::InvalidData, 0},                           // a text, not a slide show
        {7, err::InvalidParameter, 0},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lesson);
        // The last error is reset, so each case sees only the error of its own call.
        SetLastError(0);
        const bool ok = m_engine.LoadExtraLessonText(c.lesson);
        EXPECT_EQ(ok, c.error == 0);
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(m_engine.ExtraFileError(), c.fileError);
        if (!ok) {
            EXPECT_EQ(m_engine.Sample(), u"before"); // a failed loader keeps the text
            EXPECT_EQ(m_engine.SlideShow().FrameCount(), 0);
        }
    }
    // After lesson 0 loads, the engine holds a slide show and no typing text, so the lengths are
    // 0.
    EXPECT_EQ(m_engine.Kind(), kind::kSlideShow);
    EXPECT_EQ(m_engine.LessonIndex(), 0);
    EXPECT_EQ(m_engine.Length(), 0u);
    EXPECT_EQ(m_engine.PhaseLength(-1), 0u);
    ASSERT_EQ(m_engine.SlideShow().FrameCount(), 2);
    EXPECT_EQ(m_engine.SlideShow().Part(0, 0)->text, u"Sit up");
}

TEST_F(ParadigmPumpTest, PhaseTextOfALessonWithoutCapitals)
{
    ASSERT_TRUE(LoadFixtureCourse());
    ASSERT_TRUE(m_engine.MakePhaseText(0, 4096));
    EXPECT_EQ(m_engine.Kind(), kind::kLesson);
    EXPECT_EQ(m_engine.LessonIndex(), 0);
    // Phases 0, 2, 3 and 4 of 128 characters (ContentSize 0); no capitals phase.
    const std::array<uint32_t, 8> phases = {128, 0, 128, 128, 128, 0, 0, 0};
    EXPECT_EQ(m_engine.PhaseLengths(), phases);
    ASSERT_EQ(m_engine.Length(), 512u);
    const std::u16string_view text = m_engine.Sample();
    // Phase 0 uses only the lesson's keys and the space.
    EXPECT_TRUE(OnlyFrom(text.substr(0, 128), u"asdf "));
    // Words of the keys learnt so far; the lesson of Type 1 and the modifier add nothing.
    EXPECT_TRUE(OnlyFrom(text.substr(128, 128), u"asdf "));
    EXPECT_TRUE(OnlyFrom(text.substr(256, 128), u"asdf "));
    // Capitals may still appear in this phase although lesson 0 has no capitals phase, and at
    // least one does.
    EXPECT_TRUE(OnlyFrom(text.substr(384, 128), u"asdfASDF "));
    EXPECT_NE(text.substr(384).find_first_of(u"ASDF"), std::u16string_view::npos);
    EXPECT_NE(text.substr(128, 128).find(u"sad"), std::u16string_view::npos);

    // Practice type 1 leaves out the key groups.
    m_engine.SetPracticeTypeIs1(true);
    ASSERT_TRUE(m_engine.MakePhaseText(0, 4096));
    // Practice type 1 empties phase 0, so only phases 2 to 4 keep their 128 characters.
    EXPECT_EQ(m_engine.PhaseLengths(), (std::array<uint32_t, 8>{0, 0, 128, 128, 128, 0, 0, 0}));
}

TEST_F(ParadigmPumpTest, PhaseTextWithCapitalsAndCumulativeKeys)
{
    ASSERT_TRUE(LoadFixtureCourse());
    ASSERT_TRUE(m_engine.MakePhaseText(2, 4096));
    // ContentSize 1 gives 512 per phase. Lesson 2 allows Shift, so phase 1 (capitals) stays: five
    // phases of 512.
    EXPECT_EQ(m_engine.PhaseLengths(), (std::array<uint32_t, 8>{512, 512, 512, 512, 512, 0, 0, 0}));
    const std::u16string_view text = m_engine.Sample();
    // Phase 0 uses keys 4 to 7; the Shift key at index 8 adds no character.
    EXPECT_TRUE(OnlyFrom(text.substr(0, 512), u"jkl; "));
    // Phase 1 adds the shifted forms, ':' from ';' among them.
    EXPECT_TRUE(OnlyFrom(text.substr(512, 512), u"jklJKL;: "));
    EXPECT_NE(text.substr(512, 512).find(u':'), std::u16string_view::npos);
    // Finger groups over lessons 0 and 2 (lesson 1 is hidden): every home key appears.
    const std::u16string_view fingers = text.substr(1536, 512);
    EXPECT_TRUE(OnlyFrom(fingers, u"asdfjkl; "));
    for (char16_t c : std::u16string_view(u"asdfjkl;"))
        EXPECT_NE(fingers.find(c), std::u16string_view::npos) << static_cast<char>(c);

    bool keypad = true;
    bool enter = true;
    // With the second argument true, the keys of lessons 0 and 2 come back without their shifted
    // forms. Neither lesson uses a keypad key or Enter, so both flags come back false.
    EXPECT_EQ(m_engine.CollectLessonCharacters(2, true, keypad, enter, false), u"asdfjkl;");
    EXPECT_FALSE(keypad);
    EXPECT_FALSE(enter);
    // With it false and the last argument true, only lesson 2's keys come back, each followed by
    // its shifted form.
    EXPECT_EQ(m_engine.CollectLessonCharacters(2, false, keypad, enter, true), u"jJkKlL;:");
}

TEST_F(ParadigmPumpTest, KeypadWordsComeFromTheNumberDictionary)
{
    ASSERT_TRUE(LoadFixtureCourse());
    ASSERT_TRUE(m_engine.MakePhaseText(5, 4096));
    // Only phase 2 is filled, with 128 characters.
    EXPECT_EQ(m_engine.PhaseLengths(), (std::array<uint32_t, 8>{0, 0, 128, 0, 0, 0, 0, 0}));
    const std::u16string text(m_engine.Sample());
    // Keypad words are separated by Enter, not by spaces.
    EXPECT_TRUE(OnlyFrom(text, u"456\r"));
    EXPECT_EQ(text.find(u' '), std::u16string::npos);
    size_t start = 0;
    std::set<std::u16string> words;
    for (size_t end; (end = text.find(u'\r', start)) != std::u16string::npos; start = end + 1)
        words.insert(text.substr(start, end - start));
    for (const auto& w : words)
        EXPECT_TRUE(w == u"44" || w == u"45" || w == u"456" || w == u"654") << w.size();
}

TEST_F(ParadigmPumpTest, SentenceTextAndItsFailures)
{
    ASSERT_TRUE(LoadFixtureCourse());
    ASSERT_TRUE(m_engine.MakeSentenceText(3, 4096));
    EXPECT_EQ(m_engine.Kind(), kind::kLesson);
    // Sentences from body.txt fill phases 2 and 5 with 128 characters each.
    EXPECT_EQ(m_engine.PhaseLengths(), (std::array<uint32_t, 8>{0, 0, 128, 0, 0, 128, 0, 0}));
    // With seed 1234 the lines come in this order, each ended by '\r', and repeat to fill the
    // length.
    EXPECT_EQ(m_engine.Sample().substr(0, 20), std::u16string_view(u"Two\rThree\rOne\rTwo\rTh"));

    const std::u16string before(m_engine.Sample());
    SetLastError(0);
    EXPECT_FALSE(m_engine.MakeSentenceText(4, 4096));
    // Lesson 4's extra file is missing.
    EXPECT_EQ(GetLastError(), err::ResourceDataNotFound);
    // Lesson indexes out of range fail as well.
    EXPECT_FALSE(m_engine.MakeSentenceText(99, 4096));
    EXPECT_FALSE(m_engine.MakePhaseText(-1, 4096));
    EXPECT_EQ(m_engine.Sample(), before); // a failed loader keeps the text
    // The lesson index stays at the last lesson that was made.
    EXPECT_EQ(m_engine.LessonIndex(), 3);
}

TEST_F(ParadigmPumpTest, CodeCourseDrillAndReview)
{
    bool standard = true;
    std::u16string layout;
    ASSERT_TRUE(m_engine.LoadCourse(u"Fixture\\code.btf", standard, layout));
    EXPECT_FALSE(standard);
    // The layout of a non-standard course comes back with the course folder in front.
    EXPECT_EQ(layout, u"Fixture\\code.ikbl");
    EXPECT_FALSE(m_engine.WordPracticePossible());
    EXPECT_TRUE(m_engine.CourseHasCodeTable());
    std::string code;
    // The code table from codes.txt maps 'b' to "2".
    ASSERT_TRUE(m_engine.CodeTips().CodeOf(u'b', code));
    EXPECT_EQ(code, "2");

    ASSERT_TRUE(m_engine.MakeKeyDrillText(1, 4096));
    EXPECT_EQ(m_engine.Kind(), kind::kKeyDrill);
    EXPECT_EQ(m_engine.PhaseLength(-1), 0u);
    const std::u16string_view drill = m_engine.Sample();
    ASSERT_EQ(drill.size(), 128u);
    // The drill text for lesson 1 starts with its own characters repeated, keeps to them from 64
    // to 96, and after 96 mixes in lesson 0's characters.
    EXPECT_EQ(drill.substr(0, 6), u"xyzxyz");
    EXPECT_TRUE(OnlyFrom(drill.substr(64, 32), u"xyz"));
    EXPECT_TRUE(OnlyFrom(drill.substr(96), u"abcxyz"));
    std::u16string label;
    ASSERT_TRUE(m_engine.ReviewLabel(label));
    EXPECT_EQ(label, u"Code Course");

    std::u16string reviewLayout;
    // With a course path the review takes that course's layout, fills phase 6 with the 40
    // characters asked for from "bc" alone, and uses the label given.
    ASSERT_TRUE(m_engine.MakeReviewText(u"bc", 40, u"Fixture\\code.btf", reviewLayout, u"Slow keys"));
    EXPECT_EQ(m_engine.Kind(), kind::kCourseReview);
    EXPECT_EQ(reviewLayout, u"Fixture\\code.ikbl");
    EXPECT_EQ(m_engine.PhaseLengths(), (std::array<uint32_t, 8>{0, 0, 0, 0, 0, 0, 40, 0}));
    EXPECT_TRUE(OnlyFrom(m_engine.Sample(), u"bc"));
    ASSERT_TRUE(m_engine.ReviewLabel(label));
    EXPECT_EQ(label, u"Slow keys");
}

TEST_F(ParadigmPumpTest, ReviewWithoutACourse)
{
    std::u16string layout = u"untouched";
    // Without a course the layout stays untouched; the text has the 300 characters asked for,
    // built from dictionary words of the review characters.
    ASSERT_TRUE(m_engine.MakeReviewText(u"sad", 300, {}, layout, u"mine"));
    EXPECT_EQ(m_engine.Kind(), kind::kReview);
    EXPECT_EQ(layout, u"untouched");
    EXPECT_EQ(m_engine.Length(), 300u);
    EXPECT_TRUE(OnlyFrom(m_engine.Sample(), u"sad "));
    EXPECT_NE(m_engine.Sample().find(u"sad"), std::u16string_view::npos); // a dictionary word

    // No dictionary word is made of 'q' alone, yet a text of 'q' and spaces is still made.
    ASSERT_TRUE(m_engine.MakeReviewText(u"q", 50, {}, layout, u"mine"));
    EXPECT_TRUE(OnlyFrom(m_engine.Sample(), u"q "));
    // An empty character set fails, and so does a course that cannot be found.
    EXPECT_FALSE(m_engine.MakeReviewText(u"", 50, {}, layout, u"mine"));
    EXPECT_FALSE(m_engine.MakeReviewText(u"ab", 50, u"Fixture\\missing.btf", layout, u"x"));
}

TEST_F(ParadigmPumpTest, TestDocumentPreparation)
{
    // With false, runs of spaces shrink to one and CR LF becomes CR; with true the spaces are
    // kept.
    ASSERT_TRUE(m_engine.OpenTestDocument(u"Plain\\spaces", false));
    EXPECT_EQ(m_data.ErrorKey(), u"IDS_ERR_LOADTEST");
    EXPECT_EQ(m_engine.TestDocument().Text(), u"ab cd\ref");
    ASSERT_TRUE(m_engine.OpenTestDocument(u"Plain\\spaces", true));
    EXPECT_EQ(m_engine.TestDocument().Text(), u"ab  cd\ref");
    EXPECT_EQ(m_engine.TestDocument().Name(), u"Plain\\spaces");

    // A failed open keeps the document already open.
    EXPECT_FALSE(m_engine.OpenTestDocument(u"Plain\\missing", false));
    EXPECT_EQ(m_engine.TestDocument().Name(), u"Plain\\spaces"); // the open text stays

    CStandParadigmData doc;
    // An empty text is refused and leaves the document unloaded.
    EXPECT_FALSE(doc.SetText(u"x", u"", 0, false));
    EXPECT_FALSE(doc.Loaded());
    // A 40000-character text is cut to kMaxTextLength.
    ASSERT_TRUE(doc.SetText(u"x", std::u16string(40000, u'z'), 0, false));
    EXPECT_EQ(doc.TextLength(), CStandParadigmData::kMaxTextLength);
}

TEST_F(ParadigmPumpTest, EveryKindOfLineEndEndsATestTextLine)
{
    struct Case
    {
        const char* what;
        std::u16string source;
        std::u16string prepared;
    };
    // Every kind of line end becomes a single CR, and a run of spaces on either side of one
    // shrinks to a single space.
    const Case cases[] = {
        {"CR LF", u"week.\r\nIt rained.\r\n", u"week.\rIt rained.\r"},
        {"LF alone", u"week.\nIt rained.\n", u"week.\rIt rained.\r"},
        {"CR alone", u"week.\rIt", u"week.\rIt"},
        {"blank line, LF", u"one\n\ntwo", u"one\r\rtwo"},
        {"blank line, CR LF", u"one\r\n\r\ntwo", u"one\r\rtwo"},
        {"mixed", u"a\r\nb\nc\rd", u"a\rb\rc\rd"},
        {"leading LF", u"\nabc", u"\rabc"},
        {"spaces around LF", u"ab  \n  cd", u"ab \r cd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStandParadigmData doc;
        ASSERT_TRUE(doc.SetText(u"x", c.source, 0, false));
        EXPECT_EQ(doc.Text(), c.prepared);
    }

    // A UTF-8 file written on Unix, read from the library.
    m_dir.Write("TestTexts/Plain/unix.txt", "\xEF\xBB\xBFLast week.\nIt r\xC3\xA4ined.\n");
    ASSERT_TRUE(m_engine.OpenTestDocument(u"Plain\\unix", false));
    EXPECT_EQ(m_engine.TestDocument().Text(), u"Last week.\rIt r\u00e4ined.\r");
}

TEST_F(ParadigmPumpTest, CuttingTestTexts)
{
    std::u16string caption = u"unchanged";
    // With no document open, the call fails and leaves the caption as it was.
    EXPECT_FALSE(m_engine.LoadTestText(100, 0, caption)); // nothing open yet
    ASSERT_TRUE(m_engine.OpenTestDocument(u"Plain\\five", false));
    ASSERT_TRUE(m_engine.LoadTestText(12, 0, caption));
    // Type 0 repeats the text from its start up to the length: 12 characters of "abcde" give
    // "abcdeabcdeab". The caption is the file name without its folder.
    EXPECT_EQ(m_engine.Sample(), u"abcdeabcdeab");
    EXPECT_EQ(caption, u"five");
    EXPECT_EQ(m_engine.Kind(), kind::kTest);
    // A length of 0 fails.
    EXPECT_FALSE(m_engine.LoadTestText(0, 0, caption));
    ASSERT_TRUE(m_engine.LoadTestText(30000, 2, caption));
    // A request for 30000 characters is capped at 24000.
    EXPECT_EQ(m_engine.Length(), 24000u);
    EXPECT_TRUE(OnlyFrom(m_engine.Sample(), u"abcde"));

    // An original-copy test is always cut from its start.
    ASSERT_TRUE(m_engine.OpenTestDocument(u"Copy\\orig", false));
    // The cutting type makes no difference to an original-copy test.
    for (int type : {0, 1, 2}) {
        ASSERT_TRUE(m_engine.LoadTestText(12, type, caption));
        EXPECT_EQ(m_engine.Sample(), u"hellohellohe") << type;
        EXPECT_EQ(m_engine.Kind(), kind::kOriginalCopyTest);
    }

    // Type 1 starts at the beginning of a word and goes on from the text's start.
    ASSERT_TRUE(m_engine.OpenTestDocument(u"Plain\\words", false));
    const std::u16string text = m_engine.TestDocument().Text();
    std::set<char16_t> starts;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SetFixedSeed(seed);
        ASSERT_TRUE(m_engine.LoadTestText(60, 1, caption));
        const std::u16string sample(m_engine.Sample());
        // The sample is the text from some start, then the text from its beginning.
        size_t at = 0;
        // Finds the start by matching the sample's head against the tail of the text.
        while (at < text.size() && sample.compare(0, text.size() - at, text, at) != 0)
            ++at;
        ASSERT_LT(at, text.size());
        EXPECT_TRUE(at == 0 || text[at - 1] == u' ' || text[at - 1] == u'\t') << at;
        // After the tail of the text, the sample goes on from its beginning, "alpha".
        EXPECT_EQ(sample.substr(text.size() - at, 5), u"alpha");
        starts.insert(sample[0]);
    }
    // Forty seeds give more than two starting characters, so the start varies with the seed.
    EXPECT_GT(starts.size(), 2u);
}

TEST_F(ParadigmPumpTest, RandomCharactersKeepLineBreaksWithTheirNextCharacter)
{
    CParadigmPump engine(&m_data);
    m_dir.Write("TestTexts/Plain/lines.txt", "a\r\nb");
    ASSERT_TRUE(engine.OpenTestDocument(u"Plain\\lines", false));
    ASSERT_EQ(engine.TestDocument().Text(), u"a\rb");
    std::u16string caption;
    ASSERT_TRUE(engine.LoadTestText(500, 2, caption));
    const std::u16string_view s = engine.Sample();
    EXPECT_NE(s.find(u'\r'), std::u16string_view::npos);
    // With type 2, each '\r' in the sample is followed by 'b', as in the source.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == u'\r') {
            EXPECT_EQ(s[i + 1], u'b') << i;
        }
    }
}

TEST_F(ParadigmPumpTest, SavingTheTypedText)
{
    m_engine.PrepareFreeTyping(100);
    char16_t expected;
    uint32_t position;
    bool error;
    // In free typing each judged key is added to the typed text.
    for (char16_t c : std::u16string_view(u"ab\rc"))
        m_engine.JudgeKey(c, expected, position, error);
    const std::u16string path = m_dir.File("typed.txt");
    m_dir.Write("typed.txt", "an older, longer text");
    ASSERT_TRUE(m_engine.SaveTypedText(path));
    // The text is saved as UTF-16 LE with the BOM FF FE, and '\r' is written as CR LF. The older,
    // longer file is replaced: 2 + 5 × 2 = 12 bytes.
    EXPECT_EQ(m_dir.Read("typed.txt"), std::string("\xFF\xFE" "a\0b\0\r\0\n\0c\0", 12));
    EXPECT_FALSE(m_engine.SaveTypedText(m_dir.File("no/such/folder/typed.txt")));
    // A failed save sets the last error.
    EXPECT_NE(GetLastError(), 0u);
}

TEST_F(ParadigmPumpTest, Dictionaries)
{
    ASSERT_TRUE(m_engine.LoadDictionaries(u"dictionary.txt", u"numdictionary.txt"));
    EXPECT_EQ(m_engine.WordDictionary().substr(0, 5), u"as ad");
    EXPECT_EQ(m_engine.NumberDictionary(), u"44 45 456 654 7");
    // A missing number dictionary makes the call fail and sets the dictionary error key.
    EXPECT_FALSE(m_engine.LoadDictionaries(u"dictionary.txt", u"missing.txt"));
    EXPECT_EQ(m_data.ErrorKey(), u"IDS_ERR_LOADDICTIONARY");

    m_dir.Write("Dict/big.txt", std::string(100000, 'w'));
    ASSERT_TRUE(m_engine.LoadDictionaries(u"big.txt", u"numdictionary.txt"));
    // A word dictionary over the limit is cut to kMaxDictionaryLength.
    EXPECT_EQ(m_engine.WordDictionary().size(), CParadigmPump::kMaxDictionaryLength);
}

} // namespace
} // namespace kf
