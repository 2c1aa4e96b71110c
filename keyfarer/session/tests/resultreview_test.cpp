/*
 * Result review from a saved result: the fixture writes dictionaries and a small code course into
 * a temporary data folder, fixes the random seed and sets the profile's marks. Each test first
 * calls Saved to fill the record and the profile's key-delay table, because Choose reads that
 * table, scores it against the profile's marks and picks the review characters. PlanReview then
 * combines record, selection and profile into a plan, and GenerateReview installs the review text
 * into the engine and reports the keyboard layout to use.
 */
#include "session/resultreview.h"

#include "platform/random.h"
#include "platform/codes.h"
#include "session/localexercisedata.h"
#include "session/paradigmpump.h"
#include "session/resultsaving.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::Utf16Bytes;

// An INI-style course with CRLF line endings whose only lesson trains abcxyz. It names a layout
// and a code file that are looked up beside it.
const char16_t kCodeCourse[] =
    u"[Header]\r\nTag=KBTRAIN\r\nName=Code Course\r\nLessonCount=1\r\nTrainType=3\r\n"
    u"KeyboardLayout_File=code.ikbl\r\nCode_File=codes.txt\r\n"
    u"[Lesson_0]\r\nName=First\r\nTrainChars=abcxyz\r\nContentSize=0\r\n";

class ResultReviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("Dict/dictionary.txt", "the kit sit jet fed ask lad jak fall keys kid");
        m_dir.Write("Dict/numdictionary.txt", "44 45");
        m_dir.Write("Tutorial/Fixture/code.btf", Utf16Bytes(kCodeCourse, true));
        m_dir.Write("Tutorial/Fixture/codes.txt", Utf16Bytes(u"[TUTORIALCOD][Fix]a1 b2 c3", true));
        // A fixed seed makes the generated review text the same on every run; TearDown releases
        // it.
        SetFixedSeed(77);
        m_profile.SetSinglePass(60);
        m_profile.SetSingleFullmark(180);
        m_profile.SetReviewGenerateSize(1); // 512 characters
        // With duration 0 the first test's plan has 3 minutes, while the code-course test sets 7
        // and gets 7.
        m_profile.SetReviewDuration(0);
    }
    void TearDown() override { SetFixedSeed(std::nullopt); }

    // The newest stored result and the slowest characters the profile kept with it.
    void Saved(int kind, const std::vector<KeyDelayItem>& slowest)
    {
        m_record.SetExerciseKind(static_cast<uint8_t>(kind));
        m_record.SetCourseName(u"Fixture\\code.btf");
        m_record.SetExtraName(u"Code Course");
        CompleteResultRecord(m_record, {abort_type::kFinished, 60000, 200, 190, false});
        const KeyDelayBlock block = KeyDelayBlock::FromItems(slowest);
        // The profile's table must hold at least block.size() entries, because std::copy writes
        // without a bounds check.
        std::copy(block.data(), block.data() + block.size(), m_profile.KeyDelayTable().begin());
    }

    // typed only matters for ChosenCharacters, where it supplies the characters instead of the
    // scored table.
    ReviewSelection Choose(ReviewChoice choice, std::u16string_view typed = {})
    {
        KeyDelayBlock block;
        EXPECT_TRUE(block.Assign(m_profile.KeyDelayTable()));
        KeyDelayPage page;
        page.Score(block, m_profile.SinglePass(), m_profile.SingleFullmark());
        return page.ReviewCharacters(choice, typed);
    }

    // Members are built in declaration order, so the folder exists before m_data reads it, and
    // m_data exists before m_engine takes its address.
    test::TempDir m_dir;
    LocalExerciseData m_data{m_dir.Folder()};
    CParadigmPump m_engine{&m_data};
    CUserProfile m_profile;
    CResultRecord m_record;
};

