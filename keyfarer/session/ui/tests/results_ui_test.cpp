// The result sheet, the key-delay page and the review sheet on the real look, string table
// and data supplier of a staged installation, driven as a user drives them.

#include "session/ui/dlgresult.h"
#include "kf_testpaths.h"
#include "session/ui/dlgreview.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/resultsheetgauge.h"
#include "session/ui/resultsheet.h"
#include "session/ui/resultsheetflow.h"
#include "session/ui/dlgkeydelay.h"
#include "session/ui/dlgkeydelaychart.h"

#include "platform/path.h"
#include "platform/codes.h"
#include "platform/textformat.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/flatedit.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/skinpixmaps.h"
#include "testsupport/tempdir.h"
#include "users/userdata.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

// The folder screenshots go to: KF_SCREENSHOT_DIR when set, else the build folder's
// "screenshots/results".
QString ScreenshotDir()
{
    const QByteArray env = qgetenv("KF_SCREENSHOT_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral(KF_BINARY_DIR "/screenshots/results")
                                      : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

class ResultsUiTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::CopyStagedTree(KF_STAGE_DIR, m_dir.path()));
        m_env = std::make_unique<LocalDeskEnvironment>(m_dir.Folder());
        ASSERT_TRUE(m_env->Ready());
        CUserProfile& options = m_env->UserOptions();
        options.SetSinglePass(60);
        options.SetSingleFullmark(180);
        options.SetPassAccuracy(85);
        options.SetErrorFactor(5);
        options.SetSpeedUnitWpm(0);
        // A logged-in user with a file of his own.
        CUserProfile profile = options;
        profile.SetAccountName(u"ann");
        profile.SetFullName(u"Ann");
        ASSERT_TRUE(m_env->Supplier().CreateUserFile(u"ann", profile));
        uint32_t error = 0;
        ASSERT_EQ(m_env->Supplier().OpenUserFile(m_env->Supplier().Store().UserFilePath(u"ann"),
                                                 u"ann", options, error),
                  CPump_TypingData::kOpenOk);
    }

    static CResultRecord Result(int kind, uint32_t total, uint32_t correct, uint32_t ms,
                                int abortType)
    {
        CResultRecord r;
        LocalDateTime start;
        start.year = 2024;
        start.month = 3;
        start.day = 12;
        start.hour = 9;
        start.minute = 41;
        r.SetStartTime(start);
        r.SetExerciseKind(static_cast<uint8_t>(kind));
        r.SetCourseName(u"English\\Touch typing.kbt");
        r.SetLessonName(u"Home row");
        r.SetEndReason(static_cast<uint8_t>(abortType));
        r.SetTypingTime(ms);
        r.SetCharsTyped(total);
        r.SetCharsCorrect(correct);
        return r;
    }

    // 31 characters; the first ones slow, a tab, a space and a line break among them.
    static KeyDelayBlock SlowKeys()
    {
        std::vector<KeyDelayItem> items;
        const std::u16string chars = u"qzx\tp ;\rmwbvyuiotrenlk'hgjfdsac";
        for (size_t i = 0; i < chars.size(); ++i)
            items.push_back({chars[i], static_cast<uint16_t>(1900 - 45 * i)});
        return KeyDelayBlock::FromItems(items);
    }

    // The slowest keys of a lesson as a user types it: a few very slow, most near the pass
    // speed, some quick.
    static KeyDelayBlock TypicalKeys()
    {
        std::vector<KeyDelayItem> items;
        const std::u16string chars = u"qz;x\rpb vwy,mkgtuhcoirnflesdaj";
        double d = 1500;
        for (char16_t c : chars) {
            items.push_back({c, static_cast<uint16_t>(333 + d)});
            d *= 0.86;
        }
        return KeyDelayBlock::FromItems(items);
    }

    QString Text(std::u16string_view key) { return ToQString(m_env->Text(key)); }

    test::TempDir m_dir;
    std::unique_ptr<LocalDeskEnvironment> m_env;
};

