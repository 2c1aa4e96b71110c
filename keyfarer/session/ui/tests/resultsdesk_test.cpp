// The road of a lesson through the real desk, offscreen on a copy of the staged installation:
// a lesson typed to its end opens the result sheet with the grade's comment and choice, the
// saved result reads back from the user's file with every field the desk fills, the choice is
// followed, and a review of the slowest keys runs in review mode.
#include "session/ui/typingdeskwnd.h"
#include "kf_testpaths.h"

#include "platform/clock.h"
#include "platform/codes.h"
#include "session/paradigmpump.h"
#include "session/ui/dlgresult.h"
#include "session/ui/dlgreview.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/noticewnd.h"
#include "session/ui/resultsheet.h"
#include "session/ui/resultsheetflow.h"
#include "session/ui/standview.h"
#include "session/ui/timerwnd.h"
#include "skin/ui/kfradiobutton.h"
#include "testsupport/runtool.h"
#include "testsupport/deskfixture.h"
#include "session/ui/dlgkeydelay.h"
#include "users/userdata.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace kf {
namespace {

std::string FormatUtf8(const char* format, int a, int b, int c)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

constexpr char16_t kFirstLesson[] = u"#32 and #37: middle fingers";

// The output of "kftool user dump" for a user file.
std::string DumpUserFile(const std::string& path)
{
    return test::RunTool(KF_KFTOOL, {"user", "dump", path}).out;
}

// What the result sheet showed when it opened.
struct SheetSeen
{
    int opened = 0;
    std::u16string comment;
    int preselected = -1;
    int pages = 0;
};

class ResultsDeskTest : public test::DeskFixture<LocalDeskEnvironment>
{
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        if (HasFatalFailure())
            return;
        CUserProfile& o = m_env->UserOptions();
        o.SetLastLesson(kFirstLesson);
        o.SetTrainGenerateSize(0); // 128 characters a phase
        o.SetTrainTime(30);
        o.SetSinglePass(60);
        o.SetSingleFullmark(180);
        o.SetPassAccuracy(85);
        o.SetErrorFactor(5);
        o.SetAllowErrorKey(1);
        // A user logged in with a file of his own.
        ASSERT_NO_FATAL_FAILURE(LogIn(u"ann", u"Ann"));

        SetResultSheetHookForTesting([this](CResultSheet& sheet) {
            ++m_seen.opened;
            m_seen.comment = sheet.ResultPage()->Grade().commentKey;
            m_seen.preselected = sheet.ResultPage()->ChosenRecommendation();
            m_seen.pages = sheet.PageCount();
            QTimer::singleShot(0, &sheet, [&sheet] { sheet.accept(); });
        });
        m_desk = std::make_unique<CTypingDeskWnd>(*m_env);
        m_desk->StandView()->SetPageTurnAnimation(false);
        m_desk->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_desk.reset();
        SetResultSheetHookForTesting({});
        SetReviewSheetHookForTesting({});
        DeskFixture::TearDown();
    }

    std::u16string UserFile() { return DeskFixture::UserFile(u"ann"); }
    CParadigmPump& Pump() { return m_env->Pump(); }

    // Types the lesson to its end: Enter for every phase notice, each character gapMs after
    // the one before, a wrong character instead of every errorEvery-th one (0: none).
    void TypeToTheEnd(uint32_t gapMs, int errorEvery)
    {
        const int mode = m_desk->Session().Mode();
        for (int i = 0; i < 20000 && m_desk->Session().Mode() == mode && m_seen.opened == 0; ++i) {
            if (m_desk->Session().AwaitedKey() != 0) {
                m_desk->Session().TypeKey(13);
                continue;
            }
            char16_t expected = 0;
            if (!Pump().ExpectedCharacter(expected))
                break;
            m_now += gapMs;
            const bool wrong = errorEvery > 0 && i % errorEvery == errorEvery - 1;
            m_desk->Session().TypeKey(wrong ? (expected == u'q' ? u'z' : u'q') : expected);
        }
    }

    std::vector<CResultRecord> StoredResults()
    {
        CUserData file;
        EXPECT_TRUE(file.Open(UserFile(), true));
        std::vector<CResultRecord> out;
        file.ScanForward([&](ByteSpan bytes, int64_t) {
            out.emplace_back();
            out.back().Assign(bytes);
            return true;
        });
        return out;
    }

    std::unique_ptr<CTypingDeskWnd> m_desk;
    SheetSeen m_seen;
};

