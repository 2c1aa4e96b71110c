// The lesson and test choosers on a copy of the staged installation: the shipped course, its
// lessons with key references shown as the keyboard's characters, the test categories, and
// adding and removing custom texts.
#include "content/ui/bookshelfstep.h"
#include "content/ui/chooserlist.h"
#include "kf_testpaths.h"
#include "content/ui/dlg_choosegame.h"
#include "content/ui/dlg_chooselesson.h"
#include "content/ui/dlg_choosetest.h"
#include "content/ui/supplierchooserdata.h"

#include "content/catalogueentry.h"
#include "content/interfacelanguage.h"
#include "platform/utf.h"
#include "content/keyboardlayout.h"
#include "content/resstring.h"
#include "skin/typingaspect.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfcombox.h"
#include "skin/ui/skinpixmaps.h"
#include "testsupport/tempdir.h"
#include "users/bookmarks.h"
#include "users/bookshelf.h"
#include "users/pump_typingdata.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace kf {
namespace {

// The built-in US layout as the key-reference expansion sees it.
class UsKeys : public KeyReferenceModel
{
public:
    // Indices at or past MainKeyCount report no key; any other index is converted by Caps, which
    // also fails on a null record.
    bool MainKey(size_t index, KeyCaps& out) const override
    {
        return index < m_layout.MainKeyCount() && Caps(m_layout.MainKey(index), out);
    }
    // No count is checked here: the call fails only when KeypadKey yields a null record, which
    // Caps rejects.
    bool KeypadKey(size_t index, KeyCaps& out) const override
    {
        return Caps(m_layout.KeypadKey(index), out);
    }

private:
    // Leaves out untouched and returns false for a null record. The modifier test comes first, so
    // a key that is both a modifier and a letter is kModifier; a key that is neither is kOrdinary.
    static bool Caps(const KeyRecord* key, KeyCaps& out)
    {
        if (!key)
            return false;
        out.base = key->Base();
        out.shifted = key->Shifted();
        out.kind = key->IsModifier() ? KeyCaps::kModifier
                   : key->IsLetter() ? KeyCaps::kLetter
                                     : KeyCaps::kOrdinary;
        return true;
    }
    CKeyboardLayout m_layout;
};

// One message the code under test asked to show: its string key and, for dialog messages, the
// formatted text, which stays empty for supplier errors.
struct Shown
{
    std::u16string key;
    std::u16string text;
};

// Each test gets a fresh copy of the installation and a ChooserContext whose callbacks record
// messages and sounds instead of showing them. As a SupplierMessageSink, the fixture also receives
// the supplier's errors, so m_shown holds both kinds in the order they came.
class ChooserTest : public ::testing::Test, public SupplierMessageSink
{
protected:
    void SetUp() override
    {
        // The copy is per test, so texts and books added or removed never reach the staged tree or
        // the other tests.
        ASSERT_TRUE(test::CopyStagedTree(KF_STAGE_DIR, m_dir.path()));
        const std::u16string install = m_dir.Folder();
        // Folder() ends in a separator, since sub-paths are appended to it directly.
        ASSERT_TRUE(m_strings.LoadStringFile(install + u"SysDat/StringRes.txt"));
        m_look.Init(install);
        // The supplier needs its data folder, sink and texts before any request; the dialogs reach
        // this state only through m_data, which just forwards.
        m_supplier.SetDataFolder(install + u"Data/");
        m_supplier.SetMessageSink(this);
        SupplierTexts texts;
        texts.fileInfo = m_strings.Get(u"IDS_FORMAT_FILEINFO");
        texts.folderInfo = m_strings.Get(u"IDS_FORMAT_FOLDERINFO");
        m_supplier.SetTexts(texts);
        m_ctx.look = &m_look;
        m_ctx.texts = [this](std::u16string_view key) { return m_strings.Get(key); };
        m_ctx.data = &m_data;
        // Each message box becomes a record of its key and formatted text. Its answer is m_answer,
        // so a test picks the user's reply by setting it; the removal tests use 7 where the user
        // says no.
        m_ctx.message = [this](std::u16string_view key, const std::vector<FormatArg>& args,
                               unsigned, QWidget*) {
            m_shown.push_back({std::u16string(key), FormatText(m_strings.Get(key), args)});
            return m_answer;
        };
        // Sounds are recorded by the index the dialog passes.
        m_ctx.playSound = [this](int i) { m_sounds.push_back(i); };
    }

    // Only the key is kept; the other arguments are ignored.
    void ShowSupplierError(std::u16string_view key, std::u16string_view, uint32_t) override
    {
        m_shown.push_back({std::u16string(key), {}});
    }