TEST_F(ResultsUiTest, ResultPageGradesAndRecommends)
{
    struct Case
    {
        const char* name;
        int mode, kind;
        uint32_t total, correct, ms;
        bool nextLesson;
        std::u16string comment;
        int preselected; // recommendation of the checked choice
        bool nextLessonShown, nextLessonEnabled;
        int sound; // sound table entry played on opening
    };
    const Case cases[] = {
        // 300 characters a minute, 98 percent: full mark, good accuracy.
        {"fast, a few errors", 2, kind::kLesson, 300, 294, 60000, true, u"IDS_RESULT_C_31", 0, true,
         true, 3},
        // Without an error the next lesson is recommended.
        {"fast, no error", 2, kind::kLesson, 300, 300, 60000, true, u"IDS_RESULT_C_32", 2, true,
         true, 3},
        // No next lesson: once again, and the choice is greyed out.
        {"last lesson", 2, kind::kLesson, 300, 300, 60000, false, u"IDS_RESULT_C_32", 0, true,
         false, 3},
        // Slow and careless.
        {"slow", 2, kind::kLesson, 50, 30, 60000, true, u"IDS_RESULT_C_00", 0, true, true, 1},
        // A test: back to the desk, no next lesson at all.
        {"test", 3, kind::kTest, 150, 142, 60000, false, u"IDS_RESULT_C_21", 3, false, false, 2},
        // Free typing counts as faultless.
        {"free typing", 3, kind::kFreeTyping, 100, 100, 60000, false, u"IDS_RESULT_C_12", 3, false,
         false, 2},
    };
    m_env->MutablePrivileges().Set(*CPrivileges::FindBit("AlwaysSaveTests"), false);
    for (const Case& c : cases) {
        ResultPageInput in =
            ResultPageInput::From(Result(c.kind, c.total, c.correct, c.ms, 5), c.mode,
                                  m_env->UserOptions(), m_env->Privileges());
        in.nextLessonExists = c.nextLesson;
        CDlgResult page(&m_env->Look(), m_env->Texts(), in);
        std::vector<int> sounds;
        page.SetSoundPlayer([&](int i) { sounds.push_back(i); });
        page.show();
        page.hide();
        page.show(); // the sound plays once
        EXPECT_EQ(page.Grade().commentKey, c.comment) << c.name;
        EXPECT_EQ(page.CommentLabel()->text(), Text(c.comment)) << c.name;
        EXPECT_EQ(page.AbortLabel()->text(), Text(u"IDS_RESULT_ABORTTYPE_FINISH")) << c.name;
        EXPECT_EQ(page.ChosenRecommendation(), c.preselected) << c.name;
        EXPECT_EQ(!page.NextLessonButton()->isHidden(), c.nextLessonShown) << c.name;
        EXPECT_EQ(page.NextLessonButton()->isEnabled(), c.nextLessonEnabled) << c.name;
        EXPECT_EQ(sounds, std::vector<int>{c.sound}) << c.name;
        EXPECT_TRUE(page.SaveRequested()) << c.name;
        page.SaveBox()->click();
        EXPECT_FALSE(page.SaveRequested()) << c.name;
    }
}

TEST_F(ResultsUiTest, ResultPageFigures)
{
    // 300 keystrokes, 294 correct in 62 seconds, error factor 5: 30 weighted errors, net 270.
    ResultPageInput in = ResultPageInput::From(Result(kind::kLesson, 300, 294, 62000, 2), 2,
                                               m_env->UserOptions(), m_env->Privileges());
    CDlgResult page(&m_env->Look(), m_env->Texts(), in);
    EXPECT_EQ(page.NetSpeedValue()->text(), QStringLiteral("261 CPM")); // 270 * 60 / 62 = 261.3
    EXPECT_EQ(page.GoalValue()->text(), QStringLiteral("180 CPM"));
    // Every figure says what it is: the accuracy weighs errors, the keystrokes carry the
    // typing speed the comment grades.
    EXPECT_EQ(page.AccuracyValue()->text(), QStringLiteral("90.0% (each error counts 5 times)"));
    EXPECT_EQ(page.TotalHitsValue()->text(), QStringLiteral("300 (typing speed 290 CPM)"));
    EXPECT_EQ(page.ErrorsValue()->text(), QStringLiteral("30 (6 wrong × 5)"));
    EXPECT_TRUE(page.NetSpeedPassed());
    EXPECT_EQ(page.TimeValue()->text(), QStringLiteral("1 min 2 s"));
    EXPECT_EQ(page.AbortLabel()->text(), Text(u"IDS_RESULT_ABORTTYPE_TRAINABORT"));
    // A screen reader reads each figure with its caption.
    const auto read = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(read(page.NetSpeedValue()), Text(u"IDS_CT_RESULT_NETSPEED") + " 261 CPM");
    EXPECT_EQ(read(page.ErrorsValue()), Text(u"IDS_CT_RESULT_ERRORHIT") + " 30 (6 wrong × 5)");
    EXPECT_EQ(read(page.TimeValue()), Text(u"IDS_CT_RESULT_SPENTTIME") + " 1 min 2 s");
    // Past the target the gauge is full; the pass speed lies at a third of the way.
    EXPECT_DOUBLE_EQ(page.SpeedGauge()->Fill(), 1.0);
    EXPECT_DOUBLE_EQ(page.SpeedGauge()->PassPlace(), 60.0 / 180.0);

    // Words per minute divide the speeds by five; 99.96 percent is shown as 99.9, not 100.
    m_env->UserOptions().SetSpeedUnitWpm(1);
    m_env->UserOptions().SetErrorFactor(1);
    ResultPageInput wpm = ResultPageInput::From(Result(kind::kTest, 2500, 2499, 600000, 1), 3,
                                                m_env->UserOptions(), m_env->Privileges());
    CDlgResult words(&m_env->Look(), m_env->Texts(), wpm);
    EXPECT_EQ(words.NetSpeedValue()->text(), QStringLiteral("49 WPM")); // 2499 / 10 / 5
    EXPECT_EQ(words.GoalValue()->text(), QStringLiteral("36 WPM"));
    EXPECT_EQ(words.AccuracyValue()->text(), QStringLiteral("99.9% (each error counts 1 times)"));
    EXPECT_EQ(words.ErrorsValue()->text(), QStringLiteral("1 (1 wrong × 1)"));

    // Half the target speed fills half the gauge.
    m_env->UserOptions().SetSpeedUnitWpm(0);
    ResultPageInput half = ResultPageInput::From(Result(kind::kLesson, 90, 90, 60000, 5), 2,
                                                 m_env->UserOptions(), m_env->Privileges());
    CDlgResult halfPage(&m_env->Look(), m_env->Texts(), half);
    EXPECT_DOUBLE_EQ(halfPage.SpeedGauge()->Fill(), 0.5);
    EXPECT_EQ(words.TimeValue()->text(), QStringLiteral("10 min"));
    EXPECT_EQ(words.AbortLabel()->text(), Text(u"IDS_RESULT_ABORTTYPE_TIMEOUT"));
}

