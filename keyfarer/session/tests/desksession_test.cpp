// The desk session without a window: the program's objects over a copy of the staged
// installation (LocalDeskObjects) and the plain view, dialogs, game and slide show of the
// desk's test bed. Free typing, aborts, time-outs, and the game with a scripted game host.
#include "session/desksession.h"

#include "content/courserefanswer.h"
#include "content/keyboardlayout.h"
#include "session/exerciseclock.h"
#include "session/idlesummary.h"
#include "session/paradigmpump.h"
#include "session/resultevaluation.h"
#include "testsupport/deskfixture.h"
#include "users/pump_typingdata.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

#include <gtest/gtest.h>

#include <functional>

namespace kf {
namespace {

using DeskSessionTest = test::DeskSessionFixture;

TEST_F(DeskSessionTest, FreeTypingTimesOutWithTheTimeRoundedAndAResult)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
    EXPECT_EQ(m_env->Pump().Kind(), kind::kFreeTyping);
    for (char16_t ch : std::u16string(u"hello"))
        Type(ch);
    m_now += 1800; // 2600 ms since the first key: more than 500 above a second rounds up
    m_session->TimeOut();
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_TRUE(m_dialogs->results[0].freeTyping);
    const CResultRecord& r = m_env->CurrentResult();
    EXPECT_EQ(r.EndReason(), abort_type::kTimeOut);
    EXPECT_EQ(r.TypingTime(), 3000u);
    EXPECT_EQ(r.CharsTyped(), 5u);
    EXPECT_EQ(r.CharsCorrect(), 5u);
    EXPECT_EQ(r.DeskMode(), desk_mode::kTest);
    // The sheet's answer (back to the desk) is followed.
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
}

// An input method composes only where characters are judged: not on the idle desk, and not
// while a notice waits for its key (a commit of several characters would end the notice with
// its first and have the rest judged). A commit is judged character by character.
TEST_F(DeskSessionTest, ComposedTextIsTakenWhereCharactersAreJudged)
{
    EXPECT_FALSE(m_session->TakesComposedText());
    m_session->TypeComposedText(u"\x1b");
    EXPECT_TRUE(m_env->Messages().empty()) << "the idle desk took a composed Escape";
    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_EQ(m_session->AwaitedKey(), 13);
    EXPECT_FALSE(m_session->TakesComposedText());
    Type(13);
    EXPECT_TRUE(m_session->TakesComposedText());
    const std::u16string sample(m_env->Pump().Sample().substr(0, 3));
    m_now += 200;
    m_session->TypeComposedText(sample.substr(0, 2) + u"#");
    EXPECT_EQ(m_env->Pump().Position(), 3u);
    EXPECT_EQ(m_env->Pump().Correct(), sample[2] == u'#' ? 3u : 2u);
    // The end of a phase in the middle of a commit: its notice waits, and the rest of the
    // commit is not judged as the next phase's first characters.
    const uint32_t phase0 = m_env->Pump().PhaseLength(0);
    ASSERT_GT(phase0, 5u);
    std::u16string rest(m_env->Pump().Sample().substr(3, phase0 - 3));
    rest += u"xyz";
    m_session->TypeComposedText(rest);
    EXPECT_EQ(m_env->Pump().Position(), phase0);
    EXPECT_EQ(m_session->AwaitedKey(), 13);
    EXPECT_FALSE(m_session->TakesComposedText());
    m_session->ReturnToIdleDesk();
    EXPECT_FALSE(m_session->TakesComposedText());
}

TEST_F(DeskSessionTest, AbortBeforeTheFirstKeyShowsNoResult)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    m_session->Abort();
    EXPECT_TRUE(m_dialogs->results.empty());
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
}

