// kftool type: the real desk session without a window. The keystrokes of a file are typed
// into a lesson, a test or a "Weak pairs" review of a user's account, at the times the file
// gives; the result is printed with the figures the result page computes, and saved as the
// desk saves it (the result, the profile's totals and slowest keys, the practice insight).
//
//   kftool type --data DIR --user NAME (--lesson COURSE LESSON | --test CATEGORY\TITLE |
//               --review weak-pairs | --book NAME) --keys FILE [--no-save]
//
// FILE holds one keystroke a line, "MS CHAR": the milliseconds since the start and the
// character, itself or "U+XXXX" (U+0008 backspace, U+000D Enter, U+001B Escape). Lines that
// are empty or start with "#" are skipped. The lesson is named by its course's name and its
// own name as the user's options store them; a phase's notice waits for Enter as on the desk.
// A book (one of the user's texts) is typed from where he stopped, a page at a time.
// The exercise ends when its text is typed, when its time runs out between two keystrokes,
// or, when the keys run out first, as the stop icon ends it.
//
// Output, one "name=value" a line: kind, mode, end (the end reason), time_ms, hits, correct,
// errors (weighted), gross, net, accuracy, goal (in the user's unit, the result page's
// figures), unit (cpm or wpm), comment (the result page's comment key), recommendation, and
// when the exercise had one, confusion=EXPECTED<TAB>STRUCK<TAB>COUNT; then saved=1 or 0.
// Exit codes: 0 done, 1 the account, the exercise or the keys cannot be used (the reason on
// standard error), 64 usage.
#include "kftool/toolcommand.h"

#include "content/keyboardlayout.h"
#include "platform/clock.h"
#include "platform/codes.h"
#include "platform/installlayout.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/textfile.h"
#include "platform/utf.h"
#include "session/desksession.h"
#include "session/localdeskobjects.h"
#include "session/resultevaluation.h"
#include "session/resultreview.h"
#include "session/resultsaving.h"
#include "session/typingfigures.h"
#include "users/accountname.h"
#include "users/practiceinsight.h"
#include "users/pump_typingdata.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kf {
namespace {

struct Keystroke
{
    uint32_t ms = 0;
    char16_t ch = 0;
};

// "MS CHAR" lines; false with the line's number and what is wrong in error.
bool ReadKeys(const std::u16string& path, std::vector<Keystroke>& out, std::string& error)
{
    std::u16string text;
    if (!ReadTextFile(path, text)) {
        error = "cannot read " + NativePath(path) + ": " + ToUtf8(ErrorMessageText(GetLastError()));
        return false;
    }
    size_t line = 0;
    size_t start = 0;
    uint32_t last = 0;
    while (start <= text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string_view l(text.data() + start, end - start);
        start = end + 1;
        ++line;
        if (!l.empty() && l.back() == u'\r')
            l.remove_suffix(1);
        if (l.empty() || l.front() == u'#') {
            if (end == text.size())
                break;
            continue;
        }
        const auto fail = [&](const std::string& what) {
            error = NativePath(path) + " line " + std::to_string(line) + ": " + what;
            return false;
        };
        const size_t blank = l.find(u' ');
        uint32_t ms = 0;
        if (blank == std::u16string_view::npos || !tool::ParseWhole(ToUtf8(l.substr(0, blank)), ms))
            return fail("expected \"MS CHAR\"");
        if (ms < last)
            return fail("the times must not go back");
        last = ms;
        const std::u16string_view c = l.substr(blank + 1);
        char16_t ch = 0;
        if (c.size() == 1) {
            ch = c[0];
        } else if (c.size() == 6 && c.substr(0, 2) == u"U+") {
            uint32_t code = 0;
            for (char16_t h : c.substr(2)) {
                const int d = h >= u'0' && h <= u'9'   ? h - u'0'
                              : h >= u'A' && h <= u'F' ? h - u'A' + 10
                              : h >= u'a' && h <= u'f' ? h - u'a' + 10
                                                       : -1;
                if (d < 0)
                    return fail("\"" + ToUtf8(c) + "\" is no U+XXXX code");
                code = code * 16 + uint32_t(d);
            }
            ch = char16_t(code);
        } else {
            return fail("\"" + ToUtf8(c) + "\" is not one character or U+XXXX");
        }
        if (ch == 0)
            return fail("U+0000 is no keystroke");
        out.push_back({ms, ch});
        if (end == text.size())
            break;
    }
    return true;
}

// What the desk session shows has no window here.
class HeadlessView : public DeskView
{
public:
    void ShowMode(const ModeView&) override {}
    void RunningChanged(bool) override {}
    void ShowPage(const char16_t*, uint32_t, const char16_t*, uint32_t, uint32_t) override {}
    void SetSampleLength(uint32_t) override {}
    void SetCaret(uint32_t) override {}
    // The page as loaded is the page shown: without a view nothing turns within it.
    uint32_t ShownPageStart() override { return 0; }
    void StopView() override {}
    void ShowNotice(const std::u16string&, const std::u16string&, const std::u16string&) override {}
    void HideNotice() override {}
    void MarkNextKey(char16_t, bool) override {}
    void SetKeyboardShown(bool) override {}
    void RefreshKeyboard() override {}
    void ShowStatistics(const StatisticsBlock&, double) override {}
    void FlashWink() override {}
    void Repaint() override {}
};

class HeadlessMusic : public DeskMusic
{
public:
    bool Allow(bool, bool) override { return false; }
    bool PlayDeskPiece() override { return false; }
    void Pause(bool) override {}
    void Stop() override {}
};

// The dialogs: messages go to standard error, the result is printed and saved, the review
// is "Weak pairs".
class HeadlessDialogs : public DeskDialogs
{
public:
    HeadlessDialogs(LocalDeskObjects& objects, bool save) : m_objects(objects), m_save(save) {}