    // The name of the first shipped course for the US layout.
    std::u16string FirstCourseName()
    {
        // Calling the supplier directly replaces its result buffer. The dialogs are unaffected,
        // since SupplierChooserData copies each answer out.
        EXPECT_TRUE(m_supplier.ListCourses(0, 0));
        CatalogueEntry e;
        // Only the first fixed-size record is decoded, so at least one course must be listed for
        // this layout.
        EXPECT_TRUE(e.Assign(m_supplier.Result().first(CatalogueEntry::kSize)));
        return e.Name();
    }

    // The exact match is searched over every row, separators included; -1 when no row matches.
    static int RowOfText(const CChooserList* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                return i;
        return -1;
    }

    // Separator rows are skipped, so the indices here count only real entries.
    static std::vector<QString> Names(const CChooserList* list)
    {
        std::vector<QString> names;
        for (int i = 0; i < list->count(); ++i)
            if (!list->item(i)->data(CChooserList::kSeparatorRole).toBool())
                names.push_back(list->item(i)->text());
        return names;
    }

    test::TempDir m_dir;
    CResString m_strings;
    CTypingAspect m_look;
    CPump_TypingData m_supplier;
    SupplierChooserData m_data{m_supplier};
    ChooserContext m_ctx;
    UsKeys m_keys;
    std::vector<Shown> m_shown;
    std::vector<int> m_sounds;
    // 6 is the answer every confirmation gets unless a test changes it.
    int m_answer = 6;
};

TEST_F(ChooserTest, CourseThenLessonWithExpandedKeyReferences)
{
    CDlg_ChooseLesson::Request req;
    req.course = u"no such course";
    req.lesson = u"#32 and #37: middle fingers";
    req.keys = &m_keys;
    req.layoutType = 0;
    req.whichHand = 0;
    // Pairs of view id and label; viewId 3 must come back preselected in the view list.
    req.views = {{0, "Standard view"}, {3, "Balloons"}};
    req.viewId = 3;
    CDlg_ChooseLesson dlg(m_ctx, req);
    // Opening the dialog plays one sound, index 4, and no other.
    EXPECT_EQ(m_sounds, std::vector<int>{4});
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::CourseStep);
    EXPECT_EQ(dlg.windowTitle(), QString::fromStdU16String(m_strings.Get(u"IDS_WT_SELECTCOURSE")));
    // An unknown proposal selects the first course.
    const std::u16string first = FirstCourseName();
    ASSERT_FALSE(dlg.List()->selectedItems().isEmpty());
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), QString::fromStdU16String(first));
    EXPECT_TRUE(dlg.BackButton()->isHidden());

    // OK in the course step does not close the dialog; it opens the selected course's lessons.
    dlg.OnOk();
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
    EXPECT_TRUE(dlg.CurrentCourseLine().contains(QString::fromStdU16String(first)));
    EXPECT_FALSE(dlg.BackButton()->isHidden());
    // Key references show the US keys: "#32 and #37" is "D and K".
    const std::vector<QString> names = Names(dlg.List());
    ASSERT_GT(names.size(), 10u);
    for (const QString& n : names)
        EXPECT_FALSE(n.contains(QRegularExpression("#[0-9]"))) << n.toStdString();
    ASSERT_FALSE(dlg.List()->selectedItems().isEmpty());
    // The proposal is matched by its stored name, while the list shows the expanded text.
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), "D and K: middle fingers");
    // Lessons of a new group are set apart by a separator line.
    bool separator = false;
    for (int i = 0; i < dlg.List()->count(); ++i)
        separator |= dlg.List()->item(i)->data(CChooserList::kSeparatorRole).toBool();
    EXPECT_TRUE(separator);
    EXPECT_EQ(dlg.ViewList()->currentData().toInt(), 3);

    // OK in the lesson step accepts the dialog.
    dlg.OnOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.CourseName(), first);
    // The stored lesson name keeps its key references; only the display text is expanded.
    EXPECT_EQ(dlg.LessonName(), u"#32 and #37: middle fingers");
    EXPECT_EQ(dlg.LessonDisplayText(), u"D and K: middle fingers");
    EXPECT_EQ(dlg.ViewId(), 3);
    // Falling back from the unknown course to the first one raises no message when the course step
    // is shown.
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ChooserTest, EnterInTheListGoesOneStep)
{
    CDlg_ChooseLesson::Request req;
    req.course = FirstCourseName();
    req.keys = &m_keys;
    req.layoutType = 0;
    req.whichHand = 0;
    CDlg_ChooseLesson dlg(m_ctx, req);
    // Return in the list acts as OK: the first press opens the lessons, the second accepts.
    QTest::keyClick(dlg.List(), Qt::Key_Return);
    EXPECT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    QTest::keyClick(dlg.List(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.LessonName().empty());
}

TEST_F(ChooserTest, BackReturnsToTheCourses)
{
    CDlg_ChooseLesson::Request req;
    req.course = FirstCourseName();
    req.keys = &m_keys;
    req.layoutType = 0;
    req.whichHand = 0;
    CDlg_ChooseLesson dlg(m_ctx, req);
    dlg.OnOk();
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
    // Back reselects the course whose lessons were open.
    dlg.OnBack();
    EXPECT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::CourseStep);
    ASSERT_FALSE(dlg.List()->selectedItems().isEmpty());
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), QString::fromStdU16String(req.course));
}

