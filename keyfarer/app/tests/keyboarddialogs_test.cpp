// Every window and dialog of the program used with the keyboard alone. One table names each
// dialog, how the program opens it and how its further pages or steps are reached; for each
// the test walks Tab through every page recording the focus chain and checks that every
// enabled control is reached once, that the order reads from the top left to the bottom
// right, that the focused control looks different from its unfocused self, that Space
// toggles check boxes and the arrow keys move lists, drop-down lists and sliders; then that
// Escape closes the dialog and, opened again, that Enter presses its default button.
#include "app/mainframe.h"
#include "app/messagepresenter.h"
#include "app/traintypingapp.h"
#include "content/ui/dlg_choosegame.h"
#include "content/ui/dlg_chooselesson.h"
#include "content/ui/chooserlist.h"
#include "content/ui/dlg_choosetest.h"
#include "content/locallayouts.h"
#include "kf_testpaths.h"
#include "network/ui/dlgoptions_networkpara.h"
#include "platform/codes.h"
#include "platform/profile.h"
#include "reports/ui/dlgpagesetup.h"
#include "reports/ui/dlgprintpreview.h"
#include "reports/ui/statisticssheet.h"
#include "session/ui/deskenvironment.h"
#include "session/ui/dlgreview.h"
#include "session/ui/resultsheet.h"
#include "session/ui/typingdeskwnd.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/dlgviewmes.h"
#include "skin/ui/kfsliderctrl.h"
#include "skin/ui/kfradiobutton.h"
#include "skin/ui/tavrosimplegrid.h"
#include "skin/ui/tavrotabstrip.h"
#include "testsupport/resultfiles.h"
#include "testsupport/tempdir.h"
#include "users/ui/dlg_wizard.h"
#include "users/ui/dlgchangepasswd.h"
#include "users/ui/dlglogin.h"
#include "users/ui/optionsheet.h"
#include "users/ui/tests/logintestkit.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <unistd.h>

namespace kf {
namespace {

using test::TempDir;

class QuietPresenter : public MessagePresenter
{
public:
    int Show(QWidget*, std::u16string_view, unsigned) override { return kIdCancel; }
};

// The program with the account "ada" signed in on its idle desk, with a few results.
struct Program
{
    TempDir dir;
    std::unique_ptr<CTrainTypingApp> app;
    CTypingDeskWnd* desk = nullptr;
    std::unique_ptr<test::TestLoginHost> host; // for the dialogs the login opens

    bool Start()
    {
        if (!test::CopyTreeWithoutPrograms(KF_STAGE_DIR, dir.path()))
            return false;
        CPump_TypingData supplier;
        supplier.SetDataFolder(dir.Folder() + u"Data");
        CUserProfile p;
        if (!supplier.LoadDefaultProfile(p))
            return false;
        p.SetAccountName(u"ada");
        p.SetFullName(u"Ada");
        p.SetChoiceLessonAtStartup(0);
        p.SetKeyboardLayoutFile(u"US");
        p.SetLastCourse(u"Touch Typing: English (US)");
        p.SetLastLesson(u"#32 and #37: middle fingers");
        std::vector<CResultRecord> results;
        for (uint16_t day = 1; day <= 4; ++day)
            results.push_back(test::MakeResult(kind::kLesson, 60000, 150 + day, 140 + day, u"L", day));
        results.push_back(test::MakeResult(kind::kTest, 120000, 400, 380, u"T", 5));
        if (!test::MakeUserFile(supplier.Store().UserFilePath(u"ada"), p, results))
            return false;
        WritePrivateProfileString(u"Login", u"StraightLoginID", u"ada",
                                  dir.Folder() + u"SysDat/Keyfarer.ini");
        CTrainTypingApp::Environment env;
        env.installFolder = dir.Folder();
        env.screen = [] { return ScreenDescription{}; };
        env.showMainFrame = false;
        env.withDesk = true;
        env.instanceName = "KF_KEYS_TEST_" + std::to_string(::getpid());
        app = std::make_unique<CTrainTypingApp>(env);
        app->SetMessagePresenter(std::make_unique<QuietPresenter>());
        if (!app->InitInstance())
            return false;
        desk = dynamic_cast<CTypingDeskWnd*>(app->MainFrame()->Desk());
        host = std::make_unique<test::TestLoginHost>(dir.Folder());
        return desk != nullptr;
    }
    ~Program()
    {
        if (app)
            app->ExitInstance();
    }

