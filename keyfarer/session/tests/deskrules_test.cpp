/*
 * Checks the desk's rule functions against fixed examples. These cover the phase that follows
 * another, how an exercise time rounds, the limits a zero-minute setting gives, the abort reason
 * for each desk mode, the split of a prenotice at "/d" and the notice keys of a phase. NextPhase
 * runs as a parameterised suite over PhaseCase rows; the other rules are single tests.
 */
#include "session/deskrules.h"

#include <gtest/gtest.h>

namespace kf::desk {
namespace {

struct PhaseCase
{
    int current;
    // Bit p marks phase p as available to the lesson.
    unsigned bits;
    unsigned withText; // phases that have characters in the text
    // Kinds 21 and 34 are the ones the table's rows treat as key drills and code-course reviews.
    int kind;
    bool practiceType1;
    int expected;
};

class NextPhaseTest : public ::testing::TestWithParam<PhaseCase>
{
};

TEST_P(NextPhaseTest, FollowsTheLessonsPhases)
{
    const PhaseCase c = GetParam();
    // hasText reads bit p of withText. In the row {0, 0b00111, 0b00101}, phase 1 is available but
    // has no characters, so 2 follows 0.
    auto hasText = [&](int p) { return ((c.withText >> p) & 1u) != 0; };
    EXPECT_EQ(NextPhase(c.current, c.bits, c.kind, c.practiceType1, hasText), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, NextPhaseTest,
    ::testing::Values(
        // Practice type 0: the next available phase, none: 0.
        PhaseCase{-1, 0b11111, 0b11111, 10, false, 0}, PhaseCase{0, 0b11111, 0b11111, 10, false, 1},
        PhaseCase{1, 0b10101, 0b11111, 10, false, 2}, PhaseCase{4, 0b11111, 0b11111, 10, false, 0},
        PhaseCase{-1, 0b11100, 0b11100, 10, false, 2},
        // A phase the generator left out is passed over.
        PhaseCase{0, 0b00111, 0b00101, 10, false, 2},
        // Practice type 1: 0 and 1 are passed over while a later phase exists ...
        PhaseCase{-1, 0b11111, 0b11100, 10, true, 2}, PhaseCase{2, 0b10111, 0b10111, 10, true, 4},
        // ... otherwise the last of them that is available.
        PhaseCase{-1, 0b00011, 0b00011, 10, true, 1}, PhaseCase{-1, 0b00001, 0b00001, 10, true, 0},
        // Key drills and code-course reviews always go on with phase 0.
        PhaseCase{0, 0b11111, 0b11111, 21, false, 0}, PhaseCase{2, 0b11111, 0b11111, 34, true, 0}));

TEST(DeskRulesTest, ExerciseTimeRoundsAtHalfSecondsOnlyAbove500)
{
    // A half second rounds down and anything past it rounds up: 1500 gives 1000, 1501 gives 2000,
    // and 499 drops to 0.
    EXPECT_EQ(RoundExerciseTime(0), 0u);
    EXPECT_EQ(RoundExerciseTime(499), 0u);
    EXPECT_EQ(RoundExerciseTime(1500), 1000u);
    EXPECT_EQ(RoundExerciseTime(1501), 2000u);
    EXPECT_EQ(RoundExerciseTime(59999), 60000u);
}

TEST(DeskRulesTest, ZeroMinutesMeanTheDefaultLimits)
{
    // A zero setting gives 3 minutes for lessons and reviews, 12 for tests and no limit for games.
    // A non-zero value counts minutes, so 5 gives 300 seconds.
    EXPECT_EQ(LessonLimitSeconds(0), 180u);
    EXPECT_EQ(LessonLimitSeconds(5), 300u);
    EXPECT_EQ(TestLimitSeconds(0), 720u);
    EXPECT_EQ(ReviewLimitSeconds(0), 180u);
    EXPECT_EQ(GameLimitSeconds(0), 0u);
    EXPECT_EQ(GameLimitSeconds(2), 120u);
}

TEST(DeskRulesTest, AbortTypesByMode)
{
    EXPECT_EQ(AbortReasonForMode(2), 2);
    EXPECT_EQ(AbortReasonForMode(21), 2);
    EXPECT_EQ(AbortReasonForMode(3), 3);
    EXPECT_EQ(AbortReasonForMode(5), 4);
    EXPECT_EQ(AbortReasonForMode(4), 7);
    EXPECT_EQ(AbortReasonForMode(1), 0);
}

TEST(DeskRulesTest, PrenoticeSplitsAtTheFirstMarker)
{
    std::u16string title, description;
    // Only the first "/d" splits the text; a later one stays in the description. Text with no
    // marker leaves the title empty.
    SplitPrenotice(u"Home row/dKeep your fingers on ASDF/dJKL;", title, description);
    EXPECT_EQ(title, u"Home row");
    EXPECT_EQ(description, u"Keep your fingers on ASDF/dJKL;");
    SplitPrenotice(u"Only a description", title, description);
    EXPECT_EQ(title, u"");
    EXPECT_EQ(description, u"Only a description");
}

TEST(DeskRulesTest, PhaseNoticeKeys)
{
    // In these cases, index 0, 1 and 2 of the returned keys end in _T, _D and _F.
    EXPECT_EQ(PhaseNoticeKeys(0)[0], u"IDS_PRE_TRAIN_BASIC_T");
    EXPECT_EQ(PhaseNoticeKeys(3)[1], u"IDS_PRE_TRAIN_LOCA_D");
    EXPECT_EQ(PhaseNoticeKeys(5)[2], u"IDS_PRE_TRAIN_SENTENCE_F");
}

} // namespace
} // namespace kf::desk