// Without the course step the dialog starts on the lessons. An unknown course gives one message
// naming it, an empty list, a disabled OK and no Back, because there is no course step to return
// to.
TEST_F(ChooserTest, WithoutChooseCourseAnUnknownLastCourseLeavesNothingToChoose)
{
    CDlg_ChooseLesson::Request req;
    req.course = u"Forgotten Course";
    req.chooseCourse = false;
    req.layoutType = 0;
    req.whichHand = 0;
    CDlg_ChooseLesson dlg(m_ctx, req);
    EXPECT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_ERR_NOLASTCOURSE");
    EXPECT_NE(m_shown[0].text.find(u"Forgotten Course"), std::u16string::npos);
    EXPECT_EQ(dlg.List()->EntryCount(), 0);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    EXPECT_TRUE(dlg.BackButton()->isHidden());
}

TEST_F(ChooserTest, WithoutChooseCourseTheLastCourseOpensOnItsLessons)
{
    CDlg_ChooseLesson::Request req;
    req.course = FirstCourseName();
    req.chooseCourse = false;
    req.showViewList = false;
    req.fitMask = 2;
    req.includeHidden = false;
    req.layoutType = 0;
    req.whichHand = 0;
    CDlg_ChooseLesson dlg(m_ctx, req);
    EXPECT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
    EXPECT_GT(dlg.List()->EntryCount(), 0);
    // showViewList false hides the view list.
    EXPECT_TRUE(dlg.ViewList()->isHidden());
    // Hidden (slide-only) lessons are left out.
    for (const QString& n : Names(dlg.List()))
        EXPECT_NE(n, "Welcome to touch typing");
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ChooserTest, TestChooserOffersFreeTypingFirstInBothSteps)
{
    CDlg_ChooseTest::Request req;
    req.category = u"Everyday Prose";
    req.text = u"The Corner Bakery";
    CDlg_ChooseTest dlg(m_ctx, req);
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::CategoryStep);
    std::vector<QString> names = Names(dlg.List());
    ASSERT_GE(names.size(), 5u);
    // Free typing is the first entry of the category step.
    EXPECT_EQ(names[0], QString::fromStdU16String(m_strings.Get(u"IDS_LIST_TRAINFREETYPING")));
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), "Everyday Prose");
    // Adding texts is offered only in the text step.
    EXPECT_TRUE(dlg.AddButton()->isHidden());

    dlg.OnOk();
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::TextStep);
    EXPECT_TRUE(dlg.CurrentFolderLine().contains("Everyday Prose"));
    names = Names(dlg.List());
    EXPECT_EQ(names[0], QString::fromStdU16String(m_strings.Get(u"IDS_LIST_TRAINFREETYPING")));
    // Six names: free typing plus five other entries of Everyday Prose.
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), "The Corner Bakery");
    dlg.OnOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.FreeTyping());
    // The test name joins the category and the text with a backslash.
    EXPECT_EQ(dlg.TestName(), u"Everyday Prose\\The Corner Bakery");
}

TEST_F(ChooserTest, FreeTypingEntryChoosesFreeTyping)
{
    CDlg_ChooseTest::Request req;
    CDlg_ChooseTest dlg(m_ctx, req);
    // SelectPayload picks the entry by payload rather than by row; OK on free typing in the
    // category step accepts at once.
    dlg.List()->SelectPayload(CDlg_ChooseTest::kFreeTypingEntry);
    dlg.OnOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.FreeTyping());
}