TEST_F(ResultReviewTest, ReviewOfTheSlowestKeysHoldsOnlyThem)
{
    // j, k, e and s are slow; a and d were typed at the full-mark pace.
    Saved(kind::kLesson,
          {{u'j', 1800}, {u'k', 1500}, {u'e', 1300}, {u's', 1200}, {u'a', 300}, {u'd', 200}});
    const ReviewSelection sel = Choose(ReviewChoice::DifficultKeys);
    ASSERT_TRUE(sel.errorKey.empty());
    EXPECT_EQ(sel.characters, u"jkes");

    // A plain lesson result gives a plan with no course file, so the review is generated from the
    // dictionary.
    const ReviewPlan plan = PlanReview(m_record, sel, m_profile);
    EXPECT_EQ(plan.size, 512u);
    EXPECT_EQ(plan.minutes, 3u);
    EXPECT_TRUE(plan.courseFile.empty());

    // Preset to a stale value to show that GenerateReview overwrites the layout with an empty one
    // when no course is involved.
    std::u16string layout = u"stale";
    ASSERT_TRUE(GenerateReview(m_engine, plan, layout));
    EXPECT_EQ(layout, u"");
    EXPECT_EQ(m_engine.Kind(), kind::kReview);
    EXPECT_EQ(m_engine.Length(), 512u);
    EXPECT_EQ(m_engine.PhaseLength(CParadigmPump::kReviewPhase), 512u);
    const std::u16string text(m_engine.Sample());
    // Words of the chosen characters ("jet" has a t, so it cannot be one), separated by spaces.
    EXPECT_EQ(text.find_first_not_of(u"jkes "), std::u16string::npos)
        << std::string(text.begin(), text.end());
    // Each chosen character must appear at least once, not merely none outside the set.
    for (char16_t c : sel.characters)
        EXPECT_NE(text.find(c), std::u16string::npos) << char(c);
}

TEST_F(ResultReviewTest, ChosenCharactersWithoutWordsBecomeRuns)
{
    Saved(kind::kTest, {{u'q', 1800}});
    const ReviewSelection sel = Choose(ReviewChoice::ChosenCharacters, u"zq;");
    ASSERT_TRUE(sel.errorKey.empty());
    const ReviewPlan plan = PlanReview(m_record, sel, m_profile);
    std::u16string layout;
    ASSERT_TRUE(GenerateReview(m_engine, plan, layout));
    EXPECT_EQ(m_engine.Kind(), kind::kReview);
    const std::u16string text(m_engine.Sample());
    // No dictionary word is built only from z, q and ';', so the text may hold only those
    // characters and spaces.
    EXPECT_EQ(text.find_first_not_of(u"zq; "), std::u16string::npos);
}

TEST_F(ResultReviewTest, KeyDrillOfACodeCourseIsReviewedInItsCourse)
{
    // a, with a short delay, stays out of the chosen set, so the course text may hold only x, b
    // and c, with no spaces.
    Saved(kind::kKeyDrill, {{u'x', 1800}, {u'b', 1600}, {u'c', 1400}, {u'a', 100}});
    m_profile.SetReviewDuration(7);

    const ReviewPlan plan = PlanReview(m_record, Choose(ReviewChoice::DifficultKeys), m_profile);
    EXPECT_EQ(plan.courseFile, u"Fixture\\code.btf");
    EXPECT_EQ(plan.label, u"Code Course");
    EXPECT_EQ(plan.minutes, 7u);
    std::u16string layout;
    ASSERT_TRUE(GenerateReview(m_engine, plan, layout));
    // The layout named in the course is reported relative to the course's folder.
    EXPECT_EQ(layout, u"Fixture\\code.ikbl");
    EXPECT_EQ(m_engine.Kind(), kind::kCourseReview);
    EXPECT_EQ(m_engine.ExtraLabel(), u"Code Course");
    const std::u16string text(m_engine.Sample());
    EXPECT_EQ(text.find_first_not_of(u"xbc"), std::u16string::npos);

    // Characters of the user's own leave the course aside.
    const ReviewPlan own =
        PlanReview(m_record, Choose(ReviewChoice::ChosenCharacters, u"kl"), m_profile);
    // Characters typed by the user drop both course file and label, even for a key-drill result.
    EXPECT_TRUE(own.courseFile.empty());
    EXPECT_TRUE(own.label.empty());
}

TEST_F(ResultReviewTest, MissingCourseFailsAndKeepsTheText)
{
    Saved(kind::kKeyDrill, {{u'x', 1800}, {u'b', 1600}});
    m_record.SetCourseName(u"Fixture\\gone.btf");
    m_engine.InstallText(u"previous", kind::kLesson, 0);
    std::u16string layout;
    EXPECT_FALSE(GenerateReview(
        m_engine, PlanReview(m_record, Choose(ReviewChoice::DifficultKeys), m_profile), layout));
    // A failed generation leaves the engine's previously installed text in place.
    EXPECT_EQ(m_engine.Sample(), u"previous");
}

} // namespace
} // namespace kf
