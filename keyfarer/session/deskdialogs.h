#pragma once

// DeskDialogs: what the desk session asks of the user and of the program around it — the
// interface texts, the message box, the busy cursor, the interface sounds, the choosers, the
// result and review sheets, loading a keyboard layout (with its message), and leaving the
// program. The desk's widgets implement it over the program's environment; tests and a
// headless run answer from a script.

#include "platform/codes.h"
#include "platform/textformat.h"
#include "session/deskgame.h"
#include "session/deskrules.h"
#include "session/keydelayblock.h"
#include "session/weakpairtext.h"
#include "users/practiceinsight.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

// A finished game as its result page shows it: the game's own figures and what the desk
// counted of the keystrokes and of the targets that escaped.
struct GameResultFigures
{
    DeskGameSummary game;
    uint32_t hits = 0;    // targets hit (correct keystrokes)
    uint32_t wrong = 0;   // keystrokes that hit nothing
    uint32_t escaped = 0; // targets that got away
};

// What the result step needs to know of a finished exercise.
struct DeskResultRequest
{
    DeskMode mode{};
    bool freeTyping = false;
    int lessonLevel = 0;
    bool nextLessonExists = false;
    int activePage = 0; // the result sheet's page left open last time
    // The user leaves the exercise (back or exit icon): what follows is decided, so the
    // sheet offers no next step; the save box stays.
    bool leaving = false;
    KeyDelayBlock keyDelays;
    // The exercise's confusions and pair delays (added to the practice insight when the
    // result is saved) and its most frequent confusion (count 0: none), which the page names.
    InsightSample insight;
    InsightSample::Confusion worstConfusion;
    // Set for a game: its result is shown as a game's, not graded as typing.
    bool game = false;
    GameResultFigures gameFigures;
};

// What the user chose on the result sheet.
struct DeskResultChoice
{
    int recommendation = 3; // recommendation:: codes of resultevaluation.h
    int activePage = 0;
};

// A review the user chose on the review sheet; the engine then holds its text.
struct DeskReviewChoice
{
    std::u16string characters;
    std::u16string courseFile;
    std::u16string label;
    std::u16string layoutFile; // the keyboard the review needs; empty for the user's own
    // A "Weak pairs" review: what it practises and the characters it may use, so that "once
    // again" draws a new text of the same targets (it has no chosen characters).
    bool weakPairs = false;
    WeakPairTargets weakTargets;
    std::u16string weakAllowed;
};

class DeskDialogs
{
public:
    virtual ~DeskDialogs() = default;

    virtual std::u16string Text(std::u16string_view key) = 0;
    // The message box over the desk; returns the MessageResult.
    virtual int Message(std::u16string_view key, unsigned style,
                        const std::vector<FormatArg>& args = {}) = 0;
    virtual void BeginBusy(std::u16string_view statusKey) = 0;
    virtual void EndBusy() = 0;
    virtual void PlayUiSound(desk::UiSound sound) = 0;
    // Readies a sound so that its first play, inside a keystroke, starts at once.
    virtual void PrepareUiSound(desk::UiSound sound) = 0;
    // The key sound switch of the application.
    virtual void SetSoundOn(bool on) = 0;
    // Loads a layout file into the user's keyboard layout (message shown on failure).
    virtual bool LoadKeyboardLayout(std::u16string_view file) = 0;
    virtual void ExitProgram() = 0;

    // The choosers store what the user chose in the user options.
    // The lesson chooser; false when cancelled.
    virtual bool ChooseLesson(std::u16string& coursePath, std::u16string& courseName) = 0;
    // The test chooser; false when cancelled. book: the user's book chosen in "My texts", empty
    // when a test or free typing was chosen (the options name it).
    virtual bool ChooseTest(std::u16string& book) = 0;
    // The result sheet with the save it asks for.
    virtual DeskResultChoice ShowResult(const DeskResultRequest& request) = 0;
    // The review sheet; true when the engine holds a review text to practise.
    virtual bool ChooseReview(DeskReviewChoice& out) = 0;
};

} // namespace kf
