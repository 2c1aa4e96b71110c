// kf_course_shots: every course a learner is offered, as he sees it — the lesson chooser's
// course list, each course's lesson list, and on the desk each lesson's notice and the lesson
// a few keys in (the first frame of a slide lesson) — in the language of the interface, for
// those who translate or write courses and want to look at all of them at once.
//
//   kf_course_shots INSTALL_DIR OUT_DIR LANGUAGE [LAYOUT]
//
// LANGUAGE is an interface language ("en", "de", "fr"); LAYOUT a keyboard layout file name
// (default US). Run it under a display (xvfb-run) or offscreen; the pictures are PNGs in
// OUT_DIR named after the course's file and the lesson's number, and the messages the desk
// would have shown are printed.

#include "content/catalogueentry.h"
#include "content/layoutkeyreferences.h"
#include "content/lessonlistentry.h"
#include "content/ui/choosercontext.h"
#include "content/ui/dlg_chooselesson.h"
#include "content/ui/supplierchooserdata.h"
#include "platform/clock.h"
#include "platform/qt/qtext.h"
#include "platform/utf.h"
#include "session/paradigmpump.h"
#include "session/ui/deskslideshow.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/standview.h"
#include "session/ui/typingdeskwnd.h"
#include "testsupport/tempdir.h"
#include "users/userprofile.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

using namespace kf;

namespace {

uint32_t g_now = 1000000;

void Save(QWidget* w, const QString& path)
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

template <typename Record>
std::vector<Record> Records(const Bytes& reply)
{
    std::vector<Record> out(reply.size() / Record::kSize);
    for (size_t i = 0; i < out.size(); ++i)
        out[i].Assign(ByteSpan(reply).subspan(i * Record::kSize, Record::kSize));
    return out;
}

// "Keypad\NumericKeypad.btf" -> "NumericKeypad".
QString FileStem(const std::u16string& path)
{
    QString s = ToQString(path);
    s = s.mid(s.lastIndexOf(u'\\') + 1);
    return s.left(s.indexOf(u'.'));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: kf_course_shots INSTALL_DIR OUT_DIR LANGUAGE [LAYOUT]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    const std::u16string language = FromUtf8(argv[3]);
    const std::u16string layout = FromUtf8(argc > 4 ? argv[4] : "US");
    test::TempDir dir;
    if (!test::CopyStagedTree(argv[1], dir.path())) {
        std::fprintf(stderr, "cannot copy %s\n", argv[1]);
        return 1;
    }
    SetTickSourceForTesting([] { return g_now; });
    LocalDeskEnvironment env(dir.Folder());
    env.UseLanguage(language); // false for English, which is the table itself
    if (!env.Ready() || !env.LoadKeyboardLayout(layout)) {
        std::fprintf(stderr, "no string table or layout in %s\n", argv[1]);
        return 1;
    }
    CUserProfile& o = env.UserOptions();
    o.SetKeyboardLayoutFile(layout);
    o.SetFullName(u"Anna Berg");

    SupplierChooserData data(env.Supplier());
    ChooserContext ctx;
    ctx.look = &env.Look();
    ctx.texts = env.Texts();
    ctx.data = &data;
    const LayoutKeyReferences keys(env.KeyboardLayout());
    const int32_t layoutType = env.KeyboardLayout().LayoutType();

    Bytes reply;
    if (!data.ListCourses(layoutType, 0, reply)) {
        std::fprintf(stderr, "no course list\n");
        return 1;
    }
    const std::vector<CatalogueEntry> courses = Records<CatalogueEntry>(reply);

    DeskSlideShow slides(env);
    CTypingDeskWnd desk(env);
    desk.SetSlideView(&slides);
    desk.StandView()->SetPageTurnAnimation(false);
    desk.show();
    desk.KeyboardLayoutChanged();

    for (size_t c = 0; c < courses.size(); ++c) {
        const CatalogueEntry& course = courses[c];
        const QString stem = FileStem(course.Path());
        CDlg_ChooseLesson::Request req;
        req.course = course.Name();
        req.keys = &keys;
        req.layoutType = layoutType;
        req.whichHand = 0;
        req.views = {{0, ToQString(env.Text(u"IDS_VIEWNAME_STAND"))}};
        CDlg_ChooseLesson chooser(ctx, req);
        chooser.show();
        if (c == 0)
            Save(&chooser, out + "/choose_course.png");
        chooser.OnOk();
        Save(&chooser, out + QString("/%1_lessons.png").arg(stem));
        chooser.hide();

        if (!data.ListLessons(course.Path(), 255, true, reply))
            continue;
        o.SetLastCourse(course.Name());
        for (const LessonListEntry& lesson : Records<LessonListEntry>(reply)) {
            const QString shot = out + QString("/%1_%2").arg(stem).arg(lesson.Index(), 2, 10, QChar(u'0'));
            o.SetLastLesson(lesson.Name());
            env.ClearMessages();
            if (!desk.Session().StartLesson(false)) {
                for (const auto& m : env.Messages())
                    std::printf("%s: message %s\n", qPrintable(shot), ToUtf8(m.key).c_str());
                continue;
            }
            Save(&desk, shot + "_start.png");
            if (desk.Session().Mode() != desk_mode::kSlideShow) {
                desk.Session().TypeKey(13); // past the notice
                for (int i = 0; i < 12; ++i) {
                    g_now += 250;
                    char16_t ch = 0;
                    env.Pump().ExpectedCharacter(ch);
                    desk.Session().TypeKey(ch);
                }
                Save(&desk, shot + "_typing.png");
            }
            desk.Session().ReturnToIdleDesk();
        }
    }
    SetTickSourceForTesting({});
    return 0;
}
