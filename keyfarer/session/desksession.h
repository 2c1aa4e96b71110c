#pragma once

// DeskSession: the typing desk without its windows. It holds the desk mode, the practice
// phase and the notice the desk waits on, starts every kind of exercise (lesson, slide show,
// test, free typing, review, game), judges each typed character in order, ends exercises,
// follows the result page's recommendation and answers what the tool commands do. Whatever
// it needs works on the exercise objects lent to it (DeskObjects); what it shows goes to a
// DeskView, what it asks to DeskDialogs, the music to DeskMusic, and a game and a slide show
// plug in through DeskGame and DeskSlides. It owns the exercise clock and decides how each
// mode runs it. So the whole flow runs in tests and headless without a window.
//
// The road of an exercise: Start... prepares the engine's text and the current result record
// and enters a mode; JudgeKey takes the characters one by one (Escape asks to abort, a notice
// waits for its key, the first key resumes the clock, the last one ends the exercise);
// EndExercise completes the result record and hands the result step to the dialogs, whose
// answer decides what starts next.

#include "platform/codes.h"
#include "session/bookpractice.h"
#include "session/deskdialogs.h"
#include "session/deskgame.h"
#include "session/deskgameround.h"
#include "session/deskmusic.h"
#include "session/deskobjects.h"
#include "session/deskrules.h"
#include "session/deskslides.h"
#include "session/deskview.h"
#include "session/exerciseclock.h"
#include "session/keydelayblock.h"
#include "session/keystrokequeue.h"
#include "session/typingstatistics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kf {

class LessonRecord;

// The end of an exercise, as EndExercise left it for the result step.
struct FinishedExercise
{
    EndReason abortType = abort_type::kNone;
    DeskMode mode{};     // the desk mode the exercise ran in (zero: none yet)
    ExerciseKind kind{}; // the exercise kind
    uint32_t timeMs = 0; // rounded to whole seconds
    uint32_t totalHits = 0;
    uint32_t correctHits = 0;
    bool freeTyping = false;
    KeyDelayBlock keyDelays; // the slowest characters (at most 256)
};

class DeskSession : private DeskGameEvents
{
public:
    DeskSession(const DeskObjects& objects, DeskView& view, DeskDialogs& dialogs,
                DeskMusic& music);

    // The game host and the slide show (not owned; null: none, the default).
    void SetGame(DeskGame* game) { m_game.SetHost(game); }
    bool HasGame() const { return m_game.Present(); }
    void SetSlides(DeskSlides* slides) { m_slides = slides; }
    // The exercise clock: each mode starts it as its rule says (paused until the first key,
    // or running at once for a game); the desk's clock window shows and ticks it.
    ExerciseClock& Clock() { return m_clock; }
    const ExerciseClock& Clock() const { return m_clock; }

    // --- starts (each shows its message and leaves the mode as it was when it fails)
    // A lesson: with choose the lesson chooser runs first (when the privilege allows).
    bool StartLesson(bool choose);
    // A test or free typing: with choose the test chooser runs first.
    bool StartTest(bool choose);
    bool StartFreeTyping();
    // A page of the user's book, as an untimed test: the page after the last one typed to its
    // end, the first page the view shows of the rest (desksession_book.cpp).
    bool StartBook(const std::u16string& name);
    // The book of the test under way or ended last (null: a test text or free typing).
    const BookPractice* Book() const { return m_book.get(); }
    // The review sheet, then the review of the characters chosen there.
    bool StartReview();
    // The last review again with a new text.
    bool RestartReview();
    // A game: the host's chooser, the lesson's text, mode 5. False without a game host.
    bool StartGame();
    // Advances "Last_Lesson" to the next lesson and starts it; false when there is none.
    bool StartNextLesson();
    // The same exercise again (lesson, test, review or game).
    bool RestartExercise();
    // The first mode after login, by the privileges' start mode and "ChoiceLessonAtStartup";
    // chooseLesson runs the lesson command (the icon's way, with its checks).
    void StartAfterLogin(const std::function<void()>& chooseLesson);