    std::u16string Text(std::u16string_view key) override { return m_objects.Text(key); }
    int Message(std::u16string_view key, unsigned style, const std::vector<FormatArg>& args) override
    {
        const int answer = m_objects.ShowMessage(key, style, args);
        std::fprintf(stderr, "kftool: %s\n", ToUtf8(m_objects.Messages().back().text).c_str());
        return answer;
    }
    void BeginBusy(std::u16string_view) override {}
    void EndBusy() override {}
    void PlayUiSound(desk::UiSound) override {}
    void PrepareUiSound(desk::UiSound) override {}
    void SetSoundOn(bool) override {}
    bool LoadKeyboardLayout(std::u16string_view file) override
    {
        return m_objects.LoadKeyboardLayout(file);
    }
    void ExitProgram() override {}
    bool ChooseLesson(std::u16string&, std::u16string&) override { return false; }
    bool ChooseTest(std::u16string&) override { return false; }

    DeskResultChoice ShowResult(const DeskResultRequest& request) override;
    bool ChooseReview(DeskReviewChoice& out) override;

    bool Shown() const { return m_shown; }

private:
    LocalDeskObjects& m_objects;
    bool m_save;
    bool m_shown = false;
};

DeskResultChoice HeadlessDialogs::ShowResult(const DeskResultRequest& request)
{
    m_shown = true;
    CResultRecord& record = m_objects.CurrentResult();
    CUserProfile& options = m_objects.UserOptions();
    ResultInput in;
    in.totalHits = record.CharsTyped();
    in.correctHits = record.CharsCorrect();
    in.elapsedMs = record.TypingTime();
    in.kind = record.ExerciseKind();
    in.lessonLevel = request.lessonLevel;
    in.pass = int32_t(options.SinglePass());
    in.fullmark = int32_t(options.SingleFullmark());
    in.passAccuracy = int32_t(options.PassAccuracy());
    in.errorFactor = int32_t(options.ErrorFactor());
    in.wordsPerMinute = options.SpeedUnitWpm() != 0;
    const ResultFigures figures = ComputeResultFigures(in);
    const ResultGrade grade = EvaluateResult(in);
    RecommendationInput advice;
    advice.chooseLessonPrivilege = m_objects.Privileges().ChooseLesson();
    advice.alwaysSaveTestsPrivilege = m_objects.Privileges().AlwaysSaveTests();
    advice.mode = request.mode;
    advice.kind = in.kind;
    advice.nextLessonExists = request.nextLessonExists;
    advice.gradeValue = grade.gradeValue;
    const Recommendation recommended = Recommend(advice);

    std::printf("kind=%d\nmode=%d\nend=%d\ntime_ms=%u\n", in.kind, request.mode,
                int(record.EndReason()), record.TypingTime());
    std::printf("hits=%lld\ncorrect=%lld\nerrors=%lld\n", static_cast<long long>(in.totalHits),
                static_cast<long long>(in.correctHits), static_cast<long long>(figures.errors.weighted));
    std::printf("gross=%lld\nnet=%lld\naccuracy=%.1f\ngoal=%lld\nunit=%s\n",
                static_cast<long long>(ShownValue(figures.grossSpeed)),
                static_cast<long long>(ShownValue(figures.netSpeed)),
                ShownAccuracy(figures.accuracy), static_cast<long long>(ShownValue(figures.goal)),
                in.wordsPerMinute ? "wpm" : "cpm");
    std::printf("comment=%s\nrecommendation=%d\n", ToUtf8(grade.commentKey).c_str(),
                recommended.preselected);
    if (request.worstConfusion.count > 0)
        std::printf("confusion=%s\t%s\t%u\n",
                    InsightCharacterText(request.worstConfusion.expected).c_str(),
                    InsightCharacterText(request.worstConfusion.struck).c_str(),
                    request.worstConfusion.count);
    bool saved = false;
    if (m_save && record.CharsTyped() > 0) {
        PumpResultStore store(m_objects.Supplier());
        const SaveOutcome out = SaveExerciseResult(store, options, record, request.keyDelays,
                                                   request.mode, request.insight);
        saved = out.status == SaveOutcome::Status::Saved && !out.insightFailed;
        if (out.status == SaveOutcome::Status::ResultFailed && out.denied && !out.reported)
            Message(u"IDS_ERR_WRITEACTION_DENIED", kMbError, {});
    }
    std::printf("saved=%d\n", saved ? 1 : 0);
    // Back to the idle desk: the run is over.
    DeskResultChoice choice;
    choice.recommendation = recommendation::kBackToDesk;
    return choice;
}

bool HeadlessDialogs::ChooseReview(DeskReviewChoice& out)
{
    CPump_TypingData& supplier = m_objects.Supplier();
    PracticeInsight insight;
    supplier.SetErrorKey(u"IDS_ERR_LOADINSIGHT");
    if (!supplier.LoadPracticeInsight(insight))
        return false;
    const std::u16string taught = TaughtCharacters(m_objects.Pump(), supplier, m_objects.UserOptions(),
                                                   m_objects.KeyboardLayout().LayoutType());
    const WeakPairTargets targets = ChooseWeakPairTargets(insight, taught);
    if (targets.Empty()) {
        Message(u"IDS_ERR_REVIEW_NOWEAKPAIRS", kMbError, {});
        return false;
    }
    const ReviewPlan plan = PlanWeakPairReview(targets, taught, m_objects.UserOptions());
    std::u16string layoutFile;
    if (!GenerateReview(m_objects.Pump(), plan, layoutFile)) {
        Message(u"IDS_ERR_GENERATEREVIEWDATA", kMbError, {});
        return false;
    }
    out = DeskReviewChoice();
    out.layoutFile = layoutFile;
    out.weakPairs = true;
    out.weakTargets = plan.targets;
    out.weakAllowed = plan.allowed;
    return true;
}

// The exercise's clock reached its limit before the moment now: the time-out as the clock
// window reports it, at the second the limit was reached.
bool TimedOutBefore(DeskSession& session, uint32_t& tick, uint32_t now)
{
    ExerciseClock& clock = session.Clock();
    if (!clock.Running() || clock.Paused() || clock.LimitSeconds() == 0)
        return false;
    tick = now;
    const uint64_t limit = uint64_t{clock.LimitSeconds()} * 1000;
    const uint32_t elapsed = clock.ElapsedMs();
    if (elapsed < limit)
        return false;
    tick = now - uint32_t(elapsed - limit);
    if (clock.OnTimer(true) != ExerciseClock::TickResult::TimeOut)
        return false;
    session.TimeOut();
    return true;
}

int RunType(tool::Args& args)
{
    constexpr const char* kUsage =
        "usage: kftool type --data DIR --user NAME (--lesson COURSE LESSON | --test "
        "CATEGORY\\TITLE | --review weak-pairs | --book NAME) --keys FILE [--no-save]";
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    const auto lesson = args.TakeOption("lesson");
    const auto test = args.TakeOption("test");
    const auto review = args.TakeOption("review");
    const auto book = args.TakeOption("book");
    const auto keysFile = args.TakeOption("keys");
    const bool noSave = args.TakeFlag("no-save");
    const int chosen = int(lesson.has_value()) + int(test.has_value()) + int(review.has_value()) +
                       int(book.has_value());
    // The lesson's own name follows its course: the one word left.
    const size_t positional = lesson ? 1 : 0;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != positional ||
        !data || !user || !keysFile || chosen != 1 || (review && *review != "weak-pairs"))
        return tool::UsageError(kUsage);
    const std::u16string account = FromUtf8(*user);
    if (!IsValidAccountName(account)) {
        std::fprintf(stderr, "kftool: \"%s\" is not a valid account name\n", user->c_str());
        return 1;
    }
    std::vector<Keystroke> keys;
    std::string error;
    if (!ReadKeys(FromUtf8(*keysFile), keys, error)) {
        std::fprintf(stderr, "kftool: %s\n", error.c_str());
        return 1;
    }

