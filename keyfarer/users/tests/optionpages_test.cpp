// The rules of the option pages' OK: ranges and their messages, the speed unit conversion,
// the shared fields, the page modes and which fields a privilege stores.
#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/codes.h"
#include "platform/utf.h"
#include "users/generaloptions.h"
#include "users/lookgameoptions.h"
#include "users/optionsheets.h"
#include "users/profileoptions.h"
#include "users/typingoptions.h"
#include "users/userprofile.h"
#include "users/viewmarks.h"
#include "users/viewoptions.h"
#include "users/recordfield.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// Builds a privilege set that grants everything except the named bits. Each name must be one that
// CPrivileges::FindBit knows, because its result is dereferenced without a check. Tests pass one
// name to show what a single missing privilege withholds, or two names to withhold both groups at
// once.
CPrivileges Without(std::initializer_list<const char*> names)
{
    CPrivileges p = CPrivileges::GrantAll();
    for (const char* n : names)
        p.Set(*CPrivileges::FindBit(n), false);
    return p;
}

// Baseline profile whose values the tests compare against. The speed unit is never set, so the
// full mark 200 and pass 120 are in characters. Train time 10, game timing 2 and the font name are
// the values later cases expect to survive when a control is disabled or a privilege is denied.
CUserProfile SampleProfile()
{
    CUserProfile p;
    p.SetAccountName(u"anna");
    p.SetFullName(u"Anna Berg");
    p.SetSingleFullmark(200);
    p.SetSinglePass(120);
    p.SetPassAccuracy(90);
    p.SetErrorFactor(5);
    p.SetKeyboardLayoutFile(u"US");
    p.SetTrainTime(10);
    p.SetTestTime(5);
    p.SetReviewDuration(3);
    p.SetStdDisplaySize(1);
    p.SetFontName(u"DejaVu Sans Mono");
    p.SetFontSize(14);
    p.SetLessonFontSize(20);
    p.SetIntercharacterSpacing(2);
    p.SetInterrowSpacing(30);
    p.SetDiffiecultyLevel(2);
    p.SetGameSpeedLevel(2);
    p.SetGameTiming(2);
    p.SetGameSpeedAutoAdjust(1);
    return p;
}

// --- general page

