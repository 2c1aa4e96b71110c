/*
 * Implements the desk's DeskDialogs on top of DeskEnvironment. The shared operations pass straight
 * through to the environment, with the desk as the message box's owner. The lesson and test
 * choosers build a ChooserContext and a request from the user's profile and privileges, then run
 * the dialog modally. Only an accepted dialog writes its choice back into the profile. The result
 * and review sheets run through RunResultSheet and RunReviewSheet, and their outcomes are copied
 * into the desk's choice structs. The view host and the diploma handler are optional and may be
 * set after construction.
 */
#include "session/ui/deskdialogwindows.h"

#include "content/keyboardlayout.h"
#include "content/layoutkeyreferences.h"
#include "content/privileges.h"
#include "content/ui/dlg_chooselesson.h"
#include "content/ui/dlg_choosetest.h"
#include "content/ui/supplierchooserdata.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/resultsheetflow.h"
#include "session/ui/viewwnd.h"
#include "skin/typingaspect.h"
#include "skin/ui/skinpixmaps.h"
#include "users/bookshelf.h"
#include "users/pump_typingdata.h"
#include "users/userprofile.h"

#include <QWidget>

namespace kf {

CDeskDialogWindows::CDeskDialogWindows(DeskEnvironment& env, QWidget* owner)
    : m_env(env), m_owner(owner)
{}

// --- the program's shared operations -------------------------------------------------------

std::u16string CDeskDialogWindows::Text(std::u16string_view key)
{
    return m_env.Text(key);
}

int CDeskDialogWindows::Message(std::u16string_view key, unsigned style,
                                const std::vector<FormatArg>& args)
{
    return m_env.ShowMessage(key, m_owner, style, args);
}

void CDeskDialogWindows::BeginBusy(std::u16string_view statusKey)
{
    m_env.BeginBusy(statusKey);
}

void CDeskDialogWindows::EndBusy()
{
    m_env.EndBusy();
}

void CDeskDialogWindows::PlayUiSound(desk::UiSound sound)
{
    m_env.PlayUiSound(sound);
}

void CDeskDialogWindows::PrepareUiSound(desk::UiSound sound)
{
    m_env.PrepareUiSound(sound);
}

void CDeskDialogWindows::SetSoundOn(bool on)
{
    m_env.SetSoundOn(on);
}

bool CDeskDialogWindows::LoadKeyboardLayout(std::u16string_view file)
{
    return m_env.LoadKeyboardLayout(file);
}

void CDeskDialogWindows::ExitProgram()
{
    m_env.ExitProgram();
}

// --- the choosers ----------------------------------------------------------------------------

namespace {

// The context captures env by reference and points at data, so it must not outlive either; both
// choosers keep all three as locals for the dialog's lifetime. The message lambda also puts the
// arguments into ShowMessage's order (key, owner, style, args).
ChooserContext MakeChooserContext(DeskEnvironment& env, SupplierChooserData& data)
{
    ChooserContext ctx;
    ctx.look = &env.Look();
    ctx.texts = env.Texts();
    ctx.data = &data;
    ctx.message = [&env](std::u16string_view key, const std::vector<FormatArg>& args,
                         unsigned style,
                         QWidget* owner) { return env.ShowMessage(key, owner, style, args); };
    ctx.playSound = [&env](int i) { env.PlayUiSound(i); };
    return ctx;
}

} // namespace

bool CDeskDialogWindows::ChooseLesson(std::u16string& coursePath, std::u16string& courseName)
{
    CUserProfile& options = m_env.UserOptions();
    SupplierChooserData data(m_env.Supplier());
    const ChooserContext ctx = MakeChooserContext(m_env, data);
    LayoutKeyReferences keys(m_env.KeyboardLayout());
    CDlg_ChooseLesson::Request req;
    req.course = options.LastCourse();
    req.lesson = options.LastLesson();
    // The chooser's top-right anchor, in screen coordinates: 5 pixels in from the desk's right
    // edge and 60 down. For example, a desk 800 wide whose origin is at screen (100, 50) gives
    // (895, 110).
    req.topRight = m_owner->mapToGlobal(QPoint(m_owner->width() - 5, 60));
    // Without a view host the request offers no views.
    if (m_views) {
        for (const CViewWnd::ViewInfo& v : m_views->Views())
            req.views.push_back({v.id, ToQString(m_env.Text(v.nameKey))});
    }
    req.viewId = options.TrainViewId();
    req.keys = &keys;
    // A nonzero practice type gives a mask of 2; zero gives 255.
    req.fitMask = options.PracticeType() != 0 ? 2 : 255;
    req.chooseCourse = m_env.Privileges().ChooseCourse();
    req.layoutType = m_env.KeyboardLayout().LayoutType();
    req.whichHand = options.WhichHand();
    CDlg_ChooseLesson dlg(ctx, req, m_owner);
    // A cancel leaves both out-parameters and the profile unchanged.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    coursePath = dlg.CoursePath();
    courseName = dlg.CourseName();
    // The stored names are cut to at most 129 UTF-16 units. A shorter name is kept whole, because
    // substr on the view stops at its end.
    options.SetLastCourse(std::u16string_view(dlg.CourseName()).substr(0, 129));
    options.SetLastLesson(std::u16string_view(dlg.LessonName()).substr(0, 129));
    options.SetTrainViewId(uint8_t(dlg.ViewId()));
    return true;
}

bool CDeskDialogWindows::ChooseTest(std::u16string& book)
{
    // Cleared first so that every path except a chosen book leaves it empty. The caller tells a
    // book choice apart by a non-empty result.
    book.clear();
    CUserProfile& options = m_env.UserOptions();
    SupplierChooserData data(m_env.Supplier());
    const ChooserContext ctx = MakeChooserContext(m_env, data);
    CDlg_ChooseTest::Request req;
    req.category = options.LastTestCategory();
    req.text = options.LastTestText();
    req.chooseCategory = m_env.Privileges().ChooseTestCategory();
    if (m_env.Supplier().Store().HasOpenUserFile())
        req.account = AccountOfUserFile(m_env.Supplier().Store().UserFile().Path());
    CDlg_ChooseTest dlg(ctx, req, m_owner);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // An accepted dialog ends in one of three ways. A book returns with the profile untouched.
    // Free typing clears the last test text but keeps the category. Otherwise the category and
    // title are stored as the last test.
    if (!dlg.Book().empty()) {
        book = dlg.Book();
        return true;
    }
    if (dlg.FreeTyping()) {
        options.SetLastTestText(u"");
        return true;
    }
    options.SetLastTestCategory(dlg.Category());
    options.SetLastTestText(dlg.Title());
    return true;
}

// --- the result step and the review sheet ------------------------------------------------------

DeskResultChoice CDeskDialogWindows::ShowResult(const DeskResultRequest& request)
{
    ResultFlowInput in;
    in.mode = request.mode;
    in.freeTyping = request.freeTyping;
    in.lessonLevel = request.lessonLevel;
    in.nextLessonExists = request.nextLessonExists;
    in.activePage = request.activePage;
    in.leaving = request.leaving;
    in.game = request.game;
    in.gameFigures = request.gameFigures;
    in.keyDelays = request.keyDelays;
    in.insight = request.insight;
    in.worstConfusion = request.worstConfusion;
    // Only with a handler does the sheet get a diploma callback; the lambda captures this.
    if (m_diploma) {
        in.printDiploma = [this](const CResultRecord& record, bool printAtOnce) {
            PrintDiploma(record, printAtOnce);
        };
    }
    const ResultFlowOutcome out = RunResultSheet(m_env, m_owner, in);
    DeskResultChoice choice;
    choice.recommendation = out.recommendation;
    choice.activePage = out.activePage;
    return choice;
}

// False tells the caller that no diploma handler is set.
bool CDeskDialogWindows::PrintDiploma(const CResultRecord& record, bool printAtOnce)
{
    if (!m_diploma)
        return false;
    m_diploma(record, printAtOnce);
    return true;
}

bool CDeskDialogWindows::ChooseReview(DeskReviewChoice& out)
{
    std::vector<ReviewViewEntry> views;
    if (m_views) {
        for (const CViewWnd::ViewInfo& v : m_views->Views())
            views.push_back({v.id, ToQString(m_env.Text(v.nameKey))});
    }
    ReviewStart start;
    // A cancelled sheet leaves out unchanged.
    if (!RunReviewSheet(m_env, m_owner, std::move(views), start))
        return false;
    out.characters = start.plan.characters;
    out.courseFile = start.plan.courseFile;
    out.label = start.plan.label;
    out.layoutFile = start.layoutFile;
    out.weakPairs = start.plan.weakPairs;
    out.weakTargets = start.plan.targets;
    out.weakAllowed = start.plan.allowed;
    return true;
}

} // namespace kf
