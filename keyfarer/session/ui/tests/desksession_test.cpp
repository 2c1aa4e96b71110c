// The desk session without a window: the program's objects over a copy of the staged
// installation (LocalDeskEnvironment) and a surface that records what the desk would show.
// Free typing, aborts, time-outs, and the game seam with a scripted game host.
#include "session/desksession.h"
#include "kf_testpaths.h"

#include "content/courserefanswer.h"
#include "content/keyboardlayout.h"
#include "platform/clock.h"
#include "session/exerciseclock.h"
#include "session/idlesummary.h"
#include "session/paradigmpump.h"
#include "session/resultevaluation.h"
#include "session/ui/localdeskenvironment.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

#include <gtest/gtest.h>

#include <deque>

namespace kf {
namespace {

class RecordingSurface : public DeskSurface
{
public:
    explicit RecordingSurface(LocalDeskEnvironment& env) : m_env(env) {}

    CParadigmPump& Pump() override { return m_env.Pump(); }
    CPump_TypingData& Supplier() override { return m_env.Supplier(); }
    CUserProfile& UserOptions() override { return m_env.UserOptions(); }
    CResultRecord& CurrentResult() override { return m_env.CurrentResult(); }
    const CPrivileges& Privileges() override { return m_env.Privileges(); }
    CKeyboardLayout& KeyboardLayout() override { return m_env.KeyboardLayout(); }
    bool LoadKeyboardLayout(std::u16string_view file) override
    {
        return m_env.LoadKeyboardLayout(file);
    }
    bool AllowMusic(bool, bool) override { return false; }
    bool PlayDeskMusic() override { return false; }
    void PauseMusic(bool) override {}
    void StopMusic() override {}
    ExerciseClock& DeskClock() override { return clock; }
    std::u16string Text(std::u16string_view key) override { return m_env.Text(key); }
    int Message(std::u16string_view key, unsigned style,
                const std::vector<FormatArg>& args) override
    {
        return m_env.ShowMessage(key, nullptr, style, args);
    }
    void BeginBusy(std::u16string_view) override {}
    void EndBusy() override {}
    void PlayUiSound(desk::UiSound) override {}
    void SetSoundOn(bool) override {}
    void ExitProgram() override { ++exits; }
    bool ChooseLesson(std::u16string&, std::u16string&) override { return false; }
    bool ChooseTest() override { return false; }
    DeskResultChoice ShowResult(const DeskResultRequest& request) override
    {
        results.push_back(request);
        return nextChoice;
    }
    bool ChooseReview(DeskReviewChoice&) override { return false; }
    void ShowMode(const ModeView& view) override
    {
        modes.push_back(view.mode);
        clock.Stop();
        clock.SetLimit(view.clockLimitSeconds, true);
        if (view.mode == desk_mode::kGame)
            clock.Start(false);
        else if (view.mode != desk_mode::kIdle)
            clock.Start(true);
    }
    void RunningChanged() override {}
    void ShowPage(const char16_t*, uint32_t, const char16_t*, uint32_t, uint32_t) override {}
    void SetSampleLength(uint32_t) override {}
    void SetCaret(uint32_t) override {}
    uint32_t ShownPageStart() override { return 0; }
    void StopView() override {}
    void ClearWaitingKeys() override {}
    void ShowNotice(const std::u16string&, const std::u16string&, const std::u16string&) override {}
    void HideNotice() override {}
    void MarkNextKey(char16_t, bool) override {}
    void SetKeyboardShown(bool) override {}
    void RefreshKeyboard() override {}
    void ShowStatistics(const StatisticsBlock&, double) override {}
    void FlashWink() override {}
    void Repaint() override {}
    bool GameHostPresent() override { return gameHost; }
    bool ChooseGame(DeskGameChoice& out) override
    {
        out = gameChoice;
        return gameHost;
    }
    bool StartGame(int game) override
    {
        startedGames.push_back(game);
        return true;
    }
    bool GameOrdered() override { return false; }
    DeskGameAnswer GameKey(char16_t) override
    {
        if (gameAnswers.empty())
            return {};
        const DeskGameAnswer a = gameAnswers.front();
        gameAnswers.pop_front();
        return a;
    }
    void PauseGame(bool) override {}
    void StopGame() override { ++gameStops; }
    bool OpenSlides(int32_t, const std::u16string& file) override
    {
        openedSlides.push_back(file);
        slideAt = 0;
        return slideFrames > 0;
    }
    bool StepSlides(bool forward) override
    {
        const int next = slideAt + (forward ? 1 : -1);
        if (next < 0 || next >= slideFrames)
            return false;
        slideAt = next;
        return true;
    }
    void CloseSlides() override { ++slideCloses; }