TEST(ReadEditNumber, ReadsDecimalOrZero)
{
    // Surrounding blanks and a leading sign are accepted. Trailing letters, an empty edit, letters
    // alone and a bare sign all read as 0. Values beyond the 32-bit range are held at the int32
    // limits, so eleven nines give 2147483647 and their negative gives -2147483648.
    const std::pair<std::u16string, int32_t> cases[] = {
        {u"40", 40},
        {u" 7 ", 7},
        {u"-5", -5},
        {u"+3", 3},
        {u"12abc", 0},
        {u"", 0},
        {u"abc", 0},
        {u"-", 0},
        {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ReadEditNumber(text), value) << ToUtf8(text);
}

TEST(GeneralPage, FullMarkIsStoredInCharactersPerMinute)
{
    // Unit 1 is words per minute and 0 is characters. The stored pass is the entered number times
    // 6 ÷ 10, truncated, and then times 5 in word units. For example, 7 characters give 4, 999
    // give 599, and 1 word stores a full mark of 5 with a pass of 1×6÷10 = 0.
    struct Case
    {
        int unit;
        const char16_t* fullmark;
        uint32_t storedFullmark, storedPass;
    } cases[] = {
        {1, u"40", 200, 120}, // 40 wpm: 40 × 6 ÷ 10 = 24, times 5
        {0, u"7", 7, 4},
        {0, u"999", 999, 599},
        {1, u"1", 5, 0},
    };
    for (const Case& c : cases) {
        CUserProfile p = SampleProfile();
        // The third argument is the list of offered layouts. "US" is offered so that the profile's
        // layout is one of the entries.
        GeneralPageState s = LoadGeneralPage(p, u"", {u"US"});
        s.unit = c.unit;
        s.fullmark = c.fullmark;
        std::u16string login;
        // An empty optional means OK is accepted. Store is only meaningful after a passing check,
        // so the case stops here if the check refuses.
        ASSERT_FALSE(CheckGeneralPage(s, CPrivileges::GrantAll()));
        StoreGeneralPage(s, CPrivileges::GrantAll(), p, login);
        EXPECT_EQ(p.SpeedUnitWpm(), c.unit);
        EXPECT_EQ(p.SingleFullmark(), c.storedFullmark) << ToUtf8(c.fullmark);
        EXPECT_EQ(p.SinglePass(), c.storedPass) << ToUtf8(c.fullmark);
    }
}

// ChangeSpeedUnit rewrites the full-mark edit in the new unit. In this trace 3 characters become 1
// word, and 1 word becomes 5 characters. Then 212 characters become 42 words.
TEST(GeneralPage, SwitchingTheUnitConvertsTheEdit)
{
    CUserProfile p = SampleProfile();
    GeneralPageState s = LoadGeneralPage(p, u"", {});
    EXPECT_EQ(s.fullmark, u"200");
    s.fullmark = u"3";
    ChangeSpeedUnit(s, 1);
    EXPECT_EQ(s.fullmark, u"1");
    ChangeSpeedUnit(s, 0);
    EXPECT_EQ(s.fullmark, u"5");
    s.fullmark = u"212";
    ChangeSpeedUnit(s, 1);
    EXPECT_EQ(s.fullmark, u"42");
    ChangeSpeedUnit(s, 1); // the same entry again changes nothing
    EXPECT_EQ(s.fullmark, u"42");

    // Loading a profile whose unit is words shows the stored 200 characters divided by 5, which is
    // 40.
    p.SetSpeedUnitWpm(1);
    EXPECT_EQ(LoadGeneralPage(p, u"", {}).fullmark, u"40");
}

// Fields are checked in the order accuracy, full mark, factor, and only the first failure is
// reported. For example, "101","0","0" is wrong in all three but reports accuracy. Accuracy and
// full mark share the estimate-range key, while the factor uses its own. The range text keeps its
// surrounding blanks, and "abc" reads as 0 and so falls outside 1–999.
TEST(GeneralPage, RefusesOutOfRangeInOrder)
{
    struct Case
    {
        const char16_t *accuracy, *fullmark, *factor;
        std::optional<OptionRefusal> refusal;
    } cases[] = {
        {u"10", u"1", u"1", std::nullopt},
        {u"100", u"999", u"20", std::nullopt},
        {u"9", u"1", u"1", OptionRefusal{u"IDS_ERR_ESTIMATERANGE", u" 10 -- 100 ", "accuracy"}},
        {u"101", u"0", u"0", OptionRefusal{u"IDS_ERR_ESTIMATERANGE", u" 10 -- 100 ", "accuracy"}},
        {u"50", u"1000", u"0", OptionRefusal{u"IDS_ERR_ESTIMATERANGE", u" 1 -- 999 ", "fullmark"}},
        {u"50", u"abc", u"5", OptionRefusal{u"IDS_ERR_ESTIMATERANGE", u" 1 -- 999 ", "fullmark"}},
        {u"50", u"40", u"21", OptionRefusal{u"IDS_ERR_NUMBERVALUERANGE", u" 1 -- 20 ", "factor"}},
    };
    for (const Case& c : cases) {
        GeneralPageState s = LoadGeneralPage(SampleProfile(), u"", {});
        s.accuracy = c.accuracy;
        s.fullmark = c.fullmark;
        s.factor = c.factor;
        EXPECT_EQ(CheckGeneralPage(s, CPrivileges::GrantAll()), c.refusal)
            << ToUtf8(c.accuracy) << " " << ToUtf8(c.fullmark);
        // Without the rating privilege nothing is checked (the edits are disabled).
        EXPECT_FALSE(CheckGeneralPage(s, Without({"EditEstimate"})));
    }
}

// Every control is changed once, and each case then stores with one privilege withheld. The
// booleans say which group must still reach the profile. The full name travels with the full mark
// under EditEstimate, and the carried byte is cleared only when the layout is stored.
TEST(GeneralPage, EachGroupIsStoredOnlyWithItsPrivilege)
{
    const CUserProfile before = SampleProfile();
    GeneralPageState s = LoadGeneralPage(before, u"", {u"US", u"German"});
    s.fullmark = u"300";
    s.unit = 1;
    s.fullName = u"A. Berg";
    s.layout = u"German";
    s.music = true;
    s.sound = true;
    s.startupTip = true;
    s.straightLogin = true;

    struct Case
    {
        const char* denied;
        bool fullmark, unit, layout, music, sound, personal;
    } cases[] = {
        {"EditEstimate", false, true, true, true, true, true},
        {"EditSpeedUnit", true, false, true, true, true, true},
        {"EditKeyboardLayout", true, true, false, true, true, true},
        {"SwitchMusic", true, true, true, false, true, true},
        {"SwitchKeySound", true, true, true, true, false, true},
        {"EditPersonalOptions", true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        CUserProfile p = before;
        // The byte is set to 1 first so that the clearing which comes with storing the layout can
        // be observed.
        p.SetCarriedFlag206(1);
        std::u16string login = u"someone";
        // Login starts as "someone". With the personal privilege and straight login ticked, Store
        // replaces it with the profile's account name. Otherwise it is left as it was.
        StoreGeneralPage(s, Without({c.denied}), p, login);
        SCOPED_TRACE(c.denied);
        EXPECT_EQ(p.SingleFullmark() != 200, c.fullmark);
        EXPECT_EQ(p.FullName() == u"A. Berg", c.fullmark); // stored with the rating
        EXPECT_EQ(p.SpeedUnitWpm() == 1, c.unit);
        EXPECT_EQ(p.KeyboardLayoutFile() == u"German", c.layout);
        EXPECT_EQ(p.CarriedFlag206() == 0, c.layout);
        EXPECT_EQ(p.AllowBackgndMusic() == 1, c.music);
        EXPECT_EQ(p.SoundOn() == 1, c.sound);
        EXPECT_EQ(p.ChoiceLessonAtStartup() == 1, c.personal);
        EXPECT_EQ(login, c.personal ? u"anna" : u"someone");
    }
    // The full mark takes the unit as just stored: without the unit privilege the profile's
    // unit (characters) applies.
    CUserProfile p = before;
    std::u16string login;
    // The full mark is converted with the unit that is stored in the same call. With the unit
    // privilege withheld, the profile keeps characters, so 300 is stored as is rather than as 300
    // × 5.
    StoreGeneralPage(s, Without({"EditSpeedUnit"}), p, login);
    EXPECT_EQ(p.SingleFullmark(), 300u);
}

TEST(GeneralPage, LayoutListAndHand)
{
    // Items are raw records filled by offset: a file name and a class. OfferedLayouts offers the
    // entries whose class is at most the given hand (0 offers US, 1 offers US and Left). It also
    // drops the ".kbl" extension.
    std::vector<LayoutListItem> items(3);
    const std::pair<const char16_t*, uint32_t> files[] = {
        {u"US.kbl", 0}, {u"Left.kbl", 1}, {u"Right.kbl", 2}};
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].SetText(LayoutListItem::kOffFileName, LayoutListItem::kFileNameUnits,
                         files[i].first);
        items[i].SetU32(LayoutListItem::kOffClass, files[i].second);
    }
    EXPECT_EQ(OfferedLayouts(items, 0), (std::vector<std::u16string>{u"US"}));
    EXPECT_EQ(OfferedLayouts(items, 1), (std::vector<std::u16string>{u"US", u"Left"}));

    CUserProfile p = SampleProfile();
    p.SetKeyboardLayoutFile(u"Gone");
    // Passing the profile's account name as the login makes straight login load as ticked, which
    // is checked further down.
    GeneralPageState s = LoadGeneralPage(p, u"anna", OfferedLayouts(items, 0));
    // The profile's layout is not installed: OK keeps it rather than taking the first entry.
    EXPECT_EQ(s.layout, u"Gone");
    std::u16string login;
    p.SetCarriedFlag206(1);
    StoreGeneralPage(s, CPrivileges::GrantAll(), p, login);
    EXPECT_EQ(p.KeyboardLayoutFile(), u"Gone");
    EXPECT_EQ(p.CarriedFlag206(), 0); // the page's OK clears it whenever it stores the layout
    p.SetKeyboardLayoutFile(u"");
    // An empty stored layout takes the first offered entry. The stored name "right" matches the
    // offered "Right" regardless of case and is shown with the list's spelling.
    EXPECT_EQ(LoadGeneralPage(p, u"anna", OfferedLayouts(items, 0)).layout, u"US");
    p.SetKeyboardLayoutFile(u"right");
    EXPECT_EQ(LoadGeneralPage(p, u"anna", OfferedLayouts(items, 2)).layout, u"Right");
    p.SetKeyboardLayoutFile(u"Gone");
    EXPECT_TRUE(s.straightLogin);
    // No layout installed at all: the stored one stays.
    s = LoadGeneralPage(p, u"", {});
    p.SetCarriedFlag206(1);
    StoreGeneralPage(s, CPrivileges::GrantAll(), p, login);
    EXPECT_EQ(p.KeyboardLayoutFile(), u"Gone");
    EXPECT_EQ(p.CarriedFlag206(), 0);
}