TEST_F(ChooserTest, WithoutTheCategoryStepAMissingCategoryIsCleared)
{
    CDlg_ChooseTest::Request req;
    req.category = u"Gone";
    req.chooseCategory = false;
    CDlg_ChooseTest dlg(m_ctx, req);
    // A category that does not exist sends the dialog to the top text folder; no Back is offered
    // because the category step was skipped.
    EXPECT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::TextStep);
    EXPECT_TRUE(dlg.BackButton()->isHidden());
    // The texts directly in TestTexts: none are shipped, only free typing is offered.
    EXPECT_EQ(dlg.List()->EntryCount(), 1);
    // The folder line is formatted with an empty name, showing that the category was cleared.
    EXPECT_EQ(dlg.CurrentFolderLine(),
              QString::fromStdU16String(
                  FormatText(m_strings.Get(u"IDS_FORMAT_CURFOLDER"), {FormatArg(u"")})));
}

// The interface in a language for one test, and in English again after it (the shown
// language is the program's own, which the other tests expect to be English).
class InterfaceLanguageScope
{
public:
    // The language is applied at once; a failure is reported but the scope still restores English
    // when it ends.
    InterfaceLanguageScope(CResString& strings, std::u16string sysDat, std::u16string_view code)
        : m_strings(strings), m_sysDat(std::move(sysDat))
    {
        EXPECT_TRUE(ApplyInterfaceLanguage(m_strings, m_sysDat, code));
    }
    // English is restored even when the test failed, and the result of restoring it is not
    // checked.
    ~InterfaceLanguageScope() { ApplyInterfaceLanguage(m_strings, m_sysDat, kEnglish); }

private:
    CResString& m_strings;
    std::u16string m_sysDat;
};

// A learner is offered the keypad course in the language of his interface and not the
// copies in the others; the keyboard's own course stays.
TEST_F(ChooserTest, TheCatalogueShowsTheKeypadCourseOfTheInterfaceLanguage)
{
    // Each case is an interface language, a layout type, and the expected names of the keypad
    // course and of the keyboard's course. The third case keeps German on layout type 0: the
    // keypad course follows the language while the keyboard course stays the English one.
    const struct
    {
        std::u16string_view language;
        int32_t layoutType;
        QString keypad, keyboardCourse;
    } cases[] = {
        {u"de", 1, QString::fromUtf8("Ziffernblock"), QString::fromUtf8("Tastschreiben: Deutsch (QWERTZ)")},
        {u"fr", 3, QString::fromUtf8("Pavé numérique"), QString::fromUtf8("Dactylographie : français (AZERTY)")},
        {u"de", 0, QString::fromUtf8("Ziffernblock"), QString::fromUtf8("Touch Typing: English (US)")},
    };
    // Each keypad copy must be listed exactly once if it belongs to the case's language, and not
    // at all otherwise.
    const std::vector<QString> keypads = {"Numeric Keypad", "Ziffernblock", QString::fromUtf8("Pavé numérique")};
    for (const auto& c : cases) {
        // The scope lives for one iteration, so each case starts from English.
        InterfaceLanguageScope scope(m_strings, m_dir.Folder() + u"SysDat/", c.language);
        CDlg_ChooseLesson::Request req;
        req.keys = &m_keys;
        req.layoutType = c.layoutType;
        req.whichHand = 0;
        CDlg_ChooseLesson dlg(m_ctx, req);
        ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::CourseStep);
        const std::vector<QString> names = Names(dlg.List());
        EXPECT_EQ(std::count(names.begin(), names.end(), c.keyboardCourse), 1) << c.keyboardCourse.toStdString();
        for (const QString& keypad : keypads)
            EXPECT_EQ(std::count(names.begin(), names.end(), keypad), keypad == c.keypad ? 1 : 0)
                << ToUtf8(c.language) << " on layout type " << c.layoutType << ": " << keypad.toStdString();
        // The translated course opens on its own lessons.
        const int row = RowOfText(dlg.List(), c.keypad);
        ASSERT_GE(row, 0);
        dlg.List()->setCurrentRow(row);
        dlg.OnOk();
        ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
        EXPECT_TRUE(dlg.CurrentCourseLine().contains(c.keypad));
        const std::vector<QString> lessons = Names(dlg.List());
        // Every translated keypad course lists eleven lessons; its first is checked in the case's
        // language.
        ASSERT_EQ(lessons.size(), 11u);
        EXPECT_EQ(lessons[0], c.language == u"de" ? QString::fromUtf8("Grundstellung 4 5 6")
                                                  : QString::fromUtf8("Position de repos 4 5 6"));
    }
    EXPECT_TRUE(m_shown.empty());
}

