// kf_desk_shots: pictures of the typing desk as a user sees it — the idle desk, a lesson in
// progress (the keyboard's marks, errors in red, the panel's figures), the frames of the
// slide lessons and what follows them, a test in two-row
// mode, free typing and the two choosers — drawn on a copy of an installation tree.
//
//   kf_desk_shots INSTALL_DIR OUT_DIR [LAYOUT]
//
// Run it under a display (xvfb-run) or offscreen; every picture is a PNG in OUT_DIR.

#include "content/ui/choosercontext.h"
#include "content/ui/dlg_chooselesson.h"
#include "content/ui/dlg_choosetest.h"
#include "content/ui/supplierchooserdata.h"
#include "content/layoutkeyreferences.h"
#include "platform/clock.h"
#include "session/paradigmpump.h"
#include "session/ui/deskslideshow.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/standview.h"
#include "session/ui/timerwnd.h"
#include "session/ui/typingdeskwnd.h"
#include "skin/ui/skinpixmaps.h"
#include "testsupport/tempdir.h"
#include "users/userprofile.h"
#include "platform/qt/scaleoption.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

using namespace kf;

namespace {

// The session reads this in place of the system clock once the tick source is set, and Type
// advances it by hand so that speeds and times in the pictures come out fixed.
uint32_t g_now = 1000000;

// Five rounds of events with 20 ms waits let layouts and repaints land before a widget is grabbed.
void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

void Save(QWidget* w, const QString& path)
{
    Settle();
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

char16_t Expected(CParadigmPump& pump)
{
    // ch starts at 0, which is what is returned if the pump leaves it unset.
    char16_t ch = 0;
    pump.ExpectedCharacter(ch);
    return ch;
}

// Types n characters of the sample at 5 keys a second, every ninth one wrong.
void Type(CTypingDeskWnd& desk, CParadigmPump& pump, int n)
{
    for (int i = 1; i <= n; ++i) {
        g_now += 200;
        const char16_t ch = Expected(pump);
        // Keys 9, 18, 27 and so on are wrong. When the expected character is 'x', 'q' is typed
        // instead, so the wrong key never matches the expected one. With 34 keys that makes three
        // errors.
        desk.Session().TypeKey(i % 9 == 0 ? (ch == u'x' ? u'q' : u'x') : ch);
        // Five keys at 200 ms each are one second of fake time, so ticking here keeps the clock in
        // step with g_now.
        if (i % 5 == 0)
            desk.Clock()->TickNow(); // the clock's second
    }
}

} // namespace

int main(int argc, char** argv)
{
    TakeScaleOption(argc, argv);
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kf_desk_shots INSTALL_DIR OUT_DIR [LAYOUT] [--scale R]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    const QString layout = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("US");
    // The run changes profile settings, so it works on a temporary copy of the tree rather than on
    // the given one.
    test::TempDir dir;
    if (!test::CopyStagedTree(argv[1], dir.path())) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 1;
    }
    // The tick source is set before the environment exists, so everything built afterwards reads
    // g_now. It is cleared again at the end.
    SetTickSourceForTesting([] { return g_now; });
    LocalDeskEnvironment env(dir.Folder());
    if (!env.Ready()) {
        std::fprintf(stderr, "no string table in %s\n", argv[1]);
        return 1;
    }
    env.LoadKeyboardLayout(FromQString(layout));
    CUserProfile& o = env.UserOptions();
    o.SetKeyboardLayoutFile(FromQString(layout));
    o.SetFullName(u"Ada Lovelace");
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"Review: the home row");
    o.SetLastTestCategory(u"Everyday Prose");
    o.SetLastTestText(u"The Corner Bakery");

    DeskSlideShow slides(env);
    CTypingDeskWnd desk(env);
    desk.SetSlideView(&slides);
    desk.StandView()->SetPageTurnAnimation(false);
    desk.show();
    desk.KeyboardLayoutChanged();
    Save(&desk, out + "/desk_idle.png");

    // The course's slide lessons, every frame, and what follows their last one.
    const std::pair<const char16_t*, const char*> slideLessons[] = {
        {u"Welcome to touch typing", "welcome"}, {u"#33 and #36: the home keys", "homekeys"}};
    for (const auto& [lesson, name] : slideLessons) {
        // StartLesson starts the lesson the profile names as the last one, so setting that name
        // chooses what starts.
        o.SetLastLesson(lesson);
        if (!desk.Session().StartLesson(false))
            continue;
        // Each kPageNext moves one frame. The loop ends once the desk leaves slide-show mode, so
        // the picture after it shows what follows the last frame.
        for (int frame = 1; desk.Session().Mode() == desk_mode::kSlideShow; ++frame) {
            Save(&desk, out + QString("/desk_slides_%1_%2.png").arg(name).arg(frame));
            desk.RunCommand(desk_cmd::kPageNext);
        }
        Save(&desk, out + QString("/desk_slides_%1_after.png").arg(name));
        desk.Session().ReturnToIdleDesk();
    }
    // The review lesson is restored for the lesson shots below.
    o.SetLastLesson(u"Review: the home row");

    desk.Session().StartLesson(false);
    Save(&desk, out + "/desk_lesson_notice.png");
    // Enter moves past the lesson's notice before the sample is typed.
    desk.Session().TypeKey(13);
    Type(desk, env.Pump(), 34);
    Save(&desk, out + "/desk_lesson.png");
    desk.Session().ReturnToIdleDesk();

    // Two-row view holds only for the test and is switched back to 0 after it, so the later shots
    // use one row.
    o.SetDoubleLineView(1);
    o.SetDataGenerateType(0);
    desk.Session().StartTest(false);
    Type(desk, env.Pump(), 60);
    Save(&desk, out + "/desk_test_tworows.png");
    desk.Session().ReturnToIdleDesk();
    o.SetDoubleLineView(0);

    desk.Session().StartFreeTyping();
    // Free typing has no sample to follow, so the characters are typed straight from this string
    // without the pump or advancing the fake time.
    for (char16_t ch : std::u16string(u"Free typing: whatever comes to mind, as fast as it comes."))
        desk.Session().TypeKey(ch);
    Save(&desk, out + "/desk_freetyping.png");
    desk.Session().ReturnToIdleDesk();

    SupplierChooserData data(env.Supplier());
    ChooserContext ctx;
    ctx.look = &env.Look();
    ctx.texts = env.Texts();
    ctx.data = &data;
    LayoutKeyReferences keys(env.KeyboardLayout());
    CDlg_ChooseLesson::Request req;
    // The request is built from the profile's last course and lesson, so the chooser opens on
    // them.
    req.course = o.LastCourse();
    req.lesson = o.LastLesson();
    req.keys = &keys;
    req.layoutType = env.KeyboardLayout().LayoutType();
    req.whichHand = 0;
    req.views = {{0, ToQString(env.Text(u"IDS_VIEWNAME_STAND"))}};
    CDlg_ChooseLesson lessons(ctx, req);
    lessons.show();
    Save(&lessons, out + "/choose_course.png");
    // OnOk moves the chooser from the course list to that course's lesson list, giving the second
    // picture.
    lessons.OnOk();
    Save(&lessons, out + "/choose_lesson.png");
    lessons.hide();

    CDlg_ChooseTest::Request treq;
    treq.category = o.LastTestCategory();
    treq.text = o.LastTestText();
    CDlg_ChooseTest tests(ctx, treq);
    tests.show();
    Save(&tests, out + "/choose_test_category.png");
    // As with lessons, OnOk moves from the test categories to the texts of the chosen category.
    tests.OnOk();
    Save(&tests, out + "/choose_test_text.png");
    // The test tick source is cleared before the desk and environment are destroyed.
    SetTickSourceForTesting({});
    return 0;
}