// --- typing page

TEST(TypingPage, ModesAndLocksDisableTheirControls)
{
    const CPrivileges all = CPrivileges::GrantAll();
    using M = TypingPageMode;
    // The context is given by position. Mode Lesson with the second field set disables the
    // training, test and review groups and two-space. The key tips, error key, advancing keyboard
    // and backspace stay editable.
    TypingPageContext lessonRunning{M::Lesson, true, false, false, true, kind::kLesson};
    TypingPageEnables e = TypingPageEnabled(all, lessonRunning);
    EXPECT_FALSE(e.trainTime || e.trainSize || e.displaySize || e.practiceType);
    EXPECT_FALSE(e.TestGroup() || e.ReviewGroup() || e.twoSpace);
    EXPECT_TRUE(e.keyTips && e.errorKey && e.advanceKb && e.backspace);

    // In test mode the test time, test type, abort and practice type open, while key tips,
    // advancing keyboard and two-space close.
    e = TypingPageEnabled(all, {M::Test, false, false, false, true, kind::kTest});
    EXPECT_FALSE(e.trainTime || e.trainSize || e.displaySize || e.ReviewGroup());
    EXPECT_TRUE(e.practiceType && e.testTime && e.testType && e.allowAbort && e.errorKey);
    EXPECT_FALSE(e.keyTips || e.advanceKb || e.twoSpace);

    // Setting the third field inverts the test case. Key tips and two-space open, while the error
    // key, advancing keyboard, abort and both test controls close.
    e = TypingPageEnabled(all, {M::Test, false, true, false, true, kind::kFreeTyping}); // locked
    EXPECT_TRUE(e.keyTips && e.twoSpace);
    EXPECT_FALSE(e.errorKey || e.advanceKb || e.allowAbort || e.testTime || e.testType);

    e = TypingPageEnabled(all, {M::Review, false, false, true, true, kind::kReview});
    EXPECT_FALSE(e.testTime || e.testType || e.trainTime || e.ReviewGroup() || e.keyTips);
    EXPECT_TRUE(e.practiceType && e.allowAbort);

    // In options mode with no lesson kind, every group is editable except the display size.
    e = TypingPageEnabled(all, {M::Options, false, false, false, false, 0});
    EXPECT_FALSE(e.displaySize);
    EXPECT_TRUE(e.trainTime && e.TestGroup() && e.ReviewGroup());

    // Without EditTypingOptions every group is disabled, even with a default context.
    e = TypingPageEnabled(Without({"EditTypingOptions"}), {});
    EXPECT_FALSE(e.keyTips || e.TrainGroup() || e.TestGroup() || e.ReviewGroup());
}