// A course stored while the interface spoke English still opens after the learner turned it
// to German: without the course step the chooser opens on its lessons.
TEST_F(ChooserTest, AStoredCourseOfAnotherLanguageStillOpens)
{
    InterfaceLanguageScope scope(m_strings, m_dir.Folder() + u"SysDat/", u"de");
    CDlg_ChooseLesson::Request req;
    // The course is stored under its English name, but the interface is German.
    req.course = u"Numeric Keypad";
    req.lesson = u"The decimal key";
    req.chooseCourse = false;
    req.keys = &m_keys;
    req.layoutType = 1;
    req.whichHand = 0;
    CDlg_ChooseLesson dlg(m_ctx, req);
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseLesson::LessonStep);
    ASSERT_FALSE(dlg.List()->selectedItems().isEmpty());
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), "The decimal key");
    dlg.OnOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The English name still resolves to the course file, given relative to the data folder.
    EXPECT_EQ(dlg.CoursePath(), u"Keypad\\NumericKeypad.btf");
    EXPECT_TRUE(m_shown.empty());
}

// Without the category step a German learner whose last category is an English one is given
// a German category, not the English texts; his own German category stays his.
TEST_F(ChooserTest, WithoutTheCategoryStepTheLastCategoryKeepsToTheInterfaceLanguage)
{
    InterfaceLanguageScope scope(m_strings, m_dir.Folder() + u"SysDat/", u"de");
    // Pairs of stored category and expected opened category: the English one is replaced by a
    // German one, and the German one stays.
    for (const auto& [last, opened] : {std::pair<std::u16string_view, QString>{u"Everyday Prose", "Alltagstexte"},
                                       {u"Fachtexte", "Fachtexte"}}) {
        CDlg_ChooseTest::Request req;
        req.category = last;
        req.chooseCategory = false;
        CDlg_ChooseTest dlg(m_ctx, req);
        ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::TextStep);
        EXPECT_TRUE(dlg.CurrentFolderLine().contains(opened)) << dlg.CurrentFolderLine().toStdString();
        // EntryCount counts free typing too, so more than one means the category has texts.
        EXPECT_GT(dlg.List()->EntryCount(), 1) << "the texts of the category follow free typing";
        dlg.List()->setCurrentRow(dlg.List()->count() - 1); // a text, not free typing
        dlg.OnOk();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The category handed back is the one opened, not the one requested.
        EXPECT_EQ(dlg.Category(), opened.toStdU16String());
    }
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(ChooserTest, AddingAndRemovingCustomTexts)
{
    // The same base name with two extensions: only the .TXT one may be accepted.
    m_dir.Write("mine/Story.TXT", "A story of my own, typed for practice.");
    m_dir.Write("mine/Story.doc", "not a text");
    CDlg_ChooseTest::Request req;
    req.category = u"Everyday Prose";
    req.chooseCategory = false;
    std::u16string picked;
    // The picker must be asked for text files only; it returns whatever path the test has set in
    // picked.
    m_ctx.pickFile = [&](const std::u16string& display, const std::u16string& pattern, QWidget*) {
        EXPECT_EQ(display, u"Text files (*.txt)");
        EXPECT_EQ(pattern, u"*.txt");
        return picked;
    };
    CDlg_ChooseTest dlg(m_ctx, req);
    const int before = dlg.List()->EntryCount();

    picked = m_dir.File("mine/Story.doc");
    // A non-text file gives one IDS_ERR_FILENOTTXTEXT message and adds nothing.
    dlg.OnAdd();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_ERR_FILENOTTXTEXT");
    EXPECT_EQ(dlg.List()->EntryCount(), before);

    // The extension in capitals is accepted; adding twice lists a second entry of that title.
    picked = m_dir.File("mine/Story.TXT");
    dlg.OnAdd();
    dlg.OnAdd();
    EXPECT_EQ(dlg.List()->EntryCount(), before + 2);
    // The title is the IDS_TESTTEXT_CUSTOM prefix followed by the file's base name.
    const QString custom =
        QString::fromStdU16String(m_strings.Get(u"IDS_TESTTEXT_CUSTOM")) + "Story";
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), custom);
    // The copy lands in the category's folder under that title and keeps the picked file's
    // extension as written.
    const std::filesystem::path copy =
        m_dir.path() / "Data/TestTexts/Everyday Prose" / (custom.toStdString() + ".TXT");
    EXPECT_TRUE(std::filesystem::exists(copy));

    // Removing asks first; "no" keeps the text.
    m_answer = 7;
    // Declining keeps the file on disk.
    dlg.OnRemove();
    EXPECT_TRUE(std::filesystem::exists(copy));
    m_answer = 6;
    m_shown.clear();
    // With yes the only message is the removal question, and exactly one entry and its file go.
    dlg.OnRemove();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_Q_REMOVETESTTEXT");
    EXPECT_EQ(dlg.List()->EntryCount(), before + 1);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(ChooserTest, FreeTypingCannotBeRemoved)
{
    CDlg_ChooseTest::Request req;
    req.category = u"Everyday Prose";
    req.chooseCategory = false;
    CDlg_ChooseTest dlg(m_ctx, req);
    dlg.List()->SelectPayload(CDlg_ChooseTest::kFreeTypingEntry);
    // Free typing disables Remove, and calling OnRemove directly still does nothing: no question,
    // and the entry stays at row 0.
    EXPECT_FALSE(dlg.RemoveButton()->isEnabled());
    dlg.OnRemove();
    EXPECT_TRUE(m_shown.empty());
    EXPECT_EQ(dlg.List()->RowOfPayload(CDlg_ChooseTest::kFreeTypingEntry), 0);
}