TEST_F(ResultsUiTest, ResultPageNamesTheWorstConfusion)
{
    ResultPageInput in = ResultPageInput::From(Result(kind::kLesson, 300, 294, 62000, 5), 2,
                                               m_env->UserOptions(), m_env->Privileges());
    CDlgResult none(&m_env->Look(), m_env->Texts(), in);
    EXPECT_TRUE(none.ConfusionLabel()->isHidden());
    in.worstConfusion = {u' ', u'n', 4};
    CDlgResult page(&m_env->Look(), m_env->Texts(), in);
    EXPECT_FALSE(page.ConfusionLabel()->isHidden());
    EXPECT_EQ(page.ConfusionLabel()->text(),
              ToQString(FormatText(m_env->Text(u"IDS_RESULT_WORSTCONFUSION"),
                                   {u"n", m_env->Text(u"IDS_INSIGHT_SPACE"), 4})));
    EXPECT_TRUE(page.ConfusionLabel()->text().contains(QStringLiteral("4")));
}

TEST_F(ResultsUiTest, TestsAreAlwaysSavedWhenThePrivilegesSaySo)
{
    CPrivileges& privileges = m_env->MutablePrivileges();
    privileges.Set(*CPrivileges::FindBit("AlwaysSaveTests"), true);
    ResultPageInput test = ResultPageInput::From(Result(kind::kTest, 100, 90, 60000, 5), 3,
                                                 m_env->UserOptions(), privileges);
    CDlgResult page(&m_env->Look(), m_env->Texts(), test);
    EXPECT_TRUE(page.SaveBox()->isHidden());
    EXPECT_TRUE(page.SaveRequested());

    // Lessons keep the box.
    ResultPageInput lesson = ResultPageInput::From(Result(kind::kLesson, 100, 90, 60000, 5), 2,
                                                   m_env->UserOptions(), privileges);
    CDlgResult lessonPage(&m_env->Look(), m_env->Texts(), lesson);
    EXPECT_FALSE(lessonPage.SaveBox()->isHidden());

    // Without the lesson-choice privilege there is no next lesson.
    privileges.Set(*CPrivileges::FindBit("ChooseLesson"), false);
    ResultPageInput locked = ResultPageInput::From(Result(kind::kLesson, 300, 300, 60000, 5), 2,
                                                   m_env->UserOptions(), privileges);
    locked.nextLessonExists = true;
    CDlgResult lockedPage(&m_env->Look(), m_env->Texts(), locked);
    EXPECT_FALSE(lockedPage.NextLessonButton()->isEnabled());
    EXPECT_EQ(lockedPage.ChosenRecommendation(), 0);
}

KeyDelayPageInput ChartInput(const KeyDelayBlock& block, bool review)
{
    KeyDelayPageInput in;
    in.keyDelays = block;
    LocalDateTime start;
    start.year = 2024;
    start.month = 3;
    start.day = 12;
    start.hour = 9;
    start.minute = 41;
    in.result.SetStartTime(start);
    in.singlePass = 60;
    in.singleFullmark = 180;
    in.tabString = u"TAB";
    in.spaceString = u"SP";
    in.reviewMode = review;
    in.views = {{0, "Default view"}, {1, "Standard view"}, {5, "Balloons"}};
    in.reviewViewId = 5;
    return in;
}

