// The desk's windows in German and French as a learner of that language meets them: the
// lesson, test and game choosers on the language's own course, the result sheet of a lesson,
// a test, a game and free typing with its key-delay page, the review sheet, and the message
// boxes the desk asks and warns with. No text may be cut by its control or run past its edge;
// every window is drawn into textfit/<language>_<window>.png to look at when one is reported.
#include "content/layoutkeyreferences.h"
#include "content/ui/choosercontext.h"
#include "content/ui/chooserlist.h"
#include "content/ui/dlg_choosegame.h"
#include "content/ui/dlg_chooselesson.h"
#include "content/ui/dlg_choosetest.h"
#include "content/ui/supplierchooserdata.h"
#include "games/gamelist.h"
#include "kf_testpaths.h"
#include "content/interfacelanguage.h"
#include "platform/codes.h"
#include "platform/localeform.h"
#include "platform/qt/qtext.h"
#include "platform/textformat.h"
#include "session/ui/dlgkeydelaychart.h"
#include "session/ui/dlgreview.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/resultsheet.h"
#include "skin/typingaspect.h"
#include "skin/ui/dlgviewmes.h"
#include "skin/ui/skinpixmaps.h"
#include "testsupport/tempdir.h"
#include "testsupport/ui/textfit.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace kf {
namespace {

using test::TextFit;

// One language a learner works in: the interface language, the keyboard layout file, and the
// course and test category that SetUp stores as the user's last choices, plus the keypad course
// the keypad lesson chooser is opened on.
struct Learner
{
    const char16_t* language;
    const char16_t* layout;
    const char16_t* course;
    const char16_t* testCategory;
    const char16_t* keypadCourse; // the keypad course in the language
};

// Message boxes of the desk with the longest texts: questions, warnings and notices.
constexpr const char16_t* kMessages[] = {
    u"IDS_MES_ASKABORT", u"IDS_Q_REMOVETESTTEXT", u"IDS_QUERY_CREATENEWUSER",
    u"IDS_QUERY_TAKEOVERACCOUNT", u"IDS_ERR_DIPLOMA_UNFINISHED", u"IDS_ERR_DIPLOMA_BELOWPASS",
    u"IDS_ERR_TRAINMATCHKEYBOARD", u"IDS_ERR_OPENBROWSER", u"IDS_MES_RESULTCOUNTREPAIRED",
    u"IDS_ERR_ACCOUNTINUSE", u"IDS_ERR_DISPLAYWIDTH", u"IDS_ERR_FILEVERSION",
    u"IDS_ERR_REVIEW_NODIFFCULTCHAR", u"IDS_ERR_GENERATEREVIEWDATA",
};
// An argument for each placeholder of the pattern: a long word for a text, a large number.
std::vector<FormatArg> LongArguments(std::u16string_view pattern)
{
    // Each '%' is followed by any run of digits and dots and then a conversion letter; s, d, u and
    // f each add one argument and any other letter adds none. For example, "%d of %s" yields
    // {4500, the long word}, and "%%" yields nothing because the second '%' is taken as the
    // letter.
    std::vector<FormatArg> args;
    // The bound i + 1 < size means a '%' in the last position is never looked at.
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != u'%')
            continue;
        size_t j = i + 1;
        while (j < pattern.size() && (pattern[j] == u'.' || (pattern[j] >= u'0' && pattern[j] <= u'9')))
            ++j;
        // A '%' whose digits and dots run to the end of the pattern has no letter, so the scan
        // stops there.
        if (j == pattern.size())
            break;
        if (pattern[j] == u's')
            args.emplace_back(u"Schreibtischcomputer");
        else if (pattern[j] == u'd' || pattern[j] == u'u')
            args.emplace_back(4500);
        else if (pattern[j] == u'f')
            args.emplace_back(451.5);
        // The scan resumes after the conversion letter, so a letter that is itself a '%' does not
        // start another placeholder.
        i = j;
    }
    return args;
}