    LocalDeskObjects objects(InstallFolder(), FromUtf8(*data));
    objects.AnswerDefault() = kIdYes; // an Escape in the keys asks to abort: yes
    CPump_TypingData& supplier = objects.Supplier();
    const std::u16string userFile = supplier.Store().UserFilePath(account);
    if (!FileExists(userFile)) {
        std::fprintf(stderr, "kftool: no user \"%s\" in %s\n", user->c_str(),
                     NativePath(supplier.Store().AccountFolder()).c_str());
        return 1;
    }
    // The account's one writer, as the program at a login (without counting a login).
    if (!supplier.Store().AttachUserFile(userFile)) {
        std::fprintf(stderr, "kftool: cannot open %s: %s\n", NativePath(userFile).c_str(),
                     supplier.Store().LockRefused()
                         ? AccountInUseText(supplier.Store().LockHolder()).c_str()
                         : ToUtf8(ErrorMessageText(GetLastError())).c_str());
        return 1;
    }
    CUserProfile& options = objects.UserOptions();
    options = supplier.Store().UserFile().Profile();
    const std::u16string layout = options.KeyboardLayoutFile().empty() ? std::u16string(u"US")
                                                                       : options.KeyboardLayoutFile();
    if (!objects.LoadKeyboardLayout(layout)) {
        std::fprintf(stderr, "kftool: the keyboard layout \"%s\" cannot be loaded\n",
                     ToUtf8(layout).c_str());
        return 1;
    }

