/*
 * Decides whether a saved result earns a certificate. It checks, in turn, the exercise kind and
 * desk mode, then the end reason, then the grade. The grade comes from EvaluateResult, which gets
 * the record's keystroke counts and typing time together with the user's own pass, full-mark,
 * accuracy and error-factor options.
 */
#include "reports/diplomaoffer.h"

#include "platform/codes.h"
#include "session/resultevaluation.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

namespace kf {

DiplomaOffer OfferDiploma(const CResultRecord& record, const CUserProfile& options)
{
    const int kind = record.ExerciseKind();
    if ((!IsTestKind(kind) && kind != kind::kFreeTyping) || record.DeskMode() == desk_mode::kGame)
        return {false, u"IDS_ERR_DIPLOMA_KIND"};
    const int end = record.EndReason();
    if (end != abort_type::kFinished && end != abort_type::kTimeOut)
        return {false, u"IDS_ERR_DIPLOMA_UNFINISHED"};

    ResultInput grading;
    grading.totalHits = record.CharsTyped();
    grading.correctHits = record.CharsCorrect();
    grading.elapsedMs = record.TypingTime();
    grading.kind = kind;
    grading.pass = int32_t(options.SinglePass());
    grading.fullmark = int32_t(options.SingleFullmark());
    grading.passAccuracy = int32_t(options.PassAccuracy());
    grading.errorFactor = int32_t(options.ErrorFactor());
    grading.wordsPerMinute = options.SpeedUnitWpm() != 0;
    const ResultGrade grade = EvaluateResult(grading);
    // Both the speed grade and the accuracy grade must reach at least 1.
    if (grade.speedGrade < 1 || grade.accuracyGrade < 1)
        return {false, u"IDS_ERR_DIPLOMA_BELOWPASS"};
    return {true, {}};
}

} // namespace kf