// Each parameter gets a fresh desk environment on a copy of the staged installation, set to that
// learner's language, layout, course and test category.
class DeskTextFitTest : public ::testing::TestWithParam<Learner>
{
protected:
    void SetUp() override
    {
        // The environment works in a temporary folder of its own. Every ASSERT in SetUp stops the
        // test before its body runs.
        ASSERT_TRUE(test::CopyStagedTree(KF_STAGE_DIR, dir.path()));
        env = std::make_unique<LocalDeskEnvironment>(dir.Folder());
        ASSERT_TRUE(env->Ready());
        ASSERT_TRUE(env->UseLanguage(GetParam().language));
        ASSERT_TRUE(env->LoadKeyboardLayout(GetParam().layout));
        CUserProfile& o = env->UserOptions();
        o.SetKeyboardLayoutFile(GetParam().layout);
        o.SetFullName(u"Anna Berg");
        o.SetLastCourse(GetParam().course);
        o.SetLastTestCategory(GetParam().testCategory);
        // The language code begins the name of every picture that TextFit draws.
        language = QString::fromStdU16String(GetParam().language);
        // The chooser lists draw a mark and a bold name on one line over a description in
        // the small font that wraps within its row, 34 pixels in from the left and 8 from the
        // right.
        const QFont small = LookQFont(env->Look(), LookFont::Small);
        // The reader handles only chooser lists and returns false for any other list view. A
        // separator row is accepted with no texts to check.
        fit.SetListReader([small](QListView* view, int row, int& room,
                                  std::vector<TextFit::ListEntry>& texts) {
            auto* list = qobject_cast<CChooserList*>(view);
            if (!list)
                return false;
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data(CChooserList::kSeparatorRole).toBool())
                return true;
            QFont bold = list->font();
            bold.setBold(true);
            // The 42 pixels are the 34 left and 8 right from the comment above.
            room = list->viewport()->width() - 42;
            // The room for the wrapped description is what the row has left after 8 pixels and one
            // bold line. For example, a 60 px row with a 16 px bold line leaves 36 px.
            const int below = list->visualRect(index).height() - 8 - QFontMetrics(bold).height();
            texts = {{index.data().toString(), bold},
                     {index.data(CChooserList::kDescriptionRole).toString(), small, below}};
            return true;
        });
        // The key-delay chart paints its band names and its marks of blanks and tabs.
        fit.SetPaintedReader([](QWidget* w, std::vector<TextFit::PaintedText>& texts) {
            // The chart reports each text with the font and room it painted it in, so the check
            // uses the chart's own figures rather than measuring the widget.
            auto* chart = qobject_cast<CDlgKeyDelayChart*>(w);
            if (!chart)
                return false;
            for (const CDlgKeyDelayChart::PaintedText& t : chart->PaintedTexts())
                texts.push_back({t.text, t.font, t.room});
            return true;
        });
    }

    // Each run switches the locale form to its language; resetting it to English keeps later tests
    // from inheriting that form.
    void TearDown() override { SetLocaleForm(kEnglish); }

    // Context reads data, so the test has to create data before it builds the first dialog.
    ChooserContext Context()
    {
        ChooserContext ctx;
        ctx.look = &env->Look();
        ctx.texts = env->Texts();
        ctx.data = data.get();
        return ctx;
    }

    // The record's start time, lesson name and 62 s of typing are fixed; only the exercise kind
    // and the counts vary, for example 300 typed and 288 correct.
    static CResultRecord Result(int kind, uint32_t total, uint32_t correct)
    {
        CResultRecord r;
        LocalDateTime start;
        start.year = 2026;
        start.month = 12;
        start.day = 13;
        start.hour = 9;
        start.minute = 41;
        r.SetStartTime(start);
        r.SetExerciseKind(static_cast<uint8_t>(kind));
        r.SetLessonName(u"Lektion");
        r.SetTypingTime(62000);
        r.SetCharsTyped(total);
        r.SetCharsCorrect(correct);
        return r;
    }

    // There are 31 characters, including tab, blank and carriage return, so the chart draws its
    // marks of blanks and tabs. Their delays fall by 45 from 1900 ms for 'q' to 1900 − 45·30 = 550
    // ms for 'c'.
    static KeyDelayBlock SlowKeys()
    {
        std::vector<KeyDelayItem> items;
        const std::u16string chars = u"qzx\tp ;\rmwbvyuiotrenlk'hgjfdsac";
        for (size_t i = 0; i < chars.size(); ++i)
            items.push_back({chars[i], static_cast<uint16_t>(1900 - 45 * i)});
        return KeyDelayBlock::FromItems(items);
    }

    // dir is declared before env, so env is destroyed first while its folder still exists.
    test::TempDir dir;
    std::unique_ptr<LocalDeskEnvironment> env;
    std::unique_ptr<SupplierChooserData> data;
    QString language;
    TextFit fit;
};