// "My texts": the user's books with how far each is typed, the one practised last
// selected; what changed behind the program's back is told and the rest is kept.
TEST_F(ChooserTest, MyTextsListsTheBooksWithTheirProgressAndChoosesOne)
{
    // The shelf belongs to account anna, under the copy's data folder.
    BookShelf shelf(m_dir.Folder() + u"Data/", u"anna");
    m_dir.Write("mine/Moby Dick.txt", "Call me Ishmael. Some years ago, never mind how long.");
    m_dir.Write("mine/Paper.txt", "Abstract. We convert PDF files.");
    ASSERT_EQ(shelf.Add(m_dir.File("mine/Moby Dick.txt"), {}, false), AddBookResult::Added);
    ASSERT_EQ(shelf.Add(m_dir.File("mine/Paper.txt"), {}, false), AddBookResult::Added);
    BookMarks marks;
    BookText text;
    ASSERT_TRUE(shelf.Read(u"Moby Dick", text));
    BookMark& moby = marks.Get(u"Moby Dick");
    SyncBookMark(moby, text, 52, 0);
    moby.position = 27; // of 53
    moby.pagesTyped = 2;
    // Only Moby Dick has a practice time, so it is the book the book step selects.
    moby.lastPractised = 1700000000;
    marks.Get(u"Gone").length = 10; // a book removed by hand
    ASSERT_TRUE(marks.Save(shelf.MarksPath()));

    CDlg_ChooseTest::Request req;
    req.account = u"anna";
    CDlg_ChooseTest dlg(m_ctx, req);
    std::vector<QString> names = Names(dlg.List());
    ASSERT_GE(names.size(), 2u);
    // My texts is the second name, after free typing, when an account is given.
    EXPECT_EQ(names[1], QString::fromStdU16String(m_strings.Get(u"IDS_LIST_MYTEXTS")));
    ASSERT_TRUE(dlg.List()->SelectPayload(CDlg_ChooseTest::kMyTextsEntry));
    dlg.OnOk();
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::BookStep);
    EXPECT_EQ(dlg.windowTitle(), QString::fromStdU16String(m_strings.Get(u"IDS_WT_SELECTBOOK")));
    EXPECT_EQ(Names(dlg.List()), (std::vector<QString>{"Moby Dick", "Paper"}));
    ASSERT_EQ(dlg.List()->selectedItems().size(), 1);
    EXPECT_EQ(dlg.List()->selectedItems().front()->text(), "Moby Dick");
    // The expected 50 matches position 27 of 53 (50.9) cut to a whole number; 2 is the pages
    // typed.
    EXPECT_EQ(dlg.List()->selectedItems().front()->data(CChooserList::kDescriptionRole).toString(),
              QString::fromStdU16String(FormatText(m_strings.Get(u"IDS_FORMAT_BOOKINFO"),
                                                   {FormatArg(50), FormatArg(2)})));
    // The bookmark with no book behind it gives one IDS_MES_BOOKGONE message.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_MES_BOOKGONE");
    BookMarks saved;
    // Opening the book step rewrote the marks: the stale entry is dropped and Moby Dick's position
    // is kept.
    ASSERT_EQ(saved.Load(shelf.MarksPath()), BookMarks::LoadResult::Loaded);
    EXPECT_EQ(saved.Find(u"Gone"), nullptr);
    EXPECT_EQ(saved.Find(u"Moby Dick")->position, 27u);

    dlg.OnOk();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Book(), u"Moby Dick");
    EXPECT_FALSE(dlg.FreeTyping());
}