TEST_F(DeskSessionTest, EscapeAsksOnlyWhereTheDeskMayBeLeft)
{
    // A test without "AllowAbort": Escape does nothing, not even ask.
    m_env->UserOptions().SetAllowAbort(0);
    ASSERT_TRUE(m_session->StartFreeTyping());
    Type(27);
    EXPECT_TRUE(m_env->Messages().empty());
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
    EXPECT_FALSE(m_session->QueryClose());
    // The idle desk: Escape asks whether to quit.
    m_session->ReturnToIdleDesk();
    m_env->Answers().push_back(kIdYes);
    Type(27);
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages()[0].key, u"IDS_MES_ASKQUIT");
    EXPECT_EQ(m_dialogs->exits, 1);
}

// The exit icon asks the abort question before typed work is thrown away; no keeps the
// exercise running, yes leaves. Before the first key, and on the idle desk, it leaves at once.
TEST_F(DeskSessionTest, ExitDuringAnExerciseAsksTheAbortQuestionFirst)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    EXPECT_TRUE(m_session->QueryExit()); // nothing typed yet
    EXPECT_TRUE(m_env->Messages().empty());
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);

    // A test that may not be aborted asks too: the icon still leaves the program.
    m_env->UserOptions().SetAllowAbort(0);
    ASSERT_TRUE(m_session->StartFreeTyping());
    for (char16_t ch : std::u16string(u"work"))
        Type(ch);
    m_env->Answers().push_back(kIdNo);
    EXPECT_FALSE(m_session->QueryExit());
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages()[0].key, u"IDS_MES_ASKABORT");
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
    EXPECT_EQ(m_env->Pump().Position(), 4u); // the typed work is still there
    Type(u's');
    EXPECT_EQ(m_env->Pump().Position(), 5u);

    // Yes ends the work as the stop icon does: the result step (with nothing to choose
    // next), and the end reason of the mode.
    m_env->Answers().push_back(kIdYes);
    m_dialogs->nextChoice.recommendation = recommendation::kOnceAgain;
    EXPECT_TRUE(m_session->QueryExit());
    EXPECT_EQ(m_env->Messages().size(), 2u);
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_TRUE(m_dialogs->results[0].leaving);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kTestAborted);
    EXPECT_EQ(m_env->CurrentResult().CharsTyped(), 5u);

    // On the idle desk the icon asks nothing.
    EXPECT_TRUE(m_session->QueryExit());
    EXPECT_EQ(m_env->Messages().size(), 2u);
}

// The back icon ends typed work with its result step and the mode's end reason, whatever
// the step would recommend; without typed work, and in a slide show, it goes straight back.
TEST_F(DeskSessionTest, BackEndsTypedWorkWithAResultAndTheModesEndReason)
{
    m_dialogs->nextChoice.recommendation = recommendation::kOnceAgain;
    ASSERT_TRUE(m_session->StartFreeTyping());
    m_session->Back();
    EXPECT_TRUE(m_dialogs->results.empty());
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);

    ASSERT_TRUE(m_session->StartFreeTyping());
    for (char16_t ch : std::u16string(u"kept"))
        Type(ch, 400);
    m_session->Back();
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_TRUE(m_dialogs->results[0].leaving);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kTestAborted);
    EXPECT_EQ(m_env->CurrentResult().CharsTyped(), 4u);
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
    EXPECT_TRUE(m_env->Messages().empty()); // back asks nothing: the sheet's box decides

    // Stop still follows the sheet's choice (here: once again).
    ASSERT_TRUE(m_session->StartFreeTyping());
    for (char16_t ch : std::u16string(u"more"))
        Type(ch, 400);
    m_session->Abort();
    ASSERT_EQ(m_dialogs->results.size(), 2u);
    EXPECT_FALSE(m_dialogs->results[1].leaving);
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
}

