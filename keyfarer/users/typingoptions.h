#pragma once

// The typing options page: six boxes, and the lesson ("train"), test and review groups with
// their durations (1 to 60 minutes) and lists. All of it needs EditTypingOptions. Opened from
// the desk for one kind of exercise, the page runs in a mode that disables the groups that do
// not belong to it, and while that exercise runs its own settings are locked too:
//
//   lesson mode   the test and review groups, the abort box, the practice plan, two spaces
//   test mode     the lesson time, text length and width (not the practice plan), the review
//                 group, and the key-tips, all-characters and two-space boxes; in free
//                 typing the wrong-key, all-characters and abort boxes instead of those three
//   review mode   the test time and text, the lesson time, length and width (not the
//                 practice plan), and the key-tips, all-characters and two-space boxes
//   train locked  lesson time, length, width and practice plan
//   test locked   test time and test text
//   review locked review time and length
//   display size allowed = false: the width list

#include "users/optionrules.h"

#include <optional>
#include <string>

namespace kf {

class CPrivileges;
class CUserProfile;

enum class TypingPageMode { Options, Lesson, Test, Review };

struct TypingPageContext
{
    TypingPageMode mode = TypingPageMode::Options;
    bool trainLocked = false;
    bool testLocked = false;
    bool reviewLocked = false;
    bool displaySizeAllowed = true;
    int exerciseKind = 0; // 99: free typing (test mode)
};

struct TypingPageState
{
    bool keyTips = false;   // AllowKeyboardTips
    bool errorKey = false;  // AllowErrorKey
    bool advanceKb = false; // Keyboard_AdvanceView
    bool backspace = false; // AllowBackspace
    bool twoSpace = false;  // TwoSpaceSentence
    std::u16string trainTime;
    // Lists: -1 when the stored value fits no entry.
    int trainSize = 0;    // "GenerateSize" of "Train", 0 to 2
    int displaySize = -1; // StdDisplaySize, 0 to 4
    int practiceType = 0; // 0 to 1
    std::u16string testTime;
    int testType = 0; // Data_GenerateType, 0 to 2
    bool allowAbort = false;
    std::u16string reviewTime;
    int reviewSize = 0; // "GenerateSize" of "Review", 0 to 2
};

struct TypingPageEnables
{
    bool keyTips = false, errorKey = false, advanceKb = false, backspace = false, twoSpace = false;
    bool trainTime = false, trainSize = false, displaySize = false, practiceType = false;
    bool testTime = false, testType = false, allowAbort = false;
    bool reviewTime = false, reviewSize = false;
    // The group frames follow their controls.
    bool TestGroup() const { return testTime || testType || allowAbort; }
    bool ReviewGroup() const { return reviewTime || reviewSize; }
    bool TrainGroup() const { return trainTime || trainSize || displaySize || practiceType; }
};

// Entries of the page's lists.
inline constexpr int kContentSizeEntries = 3;
inline constexpr int kDisplaySizeEntries = 5;
inline constexpr int kPracticeTypeEntries = 2;
inline constexpr int kTestTypeEntries = 3;

TypingPageEnables TypingPageEnabled(const CPrivileges& privileges,
                                    const TypingPageContext& context);

// The page as it opens: a list whose stored value matches none of its entries (the shipped
// text length 4096, a practice plan or test text out of range) shows no entry (-1), and OK
// keeps that value unless the user chooses an entry.
TypingPageState LoadTypingPage(const CUserProfile& profile);

// OK's checks: the lesson, test and review times, in that order, each while enabled, 1 to 60
// ("IDS_ERR_TIMINGVALUERANGE").
std::optional<OptionRefusal> CheckTypingPage(const TypingPageState& state,
                                             const TypingPageEnables& enables);

// OK's stores (nothing without EditTypingOptions): the lesson time and length while the
// length list is enabled, the practice plan while its list or the length list is enabled,
// the test time and text, the review time and length while the review length list is
// enabled, the width while its list is enabled and shows an entry, and the six boxes.
void StoreTypingPage(const TypingPageState& state, const TypingPageEnables& enables,
                     const CPrivileges& privileges, CUserProfile& profile);

} // namespace kf