TEST_F(ResultsUiTest, KeyDelayPageShowsTheSlowestKeysPageByPage)
{
    CDlgKeyDelay page(&m_env->Look(), m_env->Texts(), ChartInput(SlowKeys(), false));
    std::vector<int> sounds;
    page.SetSoundPlayer([&](int i) { sounds.push_back(i); });
    page.resize(620, 420);
    page.show();
    QApplication::processEvents();

    EXPECT_EQ(page.Title(), Text(u"IDS_WT_KEYDELAY"));
    EXPECT_EQ(page.DifficultKeysButton(), nullptr); // the chart alone in the result sheet
    EXPECT_TRUE(page.DateLabel()->text().startsWith(Text(u"IDS_CT_KEYDELAY_DATE")));
    EXPECT_TRUE(page.DateLabel()->text().contains(QStringLiteral("2024")));
    ASSERT_EQ(page.Model().PageCount(), 2u); // 31 characters, all slower than the full mark
    EXPECT_FALSE(page.PreviousButton()->isEnabled());
    EXPECT_TRUE(page.NextButton()->isEnabled());

    // The chart draws each bar of the page in dark red where the layout puts it.
    const QImage chart = page.Chart()->Render();
    const KeyDelayChart layout = page.Model().Layout(chart.width(), chart.height());
    ASSERT_EQ(layout.bars.size(), 24u);
    for (const KeyDelayBar& bar : layout.bars) {
        const QPoint inside((bar.left + bar.right) / 2, bar.bottom - 2);
        EXPECT_EQ(chart.pixel(inside), CDlgKeyDelayChart::kBarColor) << char(bar.entry.ch);
        EXPECT_EQ(chart.pixel(bar.left - 2, bar.bottom - 2), 0xFFFFFFFFu)
            << "gap before " << char(bar.entry.ch);
    }
    // The tab's label is framed in red under its bar.
    const KeyDelayBar& tab = layout.bars[3];
    ASSERT_EQ(tab.entry.ch, u'\t');
    bool red = false;
    for (int x = tab.left; x < tab.right; ++x)
        red = red || chart.pixel(x, tab.bottom + 1) == CDlgKeyDelayChart::kMarkColor;
    EXPECT_TRUE(red);

    page.NextButton()->click();
    EXPECT_EQ(page.Model().CurrentPage(), 1u);
    EXPECT_TRUE(page.PreviousButton()->isEnabled());
    EXPECT_FALSE(page.NextButton()->isEnabled());
    page.NextButton()->click(); // disabled: nothing happens
    page.PreviousButton()->click();
    EXPECT_EQ(page.Model().CurrentPage(), 0u);
    EXPECT_EQ(sounds,
              (std::vector<int>{CDlgKeyDelay::kPageTurnSound, CDlgKeyDelay::kPageTurnSound}));
}

TEST_F(ResultsUiTest, KeyDelayPageWithoutSlowKeys)
{
    // Everything typed at the full-mark pace: the keys still stand on the chart with their
    // delays and labels, one line says why none needs a review, and the slowest few can be
    // reviewed anyway.
    for (bool review : {false, true}) {
        SCOPED_TRACE(review ? "review sheet" : "result sheet");
        CDlgKeyDelay page(&m_env->Look(), m_env->Texts(),
                          ChartInput(KeyDelayBlock::FromItems({{u'a', 300}, {u'b', 200}}), review));
        page.resize(600, 420);
        EXPECT_EQ(page.Model().PageCount(), 1u);
        EXPECT_FALSE(page.DateLabel()->text().isEmpty());
        EXPECT_FALSE(page.PreviousButton()->isEnabled());
        EXPECT_FALSE(page.NextButton()->isEnabled());
        ASSERT_NE(page.NoteLabel(), nullptr);
        EXPECT_FALSE(page.NoteLabel()->isHidden());
        EXPECT_EQ(page.NoteLabel()->text(), ToQString(m_env->Text(u"IDS_KEYDELAY_NOTHINGSLOW")));
        // Both keys have their bar (a stub at least), the slower first.
        const KeyDelayChart chart = page.Model().Layout(540, 300);
        ASSERT_EQ(chart.bars.size(), 2u);
        EXPECT_EQ(chart.bars[0].entry.ch, u'a');
        EXPECT_EQ(chart.bars[0].delay, 300);
        EXPECT_LT(chart.bars[1].top, chart.bars[1].bottom);
        if (!review)
            continue;
        EXPECT_TRUE(page.DifficultKeysButton()->isEnabled());
        EXPECT_TRUE(page.DifficultKeysButton()->isChecked());
        EXPECT_EQ(page.Model().ReviewCharacters(ReviewChoice::DifficultKeys, {}).characters, u"ab");
    }
}