// "Once again" after a weak-pair review draws a new text of the same targets: such a review
// has no chosen characters to make it from.
TEST_F(DeskSessionTest, AWeakPairReviewStartsOnceAgainWithTheSameTargets)
{
    m_dialogs->weakPairs.pairs = {u"th"};
    m_dialogs->weakPairs.keys = u"e";
    m_dialogs->nextChoice.recommendation = recommendation::kOnceAgain;
    ASSERT_TRUE(m_session->StartReview());
    EXPECT_EQ(m_session->Mode(), desk_mode::kReview);
    EXPECT_EQ(m_env->Pump().Kind(), kind::kReview);
    const std::u16string first(m_env->Pump().Sample());
    EXPECT_NE(first.find(u"th"), std::u16string::npos);
    for (char16_t ch : first.substr(0, 6))
        Type(ch, 300);
    m_session->Abort();
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_EQ(m_dialogs->results[0].mode, desk_mode::kReview);
    // The sheet's "once again" is followed: a review again, of a text with the same targets.
    EXPECT_EQ(m_session->Mode(), desk_mode::kReview);
    EXPECT_EQ(m_env->Pump().Kind(), kind::kReview);
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    EXPECT_NE(std::u16string(m_env->Pump().Sample()).find(u"th"), std::u16string::npos);
}

// The idle desk names the last lesson with its figures and what the Lesson tool starts.
TEST_F(DeskSessionTest, IdleSummaryShowsTheLastLessonAndWhatComesNext)
{
    CUserProfile& o = m_env->UserOptions();
    o.SetFullName(u"Ada");
    o.SetSpeedUnitWpm(0);
    o.SetErrorFactor(5);
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"F and J");
    const auto text = [this](std::u16string_view key) { return m_env->Text(key); };

    IdleSummary first = MakeIdleSummary(o, std::nullopt, true, text);
    EXPECT_EQ(first.title, u"Welcome, Ada");
    EXPECT_EQ(first.description.rfind(m_env->Text(u"IDS_MES_IDLE_FIRSTLESSON"), 0), 0u);
    EXPECT_NE(first.description.find(u"\"F and J\" of Touch Typing: English (US)"),
              std::u16string::npos);
    EXPECT_NE(first.description, MakeIdleSummary(o, std::nullopt, false, text).description);

    CResultRecord r;
    r.SetExerciseKind(kind::kLesson);
    r.SetLessonName(u"F and J");
    r.SetCharsTyped(100);
    r.SetCharsCorrect(98); // net 90 of 100 in a minute, accuracy 90
    r.SetTypingTime(60000);
    const IdleSummary done = MakeIdleSummary(o, r, true, text);
    EXPECT_NE(done.description.find(u"F and J"), std::u16string::npos);
    EXPECT_NE(done.description.find(u"90 CPM"), std::u16string::npos);
    EXPECT_NE(done.description.find(u"90.0%"), std::u16string::npos);

    o.SetLastLesson(u"");
    EXPECT_NE(MakeIdleSummary(o, r, true, text).description.find(
                  m_env->Text(u"IDS_MES_IDLE_NEXT_CHOOSE")),
              std::u16string::npos);
}