TEST_F(ResultsDeskTest, FaultlessFastLessonRecommendsTheNextLessonAndIsSaved)
{
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    const uint32_t length = Pump().Length();
    const LocalDateTime before = LocalNow();
    TypeToTheEnd(200, 0); // 300 characters a minute, no error

    ASSERT_EQ(m_seen.opened, 1);
    EXPECT_EQ(m_seen.comment, u"IDS_RESULT_C_32");
    EXPECT_EQ(m_seen.preselected, 2);
    EXPECT_EQ(m_seen.pages, 2); // with the key-delay page

    // The next lesson follows.
    EXPECT_EQ(m_desk->Session().LastRecommendation(), 2);
    EXPECT_EQ(m_desk->Session().Mode(), 2);
    EXPECT_NE(m_env->UserOptions().LastLesson(), kFirstLesson);
    EXPECT_EQ(m_env->UserOptions().AlwaysRecommendAction(), 1);

    const std::vector<CResultRecord> stored = StoredResults();
    ASSERT_EQ(stored.size(), 1u);
    const CResultRecord& r = stored[0];
    EXPECT_EQ(r.StartTime().year, before.year);
    EXPECT_EQ(r.StartTime().day, before.day);
    // length - 1 gaps of 200 ms after the first key: rounded to whole seconds.
    const uint32_t ms = (length - 1) * 200;
    EXPECT_EQ(r.TypingTime(), RoundExerciseTime(ms));
    EXPECT_EQ(r.TypingTime() % 1000, 0u);
    EXPECT_EQ(r.DeskMode(), 2);
    EXPECT_EQ(r.EndReason(), 5);
    EXPECT_EQ(r.ExerciseKind(), kind::kLesson);
    EXPECT_EQ(r.CourseName(), u"Touch Typing: English (US)");
    EXPECT_EQ(r.LessonName(), kFirstLesson);
    EXPECT_EQ(r.CharsTyped(), length);
    EXPECT_EQ(r.CharsCorrect(), length);
    EXPECT_EQ(m_env->UserOptions().OtherTypingTime(), r.TypingTime());

    // The same fields as the command-line tool shows them.
    const std::string dump = DumpUserFile(m_dir.Native("Data/Account/ann.dat"));
    const std::string date =
        FormatUtf8("%04d-%02d-%02d", r.StartTime().year, r.StartTime().month, r.StartTime().day);
    for (const std::string& part :
         {std::string("records: 1 (1 live)"), "  StartTime: " + date,
          "  TypingTime: " + std::to_string(r.TypingTime()), std::string("  DeskMode: 2"),
          std::string("  EndReason: 5"), std::string("  ExerciseKind: 10"),
          std::string("  CourseName: Touch Typing: English (US)"),
          std::string("  LessonName: #32 and #37: middle fingers"),
          "  CharsTyped: " + std::to_string(length), "  CharsCorrect: " + std::to_string(length)})
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
}

// Typed work is never thrown away by the icons that leave the exercise: back and exit end it
// as the stop icon does (the result sheet with its save box, the mode's end reason), and the
// saved record lands in the user's file; then the desk goes back, or the program leaves.
TEST_F(ResultsDeskTest, BackAndExitEndTypedWorkWithTheResultSheetAndSaveIt)
{
    bool choicesShown = true;
    SetResultSheetHookForTesting([&](CResultSheet& sheet) {
        ++m_seen.opened;
        choicesShown = !sheet.ResultPage()->ChoiceGroup()->isHidden();
        // "once again" would start the lesson anew; leaving the exercise decides instead.
        sheet.ResultPage()->OnceAgainButton()->setChecked(true);
        QTimer::singleShot(0, &sheet, [&sheet] { sheet.accept(); });
    });
    struct Case
    {
        const char* name;
        int command;
        int answer; // to "IDS_MES_ASKABORT"; 0 when nothing is asked
        int exits;
    };
    const Case cases[] = {{"back", desk_cmd::kBack, 0, 0}, {"exit", desk_cmd::kExit, kIdYes, 1}};
    size_t stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_seen.opened = 0;
        ASSERT_TRUE(m_desk->Session().StartLesson(false));
        m_desk->Session().TypeKey(13); // the phase notice
        for (int i = 0; i < 17; ++i) {
            char16_t expected = 0;
            ASSERT_TRUE(Pump().ExpectedCharacter(expected));
            m_now += 300;
            m_desk->Session().TypeKey(expected);
        }
        if (c.answer)
            m_env->Answers().push_back(c.answer);
        m_desk->RunCommand(c.command);
        EXPECT_EQ(m_seen.opened, 1);
        EXPECT_FALSE(choicesShown);
        EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kIdle);
        EXPECT_EQ(m_env->ExitRequests(), c.exits);
        const std::vector<CResultRecord> results = StoredResults();
        ASSERT_EQ(results.size(), ++stored);
        EXPECT_EQ(results.back().EndReason(), abort_type::kLessonAborted);
        EXPECT_EQ(results.back().CharsTyped(), 17u);
    }
    // No for the exit question keeps the exercise and asks for no sheet.
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    m_desk->Session().TypeKey(13);
    char16_t expected = 0;
    ASSERT_TRUE(Pump().ExpectedCharacter(expected));
    m_now += 300;
    m_desk->Session().TypeKey(expected);
    m_env->Answers().push_back(kIdNo);
    m_seen.opened = 0;
    m_desk->RunCommand(desk_cmd::kExit);
    EXPECT_EQ(m_seen.opened, 0);
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kLesson);
    EXPECT_EQ(m_env->ExitRequests(), 1);
}