TEST_F(ResultsUiTest, ReviewChoiceOnTheKeyDelayPage)
{
    CDlgKeyDelay page(&m_env->Look(), m_env->Texts(), ChartInput(SlowKeys(), true));
    std::vector<std::u16string> shown;
    page.SetMessageShower([&](std::u16string_view key, unsigned style) {
        shown.emplace_back(key);
        EXPECT_EQ(style, CDlgKeyDelay::kStopIcon);
    });
    EXPECT_TRUE(page.DifficultKeysButton()->isChecked());
    EXPECT_FALSE(page.ChosenCharactersEdit()->isEnabled());
    EXPECT_EQ(page.ViewList()->count(), 3);
    EXPECT_EQ(page.ViewList()->currentText(), QStringLiteral("Balloons"));

    // The difficult keys: the characters above the pass pace, slowest first.
    ASSERT_TRUE(page.OnKillActive());
    page.OnOK();
    EXPECT_EQ(page.Selection().characters, u"qzx\tp ;\rmwbvyuiotren");
    EXPECT_FALSE(page.Selection().useChosenCharacters);
    EXPECT_EQ(page.ChosenViewId(), 5);

    // Characters of one's own: an empty field keeps the page with its message.
    page.ChosenCharactersButton()->click();
    EXPECT_TRUE(page.ChosenCharactersEdit()->isEnabled());
    EXPECT_FALSE(page.OnKillActive());
    EXPECT_EQ(shown, std::vector<std::u16string>{u"IDS_ERR_REVIEW_NOCHOOSECHAR"});
    page.ChosenCharactersEdit()->setText(QStringLiteral("jkj;"));
    page.ViewList()->setCurrentIndex(1);
    ASSERT_TRUE(page.OnKillActive());
    page.OnOK();
    EXPECT_EQ(page.Selection().characters, u"jk;");
    EXPECT_TRUE(page.Selection().useChosenCharacters);
    EXPECT_EQ(page.ChosenViewId(), 1);
}

// Closes the modal sheet the flow opens once it runs: accept, then (should a page refuse to
// be left) reject, so the test never hangs.
template <typename Sheet> void CloseWhenShown(Sheet& sheet, bool accept)
{
    QTimer::singleShot(0, &sheet, [&sheet, accept] {
        if (accept)
            sheet.accept();
        if (sheet.isVisible())
            sheet.reject();
    });
}

TEST_F(ResultsUiTest, ClosingTheSheetSavesAndRecommends)
{
    m_env->CurrentResult() = Result(kind::kLesson, 300, 300, 60000, 5);
    ResultFlowInput in;
    in.mode = 2;
    in.nextLessonExists = true;
    in.keyDelays = SlowKeys();
    in.activePage = 1;
    int pages = 0;
    int active = -1;
    bool hasSaveText = true;
    const ResultFlowOutcome out = RunResultSheet(*m_env, nullptr, in, [&](CResultSheet& sheet) {
        pages = sheet.PageCount();
        active = sheet.ActiveIndex();
        hasSaveText = sheet.Button(CResultSheet::kIdSaveText) != nullptr;
        CloseWhenShown(sheet, true);
    });
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(active, 1); // the page left open last time
    EXPECT_FALSE(hasSaveText);
    EXPECT_EQ(out.recommendation, 2); // faultless: next lesson
    EXPECT_EQ(out.activePage, 1);
    EXPECT_TRUE(out.saveAsked);
    EXPECT_EQ(out.save.status, SaveOutcome::Status::Saved);
    EXPECT_EQ(m_env->UserOptions().AlwaysRecommendAction(), 1);
    EXPECT_EQ(m_env->UserOptions().OtherTypingTime(), 60000u);
    EXPECT_TRUE(m_env->Messages().empty());

    // What the next program reads: the record with its mode and the slowest keys.
    m_env->Supplier().Store().CloseUserFile();
    CUserData file;
    ASSERT_TRUE(file.Open(m_env->Supplier().Store().UserFilePath(u"ann"), true));
    ASSERT_EQ(file.Count(), 1u);
    CResultRecord back;
    ASSERT_TRUE(file.Last());
    ASSERT_TRUE(file.Read({back.data(), back.size()}));
    EXPECT_EQ(back.DeskMode(), 2);
    EXPECT_EQ(back.CharsTyped(), 300u);
    KeyDelayBlock kept;
    ASSERT_TRUE(kept.Assign(file.Profile().KeyDelayTable()));
    EXPECT_EQ(kept, SlowKeys());
}

TEST_F(ResultsUiTest, DiplomaPrintsAtOnceOrFromTheButton)
{
    struct Call
    {
        uint32_t hits;
        bool atOnce;
    };
    std::vector<Call> calls;
    ResultFlowInput in;
    in.mode = desk_mode::kTest;
    in.printDiploma = [&](const CResultRecord& record, bool atOnce) {
        calls.push_back({record.CharsTyped(), atOnce});
    };
    const CPrivileges::Bit& allow = *CPrivileges::FindBit("AllowDiploma");
    const auto run = [&](int exerciseKind, bool direct, bool allowed) {
        calls.clear();
        m_env->MutablePrivileges().Set(allow, allowed);
        m_env->UserOptions().SetPrintDiplomaDirectly(direct ? 1 : 0);
        m_env->CurrentResult() = Result(exerciseKind, 300, 290, 60000, 5);
        bool button = false;
        RunResultSheet(*m_env, nullptr, in, [&](CResultSheet& sheet) {
            CAniButton* print = sheet.Button(CResultSheet::kIdPrintDiploma);
            button = print != nullptr;
            if (print)
                print->click();
            CloseWhenShown(sheet, false);
        });
        return button;
    };
    // A test: the button previews the diploma of the result on the sheet.
    EXPECT_TRUE(run(kind::kTest, false, true));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].hits, 300u);
    EXPECT_FALSE(calls[0].atOnce);
    // "PrintDiplomaDirectly": printed before the sheet shows, and no button.
    EXPECT_FALSE(run(kind::kOriginalCopyTest, true, true));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].atOnce);
    // Free typing earns one too; a lesson never; nothing without the privilege.
    EXPECT_TRUE(run(kind::kFreeTyping, false, true));
    EXPECT_FALSE(run(kind::kLesson, true, true));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(run(kind::kTest, true, false));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ResultsUiTest, UncheckedSaveBoxStoresNothing)
{
    m_env->CurrentResult() = Result(kind::kLesson, 120, 100, 60000, 2);
    ResultFlowInput in;
    in.keyDelays = SlowKeys();
    const ResultFlowOutcome out = RunResultSheet(*m_env, nullptr, in, [&](CResultSheet& sheet) {
        sheet.ResultPage()->SaveBox()->click();
        sheet.ResultPage()->BackToDeskButton()->click();
        CloseWhenShown(sheet, false); // the caption's close box counts the same
    });
    EXPECT_FALSE(out.saveAsked);
    EXPECT_EQ(out.recommendation, 3);
    EXPECT_EQ(m_env->Supplier().Store().UserFile().Count(), 0u);
    EXPECT_EQ(m_env->UserOptions().OtherTypingTime(), 0u);
}

