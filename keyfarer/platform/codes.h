#pragma once

// The codes the program's parts hand each other and store: exercise kinds, desk modes, end
// reasons, desk commands, message-box styles and results, and screen modes. They live here,
// below every room, so that the record files, the engine and the widgets name them alike;
// nothing else spells these numbers. Each family is a typed enumeration inside a namespace
// of its own, so the short names stay apart and an enumerator still compares with the plain
// integer a record or a caller holds.

#include <cstdint>

namespace kf {

// --- exercise kinds: what text an exercise used (a byte of every result record)
namespace kind {
enum ExerciseKind : int {
    kLesson = 10,          // phases or sentences of a lesson
    kCodeLesson = 20,      // recognised as a lesson of a code course; never produced
    kKeyDrill = 21,        // key drill of a course with its own keyboard
    kTest = 30,
    kTest31 = 31,          // further test kinds: recognised, never produced
    kTest32 = 32,
    kReview = 33,          // review of chosen characters
    kCourseReview = 34,    // review within a course with its own keyboard
    kSlideShow = 35,
    kOriginalCopyTest = 36,
    kTest37 = 37,
    kFreeTyping = 99,
    kNothing = 9999,       // the engine's "nothing loaded"; never stored
};
} // namespace kind
using kind::ExerciseKind;

// Every test check takes all five test kinds.
constexpr bool IsTestKind(int k)
{
    return k == kind::kTest || k == kind::kTest31 || k == kind::kTest32 ||
           k == kind::kOriginalCopyTest || k == kind::kTest37;
}
// Kinds graded against the lesson's level.
constexpr bool IsLessonTextKind(int k)
{
    return k == kind::kLesson || k == kind::kCodeLesson || k == kind::kKeyDrill ||
           k == kind::kSlideShow;
}
// Kinds whose typed keys go through the course's code tips.
constexpr bool IsCodeCourseKind(int k)
{
    return k == kind::kCodeLesson || k == kind::kKeyDrill || k == kind::kCourseReview;
}
// Kinds practised as one drill: they always continue with phase 0, and their result record
// carries the review label. Test kind 31 counts with the code-course kinds here.
constexpr bool IsDrillKind(int k)
{
    return IsCodeCourseKind(k) || k == kind::kTest31;
}
// Kinds whose lesson may open with a prenotice.
constexpr bool HasPrenoticeKind(int k)
{
    return k == kind::kLesson || k == kind::kCodeLesson || k == kind::kKeyDrill;
}

// --- desk modes (a byte of every result record)
namespace desk_mode {
enum DeskMode : int {
    kIdle = 1,
    kLesson = 2,
    kTest = 3,
    kReview = 4,
    kGame = 5,
    kSlideShow = 21,
};
} // namespace desk_mode
using desk_mode::DeskMode;

// Modes of an exercise that runs on the desk (every mode but the idle desk).
constexpr bool IsExerciseMode(int m)
{
    return m == desk_mode::kLesson || m == desk_mode::kTest || m == desk_mode::kReview ||
           m == desk_mode::kGame || m == desk_mode::kSlideShow;
}
// Modes that belong to a lesson: its practice and the slide show that opens it.
constexpr bool IsLessonMode(int m)
{
    return m == desk_mode::kLesson || m == desk_mode::kSlideShow;
}

// --- end reasons ("abort types", a byte of every result record)
namespace abort_type {
enum EndReason : int {
    kNone = 0,             // no exercise ran
    kTimeOut = 1,
    kLessonAborted = 2,    // a lesson or its slide show
    kTestAborted = 3,
    kGameAborted = 4,
    kFinished = 5,
    kGameOver = 6,         // reported by the game
    kReviewAborted = 7,
};
} // namespace abort_type
using abort_type::EndReason;

// The end reason of Escape or the stop icon in a desk mode; kNone in the idle desk.
constexpr EndReason AbortReasonForMode(int mode)
{
    switch (mode) {
    case desk_mode::kLesson:
    case desk_mode::kSlideShow:
        return abort_type::kLessonAborted;
    case desk_mode::kTest:
        return abort_type::kTestAborted;
    case desk_mode::kGame:
        return abort_type::kGameAborted;
    case desk_mode::kReview:
        return abort_type::kReviewAborted;
    default:
        return abort_type::kNone;
    }
}

// --- desk commands (the tool icons' numbers, also the frame's)
namespace desk_cmd {
enum DeskCommand : int {
    kSwitchUser = 1,       // not an icon: a click on the user area of the idle desk
    kGetStarted = 108,
    kPageNext = 109,
    kPagePrev = 110,
    kSound = 111,
    kGame = 112,
    kGameConfig = 113,
    kHelp = 114,
    kNextLesson = 32770,
    kChangePassword = 32771,
    kExit = 32772,
    kHomePage = 32773,
    kTrain = 32774,
    kExamine = 32775,
    kConfig = 32776,
    kStatistics = 32777,
    kStop = 32778,
    kSelectLesson = 32780,
    kSelectTest = 32781,
    kTrainConfig = 32783,
    kBack = 32784,
    kTestConfig = 32785,
    kReview = 32787,
    kReviewConfig = 32788,
    kHelpAlt = 57670,      // the platform's help command: the same as kHelp
};
} // namespace desk_cmd
using desk_cmd::DeskCommand;

// --- the message box: style bits and results (the platform's values)
enum MessageStyle : unsigned {
    kMbOk = 0x00,
    kMbOkCancel = 0x01,
    kMbAbortRetryIgnore = 0x02,
    kMbYesNoCancel = 0x03,
    kMbYesNo = 0x04,
    kMbRetryCancel = 0x05,
    kMbButtonMask = 0x0F,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
    kMbIconMask = 0xF0,
};
// The usual pairs: an error with OK, a yes/no question.
constexpr unsigned kMbError = kMbOk | kMbIconError;
constexpr unsigned kMbQuestionYesNo = kMbYesNo | kMbIconQuestion;
constexpr unsigned kMbInformation = kMbOk | kMbIconInformation;

constexpr unsigned MessageButtons(unsigned style)
{
    return style & kMbButtonMask;
}
constexpr unsigned MessageIcon(unsigned style)
{
    return style & kMbIconMask;
}

enum MessageResult : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7,
};

// --- screen modes (the user option "ScreenSize")
namespace screen_mode {
enum ScreenMode : int {
    kWindow = 0,           // a window with caption around the desk
    kWorkArea = 1,         // the whole work area, without caption or border
    kFullScreen = 2,       // the whole screen, the desk scaled
};
} // namespace screen_mode
using screen_mode::ScreenMode;

// A stored value outside 0 to 2 counts as the work area.
constexpr ScreenMode ScreenModeFromOption(int value)
{
    return value == screen_mode::kWindow || value == screen_mode::kFullScreen
               ? ScreenMode(value)
               : screen_mode::kWorkArea;
}

} // namespace kf