TEST(TypingPage, LessonRunningKeepsTheLessonTime)
{
    CUserProfile p = SampleProfile();
    // The same enables are passed to both Check and Store, so a control that is disabled is
    // skipped consistently by both calls.
    const TypingPageEnables e =
        TypingPageEnabled(CPrivileges::GrantAll(), {TypingPageMode::Lesson, true});
    TypingPageState s = LoadTypingPage(p);
    // "0" lies outside 1–60 and would be refused if the train time were enabled. Here it is
    // neither checked nor stored, so the profile keeps 10.
    s.trainTime = u"0"; // disabled: neither checked nor stored
    s.backspace = true;
    ASSERT_FALSE(CheckTypingPage(s, e));
    StoreTypingPage(s, e, CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.TrainTime(), 10);
    EXPECT_EQ(p.AllowBackspace(), 1);
}

TEST(TypingPage, DurationsAreCheckedInOrderWhileEnabled)
{
    // The cases keep references to these two locals, which outlive the loop. Durations are checked
    // in the order train, test, review. All three share one key and the range 1–60.
    const TypingPageEnables all = TypingPageEnabled(CPrivileges::GrantAll(), {});
    const TypingPageEnables review =
        TypingPageEnabled(CPrivileges::GrantAll(), {TypingPageMode::Review});
    struct Case
    {
        const char16_t *train, *test, *reviewTime;
        const TypingPageEnables& enables;
        const char* control; // nullptr: accepted
    } cases[] = {
        {u"1", u"60", u"30", all, nullptr},        {u"0", u"61", u"0", all, "traintime"},
        {u"5", u"61", u"0", all, "testtime"},      {u"5", u"5", u"x", all, "reviewtime"},
        {u"0", u"99", u"0", review, "reviewtime"},
    };
    for (const Case& c : cases) {
        TypingPageState s = LoadTypingPage(SampleProfile());
        s.trainTime = c.train;
        s.testTime = c.test;
        s.reviewTime = c.reviewTime;
        const auto r = CheckTypingPage(s, c.enables);
        ASSERT_EQ(r.has_value(), c.control != nullptr);
        if (r) {
            EXPECT_EQ(r->control, c.control);
            EXPECT_EQ(r->key, u"IDS_ERR_TIMINGVALUERANGE");
            EXPECT_EQ(r->range, u" 1 -- 60 ");
        }
    }
}

TEST(TypingPage, ShowingNormalisesListsAndStoringKeepsWhatCannotBeChosen)
{
    CUserProfile p = SampleProfile();
    // Each of these stored values matches no entry of its list, so the page loads each list as -1,
    // meaning no selection.
    p.SetPracticeType(7);
    p.SetDataGenerateType(3);
    p.SetTrainGenerateSize(2048);
    p.SetReviewGenerateSize(4096); // the shipped default matches no entry
    p.SetStdDisplaySize(9);
    TypingPageState s = LoadTypingPage(p);
    EXPECT_EQ(s.practiceType, -1);
    EXPECT_EQ(s.testType, -1);
    EXPECT_EQ(s.trainSize, -1);
    EXPECT_EQ(s.reviewSize, -1);
    EXPECT_EQ(s.displaySize, -1);
    // Lists showing no entry: OK keeps every stored value.
    StoreTypingPage(s, TypingPageEnabled(CPrivileges::GrantAll(), {}), CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.StdDisplaySize(), 9u);
    EXPECT_EQ(p.DataGenerateType(), 3);
    EXPECT_EQ(p.PracticeType(), 7);
    EXPECT_EQ(p.TrainGenerateSize(), 2048u);
    EXPECT_EQ(p.ReviewGenerateSize(), 4096u);
    // An entry the user picks is stored.
    s.reviewSize = 1;
    StoreTypingPage(s, TypingPageEnabled(CPrivileges::GrantAll(), {}), CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.ReviewGenerateSize(), 1u);

    // The practice plan chosen in test mode is kept although the length list is locked.
    p = SampleProfile();
    s = LoadTypingPage(p);
    // In test mode the practice type is enabled and stored, while the disabled train time keeps 10
    // instead of taking 33.
    s.practiceType = 1;
    s.trainTime = u"33";
    StoreTypingPage(s, TypingPageEnabled(CPrivileges::GrantAll(), {TypingPageMode::Test}),
                    CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.PracticeType(), 1);
    EXPECT_EQ(p.TrainTime(), 10);

    // Without the privilege nothing at all changes.
    const CUserProfile before = SampleProfile();
    p = before;
    s.backspace = !s.backspace;
    const CPrivileges denied = Without({"EditTypingOptions"});
    // Without the privilege, the check refuses nothing and Store leaves every byte as it was,
    // which p == before compares.
    ASSERT_FALSE(CheckTypingPage(s, TypingPageEnabled(denied, {})));
    StoreTypingPage(s, TypingPageEnabled(denied, {}), denied, p);
    EXPECT_TRUE(p == before);
}