TEST_F(ResultsUiTest, DeniedWriteIsToldAndLosesNothing)
{
    const std::u16string path = m_env->Supplier().Store().UserFilePath(u"ann");
    m_env->Supplier().Store().CloseUserFile();
    ASSERT_TRUE(m_env->Supplier().Store().UserFile().Open(path, true));
    m_env->CurrentResult() = Result(kind::kLesson, 300, 290, 60000, 5);
    const CResultRecord before = m_env->CurrentResult();
    ResultFlowInput in;
    in.keyDelays = SlowKeys();
    const ResultFlowOutcome out = RunResultSheet(
        *m_env, nullptr, in, [&](CResultSheet& sheet) { CloseWhenShown(sheet, true); });
    EXPECT_EQ(out.save.status, SaveOutcome::Status::ResultFailed);
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages()[0].key, u"IDS_ERR_WRITEACTION_DENIED");
    // The result is still in memory: the user can go on (and save a later one).
    EXPECT_EQ(m_env->CurrentResult(), before);
    EXPECT_EQ(m_env->UserOptions().OtherTypingTime(), 0u);
}

TEST_F(ResultsUiTest, FreeTypingSavesItsText)
{
    CParadigmPump& pump = m_env->Pump();
    pump.PrepareFreeTyping(100);
    for (char16_t c : std::u16string(u"Hi there\r")) {
        char16_t expected = 0;
        uint32_t position = 0;
        bool error = false;
        pump.JudgeKey(c, expected, position, error);
    }
    m_env->CurrentResult() = Result(kind::kFreeTyping, 9, 9, 30000, 3);

    ResultSheetInput in;
    in.page =
        ResultPageInput::From(m_env->CurrentResult(), 3, m_env->UserOptions(), m_env->Privileges());
    in.freeTyping = true;
    CResultSheet sheet(*m_env, in);
    EXPECT_EQ(sheet.PageCount(), 1); // no key-delay page for free typing
    ASSERT_NE(sheet.Button(CResultSheet::kIdSaveText), nullptr);
    EXPECT_EQ(sheet.Button(CResultSheet::kIdSaveText)->text(), Text(u"IDS_CT_RESULT_SAVETEXT"));

    QString filter;
    const QString target = QString::fromStdString(m_dir.Native("mytext"));
    sheet.SetFileNameAsker([&](QWidget*, const QString& f) {
        filter = f;
        return target;
    });
    sheet.Button(CResultSheet::kIdSaveText)->click();
    EXPECT_EQ(filter, QStringLiteral("Text files (*.txt)"));
    EXPECT_EQ(m_dir.Read("mytext.txt"), test::Utf16Bytes(u"Hi there\r\n", true));

    // A folder that cannot be written: the user is told, nothing else changes.
    sheet.SetFileNameAsker([&](QWidget*, const QString&) {
        return QString::fromStdString(m_dir.Native("missing/folder/x.txt"));
    });
    EXPECT_FALSE(sheet.SaveTypedText());
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages()[0].key, u"IDS_ERR_SAVETYPEDTEXT");

    // Cancelling the dialog writes nothing and says nothing.
    sheet.SetFileNameAsker([](QWidget*, const QString&) { return QString(); });
    EXPECT_FALSE(sheet.SaveTypedText());
    EXPECT_EQ(m_env->Messages().size(), 1u);
}