TEST_P(DeskTextFitTest, EveryTextFitsItsControl)
{
    // The chooser data comes from the environment's supplier and is shared by every dialog built
    // from Context().
    data = std::make_unique<SupplierChooserData>(env->Supplier());
    const LayoutKeyReferences keys(env->KeyboardLayout());
    CUserProfile& o = env->UserOptions();
    {
        CDlg_ChooseLesson::Request req;
        req.course = o.LastCourse();
        req.keys = &keys;
        req.layoutType = env->KeyboardLayout().LayoutType();
        req.whichHand = 0;
        req.views = {{0, ToQString(env->Text(u"IDS_VIEWNAME_STAND"))}};
        // The dialog opens on the course list; OnOk moves the same dialog on to the lessons of the
        // chosen course, and each state is checked and drawn on its own.
        CDlg_ChooseLesson lessons(Context(), req);
        fit.Check(&lessons, language + QStringLiteral("_choose_course"));
        lessons.OnOk();
        fit.Check(&lessons, language + QStringLiteral("_choose_lesson"));
    }
    {
        CDlg_ChooseLesson::Request req;
        req.course = GetParam().keypadCourse;
        // With course choice off, the dialog opens straight on the lessons of the keypad course,
        // which the EXPECT confirms by its name.
        req.chooseCourse = false;
        req.keys = &keys;
        req.layoutType = env->KeyboardLayout().LayoutType();
        req.whichHand = 0;
        req.views = {{0, ToQString(env->Text(u"IDS_VIEWNAME_STAND"))}};
        CDlg_ChooseLesson lessons(Context(), req);
        EXPECT_EQ(lessons.CourseName(), std::u16string(GetParam().keypadCourse));
        fit.Check(&lessons, language + QStringLiteral("_choose_keypad_lesson"));
    }
    {
        CDlg_ChooseTest::Request req;
        req.category = o.LastTestCategory();
        CDlg_ChooseTest tests(Context(), req);
        fit.Check(&tests, language + QStringLiteral("_choose_test_category"));
        // As with lessons, OnOk turns the category list into the list of texts of that category.
        tests.OnOk();
        fit.Check(&tests, language + QStringLiteral("_choose_test_text"));
    }
    {
        CDlg_ChooseGame::Request req;
        for (const GameDescriptor* game : GameList())
            req.games.push_back({env->Text(game->nameKey), env->Text(game->tipKey), game->id});
        req.keys = &keys;
        req.layoutType = env->KeyboardLayout().LayoutType();
        req.whichHand = 0;
        CDlg_ChooseGame games(Context(), req);
        fit.Check(&games, language + QStringLiteral("_choose_game"));
    }

    // Free typing is given the test mode, with its own flag, because the sheet's page input is
    // built per desk mode.
    struct Sheet { const char* name; int kind; int mode; bool game; bool freeTyping; };
    const Sheet sheets[] = {
        {"result_lesson", kind::kLesson, desk_mode::kLesson, false, false},
        {"result_test", kind::kTest, desk_mode::kTest, false, false},
        {"result_game", kind::kLesson, desk_mode::kGame, true, false},
        {"result_freetyping", kind::kFreeTyping, desk_mode::kTest, false, true},
    };
    for (const Sheet& s : sheets) {
        ResultSheetInput in;
        in.page = ResultPageInput::From(Result(s.kind, 300, 288), s.mode, o, env->Privileges());
        in.page.nextLessonExists = true;
        in.page.game = s.game;
        if (s.game) {
            // The game sheet shows figures for the last game of the list, with a score, level and
            // hit counts large enough to need room.
            in.page.gameFigures.game.name = env->Text(GameList().back()->nameKey);
            in.page.gameFigures.game.score = 12345;
            in.page.gameFigures.game.level = 4;
            in.page.gameFigures.hits = 120;
            in.page.gameFigures.wrong = 9;
            in.page.gameFigures.escaped = 7;
        }
        in.freeTyping = s.freeTyping;
        in.keyDelays = SlowKeys();
        in.printDiploma = [] {};
        CResultSheet sheet(*env, in);
        fit.Check(&sheet, language + QStringLiteral("_") + QLatin1String(s.name));
        // Only sheets that have a key-delay page are switched to page 1 and checked a second time.
        if (sheet.KeyDelayPage()) {
            sheet.SetActivePage(1);
            fit.Check(&sheet, language + QStringLiteral("_") + QLatin1String(s.name) +
                                  QStringLiteral("_keys"));
            // The shipped marks of blanks and tabs read in the language ("LZ", not "SP").
            auto* chart = sheet.findChild<CDlgKeyDelayChart*>();
            ASSERT_NE(chart, nullptr);
            QStringList marks;
            for (const CDlgKeyDelayChart::PaintedText& t : chart->PaintedTexts())
                marks << t.text;
            // The blank mark must be the language's shipped text, and the English "SP" must not
            // appear.
            EXPECT_TRUE(marks.contains(ToQString(env->Text(u"IDS_VIEWMARK_SPACE")))) << s.name;
            EXPECT_FALSE(marks.contains(QStringLiteral("SP"))) << s.name;
        }
    }
    {
        CDlgReview review(*env, Result(kind::kLesson, 300, 288), SlowKeys(),
                          {{0, ToQString(env->Text(u"IDS_VIEWNAME_STAND"))}});
        fit.Check(&review, language + QStringLiteral("_review"));
    }
    for (const char16_t* key : kMessages) {
        // Each message is filled with long arguments, one for each of its placeholders, so the box
        // holds its widest text.
        const std::u16string text = FormatText(env->Text(key), LongArguments(env->Text(key)));
        CDlgViewMes box(&env->Look(), env->Texts(), text, kMbYesNo | kMbIconQuestion);
        // The picture name drops the first four characters of the key and lowercases the rest, so
        // "IDS_MES_ASKABORT" becomes "mes_askabort".
        fit.Check(&box, language + QStringLiteral("_message_") +
                            QString::fromStdU16String(std::u16string(key)).mid(4).toLower());
    }
    // Misfits gather across every Check, so one run reports every window that fails and not just
    // the first.
    for (const std::string& misfit : fit.Misfits())
        ADD_FAILURE() << misfit;
}

