/*
 * Runs the two modal sheets that follow an exercise. RunResultSheet builds the result sheet's
 * input from the desk's current result record, the user options and the caller's figures, then
 * shows the sheet. It saves the result afterwards only when the sheet asked for a save and
 * characters were typed. RunReviewSheet loads the newest stored result and the practice insight
 * through the supplier, shows the review sheet, turns the choice into a review plan, resolves the
 * plan's course to a file and generates the review text. Before exec, each sheet goes to the
 * caller's hook or else to the test hook kept in a function-local static.
 */
#include "session/ui/resultsheetflow.h"

#include "content/courserefanswer.h"
#include "content/keyboardlayout.h"
#include "content/privileges.h"
#include "platform/codes.h"
#include "session/paradigmpump.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/dlgreview.h"
#include "session/ui/resultsheet.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

#include <QDialog>

namespace kf {

namespace {


ResultSheetHook& TestResultHook()
{
    // A function-local static exists from first use and lives for the whole program;
    // SetResultSheetHookForTesting replaces it, and an empty function switches it off because
    // callers test it for emptiness.
    static ResultSheetHook hook;
    return hook;
}

ReviewSheetHook& TestReviewHook()
{
    static ReviewSheetHook hook;
    return hook;
}

} // namespace

void SetResultSheetHookForTesting(ResultSheetHook hook)
{
    TestResultHook() = std::move(hook);
}

void SetReviewSheetHookForTesting(ReviewSheetHook hook)
{
    TestReviewHook() = std::move(hook);
}

ResultFlowOutcome RunResultSheet(DeskEnvironment& env, QWidget* owner, const ResultFlowInput& input,
                                 const ResultSheetHook& hook)
{
    CResultRecord& record = env.CurrentResult();
    CUserProfile& options = env.UserOptions();

    ResultSheetInput sheetInput;
    // The page is first filled from the record, options and privileges; the caller's values are
    // then set on top for what the record does not hold.
    sheetInput.page = ResultPageInput::From(record, input.mode, options, env.Privileges());
    sheetInput.page.lessonLevel = input.lessonLevel;
    sheetInput.page.nextLessonExists = input.nextLessonExists;
    sheetInput.page.leaving = input.leaving;
    sheetInput.page.game = input.game;
    sheetInput.page.gameFigures = input.gameFigures;
    sheetInput.page.worstConfusion = input.worstConfusion;
    sheetInput.keyDelays = input.keyDelays;
    sheetInput.freeTyping = input.freeTyping;
    sheetInput.activePage = input.activePage;
    const int exerciseKind = record.ExerciseKind();
    // A diploma needs a callback, the privilege and a test or free-typing exercise; a lesson never
    // gets one, even with the privilege.
    const bool diploma = input.printDiploma && env.Privileges().AllowDiploma() &&
                         (IsTestKind(exerciseKind) || exerciseKind == kind::kFreeTyping);
    // Direct printing happens before the sheet opens; otherwise the sheet's button lambda captures
    // input and record by reference, and both outlive the sheet, which ends in the block below.
    if (diploma && options.PrintDiplomaDirectly())
        input.printDiploma(record, true);
    else if (diploma)
        sheetInput.printDiploma = [&input, &record] { input.printDiploma(record, false); };

    ResultFlowOutcome out;
    {
        // The block ends the sheet's lifetime before saving, so the dialog is gone while the busy
        // notice shows.
        CResultSheet sheet(env, sheetInput, owner);
        // The caller's hook takes precedence; the test hook runs only when no hook is passed.
        if (hook)
            hook(sheet);
        else if (TestResultHook())
            TestResultHook()(sheet);
        sheet.exec();
        out.recommendation = sheet.Recommendation();
        out.activePage = sheet.ActiveIndex();
        // A save ticked for a record with no characters typed is dropped, so an empty exercise is
        // never stored.
        out.saveAsked = sheet.SaveRequested() && record.CharsTyped() > 0;
    }

    if (out.saveAsked) {
        env.BeginBusy(u"IDS_MES_SAVEACTION");
        PumpResultStore store(env.Supplier());
        out.save = SaveExerciseResult(store, options, record, input.keyDelays, input.mode,
                                      input.insight);
        env.EndBusy();
        // A denied write is reported here only when SaveExerciseResult has not reported it itself.
        if (out.save.denied && !out.save.reported)
            env.ShowMessage(u"IDS_ERR_WRITEACTION_DENIED", owner, kMbError);
    }
    // Set on every path, whether or not anything was saved.
    options.SetAlwaysRecommendAction(1);
    return out;
}

bool RunReviewSheet(DeskEnvironment& env, QWidget* owner, std::vector<ReviewViewEntry> views,
                    ReviewStart& out, const ReviewSheetHook& hook)
{
    CPump_TypingData& supplier = env.Supplier();
    CResultRecord reviewed;
    // A user who has stored nothing yet still reviews characters of his own: the sheet opens
    // with an empty chart instead of a read error.
    const CUserData& file = supplier.Store().UserFile();
    // The newest record (index -1) is read unless the user file is open and empty; a file that is
    // not open still goes through the load and can end the function with false.
    if (!file.IsOpen() || file.Count() > 0) {
        supplier.SetErrorKey(u"IDS_ERR_HISTORYITEM");
        if (!supplier.LoadResultRecord(-1, false))
            return false;
        if (!supplier.CheckResultSize(CResultRecord::kSize, true))
            return false;
        // The supplier's answer is copied only after it passes the size check for a result record.
        reviewed.Assign(supplier.Result());
    }
    KeyDelayBlock keyDelays;
    keyDelays.Assign(env.UserOptions().KeyDelayTable());
    // "Weak pairs": the practice insight's worst pairs and keys among those the course taught.
    WeakPairTargets weakPairs;
    std::u16string taught;
    {
        PracticeInsight insight;
        supplier.SetErrorKey(u"IDS_ERR_LOADINSIGHT");
        // Weak pairs are offered only when the file is open and a non-empty insight loads; a
        // failed insight load does not stop the review, it leaves taught and weakPairs empty.
        if (file.IsOpen() && supplier.LoadPracticeInsight(insight) && !insight.Empty()) {
            taught = TaughtCharacters(env.Pump(), supplier, env.UserOptions(),
                                      env.KeyboardLayout().LayoutType());
            weakPairs = ChooseWeakPairTargets(insight, taught);
        }
    }

    ReviewSelection selection;
    {
        // views is moved into the sheet and is not used again here; the sheet learns only whether
        // any weak pair exists.
        CDlgReview sheet(env, reviewed, keyDelays, std::move(views), !weakPairs.Empty(), owner);
        if (hook)
            hook(sheet);
        else if (TestReviewHook())
            TestReviewHook()(sheet);
        // A sheet closed without Accept returns false before any profile change.
        if (sheet.exec() != QDialog::Accepted)
            return false;
        selection = sheet.Selection();
        out.viewId = sheet.ChosenViewId();
    }
    CUserProfile& options = env.UserOptions();
    options.SetReviewViewId(static_cast<uint8_t>(out.viewId));

    out.reviewed = reviewed;
    // A weak-pair plan is built from the insight's targets and the taught characters; otherwise
    // the plan comes from the reviewed record and the user's selection.
    out.plan = selection.weakPairs ? PlanWeakPairReview(weakPairs, taught, options)
                                   : PlanReview(reviewed, selection, options);
    // The result names its course as the catalogue does; the review within it needs the
    // course's file.
    if (!out.plan.courseFile.empty()) {
        supplier.SetErrorKey(u"IDS_ERR_LOADCOURESEINFO");
        // The course is looked up by the name the plan carries. courseFile is replaced only when
        // the answer assigns, is not kNothing and has a path; otherwise the name stays.
        if (!supplier.ResolveCourseRef(CourseRefAnswer::kCourse, -1, -1, out.plan.courseFile, 0,
                                       {}))
            return false;
        CourseRefAnswer answer;
        if (answer.Assign(supplier.Result(), true) && answer.Kind() != CourseRefAnswer::kNothing &&
            !answer.CoursePath().empty())
            out.plan.courseFile = answer.CoursePath();
    }

    env.BeginBusy(u"IDS_MES_STARTREVIEW");
    const bool made = GenerateReview(env.Pump(), out.plan, out.layoutFile);
    env.EndBusy();
    if (!made) {
        env.ShowMessage(u"IDS_ERR_GENERATEREVIEWDATA", owner, kMbError);
        return false;
    }
    return true;
}

} // namespace kf