TEST_F(ResultsUiTest, ReviewOfTheLastSavedResult)
{
    // A saved lesson whose slowest keys the profile kept.
    m_env->CurrentResult() = Result(kind::kLesson, 300, 290, 60000, 5);
    ResultFlowInput saved;
    saved.keyDelays =
        KeyDelayBlock::FromItems({{u'j', 1800}, {u'k', 1500}, {u'e', 1300}, {u'a', 300}});
    RunResultSheet(*m_env, nullptr, saved,
                   [&](CResultSheet& sheet) { CloseWhenShown(sheet, true); });
    ASSERT_EQ(m_env->Supplier().Store().UserFile().Count(), 1u);

    ReviewStart start;
    int difficult = 0;
    ASSERT_TRUE(
        RunReviewSheet(*m_env, nullptr, {{0, "Default view"}}, start, [&](CDlgReview& sheet) {
            difficult = int(sheet.KeyDelayPage()->Model().DifficultCount());
            EXPECT_EQ(sheet.Button(kIdOk)->text(), Text(u"IDS_CT_STARTREVIEW"));
            EXPECT_EQ(sheet.Button(kIdCancel)->text(), Text(u"IDS_CT_CLOSE"));
            CloseWhenShown(sheet, true);
        }));
    EXPECT_EQ(difficult, 3);
    EXPECT_EQ(start.plan.characters, u"jke");
    EXPECT_EQ(start.reviewed.LessonName(), u"Home row");
    EXPECT_EQ(m_env->Pump().Kind(), kind::kReview);
    const std::u16string text(m_env->Pump().Sample());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_not_of(u"jke "), std::u16string::npos);

    // Closing the sheet starts nothing.
    m_env->Pump().InstallText(u"kept", kind::kLesson, 0);
    EXPECT_FALSE(RunReviewSheet(*m_env, nullptr, {}, start,
                                [&](CDlgReview& sheet) { CloseWhenShown(sheet, false); }));
    EXPECT_EQ(m_env->Pump().Sample(), u"kept");
}

TEST_F(ResultsUiTest, ReviewWithoutAnyResultOffersOwnCharacters)
{
    ReviewStart start;
    bool forced = false;
    ASSERT_TRUE(RunReviewSheet(*m_env, nullptr, {}, start, [&](CDlgReview& sheet) {
        CDlgKeyDelay* page = sheet.KeyDelayPage();
        forced = page->ChosenCharactersButton()->isChecked() &&
                 !page->DifficultKeysButton()->isEnabled();
        page->ChosenCharactersEdit()->setText(QStringLiteral("xq"));
        CloseWhenShown(sheet, true);
    }));
    EXPECT_TRUE(forced);
    EXPECT_TRUE(m_env->Messages().empty());
    EXPECT_EQ(std::u16string(m_env->Pump().Sample()).find_first_not_of(u"xq "),
              std::u16string::npos);
}

TEST_F(ResultsUiTest, WeakPairsDrillTheInsightWithTaughtKeysOnly)
{
    CUserProfile& options = m_env->UserOptions();
    options.SetLastCourse(u"Touch Typing: English (US)");
    options.SetLastLesson(u"Review: home row with #18 #23 #19 #22");
    InsightSample s;
    s.pairs = {{u's', u'e', 5, 5 * 600}, {u't', u'h', 5, 5 * 900}};
    s.confusions = {{u'k', u'l', 6}};
    ASSERT_TRUE(m_env->Supplier().AddPracticeInsight(s));

    ReviewStart start;
    bool offered = false;
    ASSERT_TRUE(RunReviewSheet(*m_env, nullptr, {}, start, [&](CDlgReview& sheet) {
        CDlgKeyDelay* page = sheet.KeyDelayPage();
        offered = page->WeakPairsButton()->isEnabled();
        page->WeakPairsButton()->setChecked(true);
        CloseWhenShown(sheet, true);
    }));
    EXPECT_TRUE(offered);
    EXPECT_TRUE(m_env->Messages().empty());
    EXPECT_TRUE(start.plan.weakPairs);
    // "th": T is not taught yet by that lesson; "se" and the mixed-up K are.
    const WeakPairTargets want{{u"se"}, u"k"};
    EXPECT_EQ(start.plan.targets, want);
    EXPECT_EQ(m_env->Pump().Kind(), kind::kReview);
    const std::u16string text(m_env->Pump().Sample());
    ASSERT_EQ(text.size(), start.plan.size);
    EXPECT_EQ(text.find_first_not_of(start.plan.allowed), std::u16string::npos);
    EXPECT_EQ(text.find(u't'), std::u16string::npos);
    // Every whole word holds a target.
    size_t from = 0;
    for (size_t end = text.find(u' '); end != std::u16string::npos; end = text.find(u' ', from)) {
        const std::u16string word = text.substr(from, end - from);
        EXPECT_TRUE(word.find(u"se") != std::u16string::npos || word.find(u'k') != std::u16string::npos)
            << std::string(word.begin(), word.end());
        from = end + 1;
    }
}

TEST_F(ResultsUiTest, WeakPairsAreNotOfferedWithoutAnInsight)
{
    ReviewStart start;
    bool offered = true;
    RunReviewSheet(*m_env, nullptr, {}, start, [&](CDlgReview& sheet) {
        offered = sheet.KeyDelayPage()->WeakPairsButton()->isEnabled();
        CloseWhenShown(sheet, false);
    });
    EXPECT_FALSE(offered);
}