    uint32_t tick = 1000;
    SetTickSourceForTesting([&tick] { return tick; });
    HeadlessView view;
    HeadlessMusic music;
    HeadlessDialogs dialogs(objects, !noSave);
    DeskSession session(objects.Objects(), view, dialogs, music);
    session.ShowIdleDesk();
    bool started = false;
    if (lesson) {
        options.SetLastCourse(FromUtf8(*lesson));
        options.SetLastLesson(FromUtf8(args[0]));
        started = session.StartLesson(false);
    } else if (test) {
        const std::u16string source = FromUtf8(*test);
        const size_t cut = source.rfind(u'\\');
        options.SetLastTestCategory(cut == std::u16string::npos ? std::u16string() : source.substr(0, cut));
        options.SetLastTestText(cut == std::u16string::npos ? source : source.substr(cut + 1));
        started = session.StartTest(false);
    } else if (book) {
        started = session.StartBook(FromUtf8(*book));
    } else {
        started = session.StartReview();
    }
    if (!started || session.Mode() == desk_mode::kIdle) {
        SetTickSourceForTesting({});
        std::fprintf(stderr, "kftool: the exercise cannot be started\n");
        return 1;
    }
    const uint32_t start = tick;
    for (const Keystroke& k : keys) {
        if (session.Mode() == desk_mode::kIdle)
            break;
        if (TimedOutBefore(session, tick, start + k.ms))
            break;
        tick = start + k.ms;
        session.TypeKey(k.ch);
    }
    if (session.Mode() != desk_mode::kIdle)
        session.Abort();
    SetTickSourceForTesting({});
    if (!dialogs.Shown())
        std::printf("saved=0\n");
    return 0;
}

} // namespace

KF_TOOL_COMMAND("type",
                "--data DIR --user NAME (--lesson COURSE LESSON | --test CATEGORY\\TITLE | "
                "--review weak-pairs | --book NAME) --keys FILE [--no-save]",
                RunType);

} // namespace kf