    ExerciseClock clock;
    std::vector<int> modes;
    std::vector<DeskResultRequest> results;
    DeskResultChoice nextChoice; // what the result step answers
    int exits = 0;
    bool gameHost = false;
    DeskGameChoice gameChoice;
    std::deque<DeskGameAnswer> gameAnswers;
    std::vector<int> startedGames;
    int gameStops = 0;
    int slideFrames = 0; // 0: no slide view
    int slideAt = 0;
    int slideCloses = 0;
    std::vector<std::u16string> openedSlides;

private:
    LocalDeskEnvironment& m_env;
};

class DeskSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::CopyStagedTree(KF_STAGE_DIR, m_dir.path()));
        SetTickSourceForTesting([this] { return m_now; });
        m_env = std::make_unique<LocalDeskEnvironment>(m_dir.Folder());
        ASSERT_TRUE(m_env->Ready());
        ASSERT_TRUE(m_env->LoadKeyboardLayout(u"US"));
        m_env->UserOptions().SetKeyboardLayoutFile(u"US");
        m_surface = std::make_unique<RecordingSurface>(*m_env);
        m_session = std::make_unique<DeskSession>(*m_surface);
        m_session->ShowIdleDesk();
    }
    void TearDown() override { SetTickSourceForTesting({}); }

    void Type(char16_t ch, uint32_t afterMs = 200)
    {
        m_now += afterMs;
        m_session->JudgeKey(ch);
    }

    test::TempDir m_dir;
    uint32_t m_now = 7000000;
    std::unique_ptr<LocalDeskEnvironment> m_env;
    std::unique_ptr<RecordingSurface> m_surface;
    std::unique_ptr<DeskSession> m_session;
};

TEST_F(DeskSessionTest, FreeTypingTimesOutWithTheTimeRoundedAndAResult)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
    EXPECT_EQ(m_env->Pump().Kind(), kind::kFreeTyping);
    for (char16_t ch : std::u16string(u"hello"))
        Type(ch);
    m_now += 1800; // 2600 ms since the first key: more than 500 above a second rounds up
    m_session->TimeOut();
    ASSERT_EQ(m_surface->results.size(), 1u);
    EXPECT_TRUE(m_surface->results[0].freeTyping);
    const CResultRecord& r = m_env->CurrentResult();
    EXPECT_EQ(r.EndReason(), abort_type::kTimeOut);
    EXPECT_EQ(r.TypingTime(), 3000u);
    EXPECT_EQ(r.CharsTyped(), 5u);
    EXPECT_EQ(r.CharsCorrect(), 5u);
    EXPECT_EQ(r.DeskMode(), desk_mode::kTest);
    // The sheet's answer (back to the desk) is followed.
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
}