    // --- during an exercise
    // One typed character as the desk receives it (8 backspace, 13 Enter, 27 Escape): judged
    // at once, or after the page turn under way and the keys that came before it.
    void TypeKey(char16_t ch);
    // Whether an input method may compose text for the desk now: an exercise takes characters
    // and no notice waits for its key (a commit of several characters would end the notice
    // with its first and have the rest judged).
    bool TakesComposedText() const
    {
        return desk::TakesComposedText(m_mode) && m_awaitedKey == 0;
    }
    // The characters an input method committed, each as TypeKey takes it, for as long as the
    // desk takes composed text: the rest of a commit whose character ended the exercise, or a
    // phase, belongs to nothing that follows.
    void TypeComposedText(std::u16string_view chars);
    // The view began and ended turning a page: the keys typed meanwhile wait for the new page
    // and the clock stands still during the turn.
    void PageTurnStarted();
    void PageTurnFinished();
    size_t WaitingKeys() const { return m_keys.Waiting(); }
    // One character judged now, in order after those judged before.
    void JudgeKey(char16_t ch);
    // Ends the running exercise: the result step, then what it recommends, or the idle desk.
    void EndExercise(EndReason abortType);
    // The back icon: an exercise with typed work ends as the stop icon ends it (the result
    // step with its save box, the end reason of the mode), then the idle desk follows
    // whatever the sheet recommended; without typed work it is straight back.
    void Back();
    // Back to the idle desk without a result.
    void ReturnToIdleDesk();
    // The idle desk as the desk first shows it (nothing to stop).
    void ShowIdleDesk() { EnterMode(desk_mode::kIdle); }
    // Escape or the stop icon: the abort of the mode.
    void Abort() { EndExercise(AbortReasonForMode(m_mode)); }
    // The clock's limit was reached.
    void TimeOut();
    // The clock's second: rebuilds the statistics block for the panel (not in the idle desk
    // or a slide show).
    void RefreshStatistics();
    // Asks whether to abort, the clock and the music paused meanwhile; true for yes.
    bool AskAbort();
    // The frame is asked to close: false keeps the program open. Typed work is asked about
    // and, on yes, ended as QueryExit ends it.
    bool QueryClose();
    // The exit icon: during an exercise with typed characters it asks the abort question
    // first (also in a test that may not be aborted, as the icon always leaves); false keeps
    // the program open. On yes the exercise ends as the stop icon ends it (the result step
    // with its save box), so nothing typed is lost unless the user unticks the box; an
    // exercise without typed characters returns to the idle desk at once.
    bool QueryExit();
    // The next and previous slide; after the last slide a lesson of Type 2 starts its
    // practice and one of slides alone returns to the idle desk.
    bool NextSlide();
    bool PreviousSlide();
    // The game reported an escaped target and the time it was on the field.
    void GameMiss(int32_t textIndex, uint32_t milliseconds);
    // The game is over (end reason 6).
    void GameOver() override { EndExercise(abort_type::kGameOver); }
    // Moves "Last_Lesson" to the next lesson and, in a lesson or slide show, starts it.
    bool NextLessonCommand();
    // The program lost the keyboard to another window: the clock, a running game and the
    // music wait. True when it paused a running clock (the view then pauses its caret).
    bool ProgramLeft();
    // The program has the keyboard again: what ProgramLeft paused goes on (a clock that was
    // paused before stays paused). True when the clock runs again.
    bool ProgramReturned();
    // The sound switch: key sounds and the music, as far as the privileges allow.
    void ToggleSoundSwitch();
    // The background music: allowed by "AllowBackgndMusic" and the sound switch; play starts
    // the desk's piece when nothing plays.
    void UpdateMusic(bool play);
    void StopMusic();
    // The keyboard shows the user's layout again (login, the options sheet).
    void UserLayoutShown() { m_shownLayoutIsUsers = true; }
    // An option sheet changed the user's options: a running exercise's view takes them at
    // once, the keyboard and its marks follow, and the music is switched.
    void OptionsChanged();

    // --- state
    DeskMode Mode() const { return m_mode; }
    // The current lesson's own display size (255: the user's "StdDisplaySize").
    int LessonDisplaySize() const { return m_displaySize; }
    int Phase() const { return m_phase; }
    // 0 none, -1 any key, else the character that ends the notice.
    int AwaitedKey() const { return m_awaitedKey; }
    uint32_t PageStart() const { return m_pageStart; }
    bool Running() const { return m_running; }
    const std::u16string& Caption() const { return m_caption; }
    const std::u16string& CourseFile() const { return m_courseFile; }
    const std::u16string& TestSource() const { return m_testSource; }
    const FinishedExercise& LastFinished() const { return m_finished; }
    int LastRecommendation() const { return m_recommendation; }
    void SetLastRecommendation(int r) { m_recommendation = r; }
    bool SoundSwitchOn() const { return m_soundSwitch; }
    bool HasRunWithText() const;
    TypingStatistics& Statistics() { return m_stats; }

private:
    // Lessons (desksession_start.cpp).
    bool LoadCourse(const std::u16string& coursePath);
    bool LoadLayoutFor(const std::u16string& layoutFile);
    bool MakeLessonText(int32_t lessonIndex, const LessonRecord& lesson, size_t size);
    void BeginLessonPractice(int32_t lessonIndex, const LessonRecord& lesson);
    bool StartSlides(int32_t lessonIndex, const LessonRecord& lesson);
    // Key references of the course's layout type spelled out for the user's keyboard.
    std::u16string ExpandKeys(std::u16string_view text) const;
    bool BeginTest(const std::u16string& source);
    // The engine's test text is text, the test document source (a book's page or its rest).
    bool LoadBookText(const std::u16string& source, std::u16string_view text);
    // A book's page ended: typed to its end, the position moves past it and is kept (and the
    // user hears when that was the book's end).
    void BookPageEnded(int abortType);
    bool BeginReview(const std::u16string& layoutFile);
    bool BeginGame(int game, const std::u16string& lessonName);

