#pragma once

// DeskSurface: what the desk session (desksession.h) needs of the world around it — the
// program's objects, the shared operations, the dialogs and the windows of the desk. The desk
// widget implements it over its environment and its child windows; tests of the session give
// a plain one. Nothing here names a toolkit type: texts, numbers and the engine's buffers.

#include "platform/textformat.h"
#include "session/deskrules.h"
#include "session/keydelayblock.h"
#include "session/statisticsblock.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class CKeyboardLayout;
class CParadigmPump;
class CPrivileges;
class CPump_TypingData;
class CResultRecord;
class CUserProfile;
class ExerciseClock;

// What a game tells of itself when it has ended: its own score and the speed level it
// reached (0..4, auto-adjust moves it during the game), and its name.
struct DeskGameSummary
{
    std::u16string name;
    int32_t score = 0;
    int level = 0;
};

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
    int mode = 0;
    bool freeTyping = false;
    int lessonLevel = 0;
    bool nextLessonExists = false;
    int activePage = 0; // the result sheet's page left open last time
    // The user leaves the exercise (back or exit icon): what follows is decided, so the
    // sheet offers no next step; the save box stays.
    bool leaving = false;
    KeyDelayBlock keyDelays;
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
};

// A game the user chose in the game chooser: the game's index in the host's list and the
// lesson its material comes from.
struct DeskGameChoice
{
    int game = 0;
    std::u16string coursePath;
    std::u16string courseName;
    std::u16string lessonName;
};

// What a game answered for one typed character.
struct DeskGameAnswer
{
    enum Kind {
        Ignored, // nothing to hit: the keystroke is not judged
        Hit,     // textIndex is the character hit (an ordered game: judge at the position)
        Miss,    // no live object carries it: a wrong stroke
    };
    Kind kind = Ignored;
    int32_t textIndex = -1;
};

class DeskSurface
{
public:
    virtual ~DeskSurface() = default;

    // --- the program's objects
    virtual CParadigmPump& Pump() = 0;
    virtual CPump_TypingData& Supplier() = 0;
    virtual CUserProfile& UserOptions() = 0;
    virtual CResultRecord& CurrentResult() = 0;
    virtual const CPrivileges& Privileges() = 0;
    virtual CKeyboardLayout& KeyboardLayout() = 0;
    // Loads a layout file into KeyboardLayout() (message shown on failure).
    virtual bool LoadKeyboardLayout(std::u16string_view file) = 0;
    virtual ExerciseClock& DeskClock() = 0;

    // --- the background music (nothing where no music plays)
    // Sets what allows the music ("AllowBackgndMusic", the sound switch); answers whether it
    // may play now.
    virtual bool AllowMusic(bool byOptions, bool bySwitch) = 0;
    // Plays the desk's piece; false when it could not be started.
    virtual bool PlayDeskMusic() = 0;
    virtual void PauseMusic(bool paused) = 0;
    virtual void StopMusic() = 0;

    // --- shared operations
    virtual std::u16string Text(std::u16string_view key) = 0;
    // The skinned message box over the desk; returns the MessageResult.
    virtual int Message(std::u16string_view key, unsigned style,
                        const std::vector<FormatArg>& args = {}) = 0;
    virtual void BeginBusy(std::u16string_view statusKey) = 0;
    virtual void EndBusy() = 0;
    virtual void PlayUiSound(desk::UiSound sound) = 0;
    // The key sound switch of the application.
    virtual void SetSoundOn(bool on) = 0;
    virtual void ExitProgram() = 0;

    // --- dialogs (each stores what the user chose in the user options)
    // The lesson chooser; false when cancelled.
    virtual bool ChooseLesson(std::u16string& coursePath, std::u16string& courseName) = 0;
    // The test chooser; false when cancelled.
    virtual bool ChooseTest() = 0;
    // The result sheet with the save it asks for.
    virtual DeskResultChoice ShowResult(const DeskResultRequest& request) = 0;
    // The review sheet; true when the engine holds a review text to practise.
    virtual bool ChooseReview(DeskReviewChoice& out) = 0;

    // --- the windows of the desk
    // A mode was entered: icons, the view and its options, the clock (started paused for
    // clockLimitSeconds, or running at once for a game), the keyboard marks, the panel.
    struct ModeView
    {
        int mode = 0;
        int kind = 0;
        int displaySize = 255;
        int fontPercent = 100;
        std::u16string fontName;
        uint32_t clockLimitSeconds = 0;
    };
    virtual void ShowMode(const ModeView& view) = 0;
    // The user's options changed while the mode stays: the view takes the view options of
    // the mode on the page it shows (font, colours, spacing), the clock goes on.
    virtual void ReapplyViewOptions(const ModeView& view) { (void)view; }
    // The running state changed (the first character of the exercise was typed).
    virtual void RunningChanged() = 0;
    // The text view: a page of the sample with what was typed of it, and the caret.
    virtual void ShowPage(const char16_t* sample, uint32_t sampleLength, const char16_t* typed,
                          uint32_t typedLength, uint32_t caret) = 0;
    virtual void SetSampleLength(uint32_t length) = 0;
    virtual void SetCaret(uint32_t offset) = 0;
    // The first character of the page shown now, relative to the page loaded last.
    virtual uint32_t ShownPageStart() = 0;
    // Stops the view's animations and forgets the keystrokes it holds back.
    virtual void StopView() = 0;
    virtual void ClearWaitingKeys() = 0;
    virtual void ShowNotice(const std::u16string& title, const std::u16string& description,
                            const std::u16string& footer) = 0;
    virtual void HideNotice() = 0;
    // Marks the next key and its finger (found false: no mark).
    virtual void MarkNextKey(char16_t ch, bool found) = 0;
    // The on-screen keyboard, or the hands picture in its place.
    virtual void SetKeyboardShown(bool shown) = 0;
    // The keyboard shows the layout loaded now.
    virtual void RefreshKeyboard() = 0;
    virtual void ShowStatistics(const StatisticsBlock& block, double errorFactor) = 0;
    virtual void FlashWink() = 0;
    virtual void Repaint() = 0;

    // --- the game host and the slide view (false / nothing without one)
    virtual bool GameHostPresent() = 0;
    virtual bool ChooseGame(DeskGameChoice& out) = 0;
    // Starts game number game (the host's list) on the engine's text; the host reads the
    // user's game options itself.
    virtual bool StartGame(int game) = 0;
    virtual bool GameOrdered() = 0;
    virtual DeskGameAnswer GameKey(char16_t ch) = 0;
    virtual void PauseGame(bool paused) = 0;
    virtual void StopGame() = 0;
    // The game that ran last, once stopped (its score and level stay until the next start).
    virtual DeskGameSummary GameSummary() { return {}; }
    virtual bool OpenSlides(int32_t lessonIndex, const std::u16string& extraFile) = 0;
    // Moves one frame (forward true); false at the end of the show in that direction.
    virtual bool StepSlides(bool forward) = 0;
    virtual void CloseSlides() = 0;
};

} // namespace kf