    std::vector<LayoutListItem> Layouts()
    {
        std::vector<LayoutListItem> items;
        CPump_TypingData& s = host->Supplier();
        if (!s.ListKeyboardLayouts())
            return items;
        for (size_t at = 0; at + LayoutListItem::kSize <= s.Result().size(); at += LayoutListItem::kSize) {
            items.emplace_back();
            items.back().Assign(s.Result().subspan(at, LayoutListItem::kSize));
        }
        return items;
    }
};

// Runs act on the first modal dialog that inherits className once it is shown; polled from
// the event loop, so it acts inside exec(). Gives up after a few seconds.
void WhenOpens(const char* className, std::function<void(QDialog*)> act, bool* ran)
{
    auto* timer = new QTimer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || !dialog->inherits(className) || !dialog->isVisible()) {
            if (clock.elapsed() > 8000) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        *ran = true;
        act(dialog);
        // A check that failed half-way leaves the dialog open; the program waits for it.
        if (dialog->isVisible())
            dialog->reject();
    });
    timer->start(10);
}

void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}

// The control a focus stands for: an editable list's or a spin box's own line edit, a list's
// viewport are parts of their control.
QWidget* ControlOf(QWidget* w)
{
    while (w && w->parentWidget() &&
           (qobject_cast<QComboBox*>(w->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        w = w->parentWidget();
    return w;
}

QString Describe(QWidget* w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (!w->accessibleName().isEmpty())
        text = w->accessibleName();
    else if (!w->objectName().isEmpty())
        text = w->objectName();
    return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

QRect Place(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

std::string ChainText(const std::vector<QWidget*>& chain, QWidget* window)
{
    std::string out = "\n  chain:";
    for (QWidget* w : chain) {
        const QRect r = Place(w, window);
        out += "\n    " + Describe(w).toStdString() + " at " + std::to_string(r.x()) + "," +
               std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
    }
    return out;
}

// The controls of the window the keyboard should reach: shown, enabled and taking Tab.
std::vector<QWidget*> Reachable(QWidget* window)
{
    std::vector<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (w->window() != window || w->focusProxy())
            continue;
        if (ControlOf(w) != w)
            continue;
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()) &&
            static_cast<QAbstractScrollArea*>(w->parentWidget())->viewport() == w)
            continue;
        out.push_back(w);
    }
    return out;
}

QWidget* Focused()
{
    return ControlOf(QApplication::focusWidget());
}

void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                  : QApplication::activeModalWidget();
    QTest::keyClick(target, Qt::Key(key), mods);
    Settle();
}

// The keys a focused control answers besides Tab: Space ticks a box and ticks it back; an
// arrow moves a list, a drop-down list or a slider, and the other arrow moves it back.
void CheckKeysOf(QWidget* w, const QString& where)
{
    const QString what = where + QStringLiteral(": ") + Describe(w);
    if (auto* radio = qobject_cast<CKFRadioButton*>(w)) {
        QTest::keyClick(radio, Qt::Key_Space);
        EXPECT_TRUE(radio->isChecked()) << what.toStdString();
        return;
    }
    if (auto* box = qobject_cast<QAbstractButton*>(w); box && box->isCheckable()) {
        const bool before = box->isChecked();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_NE(box->isChecked(), before) << "Space does not toggle " << what.toStdString();
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(box->isChecked(), before) << what.toStdString();
        return;
    }
    if (auto* list = qobject_cast<QComboBox*>(w); list && !list->isEditable() && list->count() > 1) {
        const int before = list->currentIndex();
        const bool last = before == list->count() - 1;
        QTest::keyClick(list, last ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_NE(list->currentIndex(), before) << "arrows do not move " << what.toStdString();
        QTest::keyClick(list, last ? Qt::Key_Down : Qt::Key_Up);
        if (before >= 0) // a list that showed no entry cannot go back to none
            EXPECT_EQ(list->currentIndex(), before) << what.toStdString();
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w);
        view && view->model() && view->model()->rowCount(view->rootIndex()) > 1) {
        const int before = view->currentIndex().row();
        const bool last = before == view->model()->rowCount(view->rootIndex()) - 1;
        QTest::keyClick(view, last ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_NE(view->currentIndex().row(), before) << "arrows do not move " << what.toStdString();
        QTest::keyClick(view, last ? Qt::Key_Down : Qt::Key_Up);
        return;
    }
    if (auto* grid = qobject_cast<CTavroSimpleGrid*>(w); grid && grid->Data().RowCount() > 1) {
        const int before = grid->CurrentRow();
        const bool last = before == grid->Data().RowCount() - 1;
        QTest::keyClick(grid, last ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_NE(grid->CurrentRow(), before) << "arrows do not move " << what.toStdString();
        QTest::keyClick(grid, last ? Qt::Key_Down : Qt::Key_Up);
        return;
    }
    if (auto* slider = qobject_cast<CKFSliderCtrl*>(w)) {
        const int before = slider->GetPos();
        const bool top = before == slider->Maximum();
        QTest::keyClick(slider, top ? Qt::Key_Left : Qt::Key_Right);
        EXPECT_NE(slider->GetPos(), before) << "arrows do not move " << what.toStdString();
        QTest::keyClick(slider, top ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(slider->GetPos(), before) << what.toStdString();
    }
}

// Walks Tab through the window's current page from the focus it has and checks the chain.
void WalkTab(QDialog* window, const QString& where)
{
    const std::string at = where.toStdString();
    window->activateWindow();
    Settle();
    if (!Focused() || Focused()->window() != window)
        Press(Qt::Key_Tab);
    QWidget* start = Focused();
    ASSERT_NE(start, nullptr) << at << ": nothing takes the focus";
    std::vector<QWidget*> chain{start};
    std::vector<QImage> focusedLook{start->grab().toImage()};
    for (int i = 0; i < 200; ++i) {
        Press(Qt::Key_Tab);
        QWidget* next = Focused();
        ASSERT_NE(next, nullptr) << at << ": Tab loses the focus after " << Describe(chain.back()).toStdString();
        ASSERT_EQ(next->window(), window) << at;
        // The control just left, now without the focus, must look otherwise than with it.
        QWidget* left = chain.back();
        EXPECT_NE(left->grab().toImage(), focusedLook.back())
            << at << ": no visible focus on " << Describe(left).toStdString();
        if (next == start)
            break;
        ASSERT_EQ(std::count(chain.begin(), chain.end(), next), 0)
            << at << ": Tab comes to " << Describe(next).toStdString() << " twice" << ChainText(chain, window);
        chain.push_back(next);
        focusedLook.push_back(next->grab().toImage());
    }
    ASSERT_EQ(Focused(), start) << at << ": Tab never comes back to where it started";

    // Every enabled control is reached.
    for (QWidget* w : Reachable(window))
        EXPECT_EQ(std::count(chain.begin(), chain.end(), w), 1)
            << at << ": Tab never reaches " << Describe(w).toStdString() << ChainText(chain, window);

    // The order reads from the top left: the chain, begun at its top-left control, never steps
    // back up to a control that does not stand to the right.
    size_t first = 0;
    for (size_t i = 1; i < chain.size(); ++i) {
        const QRect a = Place(chain[i], window), b = Place(chain[first], window);
        if (a.top() < b.top() - 2 || (std::abs(a.top() - b.top()) <= 2 && a.left() < b.left()))
            first = i;
    }
    std::rotate(chain.begin(), chain.begin() + std::ptrdiff_t(first), chain.end());
    for (size_t i = 1; i < chain.size(); ++i) {
        const QRect from = Place(chain[i - 1], window), to = Place(chain[i], window);
        const bool up = to.center().y() < from.top();
        const bool right = to.left() >= from.center().x();
        EXPECT_FALSE(up && !right) << at << ": Tab goes back up from " << Describe(chain[i - 1]).toStdString()
                                   << " to " << Describe(chain[i]).toStdString() << ChainText(chain, window);
    }

    // The keys of each control, with the focus on it.
    for (QWidget* w : chain) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        w->setFocus(Qt::TabFocusReason);
        Settle();
        CheckKeysOf(w, where);
    }
    start->setFocus(Qt::TabFocusReason);
    Settle();
}

// The default button of a dialog: the skinned button drawn as the default.
CAniButton* DefaultButton(QDialog* dialog)
{
    for (CAniButton* b : dialog->findChildren<CAniButton*>())
        if (b->IsDefault() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

struct DialogCase
{
    const char* name;
    const char* className; // the dialog waited for
    // Makes the program open the dialog (returns when it is closed again).
    std::function<void(Program&)> open;
    // Moves to the dialog's next page or step by keyboard; false when there is none.
    std::function<bool(QDialog*, int step)> next;
};

// A sheet's next page: Right on its tab strip.
bool NextTab(QDialog* dialog, int step)
{
    auto* sheet = qobject_cast<CTavroPropertySheet*>(dialog);
    if (!sheet || sheet->IsWizard() || step + 1 >= sheet->PageCount())
        return false;
    auto* tabs = sheet->findChild<CTavroTabStrip*>();
    EXPECT_NE(tabs, nullptr);
    if (!tabs)
        return false;
    tabs->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Right);
    EXPECT_EQ(sheet->ActiveIndex(), step + 1) << "Right on the tabs does not turn the page";
    return sheet->ActiveIndex() == step + 1;
}

// A chooser's next step: Enter (its default button) from the list.
bool NextChooserStep(QDialog* dialog, int step, int steps)
{
    if (step + 1 >= steps)
        return false;
    Press(Qt::Key_Return);
    return dialog->isVisible();
}

// Opens the login dialog, then runs inner from it.
void FromLogin(Program& p, const std::function<void(CDlgLogin*)>& inner)
{
    bool ran = false;
    WhenOpens("kf::CDlgLogin", [&](QDialog* d) {
        inner(static_cast<CDlgLogin*>(d));
        if (d->isVisible())
            d->reject();
    }, &ran);
    p.desk->RunCommand(desk_cmd::kSwitchUser);
    EXPECT_TRUE(ran);
}

// Opens the statistics sheet on its first page, then runs inner from it.
void FromStatistics(Program& p, const std::function<void(StatisticsSheet*)>& inner)
{
    bool ran = false;
    StatisticsSheet::SetLastActivePage(0);
    WhenOpens("kf::StatisticsSheet", [&](QDialog* d) {
        inner(static_cast<StatisticsSheet*>(d));
        if (d->isVisible())
            d->reject();
    }, &ran);
    p.desk->RunCommand(desk_cmd::kStatistics);
    EXPECT_TRUE(ran);
}

const DialogCase kCases[] = {
    {"Login", "kf::CDlgLogin", [](Program& p) { p.desk->RunCommand(desk_cmd::kSwitchUser); }, {}},
    {"Connection", "kf::CTavroPropertySheet",
     [](Program& p) { FromLogin(p, [](CDlgLogin* login) { login->ConnectionButton()->click(); }); },
     NextTab},
    {"Wizard", "kf::CDlg_Wizard",
     [](Program& p) {
         CUserProfile profile;
         ASSERT_TRUE(p.host->Supplier().LoadDefaultProfile(profile));
         CDlg_Wizard wizard(*p.host, profile, p.Layouts());
         wizard.exec();
     },
     [](QDialog* d, int step) {
         auto* wizard = static_cast<CDlg_Wizard*>(d);
         if (step + 1 >= wizard->PageCount())
             return false;
         if (step == 0)
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("zoe"));
         Press(Qt::Key_Return); // Next is the default
         EXPECT_EQ(wizard->ActiveIndex(), step + 1) << "Enter does not go on from page " << step;
         return wizard->ActiveIndex() == step + 1;
     }},
    {"ChangePassword", "kf::CDlgChangePasswd",
     [](Program& p) {
         CDlgChangePasswd dialog(*p.host, true);
         dialog.exec();
     },
     {}},
    {"Options", "kf::COptionSheet", [](Program& p) { p.desk->RunCommand(desk_cmd::kConfig); }, NextTab},
    {"LessonChooser", "kf::CDlg_ChooseLesson", [](Program& p) { p.desk->RunCommand(desk_cmd::kTrain); },
     [](QDialog* d, int step) { return NextChooserStep(d, step, 2); }},
    {"TestChooser", "kf::CDlg_ChooseTest", [](Program& p) { p.desk->RunCommand(desk_cmd::kExamine); },
     [](QDialog* d, int step) {
         // From the first category (not free typing, which would start) to its texts.
         auto* chooser = static_cast<CDlg_ChooseTest*>(d);
         if (step > 0 || !chooser->List()->SelectPayload(1))
             return false;
         Press(Qt::Key_Return);
         EXPECT_EQ(chooser->CurrentStep(), CDlg_ChooseTest::TextStep) << "Enter does not open the category";
         return chooser->CurrentStep() == CDlg_ChooseTest::TextStep;
     }},
    {"BookShelf", "kf::CDlg_ChooseTest", [](Program& p) { p.desk->RunCommand(desk_cmd::kExamine); },
     [](QDialog* d, int step) {
         auto* chooser = static_cast<CDlg_ChooseTest*>(d);
         if (step > 0 || !chooser->List()->SelectPayload(CDlg_ChooseTest::kMyTextsEntry))
             return false;
         Press(Qt::Key_Return);
         EXPECT_EQ(chooser->CurrentStep(), CDlg_ChooseTest::BookStep) << "Enter does not open the books";
         return chooser->CurrentStep() == CDlg_ChooseTest::BookStep;
     }},
    {"GameChooser", "kf::CDlg_ChooseGame", [](Program& p) { p.desk->RunCommand(desk_cmd::kGame); }, {}},
    {"Review", "kf::CDlgReview", [](Program& p) { p.desk->RunCommand(desk_cmd::kReview); }, NextTab},
    {"Result", "kf::CResultSheet",
     [](Program& p) {
         DeskEnvironment& env = p.desk->Environment();
         ResultSheetInput in;
         CResultRecord r = test::MakeResult(kind::kLesson, 60000, 200, 190);
         in.page = ResultPageInput::From(r, desk_mode::kLesson, env.UserOptions(), env.Privileges());
         in.keyDelays = KeyDelayBlock::FromItems({{u'f', 420}, {u'j', 380}, {u'd', 300}});
         CResultSheet sheet(env, in);
         sheet.exec();
     },
     NextTab},
    {"Statistics", "kf::StatisticsSheet",
     [](Program& p) {
         StatisticsSheet::SetLastActivePage(0);
         p.desk->RunCommand(desk_cmd::kStatistics);
     },
     NextTab},
    {"PrintPreview", "kf::CDlgPrintPreview",
     [](Program& p) {
         FromStatistics(p, [](StatisticsSheet* sheet) { sheet->Button(StatisticsSheet::kIdPrint)->click(); });
     },
     {}},
    {"PageSetup", "kf::CDlgPageSetup",
     [](Program& p) {
         FromStatistics(p, [](StatisticsSheet* sheet) {
             bool ran = false;
             WhenOpens("kf::CDlgPrintPreview", [](QDialog* d) {
                 static_cast<CDlgPrintPreview*>(d)->PageSetup();
                 d->reject();
             }, &ran);
             sheet->Button(StatisticsSheet::kIdPrint)->click();
             EXPECT_TRUE(ran);
         });
     },
     {}},
    {"MessageBox", "kf::CDlgViewMes",
     [](Program& p) {
         CDlgViewMes::Show(&p.app->Look(), p.host->Texts(), u"Save the changes?",
                           kMbYesNoCancel | kMbIconQuestion, nullptr, {});
     },
     {}},
};

class KeyboardDialogs : public ::testing::TestWithParam<DialogCase>
{
protected:
    void SetUp() override
    {
        QApplication::setCursorFlashTime(0); // a steady caret: the looks compared hold still
        ASSERT_TRUE(program.Start());
    }
    Program program;
};

TEST_P(KeyboardDialogs, TabEveryControlEscapeClosesEnterPressesTheDefault)
{
    const DialogCase& c = GetParam();
    // Tab through every page, then Escape.
    bool ran = false, closed = false;
    WhenOpens(c.className, [&](QDialog* d) {
        for (int step = 0;; ++step) {
            WalkTab(d, QStringLiteral("%1 page %2").arg(QLatin1String(c.name)).arg(step));
            if (::testing::Test::HasFatalFailure() || !c.next || !c.next(d, step))
                break;
        }
        if (!d->isVisible())
            return;
        Press(Qt::Key_Escape);
        closed = !d->isVisible();
        if (d->isVisible())
            d->reject();
    }, &ran);
    c.open(program);
    ASSERT_TRUE(ran) << c.name << " did not open";
    EXPECT_TRUE(closed) << "Escape does not close " << c.name;

    // Enter, from where the dialog puts the focus, presses the default button.
    ran = false;
    bool pressed = false;
    QString defaultText;
    WhenOpens(c.className, [&](QDialog* d) {
        d->activateWindow();
        Settle();
        CAniButton* button = DefaultButton(d);
        ASSERT_NE(button, nullptr) << c.name << " has no default button";
        defaultText = button->text();
        QObject::connect(button, &QAbstractButton::clicked, [&] { pressed = true; });
        Press(Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    }, &ran);
    c.open(program);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(pressed) << "Enter does not press \"" << defaultText.toStdString() << "\" of " << c.name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, KeyboardDialogs, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kf