// --- standard view page

TEST(ViewPage, RefusesInOrder)
{
    // The view page is checked in the order space mark, tab mark, font size, lesson font size,
    // character spacing, row spacing. Marks of 8 characters pass and 9 are refused. A font size of
    // 9 passes and 8 is refused. A lesson size of 99 passes and 100 is refused. Character spacing
    // is refused at 51 and at -1, and row spacing at 9.
    struct Case
    {
        const char16_t *space, *tab, *size, *lessonSize, *charSpace, *rowSpace;
        const char* control; // nullptr: accepted
        const char16_t* key;
    } cases[] = {
        {u"12345678", u"", u"9", u"99", u"0", u"50", nullptr, nullptr},
        {u"123456789", u"123456789", u"0", u"0", u"99", u"0", "spacestring",
         u"IDS_ERR_STRINGLENGTH"},
        {u"", u"123456789", u"0", u"0", u"99", u"0", "tabstring", u"IDS_ERR_STRINGLENGTH"},
        {u"", u"", u"8", u"100", u"99", u"0", "fontsize", u"IDS_ERR_FONTSIZE"},
        {u"", u"", u"12", u"100", u"99", u"0", "lessonfontsize", u"IDS_ERR_FONTSIZE"},
        {u"", u"", u"12", u"12", u"51", u"0", "charspace", u"IDS_ERR_CHARSPACE"},
        {u"", u"", u"12", u"12", u"-1", u"0", "charspace", u"IDS_ERR_CHARSPACE"},
        {u"", u"", u"12", u"12", u"5", u"9", "rowspace", u"IDS_ERR_ROWSPACE"},
    };
    for (const Case& c : cases) {
        ViewPageState s = LoadViewPage(SampleProfile());
        s.spaceString = c.space;
        s.tabString = c.tab;
        s.fontSize = c.size;
        s.lessonFontSize = c.lessonSize;
        s.charSpace = c.charSpace;
        s.rowSpace = c.rowSpace;
        const auto r = CheckViewPage(s, CPrivileges::GrantAll());
        ASSERT_EQ(r.has_value(), c.control != nullptr) << (c.control ? c.control : "ok");
        if (r) {
            EXPECT_EQ(r->control, c.control);
            EXPECT_EQ(r->key, c.key);
        }
    }
}

TEST(ViewPage, SharedFieldsKeepTheirOtherHalf)
{
    CUserProfile p = SampleProfile();
    // In this byte, 0x10 is the separate-line bit and 0x01 is the caret bit. Storing a ticked
    // caret therefore yields 0x11 and keeps the line bit.
    p.SetU8(CUserProfile::kCaretAndLines, 0x10); // separate line on, pointer off
    ViewPageState s = LoadViewPage(p);
    EXPECT_FALSE(s.bitCaret);
    EXPECT_TRUE(s.doubleLine);
    s.bitCaret = true;
    s.fontSize = u"16";
    s.lessonFontSize = u"24";
    // The check reads " 07" as 7 and writes the plain number back into the state. Check must
    // therefore run before Store for the stored text to be normalised.
    s.charSpace = u" 07";
    s.rowSpace = u"50"; // above the default's limit of 40, accepted here
    s.spaceString = u"12345678";
    s.colors = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    ASSERT_FALSE(CheckViewPage(s, CPrivileges::GrantAll()));
    EXPECT_EQ(s.charSpace, u"7"); // written back as a plain number
    StoreViewPage(s, CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.U8(CUserProfile::kCaretAndLines), 0x11);
    // Both font sizes share one 32-bit field: the normal size is in the low 16 bits and the lesson
    // size in the high 16, giving 16 | 24 << 16.
    EXPECT_EQ(p.U32(CUserProfile::kFontSizes), 16u | (24u << 16));
    EXPECT_EQ(p.IntercharacterSpacing(), 7);
    EXPECT_EQ(p.InterrowSpacing(), 50);
    EXPECT_EQ(p.SpaceString(), u"1234567"); // the field holds seven characters
    // The colour array is stored by position, so the third entry becomes the error-text colour and
    // the fourth the background.
    EXPECT_EQ(p.ColorErrorText(), 0xFF0000u);
    EXPECT_EQ(p.ColorBackground(), 0xFFFFFFu);

    const CUserProfile before = p;
    s.fontSize = u"40";
    StoreViewPage(s, Without({"EditViewOptions"}), p);
    EXPECT_TRUE(p == before);
    // Without EditViewOptions the page is wholly disabled. In a free-typing context with the
    // second field set, the page is enabled except for the marks and the font list.
    EXPECT_FALSE(ViewPageEnabled(Without({"EditViewOptions"}), {}).all);
    const ViewPageEnables free =
        ViewPageEnabled(CPrivileges::GrantAll(), {kind::kFreeTyping, true});
    EXPECT_TRUE(free.all);
    EXPECT_FALSE(free.marks || free.fontList);
}