TEST_F(DeskSessionTest, AGameRunsThroughTheSeamAndEndsWithItsReasons)
{
    // Without a game host there is no game.
    EXPECT_FALSE(m_session->StartGame());
    m_session->SetGame(&m_game);
    CPump_TypingData& supplier = m_env->Supplier();
    ASSERT_TRUE(supplier.ResolveCourseRef(CourseRefAnswer::kCourse, m_env->KeyboardLayout().LayoutType(),
                                          m_env->UserOptions().WhichHand(),
                                          u"Touch Typing: English (US)", 0, {}));
    CourseRefAnswer answer;
    ASSERT_TRUE(answer.Assign(supplier.Result(), true));
    m_game.choice = {3, answer.CoursePath(), answer.CourseName(),
                             u"#32 and #37: middle fingers"};
    m_env->UserOptions().SetGameTiming(0);
    ASSERT_TRUE(m_session->StartGame());
    EXPECT_EQ(m_session->Mode(), desk_mode::kGame);
    EXPECT_EQ(m_game.started, std::vector<int>{3});
    EXPECT_EQ(m_session->Clock().LimitSeconds(), 0u); // "Game_Timing" 0: no limit
    EXPECT_FALSE(m_session->Clock().Paused());        // a game's clock runs at once
    EXPECT_GT(m_env->Pump().Length(), 0u);
    EXPECT_EQ(m_env->CurrentResult().LessonName(), u"#32 and #37: middle fingers");
    EXPECT_EQ(m_env->CurrentResult().DeskMode(), desk_mode::kGame);

    // Ignored keys are not judged; a hit counts the character, a miss an error.
    m_game.answers = {{DeskGameAnswer::Ignored, -1},
                              {DeskGameAnswer::Hit, 0},
                              {DeskGameAnswer::Miss, -1}};
    Type(u'x');
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    Type(u'd');
    Type(u'q');
    EXPECT_EQ(m_env->Pump().Position(), 2u);
    EXPECT_EQ(m_env->Pump().Correct(), 1u);

    // Escape asks and aborts with the game's reason; the host is stopped first.
    m_env->Answers().push_back(kIdYes);
    m_now += 1000;
    Type(27);
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kGameAborted);
    EXPECT_EQ(m_game.stops, 1);

    // Game over goes to the result even when nothing was typed.
    ASSERT_TRUE(m_session->StartGame());
    m_session->GameOver();
    ASSERT_EQ(m_dialogs->results.size(), 2u);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kGameOver);
    EXPECT_EQ(m_dialogs->results[1].mode, desk_mode::kGame);
}

TEST_F(DeskSessionTest, ALessonOfSlidesAndPracticeShowsItsFramesThenPractises)
{
    CUserProfile& o = m_env->UserOptions();
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"#33 and #36: the home keys"); // Type 2: slides, then practice
    o.SetPracticeType(0);
    // Without a slide view the practice starts at once.
    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_EQ(m_session->Mode(), desk_mode::kLesson);
    m_session->ReturnToIdleDesk();

    m_slides.opened.clear();
    m_session->SetSlides(&m_slides);
    m_slides.frames = 3;
    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_EQ(m_session->Mode(), desk_mode::kSlideShow);
    ASSERT_EQ(m_slides.opened.size(), 1u);
    EXPECT_EQ(m_slides.opened[0], u"English\\TouchTyping\\homekeys.sld");
    Type(u'a'); // keys do nothing in a slide show
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    EXPECT_FALSE(m_session->PreviousSlide()); // already on the first frame
    EXPECT_TRUE(m_session->NextSlide());
    EXPECT_TRUE(m_session->NextSlide());
    EXPECT_EQ(m_session->Mode(), desk_mode::kSlideShow);
    // After the last frame the show closes and the practice begins with its notice.
    EXPECT_TRUE(m_session->NextSlide());
    EXPECT_EQ(m_slides.closes, 1);
    EXPECT_EQ(m_session->Mode(), desk_mode::kLesson);
    EXPECT_EQ(m_session->AwaitedKey(), 13);
    EXPECT_GT(m_env->Pump().Length(), 0u);
}

// A lesson typed on the keypad shows the keypad, and every other exercise (and the idle desk)
// the main keys again, whatever came before.
TEST_F(DeskSessionTest, AKeypadLessonShowsTheKeypadAndOtherModesTheMainKeys)
{
    CUserProfile& o = m_env->UserOptions();
    o.SetLastCourse(u"Numeric Keypad");
    o.SetLastLesson(u"The decimal key");
    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_EQ(m_session->Mode(), desk_mode::kLesson);
    EXPECT_TRUE(m_view.keypad);
    m_session->ReturnToIdleDesk();
    EXPECT_FALSE(m_view.keypad);

    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_TRUE(m_view.keypad);
    ASSERT_TRUE(m_session->StartFreeTyping());
    EXPECT_FALSE(m_view.keypad) << "a test after a keypad lesson";

    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"#32 and #37: middle fingers");
    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_FALSE(m_view.keypad);
}