// The labels under the desk's tool icons are painted in the small font, centred on a label
// box of the icon bar's width: every label of every mode fits it.
TEST_P(DeskTextFitTest, EveryToolLabelFitsTheIconBar)
{
    const CTypingAspect& look = env->Look();
    const QFontMetrics fm(LookQFont(look, LookFont::Small));
    // Every label is measured against the width of the first tool's label box.
    const int room = look.ToolLabelRect(0).Width();
    ASSERT_GT(room, 0);
    for (const ToolIconInfo& icon : ToolIcons()) {
        const QString label = ToQString(env->Text(icon.textKey));
        EXPECT_LE(fm.horizontalAdvance(label), room)
            << language.toStdString() << ": \"" << label.toStdString() << "\" in " << room << " px";
    }
}

// The instances are named German and French after the learner's language code.
INSTANTIATE_TEST_SUITE_P(
    Languages, DeskTextFitTest,
    ::testing::Values(Learner{u"de", u"German", u"Tastschreiben: Deutsch (QWERTZ)", u"Alltagstexte", u"Ziffernblock"},
                      Learner{u"fr", u"French", u"Dactylographie : français (AZERTY)", u"Textes du quotidien",
                              u"Pavé numérique"}),
    [](const auto& info) { return info.param.language == std::u16string_view(u"de") ? "German" : "French"; });

} // namespace
} // namespace kf