// The idle desk names the last lesson as the lesson list does (its key references spelled
// out for the user's keyboard) and follows a change of the speed unit at once.
TEST_F(ResultsDeskTest, IdleDeskSpellsOutKeysAndFollowsTheSpeedUnit)
{
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    TypeToTheEnd(200, 0);
    ASSERT_EQ(m_seen.opened, 1);
    m_desk->Session().ReturnToIdleDesk();
    m_env->UserOptions().SetSpeedUnitWpm(0);
    m_desk->ApplyChangedOptions();
    const QString before = m_desk->Notice()->Description();
    EXPECT_TRUE(before.contains("D and K: middle fingers")) << before.toStdString();
    EXPECT_FALSE(before.contains('#')) << before.toStdString();
    EXPECT_TRUE(before.contains(" CPM")) << before.toStdString();

    m_env->UserOptions().SetSpeedUnitWpm(1);
    m_desk->ApplyChangedOptions();
    const QString after = m_desk->Notice()->Description();
    EXPECT_TRUE(after.contains(" WPM")) << after.toStdString();
    EXPECT_FALSE(after.contains(" CPM")) << after.toStdString();
}

TEST_F(ResultsDeskTest, SlowCarelessLessonIsTriedOnceAgain)
{
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    TypeToTheEnd(1500, 4); // 40 characters a minute, every fourth wrong

    ASSERT_EQ(m_seen.opened, 1);
    EXPECT_EQ(m_seen.comment, u"IDS_RESULT_C_00");
    EXPECT_EQ(m_seen.preselected, 0);
    // The same lesson again, from its start.
    EXPECT_EQ(m_desk->Session().Mode(), 2);
    EXPECT_EQ(m_env->UserOptions().LastLesson(), kFirstLesson);
    EXPECT_EQ(Pump().Position(), 0u);
    const std::vector<CResultRecord> stored = StoredResults();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_LT(stored[0].CharsCorrect(), stored[0].CharsTyped());
}

TEST_F(ResultsDeskTest, ReviewOfTheSlowestKeysRunsInReviewMode)
{
    // A lesson typed with two slow keys.
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    const int mode = m_desk->Session().Mode();
    for (int i = 0; i < 20000 && m_desk->Session().Mode() == mode && m_seen.opened == 0; ++i) {
        if (m_desk->Session().AwaitedKey() != 0) {
            m_desk->Session().TypeKey(13);
            continue;
        }
        char16_t expected = 0;
        if (!Pump().ExpectedCharacter(expected))
            break;
        m_now += expected == u'd' || expected == u'k' ? 1500 : 250;
        m_desk->Session().TypeKey(expected);
    }
    ASSERT_EQ(m_seen.opened, 1);
    m_desk->RunCommand(desk_cmd::kBack);
    ASSERT_EQ(m_desk->Session().Mode(), 1);

    std::u16string chosen;
    SetReviewSheetHookForTesting([&](CDlgReview& sheet) {
        chosen = sheet.KeyDelayPage()->Model().DifficultCharacters();
        QTimer::singleShot(0, &sheet, [&sheet] { sheet.accept(); });
    });
    ASSERT_TRUE(m_desk->IconEnabled(desk_cmd::kReview));
    ASSERT_TRUE(m_desk->RunCommand(desk_cmd::kReview));
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, u"dk");
    EXPECT_EQ(m_desk->Session().Mode(), 4);
    EXPECT_EQ(m_desk->Session().Caption(), m_env->Text(u"IDS_REVIEW_CAPTION"));
    EXPECT_EQ(Pump().Kind(), kind::kReview);
    EXPECT_EQ(std::u16string(Pump().Sample()).find_first_not_of(u"dk "), std::u16string::npos);
    EXPECT_EQ(m_desk->Clock()->Clock().LimitSeconds(),
              (m_env->UserOptions().ReviewDuration() ? m_env->UserOptions().ReviewDuration() : 3) *
                  60u);

    // What the user sees: the review's text on the desk.
    const QByteArray shots = qgetenv("KF_SCREENSHOT_DIR");
    const QString dir = shots.isEmpty() ? QStringLiteral(KF_BINARY_DIR "/screenshots/results")
                                        : QString::fromLocal8Bit(shots);
    QDir().mkpath(dir);
    EXPECT_TRUE(m_desk->grab().save(dir + "/desk_review.png"));

    // Typing the review and stopping it ends in the result sheet; it is stored as a review.
    m_seen = {};
    for (int i = 0; i < 30; ++i) {
        char16_t expected = 0;
        ASSERT_TRUE(Pump().ExpectedCharacter(expected));
        m_now += 300;
        m_desk->Session().TypeKey(expected);
    }
    m_env->Answers().push_back(6); // yes, stop
    m_desk->RunCommand(desk_cmd::kStop);
    ASSERT_EQ(m_seen.opened, 1);
    const std::vector<CResultRecord> stored = StoredResults();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].DeskMode(), 4);
    EXPECT_EQ(stored[1].ExerciseKind(), kind::kReview);
    EXPECT_EQ(stored[1].EndReason(), 7);
}

} // namespace
} // namespace kf