// The session owns the clock and starts it as each mode's rule says: a lesson and a test
// wait paused for the first key and count down from their option; the idle desk and a slide
// show count no time.
TEST_F(DeskSessionTest, EachModeStartsTheClockByItsRule)
{
    CUserProfile& o = m_env->UserOptions();
    o.SetTrainTime(3);
    o.SetTestTime(5);
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"#32 and #37: middle fingers");
    o.SetPracticeType(0);
    const ExerciseClock& clock = m_session->Clock();
    EXPECT_FALSE(clock.Running()); // the idle desk

    struct Case
    {
        const char* what;
        std::function<bool()> start;
        uint32_t limit;
    };
    const Case cases[] = {
        {"lesson", [&] { return m_session->StartLesson(false); }, desk::LessonLimitSeconds(3)},
        {"free typing", [&] { return m_session->StartFreeTyping(); }, desk::TestLimitSeconds(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.start());
        EXPECT_TRUE(clock.Running());
        EXPECT_TRUE(clock.Paused());
        EXPECT_TRUE(clock.CountsDown());
        EXPECT_EQ(clock.LimitSeconds(), c.limit);
        m_now += 5000; // waiting for the first key is no typing time
        if (m_session->AwaitedKey() != 0)
            Type(13); // past the phase notice
        Type(u'd');
        EXPECT_FALSE(clock.Paused());
        m_now += 1000;
        EXPECT_EQ(clock.ElapsedMs(), 1000u);
        m_session->ReturnToIdleDesk();
        EXPECT_FALSE(clock.Running());
    }
}

// Keys typed while the view turns a page wait for the new page and are judged in order once
// it is shown; the turn's time is not typing time. An exercise that ends meanwhile forgets
// them.
TEST_F(DeskSessionTest, KeysTypedDuringAPageTurnWaitAndTheClockStandsStill)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    const ExerciseClock& clock = m_session->Clock();
    Type(u'a');
    m_session->PageTurnStarted();
    EXPECT_TRUE(clock.Paused());
    for (char16_t ch : std::u16string(u"bcd"))
        Type(ch, 10);
    EXPECT_EQ(m_session->WaitingKeys(), 3u);
    EXPECT_EQ(m_env->Pump().Position(), 1u);
    const uint32_t before = clock.ElapsedMs();
    m_now += 400;
    m_session->PageTurnFinished();
    EXPECT_EQ(m_session->WaitingKeys(), 0u);
    EXPECT_EQ(std::u16string(m_env->Pump().Typed().substr(0, 4)), u"abcd");
    EXPECT_FALSE(clock.Paused());
    EXPECT_EQ(clock.ElapsedMs(), before);

    m_now += 2000;
    m_session->PageTurnStarted();
    Type(u'e');
    m_session->Abort();
    EXPECT_EQ(m_session->WaitingKeys(), 0u);
    m_session->PageTurnFinished();
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
    EXPECT_EQ(m_env->CurrentResult().CharsTyped(), 4u);
}