TEST_F(ChooserTest, BooksAreAddedRemovedAndADamagedPositionFileIsSetAside)
{
    // An unreadable position file must be set aside instead of failing the step.
    m_dir.Write("Data/Account/anna.bookmarks", "not a position file");
    m_dir.Write("mine/empty.txt", "");
    // A UTF-16 text with its byte-order mark, which must be accepted as a book.
    m_dir.Write("mine/Story.txt", std::string_view("\xFF\xFEO\0n\0e\0 \0d\0a\0y\0.\0", 18));
    std::u16string picked;
    m_ctx.pickFile = [&](const std::u16string&, const std::u16string&, QWidget*) { return picked; };
    CDlg_ChooseTest::Request req;
    req.account = u"anna";
    req.chooseCategory = false; // "My texts" is offered without the category step too
    CDlg_ChooseTest dlg(m_ctx, req);
    ASSERT_TRUE(dlg.List()->SelectPayload(CDlg_ChooseTest::kMyTextsEntry));
    dlg.OnOk();
    ASSERT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::BookStep);
    ASSERT_EQ(m_shown.size(), 1u);
    // The damaged file is kept under a .damaged suffix, and the step opens with no books and OK
    // disabled.
    EXPECT_EQ(m_shown[0].key, u"IDS_ERR_BOOKMARKSDAMAGED");
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "Data/Account/anna.bookmarks.damaged"));
    EXPECT_EQ(dlg.List()->EntryCount(), 0);
    EXPECT_FALSE(dlg.OkButton()->isEnabled());
    // In the book step the Add button adds books; Back restores the text label.
    EXPECT_EQ(dlg.AddButton()->text(), QString::fromStdU16String(m_strings.Get(u"IDS_CT_ADDBOOK")));

    m_shown.clear();
    picked = m_dir.File("mine/empty.txt");
    // An empty file gives IDS_ERR_BOOKNOTEXT and adds no book.
    dlg.OnAdd();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_ERR_BOOKNOTEXT");
    picked = m_dir.File("mine/Story.txt");
    dlg.OnAdd();
    // The book is titled by the file's base name and becomes the current entry.
    EXPECT_EQ(Names(dlg.List()), std::vector<QString>{"Story"});
    EXPECT_EQ(dlg.List()->CurrentPayload(), CBookShelfStep::kFirstBook);

    // Adding it again asks before it replaces; "no" keeps the book as it is.
    m_answer = 7;
    m_shown.clear();
    // The same file again asks IDS_Q_REPLACEBOOK; with the answer 7 nothing is replaced.
    dlg.OnAdd();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_Q_REPLACEBOOK");
    // Removing also asks first, so with 7 still set the book stays.
    dlg.OnRemove();
    EXPECT_EQ(dlg.List()->EntryCount(), 1);
    m_answer = 6;
    dlg.OnRemove();
    EXPECT_EQ(dlg.List()->EntryCount(), 0);
    // Removing the book also deletes its copy in the account's book folder.
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "Data/Account/anna.books/Story.txt"));

    // Back leads to where "My texts" was chosen.
    dlg.OnBack();
    EXPECT_EQ(dlg.CurrentStep(), CDlg_ChooseTest::TextStep);
    EXPECT_EQ(dlg.AddButton()->text(), QString::fromStdU16String(m_strings.Get(u"IDS_CT_ADDTEST")));
}

} // namespace
} // namespace kf

namespace kf {
namespace {

// Adds a runner that drives the nested lesson chooser without showing it and counts how many times
// it ran.
class GameChooserTest : public ChooserTest
{
protected:
    CDlg_ChooseGame::Request GameRequest(std::u16string course, std::u16string lesson)
    {
        CDlg_ChooseGame::Request req;
        // Each game is a name, a description and an id; Cards has id 4.
        req.games = {{u"Balloons", u"Burst each balloon", 3}, {u"Cards", u"Fold the cards", 4}};
        req.course = std::move(course);
        req.lesson = std::move(lesson);
        req.keys = &m_keys;
        req.layoutType = 0;
        req.whichHand = 0;
        // The lesson chooser: the first course, then the lesson named m_pick.
        req.runLessonChooser = [this](CDlg_ChooseLesson& chooser) {
            ++m_lessonChoosers;
            // The course step is passed only if the chooser opened there, taking its selected
            // course.
            if (chooser.CurrentStep() == CDlg_ChooseLesson::CourseStep)
                chooser.OnOk();
            m_lessonChooserTitle = chooser.windowTitle(); // the lesson step's title
            // Every row matching m_pick becomes current; if none matches, the chooser's own
            // selection stays.
            for (int i = 0; i < chooser.List()->count(); ++i)
                if (chooser.List()->item(i)->text() == m_pick)
                    chooser.List()->setCurrentRow(i);
            m_viewListShown = !chooser.ViewList()->isHidden();
            chooser.OnOk();
            // The game chooser learns from this return value whether a lesson was chosen.
            return chooser.result() == QDialog::Accepted;
        };
        return req;
    }
    // The expected data line for a lesson of a course, built from the same strings the dialog
    // formats.
    QString DataLineWith(const std::u16string& lesson, const std::u16string& course)
    {
        return DataLineWith(
            FormatText(m_strings.Get(u"IDS_CT_CG_LESSONOFCOURSE"), {FormatArg(lesson), FormatArg(course)}));
    }
    QString DataLineWith(const std::u16string& what)
    {
        return QString::fromStdU16String(FormatText(m_strings.Get(u"IDS_CT_CG_DATALIST"), {FormatArg(what)}));
    }