// The shipped marks of blanks and tabs read in the interface language while the user keeps
// them, on the page and wherever they are drawn; a mark of his own stays his.
TEST(ViewPage, ShippedMarksReadInTheLanguage)
{
    CResString german;
    // The size argument is a byte count, two per char16_t. The table maps the shipped space mark's
    // key to "LZ" and the tab mark's key to "TAB".
    const std::u16string file = u"[String]\ntype=t\nIDS_VIEWMARK_SPACE=LZ\nIDS_VIEWMARK_TAB=TAB\n";
    ASSERT_TRUE(german.ParseStringText(file.data(), uint32_t(file.size() * 2)));
    const ViewMarkTexts texts = [&](std::u16string_view key) { return german.Get(key); };
    // Shown marks swap a shipped mark for the language's text, and stored marks swap it back. A
    // mark the user typed, such as "_" or "x", passes through both ways unchanged.
    EXPECT_EQ(ShownSpaceMark(u"SP", texts), u"LZ");
    EXPECT_EQ(ShownTabMark(u"TAB", texts), u"TAB");
    EXPECT_EQ(ShownSpaceMark(u"_", texts), u"_");
    EXPECT_EQ(ShownSpaceMark(u"", texts), u""); // blanks without a mark
    EXPECT_EQ(StoredSpaceMark(u"LZ", texts), u"SP");
    EXPECT_EQ(StoredSpaceMark(u"SP", texts), u"SP");
    EXPECT_EQ(StoredSpaceMark(u"x", texts), u"x");
    // Without the key (or without texts) the shipped mark is its own text.
    const ViewMarkTexts none = [](std::u16string_view key) { return std::u16string(key); };
    EXPECT_EQ(ShownSpaceMark(u"SP", none), u"SP");
    EXPECT_EQ(ShownTabMark(u"TAB", {}), u"TAB");

    // The page shows the language's mark and stores the shipped one back.
    SetStringTable(&german);
    CUserProfile p = SampleProfile();
    p.SetSpaceString(u"SP");
    ViewPageState s = LoadViewPage(p);
    EXPECT_EQ(s.spaceString, u"LZ");
    StoreViewPage(s, CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.SpaceString(), u"SP");
    s.spaceString = u"_";
    StoreViewPage(s, CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.SpaceString(), u"_");
    SetStringTable(nullptr);
}

TEST(ViewPage, FontListFormsAndReselection)
{
    // The list repeats "Sans", and SimSun has its last field set. FontListEntries drops the
    // repeated name and keeps the first-seen order.
    const std::vector<FontFamilyInfo> fonts = {
        {u"Sans", 20, 8, false},  {u"Wide", 16, 8, false}, {u"Sans", 20, 8, false},
        {u"SimSun", 16, 8, true}, {u"Mono", 16, 8, false},
    };
    EXPECT_EQ(FontListEntries(fonts, false),
              (std::vector<std::u16string>{u"Sans", u"Wide", u"Mono"}));
    // With the flag set, the list also leaves out Sans and SimSun, so only Wide and Mono remain.
    const std::vector<std::u16string> narrow = FontListEntries(fonts, true);
    EXPECT_EQ(narrow, (std::vector<std::u16string>{u"Wide", u"Mono"}));
    EXPECT_EQ(ReselectFont(narrow, u"Wide"), u"Wide");
    // A font the list lacks (a default the system does not have) is kept, never swapped.
    EXPECT_EQ(ReselectFont(narrow, u"Sans"), u"Sans");
    EXPECT_EQ(ReselectFont(narrow, u"Tahoma"), u"Tahoma");
    // An empty name takes the first listed font, and an empty list keeps the name it is given.
    EXPECT_EQ(ReselectFont(narrow, u""), u"Wide");
    EXPECT_EQ(ReselectFont({}, u"Sans"), u"Sans");
    // The lookup ignores case, so "mono" finds "Mono".
    EXPECT_TRUE(FontIsListed(narrow, u"mono"));
    EXPECT_FALSE(FontIsListed(narrow, u"NoSuchFont"));
}

// --- skin and game pages

TEST(SkinPage, StoresClampedValuesOnlyWithAppearance)
{
    CUserProfile p = SampleProfile();
    // A hue of 500 loads held at 180. A screen size of 7 matches no entry and loads as -1.
    p.SetSkinHue(500);
    p.SetScreenSize(7);
    SkinPageState s = LoadSkinPage(p);
    EXPECT_EQ(s.hue, 180);
    EXPECT_EQ(s.screenSize, -1);
    s.saturation = -300;
    // Without EditAppearance nothing is stored, so the hue stays at 500. With it, the loaded
    // values are stored and the saturation of -300 is held at -100.
    StoreSkinPage(s, Without({"EditAppearance"}), p);
    EXPECT_EQ(p.SkinHue(), 500);
    StoreSkinPage(s, CPrivileges::GrantAll(), p);
    EXPECT_EQ(p.SkinHue(), 180);
    EXPECT_EQ(p.SkinSaturation(), -100);
    EXPECT_EQ(p.ScreenSize(), 7); // no entry was chosen
}