// The comment grades the typing speed of all keystrokes and the share of correct ones; the
// page shows those figures under it, so that "you reached your target" beside a net speed of
// 0 or "enough keystrokes correct" beside 80 percent explain themselves, and the big number
// is red when the net speed misses the pass speed.
TEST_F(ResultsUiTest, TheCommentShowsTheFiguresItJudged)
{
    // 200 keystrokes a minute with 20 wrong, factor 5: net 100 of 200, weighted accuracy 50,
    // but 90 percent of the keystrokes correct and a typing speed past the target of 180.
    ResultPageInput in = ResultPageInput::From(Result(kind::kTest, 200, 180, 60000, 5), 3,
                                               m_env->UserOptions(), m_env->Privileges());
    CDlgResult page(&m_env->Look(), m_env->Texts(), in);
    EXPECT_EQ(page.Grade().commentKey, u"IDS_RESULT_C_31");
    EXPECT_EQ(page.AccuracyValue()->text(), QStringLiteral("50.0% (each error counts 5 times)"));
    EXPECT_EQ(page.JudgedLabel()->text(),
              QStringLiteral("Judged on: typing speed 200 CPM (pass mark 60 CPM), correct "
                             "keystrokes 90% (pass mark 85%)."));
    EXPECT_TRUE(page.NetSpeedPassed());

    // Net 0: the speed missed the pass mark, whatever the typing speed was.
    ResultPageInput zero = ResultPageInput::From(Result(kind::kTest, 300, 240, 60000, 5), 3,
                                                 m_env->UserOptions(), m_env->Privileges());
    CDlgResult zeroPage(&m_env->Look(), m_env->Texts(), zero);
    EXPECT_EQ(zeroPage.NetSpeedValue()->text(), QStringLiteral("0 CPM"));
    EXPECT_EQ(zeroPage.Grade().commentKey, u"IDS_RESULT_C_30");
    EXPECT_FALSE(zeroPage.NetSpeedPassed());
    EXPECT_NE(zeroPage.NetSpeedValue()->palette().color(QPalette::WindowText),
              page.NetSpeedValue()->palette().color(QPalette::WindowText));
    EXPECT_TRUE(zeroPage.JudgedLabel()->text().contains(QStringLiteral("typing speed 300 CPM")));

    // In words a minute, 59 characters against a pass mark of 60 must not read as equal.
    ResultPageInput words = ResultPageInput::From(Result(kind::kTest, 59, 59, 60000, 5), 3,
                                                  m_env->UserOptions(), m_env->Privileges());
    words.wordsPerMinute = true;
    CDlgResult wordsPage(&m_env->Look(), m_env->Texts(), words);
    EXPECT_EQ(wordsPage.Grade().speedGrade, 0);
    EXPECT_TRUE(wordsPage.JudgedLabel()->text().contains(
        QStringLiteral("typing speed 11.8 WPM (pass mark 12.0 WPM)")))
        << wordsPage.JudgedLabel()->text().toStdString();

    // A lesson of level 5 halves the pass speed the net speed is judged against.
    ResultPageInput lesson = ResultPageInput::From(Result(kind::kLesson, 40, 40, 60000, 5), 2,
                                                   m_env->UserOptions(), m_env->Privileges());
    lesson.lessonLevel = 5;
    CDlgResult lessonPage(&m_env->Look(), m_env->Texts(), lesson);
    EXPECT_TRUE(lessonPage.NetSpeedPassed()); // 40 against a pass speed of 30
    EXPECT_DOUBLE_EQ(lessonPage.SpeedGauge()->PassPlace(), 30.0 / 180.0);
}

TEST_F(ResultsUiTest, Screenshots)
{
    const QString dir = ScreenshotDir();
    m_env->UserOptions().SetTabString(u"TAB");
    m_env->UserOptions().SetSpaceString(u"SP");

    ResultSheetInput in;
    in.page = ResultPageInput::From(Result(kind::kLesson, 300, 294, 62000, 5), 2,
                                    m_env->UserOptions(), m_env->Privileges());
    in.page.nextLessonExists = true;
    in.page.worstConfusion = {u'e', u'r', 4};
    in.keyDelays = TypicalKeys();
    CResultSheet sheet(*m_env, in);
    sheet.show();
    QApplication::processEvents();
    EXPECT_TRUE(sheet.grab().save(dir + "/result_page.png"));
    sheet.SetActivePage(1);
    QApplication::processEvents();
    EXPECT_TRUE(sheet.grab().save(dir + "/result_keydelay.png"));

    CDlgReview review(*m_env, in.page.result, TypicalKeys(),
                      {{0, "Default view"}, {1, "Standard view"}}, true);
    review.show();
    QApplication::processEvents();
    EXPECT_TRUE(review.grab().save(dir + "/review_sheet.png"));
}

} // namespace
} // namespace kf