TEST_F(DeskSessionTest, AbortBeforeTheFirstKeyShowsNoResult)
{
    ASSERT_TRUE(m_session->StartFreeTyping());
    m_session->Abort();
    EXPECT_TRUE(m_surface->results.empty());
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
    EXPECT_EQ(m_surface->exits, 1);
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
    m_surface->nextChoice.recommendation = recommendation::kOnceAgain;
    EXPECT_TRUE(m_session->QueryExit());
    EXPECT_EQ(m_env->Messages().size(), 2u);
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
    ASSERT_EQ(m_surface->results.size(), 1u);
    EXPECT_TRUE(m_surface->results[0].leaving);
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
    m_surface->nextChoice.recommendation = recommendation::kOnceAgain;
    ASSERT_TRUE(m_session->StartFreeTyping());
    m_session->Back();
    EXPECT_TRUE(m_surface->results.empty());
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);

    ASSERT_TRUE(m_session->StartFreeTyping());
    for (char16_t ch : std::u16string(u"kept"))
        Type(ch, 400);
    m_session->Back();
    ASSERT_EQ(m_surface->results.size(), 1u);
    EXPECT_TRUE(m_surface->results[0].leaving);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kTestAborted);
    EXPECT_EQ(m_env->CurrentResult().CharsTyped(), 4u);
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
    EXPECT_TRUE(m_env->Messages().empty()); // back asks nothing: the sheet's box decides

    // Stop still follows the sheet's choice (here: once again).
    ASSERT_TRUE(m_session->StartFreeTyping());
    for (char16_t ch : std::u16string(u"more"))
        Type(ch, 400);
    m_session->Abort();
    ASSERT_EQ(m_surface->results.size(), 2u);
    EXPECT_FALSE(m_surface->results[1].leaving);
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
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
    m_surface->gameHost = true;
    CPump_TypingData& supplier = m_env->Supplier();
    ASSERT_TRUE(supplier.ResolveCourseRef(CourseRefAnswer::kCourse, m_env->KeyboardLayout().LayoutType(),
                                          m_env->UserOptions().WhichHand(),
                                          u"Touch Typing: English (US)", 0, {}));
    CourseRefAnswer answer;
    ASSERT_TRUE(answer.Assign(supplier.Result(), true));
    m_surface->gameChoice = {3, answer.CoursePath(), answer.CourseName(),
                             u"#32 and #37: middle fingers"};
    m_env->UserOptions().SetGameTiming(0);
    ASSERT_TRUE(m_session->StartGame());
    EXPECT_EQ(m_session->Mode(), desk_mode::kGame);
    EXPECT_EQ(m_surface->startedGames, std::vector<int>{3});
    EXPECT_EQ(m_surface->clock.LimitSeconds(), 0u); // "Game_Timing" 0: no limit
    EXPECT_FALSE(m_surface->clock.Paused());        // a game's clock runs at once
    EXPECT_GT(m_env->Pump().Length(), 0u);
    EXPECT_EQ(m_env->CurrentResult().LessonName(), u"#32 and #37: middle fingers");
    EXPECT_EQ(m_env->CurrentResult().DeskMode(), desk_mode::kGame);

    // Ignored keys are not judged; a hit counts the character, a miss an error.
    m_surface->gameAnswers = {{DeskGameAnswer::Ignored, -1},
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
    ASSERT_EQ(m_surface->results.size(), 1u);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kGameAborted);
    EXPECT_EQ(m_surface->gameStops, 1);

    // Game over goes to the result even when nothing was typed.
    ASSERT_TRUE(m_session->StartGame());
    m_session->GameOver();
    ASSERT_EQ(m_surface->results.size(), 2u);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kGameOver);
    EXPECT_EQ(m_surface->results[1].mode, desk_mode::kGame);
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

    m_surface->openedSlides.clear();
    m_surface->slideFrames = 3;
    ASSERT_TRUE(m_session->StartLesson(false));
    EXPECT_EQ(m_session->Mode(), desk_mode::kSlideShow);
    ASSERT_EQ(m_surface->openedSlides.size(), 1u);
    EXPECT_EQ(m_surface->openedSlides[0], u"English\\TouchTyping\\homekeys.sld");
    Type(u'a'); // keys do nothing in a slide show
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    EXPECT_FALSE(m_session->PreviousSlide()); // already on the first frame
    EXPECT_TRUE(m_session->NextSlide());
    EXPECT_TRUE(m_session->NextSlide());
    EXPECT_EQ(m_session->Mode(), desk_mode::kSlideShow);
    // After the last frame the show closes and the practice begins with its notice.
    EXPECT_TRUE(m_session->NextSlide());
    EXPECT_EQ(m_surface->slideCloses, 1);
    EXPECT_EQ(m_session->Mode(), desk_mode::kLesson);
    EXPECT_EQ(m_session->AwaitedKey(), 13);
    EXPECT_GT(m_env->Pump().Length(), 0u);
}

} // namespace
} // namespace kf
