/*
 * Turns a finished exercise's hit counts and time into the result page's figures, grades,
 * next-step recommendation, sound and end-reason text. EvaluateResult's gradeValue feeds
 * Recommend, and its grades feed SoundGrade, whose value ResultSoundIndex maps to a slot in the
 * sound table.
 */
#include "session/resultevaluation.h"

#include "platform/textformat.h"
#include "platform/codes.h"

#include <algorithm>

namespace kf {

ResultFigures ComputeResultFigures(const ResultInput& in)
{
    ResultFigures f;
    f.wordsPerMinute = in.wordsPerMinute;
    // Speeds and the goal are divided by kCharactersPerWord for words per minute, and by 1 to stay
    // in characters.
    const double u = in.wordsPerMinute ? kCharactersPerWord : 1;
    // The same factor, 0 counting as 5, goes into net speed, accuracy and the weighted errors.
    const int64_t factor = in.errorFactor == 0 ? 5 : in.errorFactor;
    const int64_t p = in.totalHits;
    const int64_t c = in.correctHits;
    f.netSpeed = NetSpeed(p, c, factor, in.elapsedMs) / u;
    f.goal = in.fullmark / u;
    f.accuracy = Accuracy(p, c, factor);
    f.totalHits = p;
    f.grossSpeed = GrossSpeed(p, in.elapsedMs) / u;
    f.errors.errors = ErrorHits(p, c);
    f.errors.factor = factor;
    f.errors.weighted = f.errors.errors * factor;
    // Integer division drops the milliseconds; a time under one second shows as 1.
    f.seconds = std::max<int64_t>(in.elapsedMs / 1000, 1);
    return f;
}

ResultGrade EvaluateResult(const ResultInput& in)
{
    ResultGrade g;
    int64_t full = in.fullmark;
    int64_t pass = in.pass;
    // With pass 200 and full 180, pass becomes 180 * 6 / 10 = 108.
    if (pass >= full)
        pass = full * 6 / 10;
    g.speed = in.elapsedMs > 0 ? in.totalHits * 60000 / in.elapsedMs : 0;
    if (IsLessonTextKind(in.kind)) {
        const int64_t level = in.lessonLevel > 9 || in.lessonLevel < 0 ? 0 : in.lessonLevel;
        // Level 3 keeps 7/10: full 180 becomes 126 and pass 60 becomes 42.
        full = (10 - level) * full / 10;
        pass = (10 - level) * pass / 10;
    }
    g.pass = pass;
    g.fullmark = full;
    if (in.kind == kind::kFreeTyping)
        g.accuracy = 100;
    else
        g.accuracy = in.totalHits > 0 ? in.correctHits * 100 / in.totalHits : 0;

    if (g.speed < pass) {
        g.speedGrade = 0;
    } else if (full > pass) {
        // q counts half-distances from pass to full. With pass 60, full 180 and speed 150, q = 2 *
        // 90 / 120 = 1, which gives grade 2. A speed at or above full gives q of 2 or more, which
        // gives grade 3.
        const int64_t q = 2 * (g.speed - pass) / (full - pass);
        g.speedGrade = q == 0 ? 1 : q == 1 ? 2 : 3;
    } else {
        g.speedGrade = 3;
    }
    g.accuracyGrade = g.accuracy >= 100 ? 2 : g.accuracy >= in.passAccuracy ? 1 : 0;
    // Speed grade in the units and accuracy grade in the tens: grades 3 and 2 give 23.
    g.gradeValue = g.speedGrade + 10 * g.accuracyGrade;
    g.commentKey = FormatText(u"IDS_RESULT_C_%d%s",
                              {g.speedGrade, FormatText(u"%d", {g.accuracyGrade})});
    return g;
}

Recommendation Recommend(const RecommendationInput& in)
{
    Recommendation r;
    const bool testOrFree = IsTestKind(in.kind) || in.kind == kind::kFreeTyping;
    const bool lessonOrTestMode = in.mode == desk_mode::kLesson || in.mode == desk_mode::kTest;
    // A lesson may go on only when NextLesson found one; other non-test kinds in lesson or test
    // mode always may.
    if (in.chooseLessonPrivilege && lessonOrTestMode && !testOrFree)
        r.nextLessonPossible = in.kind == kind::kLesson ? in.nextLessonExists : true;
    r.saveForced = testOrFree && in.alwaysSaveTestsPrivilege;
    r.nextLessonHidden = in.mode == desk_mode::kTest || IsTestKind(in.kind);
    // A next lesson is preselected only in lesson mode and only for gradeValue 20 to 23 (accuracy
    // grade 2 at any speed grade), when it is possible.
    if (in.mode != desk_mode::kLesson)
        r.preselected = recommendation::kBackToDesk;
    else if (in.gradeValue >= 20 && in.gradeValue <= 23 && r.nextLessonPossible)
        r.preselected = recommendation::kNextLesson;
    else
        r.preselected = recommendation::kOnceAgain;
    return r;
}

int RecommendationOfChoice(int choice)
{
    switch (choice) {
    case 1:
        return recommendation::kNextLesson;
    case 2:
        return recommendation::kBackToDesk;
    default:
        return recommendation::kOnceAgain;
    }
}

int SoundGrade(const ResultGrade& grade)
{
    const int sum = grade.speedGrade + grade.accuracyGrade;
    // Speed 2 with accuracy 1 gives 4; speed 3 with accuracy 2 gives 6, capped at 5.
    if (grade.speedGrade >= 1 && grade.accuracyGrade >= 1)
        return std::min(sum + 1, 5);
    return std::min(sum, 2);
}

int ResultSoundIndex(int soundGrade)
{
    if (soundGrade == 5)
        return 3;
    if (soundGrade == 3 || soundGrade == 4)
        return 2;
    return 1;
}

std::u16string AbortTypeTextKey(int abortType)
{
    switch (abortType) {
    case abort_type::kTimeOut:
        return u"IDS_RESULT_ABORTTYPE_TIMEOUT";
    case abort_type::kLessonAborted:
        return u"IDS_RESULT_ABORTTYPE_TRAINABORT";
    case abort_type::kTestAborted:
        return u"IDS_RESULT_ABORTTYPE_TESTABORT";
    case abort_type::kGameAborted:
        return u"IDS_RESULT_ABORTTYPE_GAMEABORT";
    case abort_type::kFinished:
        return u"IDS_RESULT_ABORTTYPE_FINISH";
    case abort_type::kGameOver:
        return u"IDS_RESULT_ABORTTYPE_GAMEOVER";
    case abort_type::kReviewAborted:
        return u"IDS_RESULT_ABORTTYPE_REVIEWABORT";
    default:
        return {};
    }
}

} // namespace kf