TEST(GamePage, LevelTimeAndSpeed)
{
    struct Case
    {
        int level;
        const char16_t* time;
        bool accepted;
        int speed;
    } cases[] = {
        {0, u"0", true, 0},  {1, u"120", true, 1},  {2, u"2", true, 2},
        {4, u"10", true, 2}, {3, u"121", false, 0}, {3, u"-1", false, 0},
    };
    for (const Case& c : cases) {
        CUserProfile p = SampleProfile();
        GameOptionsState s = LoadGameOptions(p);
        s.level = c.level;
        s.time = c.time;
        s.autoAdjust = false;
        const auto r = CheckGameOptions(s, CPrivileges::GrantAll());
        ASSERT_EQ(!r, c.accepted) << c.level;
        if (r) {
            EXPECT_EQ(*r, (OptionRefusal{u"IDS_ERR_FONTSIZE", u" 0 -- 120 ", "time"}));
            continue;
        }
        StoreGameOptions(s, CPrivileges::GrantAll(), p);
        EXPECT_EQ(p.DiffiecultyLevel(), c.level);
        EXPECT_EQ(p.GameSpeedLevel(), c.speed);
        EXPECT_EQ(p.GameTiming(), ReadEditNumber(c.time));
        EXPECT_EQ(p.GameSpeedAutoAdjust(), 0);
    }
    CUserProfile p = SampleProfile();
    GameOptionsState s = LoadGameOptions(p);
    s.time = u"500";
    // Without EditGameOptions, "500" is neither refused nor stored, so the timing stays at 2.
    EXPECT_FALSE(CheckGameOptions(s, Without({"EditGameOptions"})));
    StoreGameOptions(s, Without({"EditGameOptions"}), p);
    EXPECT_EQ(p.GameTiming(), 2);
}


// --- the options table

// The profile after OK of one page with every control changed, under every privilege.
CUserProfile StoredByPage(OptionPageKind page, const CUserProfile& before)
{
    // Every control is changed away from the value in the given profile, and the page is stored
    // with all privileges. The general page first switches to words, so "33" is stored in word
    // units.
    const CPrivileges all = CPrivileges::GrantAll();
    CUserProfile p = before;
    switch (page) {
    case OptionPageKind::General: {
        GeneralPageState s = LoadGeneralPage(before, u"", {u"US", u"German"});
        ChangeSpeedUnit(s, 1);
        s.fullmark = u"33";
        s.accuracy = u"77";
        s.factor = u"9";
        s.fullName = u"A. Berg";
        s.layout = u"German";
        s.startupTip = s.printDirectly = s.printDialog = s.sound = s.music = true;
        s.straightLogin = true;
        s.language = u"de";
        std::u16string login;
        StoreGeneralPage(s, all, p, login);
        break;
    }
    case OptionPageKind::Typing: {
        TypingPageState s = LoadTypingPage(before);
        s.keyTips = s.errorKey = s.advanceKb = s.backspace = s.twoSpace = s.allowAbort = true;
        s.trainTime = u"17";
        s.testTime = u"18";
        s.reviewTime = u"19";
        s.trainSize = s.reviewSize = 2;
        s.displaySize = 3;
        s.practiceType = s.testType = 1;
        StoreTypingPage(s, TypingPageEnabled(all, {}), all, p);
        break;
    }
    case OptionPageKind::View: {
        ViewPageState s = LoadViewPage(before);
        s.fontName = u"DejaVu Serif";
        s.fontSize = u"31";
        s.lessonFontSize = u"32";
        s.bold = s.bitCaret = s.doubleLine = s.wordBreak = true;
        s.charSpace = u"7";
        s.rowSpace = u"40";
        s.spaceString = u"_";
        s.tabString = u">";
        s.colors = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
        StoreViewPage(s, all, p);
        break;
    }
    case OptionPageKind::Skin: {
        SkinPageState s = LoadSkinPage(before);
        s.hue = 45;
        s.saturation = -30;
        s.screenSize = 2;
        StoreSkinPage(s, all, p);
        break;
    }
    case OptionPageKind::Game: {
        GameOptionsState s = LoadGameOptions(before);
        s.level = 0;
        s.time = u"7";
        s.autoAdjust = false;
        StoreGameOptions(s, all, p);
        break;
    }
    }
    return p;
}