    int m_lessonChoosers = 0;
    QString m_lessonChooserTitle;
    // A display text, since it is compared with the list rows, whose key references are expanded.
    QString m_pick = "D and K: middle fingers";
    bool m_viewListShown = true;
};

TEST_F(GameChooserTest, WithoutALastCourseTheFirstStartAsksForALessonTheSecondCloses)
{
    // With no course or lesson the dialog needs a lesson, and its data line says there is no game
    // data.
    CDlg_ChooseGame dlg(m_ctx, GameRequest(u"", u""));
    EXPECT_TRUE(dlg.NeedsLesson());
    EXPECT_EQ(dlg.DataLine(), DataLineWith(m_strings.Get(u"IDS_ERR_NOGAMEDATA")));
    dlg.List()->setCurrentRow(1); // the cards

    // The first start runs the lesson chooser instead of closing; it is titled for games and shows
    // no view list.
    dlg.OnStart();
    EXPECT_EQ(m_lessonChoosers, 1);
    EXPECT_EQ(m_lessonChooserTitle, QString::fromStdU16String(m_strings.Get(u"IDS_WT_SELECTLESSONFORGAME")));
    EXPECT_FALSE(m_viewListShown);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.NeedsLesson());
    const std::u16string course = FirstCourseName();
    EXPECT_EQ(dlg.DataLine(), DataLineWith(u"D and K: middle fingers", course));
    EXPECT_EQ(dlg.DataLine().indexOf('\\'), -1); // no path-like "Course\Lesson"

    // The second start uses the chosen lesson without running the chooser again and accepts with
    // the Cards id.
    dlg.OnStart();
    EXPECT_EQ(m_lessonChoosers, 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GameId(), 4);
    EXPECT_EQ(dlg.CourseName(), course);
    EXPECT_FALSE(dlg.CoursePath().empty());
    // The stored lesson name keeps its key references, though the data line shows the expanded
    // text.
    EXPECT_EQ(dlg.LessonName(), u"#32 and #37: middle fingers");
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(GameChooserTest, TheLastLessonIsOfferedUnlessItIsASlideShow)
{
    const std::u16string course = FirstCourseName();
    {
        // A known last lesson needs no chooser, so the first start accepts.
        CDlg_ChooseGame dlg(m_ctx, GameRequest(course, u"#31 and #38: ring fingers"));
        EXPECT_FALSE(dlg.NeedsLesson());
        EXPECT_EQ(dlg.DataLine(), DataLineWith(u"S and L: ring fingers", course));
        dlg.OnStart();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.GameId(), 3); // the first game when none was picked
        EXPECT_EQ(m_lessonChoosers, 0);
    }
    {
        CDlg_ChooseGame dlg(m_ctx, GameRequest(course, u"Welcome to touch typing")); // Type 1
        // A slide-show lesson cannot feed a game, so it counts as no lesson.
        EXPECT_TRUE(dlg.NeedsLesson());
        EXPECT_EQ(dlg.DataLine(), DataLineWith(m_strings.Get(u"IDS_ERR_NOGAMEDATA")));
    }
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(GameChooserTest, AnUnknownLastCourseIsReportedAndACancelledLessonChooserKeepsItOpen)
{
    auto req = GameRequest(u"no such course", u"whatever");
    // The runner cancels, as if the user closed the lesson chooser.
    req.runLessonChooser = [](CDlg_ChooseLesson&) { return false; };
    CDlg_ChooseGame dlg(m_ctx, req);
    // The unknown course is reported once, while the dialog is being built.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].key, u"IDS_ERR_NOLASTCOURSE");
    EXPECT_TRUE(dlg.NeedsLesson());
    dlg.OnStart();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // After the cancel the dialog stays open and still needs a lesson.
    EXPECT_TRUE(dlg.NeedsLesson());
}

} // namespace
} // namespace kf
