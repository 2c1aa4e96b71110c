// The starts of the desk session: lessons (with the slide show that may open them), tests and
// free typing, reviews, games, and the first mode after login.
#include "session/desksession.h"

#include "content/courseheader.h"
#include "content/courserefanswer.h"
#include "content/keyboardlayout.h"
#include "content/keyreferencemodel.h"
#include "content/layoutkeyreferences.h"
#include "content/lessonrecord.h"
#include "content/privileges.h"
#include "platform/lasterror.h"
#include "session/deskrules.h"
#include "session/paradigmpump.h"
#include "session/practicetextgenerator.h"
#include "session/resultreview.h"
#include "users/pump_typingdata.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

#include <algorithm>

namespace kf {
namespace {

// Stands for free typing wherever a test source is expected: StartTest and StartFreeTyping pass it
// instead of a document name, and BeginTest compares the source to it to skip opening a document.
constexpr char16_t kFreeTypingSource[] = u"$FREETYPING$";
// Characters prepared for free typing.
constexpr uint32_t kFreeTypingLength = 24000;
// Test texts are cut at least this long.
constexpr uint32_t kMinTestSize = 2048;
// A game's material, whatever the user's "GenerateSize".
constexpr size_t kGameTextSize = 24000;
// Stored lesson and course names hold at most this many characters.
constexpr size_t kNameLength = 129;

} // namespace

// Starts the first exercise from the privileges' start mode. A last lesson needs lessons allowed
// and a loaded layout; a last test needs tests allowed. Any other start mode only calls
// chooseLesson, and only when the user's option, the lesson privilege and a callback are all
// present. Both starts pass false, so no choice dialog opens.
void DeskSession::StartAfterLogin(const std::function<void()>& chooseLesson)
{
    UpdateMusic(true);
    const CPrivileges& priv = m_privileges;
    switch (priv.StartMode()) {
    case desk::kStartLastLesson:
        if (priv.AllowLessons()) {
            if (!m_layout.IsLoaded())
                m_dialogs.Message(u"IDS_ERR_NOKBLAYOUT", kMbError);
            else
                StartLesson(false);
        }
        return;
    case desk::kStartLastTest:
        if (priv.AllowTests())
            StartTest(false);
        return;
    default:
        // chooseLesson may be an empty std::function; calling an empty one would throw, so it is
        // tested first.
        if (m_options.ChoiceLessonAtStartup() && priv.AllowLessons() && chooseLesson)
            chooseLesson();
        return;
    }
}

// --- lessons -------------------------------------------------------------------------------

bool DeskSession::StartLesson(bool choose)
{
    CUserProfile& options = m_options;
    CParadigmPump& pump = m_pump;
    if (!m_layout.IsLoaded()) {
        m_dialogs.Message(u"IDS_ERR_NOKBLAYOUT", kMbError);
        return false;
    }
    // The course: chosen, or the last one.
    std::u16string coursePath;
    // A request to choose opens the dialog only with the ChooseLesson privilege; without it the
    // last course is used even though choose was true.
    if (choose && m_privileges.ChooseLesson()) {
        if (!m_dialogs.ChooseLesson(coursePath, m_courseName))
            return false;
    } else {
        CPump_TypingData& supplier = m_supplier;
        supplier.SetErrorKey(u"IDS_ERR_LOADCOURESEINFO");
        if (!supplier.ResolveCourseRef(CourseRefAnswer::kCourse,
                                       m_layout.LayoutType(),
                                       options.WhichHand(), options.LastCourse(), 0, {}))
            return false;
        CourseRefAnswer answer;
        // A failed Assign and an answer of kNothing both end in the same message, which names the
        // stored last course.
        if (!answer.Assign(supplier.Result(), true) || answer.Kind() == CourseRefAnswer::kNothing) {
            m_dialogs.Message(u"IDS_ERR_NOLASTCOURSE", kMbError, {FormatArg(options.LastCourse())});
            return false;
        }
        coursePath = answer.CoursePath();
        m_courseName = answer.CourseName();
    }
    if (!LoadCourse(coursePath))
        return false;
    // The last lesson, or the first that fits.
    int32_t index = -1;
    // The stored last lesson is looked up by name. When it is not found, NextLesson supplies the
    // index and name of another lesson, and that name becomes the stored last lesson.
    const LessonRecord* lesson = pump.FindLesson(options.LastLesson(), index);
    if (!lesson) {
        std::u16string name;
        index = pump.NextLesson(name);
        lesson = index >= 0 ? pump.Course().Lesson(index) : nullptr;
        if (!lesson) {
            m_dialogs.Message(u"IDS_ERR_NOLESSON", kMbError);
            return false;
        }
        // The stored name is cut to kNameLength characters: a 200-character name keeps its first
        // 129, and a shorter one is kept whole.
        options.SetLastLesson(std::u16string_view(name).substr(0, kNameLength));
    }
    // Slides first for lessons of Type 1 and 2; a lesson of slides alone that cannot be shown
    // gives way to the next lesson.
    const int type = lesson->Type();
    // When the slides open, the call ends here and practice waits for the show. When they cannot
    // be shown, a Type 2 lesson falls through to practise its own text. A Type 1 lesson has no
    // text, so the loop below takes the next lesson.
    if (type == 1 || type == 2) {
        if (StartSlides(index, *lesson))
            return true;
        if (type == 1) {
            // Looks for the first later lesson that is not Type 1 and whose FitMode has bit 2 when
            // the practice type is 1, or bit 1 otherwise. Example: at index 3, with lesson 4 of
            // Type 1 and lesson 5 of Type 0 with FitMode 1 and a practice type other than 1,
            // lesson 5 is chosen.
            for (int32_t i = index + 1; i < int32_t(pump.Course().LessonCount()); ++i) {
                const LessonRecord* next = pump.Course().Lesson(i);
                if (next && next->Type() != 1 &&
                    (next->FitMode() & (pump.PracticeTypeIs1() ? 2 : 1))) {
                    index = i;
                    lesson = next;
                    break;
                }
            }
            // If the loop found nothing, lesson is still the original Type 1 lesson, which is how
            // a failed search is detected.
            if (lesson->Type() == 1) {
                m_dialogs.Message(u"IDS_ERR_NOLESSON", kMbError);
                return false;
            }
            options.SetLastLesson(std::u16string_view(lesson->Name()).substr(0, kNameLength));
        }
    }
    const size_t size = LessonSizeFromOption(options.TrainGenerateSize());
    if (!MakeLessonText(index, *lesson, size))
        return false;
    BeginLessonPractice(index, *lesson);
    return true;
}

// The busy state covers only the pump's load, so EndBusy runs before any message. The pump's
// backspace, error-key and practice-type settings and m_courseFile are set only after the layout
// check passes.
bool DeskSession::LoadCourse(const std::u16string& coursePath)
{
    CParadigmPump& pump = m_pump;
    CUserProfile& options = m_options;
    m_dialogs.BeginBusy(u"");
    bool standard = true;
    std::u16string layoutFile;
    const bool loaded = pump.LoadCourse(coursePath, standard, layoutFile);
    m_dialogs.EndBusy();
    if (!loaded)
        return false;
    const uint8_t courseType = pump.Course().Header().LayoutType();
    // A course of kAnyKeysLayoutType skips the fit check; any other type must fit the user's
    // loaded layout.
    if (courseType != CourseHeader::kAnyKeysLayoutType &&
        !CourseHeader::FitsLayout(courseType, m_layout.LayoutType())) {
        m_dialogs.Message(u"IDS_ERR_TRAINMATCHKEYBOARD", kMbError);
        return false;
    }
    pump.SetAllowBackspace(options.AllowBackspace() != 0);
    pump.SetAllowErrorKey(options.AllowErrorKey() != 0);
    pump.SetPracticeTypeIs1(options.PracticeType() == 1);
    m_courseFile = coursePath;
    // A course with its own keyboard brings its layout; a standard course types on the user's.
    return LoadLayoutFor(!standard ? layoutFile : std::u16string());
}

// The keyboard an exercise types on: the layout file of a course with its own keyboard, or
// the user's, loaded again when another one is shown.
bool DeskSession::LoadLayoutFor(const std::u16string& layoutFile)
{
    const CUserProfile& options = m_options;
    // m_shownLayoutIsUsers tracks which keyboard is shown. A course layout clears it, so the next
    // call with an empty name reloads the user's layout. When the user's layout is already shown,
    // it is not loaded again. A user without a layout file loads nothing, and the flag stays as it
    // was.
    if (!layoutFile.empty()) {
        if (!m_dialogs.LoadKeyboardLayout(layoutFile))
            return false;
        m_shownLayoutIsUsers = false;
    } else if (!m_shownLayoutIsUsers && !options.KeyboardLayoutFile().empty()) {
        if (!m_dialogs.LoadKeyboardLayout(options.KeyboardLayoutFile()))
            return false;
        m_shownLayoutIsUsers = true;
    }
    m_view.RefreshKeyboard();
    return true;
}

// Picks the generator: a row-index lesson makes sentence text, a course of train type 3 makes key
// drills, and all other lessons make phase text.
bool DeskSession::MakeLessonText(int32_t lessonIndex, const LessonRecord& lesson, size_t size)
{
    CParadigmPump& pump = m_pump;
    bool made = false;
    if (lesson.Type() == LessonRecord::kRowIndexType)
        made = pump.MakeSentenceText(lessonIndex, size);
    else if (pump.Course().Header().TrainType() == 3)
        made = pump.MakeKeyDrillText(lessonIndex, size);
    else
        made = pump.MakePhaseText(lessonIndex, size);
    if (made)
        return true;
    // The error code is read at once, before the dialog calls below could change it.
    const uint32_t error = GetLastError();
    // FileNotFound gives IDS_ERR_FILENOTFOUND naming the lesson's ExtraFile. Any other failure of
    // a row-index lesson gives the extra-file message. Any other failure gives IDS_ERR_NOLESSON.
    if (lesson.Type() == LessonRecord::kRowIndexType || error == err::FileNotFound)
        m_dialogs.Message(error == err::FileNotFound ? u"IDS_ERR_FILENOTFOUND"
                                                     : u"IDS_ERR_EXTRALESSONFILENOTFOUND",
                          kMbError, {FormatArg(lesson.ExtraFile())});
    else
        m_dialogs.Message(u"IDS_ERR_NOLESSON", kMbError);
    return false;
}

void DeskSession::BeginLessonPractice(int32_t lessonIndex, const LessonRecord& lesson)
{
    CParadigmPump& pump = m_pump;
    m_lessonIndex = lessonIndex;
    const unsigned bits = unsigned(pump.LessonPhases(lesson.Name()));
    auto hasText = [&](int p) { return pump.PhaseLength(p) > 0; };
    // Starting from -1, NextPhase gives the first phase among the lesson's phase bits that has
    // text.
    m_phase = desk::NextPhase(-1, bits, pump.Kind(), pump.PracticeTypeIs1(), hasText);
    if (pump.PhaseLength(m_phase) == 0)
        m_phase = -1; // a text without phases is one page
    m_caption = ExpandKeys(lesson.Name());
    PrepareExerciseRecord(desk_mode::kLesson, m_courseName, lesson.Name());
    // 255 in the lesson means the user's standard display size: a lesson of 255 with a user
    // setting of 3 shows 3.
    const uint8_t display = lesson.StdDisplaySize() == 255
                                ? uint8_t(m_options.StdDisplaySize())
                                : lesson.StdDisplaySize();
    m_displaySize = display;
    // A font size of 0 in the lesson means 100 percent.
    m_fontPercent = lesson.StdFontSize() ? lesson.StdFontSize() : 100;
    m_result.SetDisplaySize(display);
    const uint32_t first = m_phase >= 0 ? pump.PhaseLength(m_phase) : pump.Length();
    // A keypad lesson's keys are marked on the keypad, not on the main keys that type the
    // same characters.
    m_view.SetKeypadShown(lesson.IsNumpad() != 0);
    EnterMode(desk_mode::kLesson);
    m_view.SetKeyboardShown(lesson.ShowScreenKb() != 0);
    // The first page is the first phase's length, or the whole text when there are no phases. min
    // keeps it within the pump's text.
    LoadPage(0, std::min(first, pump.Length()));
    ShowPhaseNotice(m_phase);
}

bool DeskSession::StartSlides(int32_t lessonIndex, const LessonRecord& lesson)
{
    CloseSeams();
    // A session without a slide show has a null m_slides and returns false, so the caller's
    // fallback runs. The mode state is changed only after Open succeeds.
    if (!m_slides || !m_slides->Open(lessonIndex, lesson.ExtraFile()))
        return false;
    m_slidesOpen = true;
    m_lessonIndex = lessonIndex;
    m_phase = -1;
    m_caption = ExpandKeys(lesson.Name());
    m_displaySize = 255;
    m_fontPercent = 100;
    EnterMode(desk_mode::kSlideShow);
    return true;
}

std::u16string DeskSession::ExpandKeys(std::u16string_view text) const
{
    LayoutKeyReferences keys(m_layout);
    // Key references are expanded for the course header's layout type against the user's loaded
    // layout.
    return ExpandKeyReferences(text, m_pump.Course().Header().LayoutType(), keys);
}

// A game that just finished plays the next lesson as the same game. Otherwise StartLesson(false)
// finds the lesson by the name stored here.
bool DeskSession::StartNextLesson()
{
    std::u16string name;
    if (m_pump.NextLesson(name) < 0)
        return false;
    m_options.SetLastLesson(std::u16string_view(name).substr(0, kNameLength));
    if (m_finished.mode == desk_mode::kGame)
        return BeginGame(m_game.Choice().game, name);
    return StartLesson(false);
}

bool DeskSession::RestartExercise()
{
    // A nonzero m_finished.mode takes precedence over the current mode.
    const int mode = m_finished.mode ? m_finished.mode : m_mode;
    if (mode == desk_mode::kTest)
        return m_book ? !m_book->Finished() && StartBook(m_book->Name()) : BeginTest(m_testSource);
    if (IsLessonMode(mode))
        return StartLesson(false);
    if (mode == desk_mode::kReview)
        return RestartReview();
    if (mode == desk_mode::kGame)
        return BeginGame(m_game.Choice().game, m_game.Choice().lessonName);
    return false;
}

// --- tests ---------------------------------------------------------------------------------

bool DeskSession::StartTest(bool choose)
{
    const CUserProfile& options = m_options;
    std::u16string book;
    // A chosen book goes to StartBook. A successful choice with an empty book name falls through
    // to the last test.
    if (choose && m_privileges.ChooseTest() && !m_dialogs.ChooseTest(book))
        return false;
    if (!book.empty())
        return StartBook(book);
    std::u16string source;
    // With no last test text the test is free typing. Otherwise the source is the category, a
    // backslash and the text, for example "Classics" and "Poem" give "Classics\Poem"; without a
    // category it is the text alone.
    if (options.LastTestText().empty())
        source = kFreeTypingSource;
    else if (options.LastTestCategory().empty())
        source = options.LastTestText();
    else
        source = options.LastTestCategory() + u"\\" + options.LastTestText();
    return BeginTest(source);
}

bool DeskSession::StartFreeTyping()
{
    return BeginTest(kFreeTypingSource);
}

bool DeskSession::BeginTest(const std::u16string& source)
{
    CUserProfile& options = m_options;
    CParadigmPump& pump = m_pump;
    pump.SetAllowBackspace(options.AllowBackspace() != 0);
    pump.SetAllowErrorKey(options.AllowErrorKey() != 0);
    const bool freeTyping = source == kFreeTypingSource;
    // The book is dropped here so a restart of this test uses m_testSource, not a book.
    m_book.reset();
    std::u16string caption;
    if (freeTyping) {
        pump.PrepareFreeTyping(kFreeTypingLength);
        caption = m_dialogs.Text(u"IDS_LIST_TRAINFREETYPING");
    } else {
        if (!pump.OpenTestDocument(source, options.TwoSpaceSentence() != 0))
            return false;
        uint32_t size = options.DataGenerateSize();
        // The size has a floor of kMinTestSize, and the raised value is saved back: a setting of
        // 1000 becomes 2048 in the user's options too.
        if (size < kMinTestSize) {
            size = kMinTestSize;
            options.SetDataGenerateSize(size);
        }
        const size_t cut = source.rfind(u'\\');
        // The caption is the part after the last backslash: "Classics\Poem" gives "Poem", and a
        // source without a backslash is used whole.
        caption = source.substr(cut == std::u16string::npos ? 0 : cut + 1);
        if (!pump.LoadTestText(size, options.DataGenerateType(), caption))
            return false;
    }
    m_testSource = source;
    m_caption = caption;
    m_lessonIndex = -1;
    m_phase = -1;
    PrepareExerciseRecord(desk_mode::kTest,
                          freeTyping ? m_dialogs.Text(u"IDS_USEDATATYPE_FREETYPE") : source,
                          caption);
    m_displaySize = 255;
    m_fontPercent = 100;
    EnterMode(desk_mode::kTest);
    // Free typing loads its first page with length 0; a document test loads its whole text.
    LoadPage(0, freeTyping ? 0 : pump.Length());
    if (pump.Kind() == kind::kOriginalCopyTest)
        ShowNotice(m_dialogs.Text(u"IDS_MES_T_PREORIGINALCOPYTEST"),
                   FormatText(m_dialogs.Text(u"IDS_MES_D_PREORIGINALCOPYTEST"),
                              {FormatArg(caption)}),
                   m_dialogs.Text(u"IDS_MES_F_PREORIGINALCOPYTEST"), -1);
    return true;
}

// --- reviews -------------------------------------------------------------------------------

bool DeskSession::StartReview()
{
    DeskReviewChoice choice;
    if (!m_dialogs.ChooseReview(choice))
        return false;
    // The choice is kept in members so RestartReview can rebuild the text without the dialog.
    m_reviewCharacters = choice.characters;
    m_reviewCourse = choice.courseFile;
    m_reviewLabel = choice.label;
    m_reviewWeakPairs = choice.weakPairs;
    m_reviewTargets = choice.weakTargets;
    m_reviewAllowed = choice.weakAllowed;
    return BeginReview(choice.layoutFile);
}

bool DeskSession::RestartReview()
{
    // With no characters and no weak pairs there is nothing to rebuild.
    if (m_reviewCharacters.empty() && !m_reviewWeakPairs)
        return false;
    std::u16string layoutFile;
    m_dialogs.BeginBusy(u"IDS_MES_STARTREVIEW");
    // A weak-pairs review has no chosen characters: a new text of the same targets.
    const bool made =
        m_reviewWeakPairs
            ? GenerateReview(m_pump, PlanWeakPairReview(m_reviewTargets, m_reviewAllowed, m_options),
                             layoutFile)
            : m_pump.MakeReviewText(m_reviewCharacters,
                                    ReviewSizeFromOption(m_options.ReviewGenerateSize()),
                                    m_reviewCourse, layoutFile, m_reviewLabel);
    // EndBusy runs before the error message, whichever generator ran.
    m_dialogs.EndBusy();
    if (!made) {
        m_dialogs.Message(u"IDS_ERR_GENERATEREVIEWDATA", kMbError);
        return false;
    }
    return BeginReview(layoutFile);
}

bool DeskSession::BeginReview(const std::u16string& layoutFile)
{
    CParadigmPump& pump = m_pump;
    const CUserProfile& options = m_options;
    pump.SetAllowBackspace(options.AllowBackspace() != 0);
    pump.SetAllowErrorKey(options.AllowErrorKey() != 0);
    // A review within a course with its own keyboard types on that keyboard.
    if (!LoadLayoutFor(layoutFile))
        return false;
    m_caption = m_dialogs.Text(u"IDS_REVIEW_CAPTION");
    m_phase = -1; // the review is one page
    // Only a course review records its course; other reviews record an empty course.
    const std::u16string course =
        pump.Kind() == kind::kCourseReview ? m_reviewCourse : std::u16string();
    PrepareExerciseRecord(desk_mode::kReview, course, m_caption);
    m_displaySize = 255;
    m_fontPercent = 100;
    m_result.SetDisplaySize(255);
    EnterMode(desk_mode::kReview);
    LoadPage(0, pump.Length());
    return true;
}

// --- games ---------------------------------------------------------------------------------

bool DeskSession::StartGame()
{
    // A missing game returns false before the layout check, so no message is shown.
    if (!m_game.Present())
        return false;
    if (!m_layout.IsLoaded()) {
        m_dialogs.Message(u"IDS_ERR_NOKBLAYOUT", kMbError);
        return false;
    }
    DeskGameChoice choice;
    if (!m_game.Choose(choice))
        return false;
    CUserProfile& options = m_options;
    // The last course and lesson are stored before LoadCourse, so they stay saved even if the
    // course fails to load.
    options.SetLastCourse(std::u16string_view(choice.courseName).substr(0, kNameLength));
    options.SetLastLesson(std::u16string_view(choice.lessonName).substr(0, kNameLength));
    m_game.Choice() = choice;
    m_courseName = choice.courseName;
    if (!LoadCourse(choice.coursePath))
        return false;
    return BeginGame(choice.game, choice.lessonName);
}

// A game's text is always kGameTextSize characters, whatever the user's generate size. A lesson of
// slides alone is refused.
bool DeskSession::BeginGame(int game, const std::u16string& lessonName)
{
    CParadigmPump& pump = m_pump;
    int32_t index = -1;
    const LessonRecord* lesson = pump.FindLesson(lessonName, index);
    // A lesson of slides alone has no text for a game.
    if (!lesson || lesson->Type() == 1) {
        m_dialogs.Message(u"IDS_ERR_NOLESSON", kMbError);
        return false;
    }
    if (!MakeLessonText(index, *lesson, kGameTextSize))
        return false;
    m_game.Choice().game = game;
    m_game.Choice().lessonName = lessonName;
    m_lessonIndex = index;
    m_phase = -1;
    m_caption = ExpandKeys(lesson->Name());
    PrepareExerciseRecord(desk_mode::kGame, m_courseName, lesson->Name());
    m_displaySize = 255;
    m_fontPercent = 100;
    EnterMode(desk_mode::kGame);
    // The game starts at the text's beginning.
    m_pageStart = 0;
    // A game that fails to start sends the desk back to idle, since EnterMode has already switched
    // modes.
    if (!m_game.Start(game, *this)) {
        ReturnToIdleDesk();
        return false;
    }
    return true;
}

} // namespace kf