// The table says which fields a page edits: OK of that page changes those fields and no other
// byte (but the carried byte the general page clears with the layout), and every field the
// table gives the page is changed by some value of its controls.
TEST(OptionTable, EachPageStoresExactlyItsFields)
{
    CUserProfile before = SampleProfile();
    before.SetCarriedFlag206(1);
    // First, every byte that OK changed must fall inside the span [offset, offset + FieldBytes) of
    // one of the page's rows. The only exception is the carried byte, which the general page
    // clears. Second, every row's field must read differently afterwards, which shows the table
    // lists no field the page leaves alone.
    for (const OptionPageKind page : {OptionPageKind::General, OptionPageKind::Typing,
                                      OptionPageKind::View, OptionPageKind::Skin,
                                      OptionPageKind::Game}) {
        SCOPED_TRACE(int(page));
        const CUserProfile after = StoredByPage(page, before);
        const std::vector<const OptionDescriptor*> rows = OptionPageRows(page);
        ASSERT_FALSE(rows.empty());
        // The two profiles are compared byte by byte over the whole record, so a stray write
        // anywhere is caught.
        for (size_t at = 0; at < CUserProfile::kSize; ++at) {
            if (before.data()[at] == after.data()[at])
                continue;
            bool listed = page == OptionPageKind::General && at == CUserProfile::kCarriedFlag206;
            for (const OptionDescriptor* row : rows)
                listed = listed || (at >= row->field.offset &&
                                    at < row->field.offset + FieldBytes(row->field));
            EXPECT_TRUE(listed) << "byte " << at << " is stored by a page the table does not "
                                                   "give its field";
        }
        for (const OptionDescriptor* row : rows) {
            // The hand list offers one entry (kWhichHandEntries): it cannot change the hand.
            if (std::string_view(row->field.name) == "WhichHand")
                continue;
            EXPECT_NE(FieldText(before.data(), row->field), FieldText(after.data(), row->field))
                << row->field.name;
        }
    }
}


// --- sheets

TEST(OptionSheets, PagesTitlesAndSaveRules)
{
    using K = OptionSheetKind;
    using P = OptionPageKind;
    // The options sheet starts with the skin page. A review sheet shows the game page when the
    // flag is true and the view page when it is false.
    EXPECT_EQ(OptionSheetPages(K::Options),
              (std::vector<P>{P::Skin, P::General, P::Typing, P::View, P::Game}));
    EXPECT_EQ(OptionSheetPages(K::Review, true), (std::vector<P>{P::Typing, P::Game}));
    EXPECT_EQ(OptionSheetPages(K::Review, false), (std::vector<P>{P::Typing, P::View}));
    EXPECT_EQ(OptionSheetTitleKey(K::Test), u"IDS_WT_TYPINGCONFIG");
    EXPECT_EQ(OptionSheetTitleKey(K::Game), u"IDS_WT_GAMECONFIG");

    CPrivileges none = CPrivileges::GrantAll();
    // Clearing this byte withdraws every option group. The options sheet still saves the user
    // record, but the other sheets then do not.
    none.SetU8(CPrivileges::kOptionGroups, 0);
    EXPECT_TRUE(SavesUserRecord(K::Options, none));
    for (K k : {K::Lesson, K::Test, K::Review, K::Game})
        EXPECT_FALSE(SavesUserRecord(k, none));
    CPrivileges gameOnly = none;
    // Bit 0x04 makes the lesson, review and game sheets save, but not the test sheet. Bit 0x08
    // makes the test sheet save.
    gameOnly.SetU8(CPrivileges::kOptionGroups, 0x04);
    EXPECT_TRUE(SavesUserRecord(K::Lesson, gameOnly));
    EXPECT_TRUE(SavesUserRecord(K::Review, gameOnly));
    EXPECT_FALSE(SavesUserRecord(K::Test, gameOnly));
    EXPECT_TRUE(SavesUserRecord(K::Game, gameOnly));
    CPrivileges viewOnly = none;
    viewOnly.SetU8(CPrivileges::kOptionGroups, 0x08);
    EXPECT_TRUE(SavesUserRecord(K::Test, viewOnly));
}

TEST(OptionSheets, ChangesToApply)
{
    const CUserProfile before = SampleProfile();
    CUserProfile after = before;
    after.SetSkinHue(40);
    after.SetFontSize(30);
    // A new hue marks the look as changed, and a new font size marks the layout as changed. Screen
    // size and sound stay unflagged because neither differs.
    OptionChanges c =
        CompareOptions(before, after, CPrivileges::GrantAll(), OptionSheetKind::Options);
    EXPECT_TRUE(c.look && c.layout);
    EXPECT_FALSE(c.screenSize || c.sound);
    // With EditAppearance and EditKeyboardLayout withheld, the same differences are not reported.
    c = CompareOptions(before, after, Without({"EditAppearance", "EditKeyboardLayout"}),
                       OptionSheetKind::Lesson);
    EXPECT_FALSE(c.look || c.layout);
    c = CompareOptions(before, before, CPrivileges::GrantAll(), OptionSheetKind::Test);
    EXPECT_FALSE(c.layout || c.look || c.screenSize || c.sound);
    after.SetScreenSize(before.ScreenSize() + 1);
    after.SetSoundOn(!before.SoundOn());
    c = CompareOptions(before, after, CPrivileges::GrantAll(), OptionSheetKind::Test);
    EXPECT_TRUE(c.screenSize && c.sound);
    // A change of screen size is reported only when EditAppearance is granted.
    c = CompareOptions(before, after, Without({"EditAppearance"}), OptionSheetKind::Test);
    EXPECT_FALSE(c.screenSize);
}

} // namespace
} // namespace kf
