// The running exercise: modes, judging, notices, pages, the end and what follows it. The
// starts of the exercises are in desksession_start.cpp.
#include "session/desksession.h"

#include "content/lessonrecord.h"
#include "content/privileges.h"
#include "platform/clock.h"
#include "platform/typable.h"
#include "session/deskrules.h"
#include "session/exerciseclock.h"
#include "session/paradigmpump.h"
#include "session/practicetextgenerator.h"
#include "session/resultevaluation.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

#include <algorithm>
#include <utility>

namespace kf {

DeskSession::DeskSession(const DeskObjects& objects, DeskView& view, DeskDialogs& dialogs,
                         DeskMusic& music)
    : m_pump(objects.pump), m_supplier(objects.supplier), m_options(objects.options),
      m_result(objects.result), m_privileges(objects.privileges), m_layout(objects.layout),
      m_view(view), m_dialogs(dialogs), m_music(music)
{
    m_keys.SetSink([this](const TypedKeystroke& key) { JudgeKey(key.code); });
    m_keys.SetBusy([this] { return m_turning; });
}

bool DeskSession::HasRunWithText() const
{
    return m_clock.HasRun() && m_pump.Position() > 0;
}

// --- judging ----------------------------------------------------------------------------

void DeskSession::JudgeKey(char16_t ch)
{
    // A slide show takes no keys; its frames turn with the icons.
    if (m_mode == desk_mode::kSlideShow)
        return;
    // The idle desk: Escape asks whether to leave the program.
    if (m_mode == desk_mode::kIdle) {
        if (ch == desk::kEscapeKey && m_dialogs.Message(u"IDS_MES_ASKQUIT", kMbQuestionYesNo) == kIdYes)
            m_dialogs.ExitProgram();
        return;
    }
    if (ch == desk::kEscapeKey) {
        if (m_mode == desk_mode::kTest && !m_options.AllowAbort())
            return;
        if (AskAbort())
            Abort();
        return;
    }
    if (m_awaitedKey != 0) {
        if (m_awaitedKey == -1 || ch == char16_t(m_awaitedKey))
            HideNotice();
        return;
    }
    JudgeCharacter(ch);
}

void DeskSession::JudgeCharacter(char16_t ch)
{
    CParadigmPump& pump = m_pump;
    ExerciseClock& clock = m_clock;
    // The first key starts the time.
    if (clock.Paused())
        clock.Resume();
    const bool game = m_mode == desk_mode::kGame;
    // No backspacing into an earlier page, nor in a game.
    if (ch == desk::kBackspaceKey && (game || pump.Position() <= m_pageStart + m_view.ShownPageStart()))
        return;
    // A game answers first: a game that hands out its own targets counts what it committed,
    // an ordered one is judged at the engine's position like any text.
    bool counted = false;
    if (game && m_game.Present()) {
        const DeskGameRound::KeyOutcome out = m_game.Key(ch);
        if (out.kind == DeskGameRound::KeyOutcome::NotJudged)
            return;
        if (out.kind == DeskGameRound::KeyOutcome::Committed) {
            pump.CountCommittedCharacter(out.textIndex);
            if (pump.Position() >= pump.Length()) {
                EndExercise(abort_type::kFinished);
                return;
            }
            counted = true;
        } else {
            // The ordered games pass over what cannot be typed, and so does the engine's
            // position; a pair the game took whole is judged half by half.
            if (PassUntypable() ||
                (out.heldHalf != 0 && IsLowSurrogate(ch) && JudgeGameHalf(out.heldHalf))) {
                EndExercise(abort_type::kFinished);
                return;
            }
        }
    }
    char16_t expected = 0;
    uint32_t newPosition = pump.Position();
    bool error = false;
    if (!counted) {
        if (pump.JudgeKey(ch, expected, newPosition, error) == JudgeResult::Complete) {
            EndExercise(abort_type::kFinished);
            return;
        }
        // Sound, next key, caret.
        const bool freeTyping = pump.Kind() == kind::kFreeTyping;
        m_dialogs.PlayUiSound(error ? desk::kStrikeErrorSound : desk::kStrikeSound);
        ShowNextKey();
        if (freeTyping) {
            // The text grows with the typing; the caret stands on the last typed character.
            m_view.SetSampleLength(newPosition);
            m_view.SetCaret(newPosition > 0 ? newPosition - 1 : 0);
        } else {
            m_view.SetCaret(newPosition - m_pageStart);
        }
        if (m_stats.RecordKeyDelay(ch, expected, m_mode, pump.AllowErrorKey()))
            m_view.FlashWink();
    } else {
        m_view.FlashWink();
    }
    // The first character starts the record's time and the running icons.
    const uint32_t startAt = pump.Kind() == kind::kFreeTyping ? 2 : 1;
    if (newPosition >= startAt && !m_running) {
        m_result.SetStartTime(LocalNow());
        SetRunning(true);
    }
    // The end of a phase page: the next phase's notice, then its page.
    if ((m_mode == desk_mode::kLesson || m_mode == desk_mode::kReview) && m_phase >= 0 &&
        m_phase < desk::kPhaseCount && newPosition > 0) {
        const uint32_t end = m_pageStart + pump.PhaseLength(m_phase);
        if (end > 0 && newPosition >= end && newPosition < pump.Length()) {
            clock.Pause();
            const LessonRecord* lesson = pump.Course().Lesson(m_lessonIndex);
            const unsigned bits = lesson ? unsigned(pump.LessonPhases(lesson->Name())) : 1u;
            auto hasText = [&](int p) { return pump.PhaseLength(p) > 0; };
            m_phase = desk::NextPhase(m_phase, bits, pump.Kind(), pump.PracticeTypeIs1(), hasText);
            const uint32_t left = pump.Length() - newPosition;
            const uint32_t length =
                std::min(pump.PhaseLength(m_phase) ? pump.PhaseLength(m_phase) : left, left);
            ShowPhaseNotice(m_phase);
            LoadPage(newPosition, length);
        }
    }
}

bool DeskSession::PassUntypable()
{
    CParadigmPump& pump = m_pump;
    const std::u16string_view sample = pump.Sample();
    while (pump.Position() < pump.Length() && TypableLength(sample, pump.Position()) == 0)
        pump.CountCommittedCharacter(0);
    return pump.Position() >= pump.Length();
}

bool DeskSession::JudgeGameHalf(char16_t half)
{
    CParadigmPump& pump = m_pump;
    char16_t expected = 0;
    uint32_t newPosition = 0;
    bool error = false;
    if (pump.JudgeKey(half, expected, newPosition, error) == JudgeResult::Complete)
        return true;
    m_stats.RecordKeyDelay(half, expected, m_mode, pump.AllowErrorKey());
    return false;
}

bool DeskSession::AskAbort()
{
    ExerciseClock& clock = m_clock;
    const bool wasPaused = clock.Paused();
    clock.Pause();
    const uint32_t asked = TickCount();
    m_music.Pause(true);
    if (m_mode == desk_mode::kGame)
        m_game.Pause(true);
    const bool yes = m_dialogs.Message(u"IDS_MES_ASKABORT", kMbQuestionYesNo) == kIdYes;
    if (m_mode == desk_mode::kGame)
        m_game.Pause(false);
    m_music.Pause(false);
    if (!wasPaused)
        clock.Resume();
    m_stats.ShiftLastKeystroke(TickCount() - asked);
    return yes;
}

bool DeskSession::QueryClose()
{
    if (m_mode == desk_mode::kIdle)
        return true;
    if (m_mode == desk_mode::kTest && !m_options.AllowAbort())
        return false;
    if (!m_running) {
        ReturnToIdleDesk();
        return true;
    }
    if (!AskAbort())
        return false;
    EndForLeaving();
    return true;
}

bool DeskSession::QueryExit()
{
    if (m_mode == desk_mode::kIdle)
        return true;
    if (m_running && !AskAbort())
        return false;
    EndForLeaving();
    return true;
}

void DeskSession::GameMiss(int32_t textIndex, uint32_t milliseconds)
{
    const std::u16string_view sample = m_pump.Sample();
    if (m_mode != desk_mode::kGame)
        return;
    m_game.CountEscape();
    if (textIndex >= 0 && size_t(textIndex) < sample.size())
        m_stats.ReportMiss(sample[size_t(textIndex)], milliseconds);
}

// --- modes, notices, pages ----------------------------------------------------------------

void DeskSession::PrepareExerciseRecord(DeskMode mode, const std::u16string& course,
                                        const std::u16string& lesson)
{
    // A new exercise replaces a slide show or a game that may still be open.
    CloseSeams();
    CParadigmPump& pump = m_pump;
    CResultRecord& result = m_result;
    result = CResultRecord();
    result.SetCourseName(course);
    result.SetLessonName(lesson);
    const int kind = pump.Kind();
    std::u16string label;
    if (IsDrillKind(kind) && pump.ReviewLabel(label))
        result.SetExtraName(std::u16string_view(label).substr(0, 31));
    result.SetExerciseKind(uint8_t(kind));
    result.SetLessonIndex(uint16_t(std::max<int32_t>(pump.LessonIndex(), 0)));
    result.SetDeskMode(uint8_t(mode));
    m_stats.PrepareExercise(pump.Sample(), kind == kind::kFreeTyping);
    m_running = false;
    m_keys.Clear();
    m_finished = FinishedExercise();
}

void DeskSession::OptionsChanged()
{
    if (m_mode == desk_mode::kLesson || m_mode == desk_mode::kTest ||
        m_mode == desk_mode::kReview) {
        DeskView::ModeView view;
        view.mode = m_mode;
        view.kind = m_pump.Kind();
        if (m_mode == desk_mode::kLesson) {
            view.displaySize = m_displaySize;
            view.fontPercent = m_fontPercent;
            view.fontName = m_pump.Course().Header().FontName();
        }
        m_view.ReapplyViewOptions(view);
        ShowNextKey();
    }
    m_view.RefreshKeyboard();
    UpdateMusic(m_mode == desk_mode::kIdle);
}

void DeskSession::EnterMode(DeskMode mode)
{
    // Only a keypad lesson shows the keypad; it says so before it enters its mode.
    if (mode != desk_mode::kLesson)
        m_view.SetKeypadShown(false);
    m_mode = mode;
    m_awaitedKey = 0;
    m_running = false;
    ++m_modeEntries;
    CParadigmPump& pump = m_pump;
    StartClockFor(mode);
    DeskView::ModeView view;
    view.mode = mode;
    view.kind = pump.Kind();
    if (mode == desk_mode::kLesson) {
        view.displaySize = m_displaySize;
        view.fontPercent = m_fontPercent;
        view.fontName = pump.Course().Header().FontName();
    }
    m_view.ShowMode(view);
    if (mode != desk_mode::kIdle) {
        PrepareKeySounds();
        ShowNextKey();
        RefreshStatistics();
    }
    if (mode != desk_mode::kGame)
        UpdateMusic(true);
    m_view.Repaint();
}

// The key sounds are readied when an exercise starts, not at the first key they would delay.
void DeskSession::PrepareKeySounds()
{
    m_dialogs.PrepareUiSound(desk::kStrikeSound);
    m_dialogs.PrepareUiSound(desk::kStrikeErrorSound);
}

void DeskSession::StartClockFor(DeskMode mode)
{
    const CUserProfile& options = m_options;
    m_clock.Stop();
    switch (mode) {
    case desk_mode::kLesson:
    case desk_mode::kTest:
    case desk_mode::kReview: {
        // The time counts down from the first key: the clock waits paused until then.
        const uint32_t limit =
            mode == desk_mode::kLesson ? desk::LessonLimitSeconds(options.TrainTime())
            : mode == desk_mode::kTest ? (m_book ? 0 : desk::TestLimitSeconds(options.TestTime()))
                                       : desk::ReviewLimitSeconds(options.ReviewDuration());
        // A book's page is untimed: the clock counts up.
        m_clock.SetLimit(limit, limit != 0);
        m_clock.Start(true);
        break;
    }
    case desk_mode::kGame: {
        // A game's field moves at once, and so does its time; it counts down only with a limit.
        const uint32_t limit = desk::GameLimitSeconds(options.GameTiming());
        m_clock.SetLimit(limit, limit != 0);
        m_clock.Start(false);
        break;
    }
    default:
        // The idle desk and a slide show count no time.
        break;
    }
}

void DeskSession::StopView()
{
    m_view.StopView();
    m_turning = false;
    m_turnPaused = false;
    m_keys.Clear();
}

// --- keys and page turns ----------------------------------------------------------------

void DeskSession::TypeKey(char16_t ch)
{
    m_keys.Submit({ch});
}

void DeskSession::TypeComposedText(std::u16string_view chars)
{
    const uint32_t entered = m_modeEntries;
    for (char16_t ch : chars) {
        if (!TakesComposedText() || m_modeEntries != entered)
            return;
        TypeKey(ch);
    }
}

void DeskSession::PageTurnStarted()
{
    m_turning = true;
    // The first key on the new page was not typed right after the last one of the old.
    m_stats.BreakPairs();
    // The time of a turn is not the user's.
    if (m_clock.Running() && !m_clock.Paused()) {
        m_clock.Pause();
        m_turnPaused = true;
    }
}

void DeskSession::PageTurnFinished()
{
    m_turning = false;
    if (m_turnPaused) {
        m_turnPaused = false;
        m_clock.Resume();
    }
    m_keys.Drain();
}

void DeskSession::SetRunning(bool running)
{
    m_running = running;
    m_view.RunningChanged(m_running);
}

void DeskSession::LoadPage(uint32_t start, uint32_t length)
{
    // A new page (a phase's notice came before it) starts no pair with the page before.
    m_stats.BreakPairs();
    CParadigmPump& pump = m_pump;
    m_pageStart = start;
    const char16_t* typed = pump.Typed().data();
    if (pump.Kind() == kind::kFreeTyping) {
        // The typed buffer is the text; it is NUL from the position on, so the whole buffer
        // counts as typed and the view's typed length need not follow the typing.
        const uint32_t n = pump.Position();
        m_view.ShowPage(typed, n, typed, uint32_t(CParadigmPump::kMaxLength),
                           n > 0 ? n - 1 : 0);
        return;
    }
    const std::u16string_view sample = pump.Sample();
    const uint32_t size = uint32_t(sample.size());
    const uint32_t from = std::min(start, size);
    const uint32_t n = std::min(length, size - from);
    m_view.ShowPage(sample.data() + from, n, typed + from, n, pump.Position() - from);
}

void DeskSession::ShowPhaseNotice(int phase)
{
    CParadigmPump& pump = m_pump;
    const LessonRecord* lesson = pump.Course().Lesson(m_lessonIndex);
    const std::array<std::u16string, 3> keys = desk::PhaseNoticeKeys(phase < 0 ? 0 : phase);
    std::u16string title = m_dialogs.Text(keys[0]);
    std::u16string description = m_dialogs.Text(keys[1]);
    const std::u16string footer = m_dialogs.Text(keys[2]);
    if (phase <= 1) {
        std::u16string described;
        if (lesson)
            described = ExpandKeys(lesson->KeysDescription());
        if (described.empty())
            described = m_caption;
        description = FormatText(description, {FormatArg(described)});
    }
    std::u16string prenotice;
    if (pump.PrenoticeText(prenotice) && !prenotice.empty())
        desk::SplitPrenotice(prenotice, title, description);
    ShowNotice(title, description, footer, 13);
}

void DeskSession::ShowNotice(const std::u16string& title, const std::u16string& description,
                             const std::u16string& footer, int awaitedKey)
{
    m_awaitedKey = awaitedKey;
    m_view.ShowNotice(title, description, footer);
    m_view.MarkNextKey(0, false);
}

void DeskSession::HideNotice()
{
    m_awaitedKey = 0;
    m_view.HideNotice();
    ShowNextKey();
}

void DeskSession::ShowNextKey()
{
    char16_t expected = 0;
    const bool found = m_pump.ExpectedCharacter(expected);
    // A review practises the slow keys: it shows them on the keyboard as a lesson does.
    const bool tips = (IsLessonMode(m_mode) || m_mode == desk_mode::kReview) &&
                      m_options.AllowKeyboardTips() && m_awaitedKey == 0;
    m_view.MarkNextKey(tips && found ? expected : 0, tips && found);
}

// --- the end and what follows ----------------------------------------------------------------

void DeskSession::EndExercise(EndReason abortType)
{
    DeskResultChoice choice;
    if (!CompleteExercise(abortType, false, choice))
        return;
    FollowRecommendation(choice);
}

void DeskSession::EndForLeaving()
{
    if (m_mode == desk_mode::kIdle)
        return;
    // A slide show has nothing typed to keep.
    if (m_mode == desk_mode::kSlideShow) {
        ReturnToIdleDesk();
        return;
    }
    DeskResultChoice choice;
    if (!CompleteExercise(AbortReasonForMode(m_mode), true, choice))
        return;
    m_resultSheetPage = choice.activePage;
    ReturnToIdleDesk();
}

void DeskSession::Back()
{
    EndForLeaving();
}

bool DeskSession::CompleteExercise(EndReason abortType, bool leaving, DeskResultChoice& choice)
{
    if (m_mode == desk_mode::kIdle)
        return false;
    CParadigmPump& pump = m_pump;
    ExerciseClock& clock = m_clock;
    const uint32_t elapsed = clock.ElapsedMs();
    m_phase = -1;
    StopMusic();
    clock.Pause();
    StopView();
    CloseSeams();
    const uint32_t time = desk::RoundExerciseTime(elapsed);
    // A book's page typed to its end moves the position on, however short it was.
    BookPageEnded(abortType);
    // Nothing typed, nothing to show; a game over always goes on to its result.
    if ((time == 0 || pump.Position() == 0) && abortType != abort_type::kGameOver) {
        ReturnToIdleDesk();
        return false;
    }
    const bool freeTyping = pump.Kind() == kind::kFreeTyping;
    CResultRecord& result = m_result;
    result.SetEndReason(uint8_t(abortType));
    result.SetTypingTime(time);
    result.SetCharsCorrect(freeTyping ? pump.Position() : pump.Correct());
    result.SetCharsTyped(pump.Position());

    m_finished.abortType = abortType;
    m_finished.mode = m_mode;
    m_finished.kind = pump.Kind();
    m_finished.timeMs = time;
    m_finished.totalHits = pump.Position();
    m_finished.correctHits = freeTyping ? pump.Position() : pump.Correct();
    m_finished.freeTyping = freeTyping;
    m_finished.keyDelays = m_stats.MakeKeyDelayBlock();

    DeskResultRequest request;
    request.mode = m_finished.mode;
    request.freeTyping = freeTyping;
    request.leaving = leaving;
    request.keyDelays = m_finished.keyDelays;
    request.insight = m_stats.Practice().Sample();
    m_stats.Practice().WorstConfusion(request.worstConfusion);
    request.activePage = m_resultSheetPage;
    if (m_finished.mode == desk_mode::kGame) {
        request.game = true;
        request.gameFigures.game = m_game.Summary();
        request.gameFigures.hits = m_finished.correctHits;
        request.gameFigures.wrong = m_finished.totalHits - m_finished.correctHits;
        request.gameFigures.escaped = m_game.Escapes();
    }
    if (IsLessonTextKind(m_finished.kind)) {
        if (const LessonRecord* lesson = pump.Course().Lesson(m_lessonIndex))
            request.lessonLevel = lesson->Level();
        std::u16string next;
        request.nextLessonExists = pump.NextLesson(next) >= 0;
    }
    choice = m_dialogs.ShowResult(request);
    clock.Stop();
    return true;
}

void DeskSession::FollowRecommendation(const DeskResultChoice& choice)
{
    m_resultSheetPage = choice.activePage;
    m_recommendation = choice.recommendation;
    bool started = false;
    switch (choice.recommendation) {
    case recommendation::kOnceAgain:
        started = RestartExercise();
        break;
    case recommendation::kRestartLessonOrGame:
        if (IsLessonMode(m_finished.mode) || m_finished.mode == desk_mode::kGame)
            started = RestartExercise();
        break;
    case recommendation::kNextLesson:
        started = StartNextLesson();
        break;
    default:
        break;
    }
    if (!started)
        ReturnToIdleDesk();
}

void DeskSession::ReturnToIdleDesk()
{
    StopMusic();
    StopView();
    CloseSeams();
    m_phase = -1;
    EnterMode(desk_mode::kIdle);
}

void DeskSession::CloseSeams()
{
    m_game.Stop();
    if (m_slidesOpen) {
        m_slidesOpen = false;
        if (m_slides)
            m_slides->Close();
    }
}

void DeskSession::TimeOut()
{
    if (m_mode != desk_mode::kIdle)
        EndExercise(abort_type::kTimeOut);
}

void DeskSession::RefreshStatistics()
{
    if (m_mode == desk_mode::kIdle || m_mode == desk_mode::kSlideShow)
        return;
    const CParadigmPump& pump = m_pump;
    const CUserProfile& options = m_options;
    StatisticsInput in;
    in.mode = m_mode;
    in.kind = pump.Kind();
    in.totalHits = pump.Position();
    in.correctHits = pump.Correct();
    in.elapsedMs = m_clock.ElapsedMs();
    in.pass = int32_t(options.SinglePass());
    in.fullmark = int32_t(options.SingleFullmark());
    in.unit = options.SpeedUnitWpm() ? SpeedUnit::WordsPerMinute : SpeedUnit::CharactersPerMinute;
    if (const std::optional<StatisticsBlock> block = m_stats.RefreshStatistics(in))
        m_view.ShowStatistics(*block, options.ErrorFactor());
}

// --- commands of the session ----------------------------------------------------------------

bool DeskSession::NextLessonCommand()
{
    std::u16string name;
    if (m_pump.NextLesson(name) < 0)
        return false;
    m_options.SetLastLesson(std::u16string_view(name).substr(0, 129));
    if (IsLessonMode(m_mode))
        return StartLesson(false);
    return true;
}

bool DeskSession::NextSlide()
{
    if (m_mode != desk_mode::kSlideShow)
        return false;
    if (m_slides && m_slides->Step(true))
        return true;
    // After the last frame: the practice of a lesson of Type 2, or the end of one of slides.
    CParadigmPump& pump = m_pump;
    const LessonRecord* lesson = pump.Course().Lesson(m_lessonIndex);
    CloseSeams();
    if (lesson && lesson->Type() == 2) {
        const size_t size = LessonSizeFromOption(m_options.TrainGenerateSize());
        if (MakeLessonText(m_lessonIndex, *lesson, size)) {
            BeginLessonPractice(m_lessonIndex, *lesson);
            return true;
        }
    } else if (lesson && lesson->Type() == 1) {
        // Slides alone are a whole lesson and have no result page to recommend the next one:
        // the next start goes on after them instead of showing them again.
        std::u16string name;
        if (pump.NextLesson(name) >= 0)
            m_options.SetLastLesson(std::u16string_view(name).substr(0, 129));
    }
    ReturnToIdleDesk();
    return true;
}

bool DeskSession::PreviousSlide()
{
    return m_mode == desk_mode::kSlideShow && m_slides && m_slides->Step(false);
}

bool DeskSession::ProgramLeft()
{
    m_leftWhilePaused = m_clock.Paused();
    m_music.Pause(true);
    if (m_leftWhilePaused)
        return false;
    m_clock.Pause();
    if (m_mode == desk_mode::kGame)
        m_game.Pause(true);
    return true;
}

bool DeskSession::ProgramReturned()
{
    bool resumed = false;
    if (!m_leftWhilePaused && m_clock.Running()) {
        m_clock.Resume();
        if (m_mode == desk_mode::kGame)
            m_game.Pause(false);
        resumed = true;
    }
    m_music.Pause(false);
    return resumed;
}

void DeskSession::ToggleSoundSwitch()
{
    const CPrivileges& priv = m_privileges;
    m_soundSwitch = !m_soundSwitch;
    if (priv.SwitchKeySound()) {
        m_dialogs.SetSoundOn(m_soundSwitch);
        if (m_soundSwitch && m_mode != desk_mode::kIdle)
            PrepareKeySounds();
    }
    if (priv.SwitchMusic())
        UpdateMusic(true);
    m_view.Repaint();
}

void DeskSession::UpdateMusic(bool play)
{
    const bool switchOn = m_soundSwitch || !m_privileges.SwitchMusic();
    if (!m_music.Allow(m_options.AllowBackgndMusic() != 0, switchOn))
        m_deskMusic = false;
    else if (play && !m_deskMusic)
        m_deskMusic = m_music.PlayDeskPiece();
}

void DeskSession::StopMusic()
{
    m_music.Stop();
    m_deskMusic = false;
}

} // namespace kf
