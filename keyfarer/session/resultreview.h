#pragma once

// Starting a review from the newest stored result: which characters, how long a text, which
// course (a key drill of a course with its own keyboard is reviewed within that course when
// the user takes its difficult keys), and how long the review runs. The review text itself
// comes from the exercise engine (CParadigmPump::MakeReviewText).

#include "session/keydelaypage.h"
#include "session/weakpairtext.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

#include <cstdint>
#include <string>

namespace kf {

class CParadigmPump;
class CPump_TypingData;

struct ReviewPlan
{
    std::u16string characters; // what the review practises
    size_t size = 0;           // characters of the review text
    // The course the review runs in (a key drill of a course with its own keyboard, its
    // difficult keys taken); empty for a review of the chosen characters alone.
    std::u16string courseFile;
    std::u16string label; // the reviewed course's label, stored with the review
    uint32_t minutes = 3; // the clock counts down this long
    // "Weak pairs": dictionary words rich in these targets of the practice insight, of the
    // allowed characters only (any when empty), instead of the characters above.
    bool weakPairs = false;
    WeakPairTargets targets;
    std::u16string allowed;
};

// The review's minutes: "Duration" of section "Review", 0 counting as 3.
uint32_t ReviewMinutes(uint8_t duration);

// The plan for reviewing the characters the key-delay page handed over, for the newest
// stored result and the user's review options.
ReviewPlan PlanReview(const CResultRecord& reviewed, const ReviewSelection& selection,
                      const CUserProfile& profile);
// The plan of a "Weak pairs" review of those targets and characters (the review's size and
// minutes as for any review).
ReviewPlan PlanWeakPairReview(const WeakPairTargets& targets, std::u16string_view allowed,
                              const CUserProfile& profile);

// The characters the user's course has taught: those of every lesson from the first up to
// his "Last_Lesson" (of the same keypad flag) and the blank. The course is his "Last_Course",
// resolved through the supplier for the keyboard's layout type and hand and loaded into the
// engine when the engine holds another. Empty, meaning no limit, when there is no such
// standard course or lesson (a course with its own keyboard has no dictionary words).
std::u16string TaughtCharacters(CParadigmPump& engine, CPump_TypingData& supplier,
                                const CUserProfile& profile, int layoutType);

// Generates the review text into the engine (kind 33, or 34 within a course; a "Weak pairs"
// review is kind 33 from the word dictionary, seeded as every practice text is). layoutFile
// receives the course's keyboard for a review within a course; empty otherwise. False
// (reason in the last-error value) keeps the engine's previous text.
bool GenerateReview(CParadigmPump& engine, const ReviewPlan& plan, std::u16string& layoutFile);

} // namespace kf
