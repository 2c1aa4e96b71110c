#include "users/profileoptions.h"

#include "users/defaultprofile.h"
#include "users/userprofile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kf {

namespace {

using K = FieldKind;
using G = OptionPageKind;
using P = CUserProfile;

constexpr OptionDefault Key(const char16_t* section, uint32_t value, uint32_t lo = 0,
                            uint32_t hi = kAnyOptionValue)
{
    return {section, value, lo, hi};
}
constexpr OptionDefault TextKey(const char16_t* section, const char16_t* text, uint32_t capacity)
{
    OptionDefault d;
    d.section = section;
    d.text = text;
    d.capacity = capacity;
    return d;
}
constexpr OptionPlace On(G page, uint8_t place)
{
    return {page, place};
}

constexpr OptionDescriptor kRows[] = {
    // [Estimate]
    {{"Single_Pass", P::kSinglePass, K::U32}, Key(u"Estimate", 60, 1, 200), On(G::General, 2)},
    // A full mark of 1 leaves no pass mark below it: the default is used instead.
    {{"Single_Fullmark", P::kSingleFullmark, K::U32},
     Key(u"Estimate", 180, 2, 400),
     On(G::General, 1)},
    // Read first, then overwritten by the key of [General].
    {{nullptr, P::kAlwaysRecommendAction, K::U8}, Key(u"Estimate", 1).Named(u"AlwaysRecommend")},
    {{"Pass_Accuracy", P::kPassAccuracy, K::U8}, Key(u"Estimate", 85, 1, 100), On(G::General, 3)},
    {{"Error_Factor", P::kErrorFactor, K::U8}, Key(u"Estimate", 5, 1, 20), On(G::General, 4)},
    // [General]
    {{"AllowBackgndMusic", P::kAllowBackgndMusic, K::U8}, Key(u"General", 1), On(G::General, 13)},
    {{"SpeedUnit_WPM", P::kSpeedUnitWpm, K::U8}, Key(u"General", 0), On(G::General, 8)},
    {{"Always_RecommendAction", P::kAlwaysRecommendAction, K::U8}, Key(u"General", 0)},
    {{"SoundOn", P::kSoundOn, K::U8}, Key(u"General", 1), On(G::General, 12)},
    {{"ChoiceLessonAtStartup", P::kChoiceLessonAtStartup, K::U8},
     Key(u"General", 1),
     On(G::General, 9)},
    {{"Keyboard_AdvanceView", P::kKeyboardAdvanceView, K::U8},
     Key(u"General", 1),
     On(G::Typing, 3)},
    {{"ScreenSize", P::kScreenSize, K::U8}, Key(u"General", 1), On(G::Skin, 3)},
    {{"Skin_Hue", P::kSkinHue, K::I32}, Key(u"General", 0), On(G::Skin, 1)},
    {{"Skin_Saturation", P::kSkinSaturation, K::I32}, Key(u"General", 0), On(G::Skin, 2)},
    {{"PrintDiplomaDirectly", P::kPrintDiplomaDirectly, K::U8},
     Key(u"General", 0),
     On(G::General, 10)},
    {{"ShowPrintDialog", P::kShowPrintDialog, K::U8}, Key(u"General", 1), On(G::General, 11)},
    {{"AllowKeyboardTips", P::kAllowKeyboardTips, K::U8}, Key(u"General", 1), On(G::Typing, 1)},
    {{"TwoSpaceSentence", P::kTwoSpaceSentence, K::U8}, Key(u"General", 1), On(G::Typing, 5)},
    {{"AllowErrorKey", P::kAllowErrorKey, K::U8}, Key(u"General", 1), On(G::Typing, 2)},
    {{"AllowBackspace", P::kAllowBackspace, K::U8}, Key(u"General", 1), On(G::Typing, 4)},
    {{"WhichHand", P::kWhichHand, K::U8}, Key(u"General", 0), On(G::General, 6)},
    // [FileOrPath]
    {{"Keyboard_LayoutFile", P::kKeyboardLayoutFile, K::Text, P::kPathUnits},
     TextKey(u"FileOrPath", u"", 260),
     On(G::General, 7)},
    // [Game_Config]
    {{"GameSpeed_Level", P::kGameSpeedLevel, K::U8}, Key(u"Game_Config", 2), On(G::Game, 2)},
    {{"Diffieculty_Level", P::kDiffiecultyLevel, K::U8}, Key(u"Game_Config", 2), On(G::Game, 1)},
    {{"Game_Timing", P::kGameTiming, K::U8}, Key(u"Game_Config", 2), On(G::Game, 3)},
    {{"GameSpeed_AutoAdjust", P::kGameSpeedAutoAdjust, K::U8},
     Key(u"Game_Config", 1),
     On(G::Game, 4)},
    // [Train]; the course and lesson names are read up to 259 characters and stored up to 129
    {{"Last_Course", P::kLastCourse, K::Text, P::kCourseUnits}, TextKey(u"Train", u"", 260)},
    {{"Last_Lesson", P::kLastLesson, K::Text, P::kCourseUnits}, TextKey(u"Train", u"", 260)},
    {{"Train.GenerateSize", P::kTrainGenerateSize, K::U32},
     Key(u"Train", 4096).Named(u"GenerateSize"),
     On(G::Typing, 7)},
    {{"Train_Time", P::kTrainTime, K::U8}, Key(u"Train", 3, 1, 60), On(G::Typing, 6)},
    {{"PracticeType", P::kPracticeType, K::U8}, Key(u"Train", 2), On(G::Typing, 9)},
    {{"Train.ViewID", P::kTrainViewId, K::U8}, Key(u"Train", 0).Named(u"ViewID")},
    {{"StdDisplaySize", P::kStdDisplaySize, K::U32},
     Key(u"Train", 1).Masked(0xFF),
     On(G::Typing, 8)},
    // [Test]
    {{"Last_TestCategory", P::kLastTestCategory, K::Text, P::kPathUnits},
     TextKey(u"Test", u"", 260)},
    {{"Last_TestText", P::kLastTestText, K::Text, P::kPathUnits}, TextKey(u"Test", u"", 260)},
    {{"Data_GenerateType", P::kDataGenerateType, K::U8}, Key(u"Test", 2, 0, 2), On(G::Typing, 11)},
    {{"Data_GenerateSize", P::kDataGenerateSize, K::U32}, Key(u"Test", 4096, 1, 4096)},
    {{"Test_Time", P::kTestTime, K::U8}, Key(u"Test", 12, 1, 60), On(G::Typing, 10)},
    {{"AllowAbort", P::kAllowAbort, K::U8}, Key(u"Test", 1), On(G::Typing, 12)},
    // [Review]
    {{"Review.GenerateSize", P::kReviewGenerateSize, K::U32},
     Key(u"Review", 4096).Named(u"GenerateSize"),
     On(G::Typing, 14)},
    {{"Duration", P::kReviewDuration, K::U8}, Key(u"Review", 3, 1, 60), On(G::Typing, 13)},
    {{"Review.ViewID", P::kReviewViewId, K::U8}, Key(u"Review", 0).Named(u"ViewID")},
    // [StandardView]; colours are 0x00BBGGRR, the two marks at most 4 characters
    {{"Color_NormalText", P::kColorNormalText, K::U32}, Key(u"StandardView", 0), On(G::View, 12)},
    {{"Color_CorrectText", P::kColorCorrectText, K::U32},
     Key(u"StandardView", 13684944),
     On(G::View, 13)},
    {{"Color_ErrorText", P::kColorErrorText, K::U32}, Key(u"StandardView", 255), On(G::View, 14)},
    {{"Color_Background", P::kColorBackground, K::U32},
     Key(u"StandardView", 16777215),
     On(G::View, 15)},
    {{"Font_Name", P::kFontName, K::Text, P::kFontNameUnits},
     TextKey(u"StandardView", kDefaultViewFont, 33),
     On(G::View, 1)},
    // The two font sizes share one field: tests in the low, lessons in the high 16 bits.
    {{"Font_Size", P::kFontSizes, K::LowHalf16}, Key(u"StandardView", 24, 8, 99), On(G::View, 2)},
    {{"Lesson_Font_Size", P::kFontSizes, K::HighHalf16},
     Key(u"StandardView", 24, 8, 99),
     On(G::View, 3)},
    {{"Font_Bold", P::kFontBold, K::U8}, Key(u"StandardView", 1), On(G::View, 4)},
    {{"Intercharacter_Spacing", P::kIntercharacterSpacing, K::U8},
     Key(u"StandardView", 2, 0, 20),
     On(G::View, 5)},
    {{"Interrow_spacing", P::kInterrowSpacing, K::U8},
     Key(u"StandardView", 20, 10, 40),
     On(G::View, 6)},
    {{"AllowWordBreak", P::kAllowWordBreak, K::U8}, Key(u"StandardView", 0), On(G::View, 11)},
    // The pointer and separate-line boxes share one byte: low and high 4 bits.
    {{"DoubleLineView", P::kCaretAndLines, K::HighNibble},
     Key(u"StandardView", 0),
     On(G::View, 10)},
    {{"UseBitCaret", P::kCaretAndLines, K::LowNibble}, Key(u"StandardView", 1), On(G::View, 9)},
    {{"Tab_String", P::kTabString, K::Text, P::kViewStringUnits},
     TextKey(u"StandardView", u"TAB", 5),
     On(G::View, 8)},
    {{"Space_String", P::kSpaceString, K::Text, P::kViewStringUnits},
     TextKey(u"StandardView", u"SP", 5),
     On(G::View, 7)},

    // Fields without a default. The account: its number is copied into rank entries (0 in
    // every file made here); the login name is the file name without ".dat"; the password is
    // plain text, at most 15 characters; the creation time is seconds since 1970 (set by the
    // wizard); the typing times are milliseconds.
    {{"AccountNumber", P::kAccountNumber, K::I32}},
    {{"AccountFlag", P::kAccountFlag, K::U8}},
    {{"AccountName", P::kAccountName, K::Text, P::kAccountNameUnits}},
    {{"FullName", P::kFullName, K::Text, P::kFullNameUnits}, {}, On(G::General, 5)},
    {{"Password", P::kPassword, K::Text, P::kPasswordUnits}},
    {{"Carried168", P::kCarried168, K::U32}},
    {{"AccountCreated", P::kAccountCreated, K::U32}},
    {{"LoginCount", P::kLoginCount, K::U32}},
    {{"TestTypingTime", P::kTestTypingTime, K::U32}},
    {{"OtherTypingTime", P::kOtherTypingTime, K::U32}},
    // Set to 1 for every new user.
    {{"NewUserFlag198", P::kNewUserFlags, K::U8}},
    {{"NewUserFlag199", P::kNewUserFlags + 1, K::U8}},
    {{"NewUserFlag200", P::kNewUserFlags + 2, K::U8}},
    // Carried over from the previous format; 206 is cleared whenever the layout is stored.
    {{"CarriedFlag202", P::kCarriedFlag202, K::U8}},
    {{"CarriedFlag206", P::kCarriedFlag206, K::U8}},
    {{"CarriedFlag207", P::kCarriedFlag207, K::U8}},
    {{"Carried220", P::kCarried220, K::U32}},
    {{"Carried224", P::kCarried224, K::U32}},
    {{"CarriedPath752", P::kCarriedPath752, K::Text, P::kPathUnits}},
    {{"CarriedPath1272", P::kCarriedPath1272, K::Text, P::kPathUnits}},
    {{"CarriedGameFlag1796", P::kCarriedGameFlag1796, K::U8}},
    {{"Carried1808", P::kCarried1808, K::U32}},
    // "en", "de", "fr"; empty (all zero, as in every file of the previous versions) follows
    // the system's locale. It lies in the gap the earlier versions left zero, so older
    // programs pass it over. kftool has no control for it.
    {{"Interface_Language", P::kInterfaceLanguage, K::Text, P::kInterfaceLanguageUnits},
     {},
     On(G::General, 0)},
    // The password must be changed at the next login.
    {{"MustChangePassword", P::kMustChangePassword, K::U8}},
    {{"Carried3863", P::kCarried3863, K::U8}},
    // Written by the typing desk, which owns its layout.
    {{"KeyDelayTable", P::kKeyDelayTable, K::Bytes, P::kKeyDelayTableSize}},
};

// Two fields may share bytes only as the two halves of one value.
constexpr int BitRank(FieldKind kind)
{
    return kind == FieldKind::HighHalf16 || kind == FieldKind::HighNibble ? 1 : 0;
}

constexpr size_t kNamedRows = [] {
    size_t n = 0;
    for (const OptionDescriptor& row : kRows)
        n += row.field.name ? 1 : 0;
    return n;
}();

// The named rows in offset order, the low half of a shared value first.
constexpr std::array<RecordField, kNamedRows> kFieldsByOffset = [] {
    std::array<RecordField, kNamedRows> fields{};
    size_t n = 0;
    for (const OptionDescriptor& row : kRows)
        if (row.field.name)
            fields[n++] = row.field;
    std::sort(fields.begin(), fields.end(), [](const RecordField& a, const RecordField& b) {
        return std::pair(a.offset, BitRank(a.kind)) < std::pair(b.offset, BitRank(b.kind));
    });
    return fields;
}();

// No field runs into the next one or past the profile, and a field that has no row of its own
// (a second key) names the offset of one that has.
constexpr bool TableFitsTheProfile()
{
    for (size_t i = 0; i < kNamedRows; ++i) {
        const RecordField& f = kFieldsByOffset[i];
        if (f.offset + FieldBytes(f) > CUserProfile::kSize)
            return false;
        if (i + 1 == kNamedRows)
            break;
        const RecordField& next = kFieldsByOffset[i + 1];
        const bool halves = next.offset == f.offset && BitRank(f.kind) == 0 &&
                            BitRank(next.kind) == 1 && FieldBytes(f) == FieldBytes(next);
        if (!halves && f.offset + FieldBytes(f) > next.offset)
            return false;
    }
    for (const OptionDescriptor& row : kRows) {
        if (row.field.name)
            continue;
        bool owned = false;
        for (const RecordField& f : kFieldsByOffset)
            owned = owned || (f.offset == row.field.offset && f.kind == row.field.kind);
        if (!owned)
            return false;
    }
    return true;
}
static_assert(TableFitsTheProfile(), "the profile's fields overlap or leave the profile");

} // namespace

std::span<const OptionDescriptor> ProfileOptions()
{
    return kRows;
}

std::vector<const OptionDescriptor*> OptionPageRows(OptionPageKind page)
{
    std::vector<const OptionDescriptor*> rows;
    for (const OptionDescriptor& row : kRows)
        if (row.field.name && row.onPage.page == page)
            rows.push_back(&row);
    // Place 0 wraps round to the largest place.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return uint8_t(a->onPage.place - 1) < uint8_t(b->onPage.place - 1);
    });
    return rows;
}

std::span<const RecordField> CUserProfile::Fields()
{
    return kFieldsByOffset;
}

} // namespace kf