    void PrepareExerciseRecord(DeskMode mode, const std::u16string& course,
                               const std::u16string& lesson);
    void EnterMode(DeskMode mode);
    void ShowPhaseNotice(int phase);
    void ShowNotice(const std::u16string& title, const std::u16string& description,
                    const std::u16string& footer, int awaitedKey);
    void HideNotice();
    // The view shows length characters of the sample from start (a new page).
    void LoadPage(uint32_t start, uint32_t length);
    void ShowNextKey();
    void SetRunning(bool running);
    // The steps of one judged character after the checks of JudgeKey.
    void JudgeCharacter(char16_t ch);
    // An ordered game: the engine's position passes over what cannot be typed (counted as
    // typed, as nobody can type it). True when that reached the end of the text.
    bool PassUntypable();
    // The first half of a pair an ordered game took whole, judged at the position; true when
    // it completed the text.
    bool JudgeGameHalf(char16_t half);
    void FollowRecommendation(const DeskResultChoice& choice);
    // Ends the exercise with a result step whose next step is already decided (the user
    // leaves it by the back or exit icon): the sheet offers no choice and the idle desk
    // follows.
    void EndForLeaving();
    // The result of a finished exercise goes to the surface; leaving: no next step offered.
    // False when there was nothing to show (the idle desk was entered instead).
    bool CompleteExercise(EndReason abortType, bool leaving, DeskResultChoice& choice);
    // Stops a running game and closes an open slide show (once).
    void CloseSeams();
    // Stops the view's page turn and forgets the keys that waited for it.
    void StopView();

    // DeskGameEvents
    void ReportMiss(int32_t textIndex, uint32_t milliseconds) override
    {
        GameMiss(textIndex, milliseconds);
    }
    // Readies the key sounds before the first key.
    void PrepareKeySounds();
    // The clock as the mode's rule starts it.
    void StartClockFor(DeskMode mode);

    CParadigmPump& m_pump;
    CPump_TypingData& m_supplier;
    CUserProfile& m_options;
    CResultRecord& m_result;
    const CPrivileges& m_privileges;
    CKeyboardLayout& m_layout;
    DeskView& m_view;
    DeskDialogs& m_dialogs;
    DeskMusic& m_music;
    DeskGameRound m_game;
    DeskSlides* m_slides = nullptr;
    ExerciseClock m_clock;
    KeystrokeQueue m_keys;
    bool m_turning = false;    // the view turns a page: keys wait
    bool m_turnPaused = false; // the clock was paused by that turn
    bool m_leftWhilePaused = false; // the clock was paused already when the program was left
    TypingStatistics m_stats;
    FinishedExercise m_finished;

    DeskMode m_mode = desk_mode::kIdle;
    int m_phase = -1;
    int m_awaitedKey = 0;
    uint32_t m_modeEntries = 0; // counts EnterMode: a new exercise (or the idle desk) began
    uint32_t m_pageStart = 0;
    int32_t m_lessonIndex = -1;
    std::u16string m_courseFile;
    std::u16string m_courseName;
    std::u16string m_testSource;
    std::unique_ptr<BookPractice> m_book; // the book whose page the test types
    std::u16string m_caption;
    int m_recommendation = 3;
    bool m_running = false; // the first character of the exercise has been typed
    bool m_soundSwitch = true;
    bool m_slidesOpen = false;  // the slide view was opened and not closed since
    bool m_deskMusic = false;         // the desk's piece was handed to the player
    bool m_shownLayoutIsUsers = true; // the keyboard shows the user's layout, not a course's
    int m_displaySize = 255;
    int m_fontPercent = 100;

    // The result sheet's page left open last, and what the last review practised.
    int m_resultSheetPage = 0;
    std::u16string m_reviewCharacters;
    std::u16string m_reviewCourse;
    std::u16string m_reviewLabel;
    bool m_reviewWeakPairs = false;
    WeakPairTargets m_reviewTargets;
    std::u16string m_reviewAllowed;
};

} // namespace kf