// Leaving the program stops the time and a running game; returning goes on. A clock that was
// still waiting for the first key keeps waiting.
TEST_F(DeskSessionTest, LeavingTheProgramPausesTheClockAndTheGame)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    const ExerciseClock& clock = m_session->Clock();
    EXPECT_FALSE(m_session->ProgramLeft()); // paused already: before the first key
    EXPECT_FALSE(m_session->ProgramReturned());
    EXPECT_TRUE(clock.Paused());

    Type(u'a');
    m_now += 1000;
    EXPECT_TRUE(m_session->ProgramLeft());
    EXPECT_TRUE(clock.Paused());
    m_now += 60000; // away for a minute
    EXPECT_TRUE(m_session->ProgramReturned());
    EXPECT_FALSE(clock.Paused());
    EXPECT_EQ(clock.ElapsedMs(), 1000u);

    m_session->ReturnToIdleDesk();
    m_session->SetGame(&m_game);
    m_game.choice = {3, u"", u"Touch Typing: English (US)", u"#32 and #37: middle fingers"};
    CPump_TypingData& supplier = m_env->Supplier();
    ASSERT_TRUE(supplier.ResolveCourseRef(CourseRefAnswer::kCourse,
                                          m_env->KeyboardLayout().LayoutType(),
                                          m_env->UserOptions().WhichHand(),
                                          u"Touch Typing: English (US)", 0, {}));
    CourseRefAnswer answer;
    ASSERT_TRUE(answer.Assign(supplier.Result(), true));
    m_game.choice.coursePath = answer.CoursePath();
    ASSERT_TRUE(m_session->StartGame());
    EXPECT_TRUE(m_session->ProgramLeft());
    EXPECT_TRUE(m_session->ProgramReturned());
    EXPECT_EQ(m_game.pauses, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace kf

namespace kf {
namespace {

// What the judging teaches reaches the result step: the confusions, the pairs typed in one
// run of keys, and the worst confusion; a phase's notice and a page turn are gaps, not pair
// delays.
TEST_F(DeskSessionTest, ConfusionsAndPairsReachTheResultWithoutTheGaps)
{
    m_env->UserOptions().SetLastLesson(u"#32 and #37: middle fingers");
    m_env->UserOptions().SetTrainGenerateSize(0); // 128 characters a phase
    m_env->UserOptions().SetPracticeType(0);
    ASSERT_TRUE(m_session->StartLesson(false));
    ASSERT_EQ(m_session->AwaitedKey(), 13);
    Type(u'\r');
    const std::u16string sample(m_env->Pump().Sample());
    const uint32_t firstPhase = m_env->Pump().PhaseLength(m_session->Phase());
    ASSERT_GT(firstPhase, 4u);
    ASSERT_LT(firstPhase, sample.size());
    // The first page typed right at 100 ms a key; its second key struck wrongly first and
    // taken back.
    const char16_t wrong = sample[1] == u'j' ? u'k' : u'j';
    for (uint32_t i = 0; i < firstPhase; ++i) {
        if (i == 1) {
            Type(wrong, 100);
            Type(u'\b', 100);
        }
        Type(sample[i], 100);
    }
    // The next phase's notice, then its first keys after a long look at the notice.
    ASSERT_EQ(m_session->AwaitedKey(), 13);
    Type(u'\r', 5000);
    Type(sample[firstPhase], 2000);
    Type(sample[firstPhase + 1], 100);
    // A page turn of the view between two keys.
    m_session->PageTurnStarted();
    m_now += 1500;
    m_session->PageTurnFinished();
    Type(sample[firstPhase + 2], 100);
    m_session->Abort();

    ASSERT_EQ(m_dialogs->results.size(), 1u);
    const DeskResultRequest& r = m_dialogs->results.back();
    ASSERT_EQ(r.insight.confusions.size(), 1u);
    EXPECT_EQ(r.insight.confusions[0].expected, sample[1]);
    EXPECT_EQ(r.insight.confusions[0].struck, wrong);
    EXPECT_EQ(r.worstConfusion.struck, wrong);
    // Pairs: the first page's less the one the wrong key broke, and the new phase's one pair
    // before the turn; every delay is the 100 ms of a run of keys.
    uint32_t pairs = 0;
    for (const InsightSample::Pair& p : r.insight.pairs) {
        pairs += p.count;
        EXPECT_EQ(p.totalMs, uint64_t{100} * p.count);
    }
    EXPECT_EQ(pairs, (firstPhase - 2) + 1);
}

} // namespace
} // namespace kf
