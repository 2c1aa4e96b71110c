/*
 * Builds a ReviewPlan either from the reviewed result or from weak-pair targets, both taking size
 * and minutes from the profile, and GenerateReview turns a plan into the engine's text.
 * TaughtCharacters resolves the user's last course through the supplier and loads it into the
 * engine when the engine holds another. It then collects the characters up to the last lesson and
 * returns empty as soon as any step fails.
 */
#include "session/resultreview.h"

#include "content/courserefanswer.h"
#include "content/lessonrecord.h"
#include "platform/codes.h"
#include "platform/lasterror.h"
#include "platform/random.h"
#include "session/paradigmpump.h"
#include "session/practicetextgenerator.h"
#include "users/pump_typingdata.h"

#include <algorithm>

namespace kf {

uint32_t ReviewMinutes(uint8_t duration)
{
    // A stored 0 counts as 3 minutes; 1 to 255 are used as they stand.
    return duration == 0 ? 3 : duration;
}

ReviewPlan PlanReview(const CResultRecord& reviewed, const ReviewSelection& selection,
                      const CUserProfile& profile)
{
    ReviewPlan plan;
    plan.characters = selection.characters;
    plan.size = ReviewSizeFromOption(profile.ReviewGenerateSize());
    plan.minutes = ReviewMinutes(profile.ReviewDuration());
    const int k = reviewed.ExerciseKind();
    // Only code lessons and key drills keep their course, and only when the page's difficult keys
    // were taken; every other review runs on the characters alone.
    if ((k == kind::kCodeLesson || k == kind::kKeyDrill) && !selection.useChosenCharacters) {
        plan.courseFile = reviewed.CourseName();
        plan.label = reviewed.ExtraName();
    }
    return plan;
}

ReviewPlan PlanWeakPairReview(const WeakPairTargets& targets, std::u16string_view allowed,
                              const CUserProfile& profile)
{
    ReviewPlan plan;
    plan.size = ReviewSizeFromOption(profile.ReviewGenerateSize());
    plan.minutes = ReviewMinutes(profile.ReviewDuration());
    plan.weakPairs = true;
    plan.targets = targets;
    plan.allowed = allowed;
    return plan;
}

std::u16string TaughtCharacters(CParadigmPump& engine, CPump_TypingData& supplier,
                                const CUserProfile& profile, int layoutType)
{
    if (profile.LastCourse().empty())
        return {};
    // The key is set first so that a failing resolve reports the course-info message.
    supplier.SetErrorKey(u"IDS_ERR_LOADCOURESEINFO");
    if (!supplier.ResolveCourseRef(CourseRefAnswer::kCourse, layoutType, profile.WhichHand(),
                                   profile.LastCourse(), 0, {}))
        return {};
    CourseRefAnswer answer;
    if (!answer.Assign(supplier.Result(), true) || answer.Kind() == CourseRefAnswer::kNothing ||
        answer.CoursePath().empty())
        return {};
    // A course already in the engine is not reloaded but must allow word practice; a newly loaded
    // one must be a standard course.
    if (engine.CourseFile() != answer.CoursePath()) {
        bool standard = true;
        std::u16string layoutFile;
        if (!engine.LoadCourse(answer.CoursePath(), standard, layoutFile) || !standard)
            return {};
    } else if (!engine.WordPracticePossible()) {
        return {};
    }
    int32_t index = -1;
    if (!engine.FindLesson(profile.LastLesson(), index))
        return {};
    bool keypad = false, enter = false;
    std::u16string taught = engine.CollectLessonCharacters(index, true, keypad, enter, false);
    if (taught.empty())
        return {};
    // The blank is always part of the result, even when no lesson taught it.
    if (taught.find(u' ') == std::u16string::npos)
        taught += u' ';
    return taught;
}

bool GenerateReview(CParadigmPump& engine, const ReviewPlan& plan, std::u16string& layoutFile)
{
    layoutFile.clear();
    if (plan.weakPairs) {
        // The dictionaries are loaded only when the word dictionary is empty.
        if (engine.WordDictionary().empty())
            engine.LoadDictionaries(u"dictionary.txt", u"numdictionary.txt");
        ReseedFromClock();
        // The size is capped at the engine's maximum; a size of 0 or a failed generation sets
        // NoMoreItems before the engine is touched.
        const size_t size = std::min(plan.size, CParadigmPump::kMaxLength);
        std::u16string text;
        if (size == 0 || !MakeWeakPairText(Random(), engine.WordDictionary(), plan.allowed,
                                           plan.targets, size, text)) {
            SetLastError(err::NoMoreItems);
            return false;
        }
        // Only the review phase gets a length; every other phase stays 0.
        std::array<uint32_t, CParadigmPump::kPhases> lengths{};
        lengths[CParadigmPump::kReviewPhase] = static_cast<uint32_t>(size);
        engine.InstallText(std::move(text), kind::kReview, -1, lengths);
        return true;
    }
    return engine.MakeReviewText(plan.characters, plan.size, plan.courseFile, layoutFile,
                                 plan.label);
}

} // namespace kf
