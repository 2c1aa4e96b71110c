#pragma once

// The user profile's fields and options in one table. A row gives a field of the 6112-byte
// profile (userprofile.h) its name, offset, kind and width; an option's row adds its key and
// rule in "DefConfig.ini" (defaultprofile.h) and the options page that edits it. Everything
// else is read from here: the offsets of CUserProfile, its field list for the tools
// (CUserProfile::Fields), the defaults of a new account, the pages' field lists and the
// names "kftool options get" prints.
//
// The rows come in the order of the defaults file: its keys are read in this order and a key
// the file lacks is appended to its section in this order (the file an administrator edits
// keeps its shape). The fields without a default follow in offset order.
//
// Adding an option: its row here, a typed accessor in userprofile.h (a constant looked up by
// name, a getter and a setter), and its control on the page that edits it.

#include "users/optionsheets.h"
#include "users/recordfield.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kf {

inline constexpr uint32_t kAnyOptionValue = 0xFFFFFFFFu;

// The font of the text view for new users: a family every Debian desktop has
// (fonts-dejavu-core), so that the options page lists it and OK keeps it.
inline constexpr char16_t kDefaultViewFont[] = u"DejaVu Sans";

// An option's key in "DefConfig.ini" and how the value read is taken: a number outside
// [lo, hi] (compared as unsigned) takes the default, then only the bits of mask are kept; a
// text is read up to capacity characters with its NUL. The key is the field's name unless
// Named gives another.
struct OptionDefault
{
    const char16_t* section = nullptr; // null: no key in the defaults file
    uint32_t value = 0;
    uint32_t lo = 0;
    uint32_t hi = kAnyOptionValue;
    uint32_t mask = kAnyOptionValue;
    const char16_t* text = nullptr; // texts: the default
    uint32_t capacity = 0;          // texts: characters read, with the NUL
    const char16_t* key = nullptr;

    constexpr OptionDefault Named(const char16_t* name) const
    {
        OptionDefault d = *this;
        d.key = name;
        return d;
    }
    constexpr OptionDefault Masked(uint32_t bits) const
    {
        OptionDefault d = *this;
        d.mask = bits;
        return d;
    }
};

// The page that edits an option, and the option's place among that page's fields (the order
// "kftool options get" lists them; 0: the page edits it, kftool leaves it out).
struct OptionPlace
{
    std::optional<OptionPageKind> page;
    uint8_t place = 0;
};

struct OptionDescriptor
{
    RecordField field; // name null: a second key of a field that has its own row
    OptionDefault def;
    OptionPlace onPage;
};

namespace options_table {

using K = FieldKind;
using G = OptionPageKind;

constexpr OptionDefault Key(const char16_t* section, uint32_t value, uint32_t lo = 0,
                            uint32_t hi = kAnyOptionValue)
{
    return {section, value, lo, hi};
}
constexpr OptionDefault TextKey(const char16_t* section, const char16_t* text,
                                uint32_t capacity)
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

inline constexpr OptionDescriptor kRows[] = {
    // [Estimate]
    {{"Single_Pass", 212, K::U32}, Key(u"Estimate", 60, 1, 200), On(G::General, 2)},
    // A full mark of 1 leaves no pass mark below it: the default is used instead.
    {{"Single_Fullmark", 216, K::U32}, Key(u"Estimate", 180, 2, 400), On(G::General, 1)},
    // Read first, then overwritten by the key of [General].
    {{nullptr, 193, K::U8}, Key(u"Estimate", 1).Named(u"AlwaysRecommend")},
    {{"Pass_Accuracy", 228, K::U8}, Key(u"Estimate", 85, 1, 100), On(G::General, 3)},
    {{"Error_Factor", 229, K::U8}, Key(u"Estimate", 5, 1, 20), On(G::General, 4)},
    // [General]
    {{"AllowBackgndMusic", 195, K::U8}, Key(u"General", 1), On(G::General, 13)},
    {{"SpeedUnit_WPM", 192, K::U8}, Key(u"General", 0), On(G::General, 8)},
    {{"Always_RecommendAction", 193, K::U8}, Key(u"General", 0)},
    {{"SoundOn", 194, K::U8}, Key(u"General", 1), On(G::General, 12)},
    {{"ChoiceLessonAtStartup", 196, K::U8}, Key(u"General", 1), On(G::General, 9)},
    {{"Keyboard_AdvanceView", 197, K::U8}, Key(u"General", 1), On(G::Typing, 3)},
    {{"ScreenSize", 1812, K::U8}, Key(u"General", 1), On(G::Skin, 3)},
    {{"Skin_Hue", 1800, K::I32}, Key(u"General", 0), On(G::Skin, 1)},
    {{"Skin_Saturation", 1804, K::I32}, Key(u"General", 0), On(G::Skin, 2)},
    {{"PrintDiplomaDirectly", 209, K::U8}, Key(u"General", 0), On(G::General, 10)},
    {{"ShowPrintDialog", 210, K::U8}, Key(u"General", 1), On(G::General, 11)},
    {{"AllowKeyboardTips", 201, K::U8}, Key(u"General", 1), On(G::Typing, 1)},
    {{"TwoSpaceSentence", 203, K::U8}, Key(u"General", 1), On(G::Typing, 5)},
    {{"AllowErrorKey", 204, K::U8}, Key(u"General", 1), On(G::Typing, 2)},
    {{"AllowBackspace", 205, K::U8}, Key(u"General", 1), On(G::Typing, 4)},
    {{"WhichHand", 230, K::U8}, Key(u"General", 0), On(G::General, 6)},
    // [FileOrPath]
    {{"Keyboard_LayoutFile", 232, K::Text, 260}, TextKey(u"FileOrPath", u"", 260),
     On(G::General, 7)},
    // [Game_Config]
    {{"GameSpeed_Level", 1792, K::U8}, Key(u"Game_Config", 2), On(G::Game, 2)},
    {{"Diffieculty_Level", 1793, K::U8}, Key(u"Game_Config", 2), On(G::Game, 1)},
    {{"Game_Timing", 1794, K::U8}, Key(u"Game_Config", 2), On(G::Game, 3)},
    {{"GameSpeed_AutoAdjust", 1795, K::U8}, Key(u"Game_Config", 1), On(G::Game, 4)},
    // [Train]; the course and lesson names are read up to 259 characters and stored up to 129
    {{"Last_Course", 2278, K::Text, 130}, TextKey(u"Train", u"", 260)},
    {{"Last_Lesson", 2538, K::Text, 130}, TextKey(u"Train", u"", 260)},
    {{"Train.GenerateSize", 3844, K::U32}, Key(u"Train", 4096).Named(u"GenerateSize"),
     On(G::Typing, 7)},
    {{"Train_Time", 3848, K::U8}, Key(u"Train", 3, 1, 60), On(G::Typing, 6)},
    {{"PracticeType", 3849, K::U8}, Key(u"Train", 2), On(G::Typing, 9)},
    {{"Train.ViewID", 3850, K::U8}, Key(u"Train", 0).Named(u"ViewID")},
    {{"StdDisplaySize", 3852, K::U32}, Key(u"Train", 1).Masked(0xFF), On(G::Typing, 8)},
    // [Test]
    {{"Last_TestCategory", 2802, K::Text, 260}, TextKey(u"Test", u"", 260)},
    {{"Last_TestText", 3322, K::Text, 260}, TextKey(u"Test", u"", 260)},
    {{"Data_GenerateType", 3862, K::U8}, Key(u"Test", 2, 0, 2), On(G::Typing, 11)},
    {{"Data_GenerateSize", 3868, K::U32}, Key(u"Test", 4096, 1, 4096)},
    {{"Test_Time", 3864, K::U8}, Key(u"Test", 12, 1, 60), On(G::Typing, 10)},
    {{"AllowAbort", 208, K::U8}, Key(u"Test", 1), On(G::Typing, 12)},
    // [Review]
    {{"Review.GenerateSize", 3856, K::U32}, Key(u"Review", 4096).Named(u"GenerateSize"),
     On(G::Typing, 14)},
    {{"Duration", 3860, K::U8}, Key(u"Review", 3, 1, 60), On(G::Typing, 13)},
    {{"Review.ViewID", 3861, K::U8}, Key(u"Review", 0).Named(u"ViewID")},
    // [StandardView]; colours are 0x00BBGGRR, the two marks at most 4 characters
    {{"Color_NormalText", 3872, K::U32}, Key(u"StandardView", 0), On(G::View, 12)},
    {{"Color_CorrectText", 3876, K::U32}, Key(u"StandardView", 13684944), On(G::View, 13)},
    {{"Color_ErrorText", 3880, K::U32}, Key(u"StandardView", 255), On(G::View, 14)},
    {{"Color_Background", 3884, K::U32}, Key(u"StandardView", 16777215), On(G::View, 15)},
    {{"Font_Name", 3888, K::Text, 66}, TextKey(u"StandardView", kDefaultViewFont, 33),
     On(G::View, 1)},
    // The two font sizes share one field: tests in the low, lessons in the high 16 bits.
    {{"Font_Size", 4020, K::LowHalf16}, Key(u"StandardView", 24, 8, 99), On(G::View, 2)},
    {{"Lesson_Font_Size", 4020, K::HighHalf16}, Key(u"StandardView", 24, 8, 99),
     On(G::View, 3)},
    {{"Font_Bold", 4024, K::U8}, Key(u"StandardView", 1), On(G::View, 4)},
    {{"Intercharacter_Spacing", 4025, K::U8}, Key(u"StandardView", 2, 0, 20), On(G::View, 5)},
    {{"Interrow_spacing", 4026, K::U8}, Key(u"StandardView", 20, 10, 40), On(G::View, 6)},
    {{"AllowWordBreak", 4027, K::U8}, Key(u"StandardView", 0), On(G::View, 11)},
    // The pointer and separate-line boxes share one byte: low and high 4 bits.
    {{"DoubleLineView", 4028, K::HighNibble}, Key(u"StandardView", 0), On(G::View, 10)},
    {{"UseBitCaret", 4028, K::LowNibble}, Key(u"StandardView", 1), On(G::View, 9)},
    {{"Tab_String", 4032, K::Text, 8}, TextKey(u"StandardView", u"TAB", 5), On(G::View, 8)},
    {{"Space_String", 4048, K::Text, 8}, TextKey(u"StandardView", u"SP", 5), On(G::View, 7)},

    // Fields without a default. The account: its number is copied into rank entries (0 in
    // every file made here); the login name is the file name without ".dat"; the password is
    // plain text, at most 15 characters; the creation time is seconds since 1970 (set by the
    // wizard); the typing times are milliseconds.
    {{"AccountNumber", 0, K::I32}},
    {{"AccountFlag", 4, K::U8}},
    {{"AccountName", 6, K::Text, 32}},
    {{"FullName", 70, K::Text, 32}, {}, On(G::General, 5)},
    {{"Password", 134, K::Text, 16}},
    {{"Carried168", 168, K::U32}},
    {{"AccountCreated", 172, K::U32}},
    {{"LoginCount", 176, K::U32}},
    {{"TestTypingTime", 180, K::U32}},
    {{"OtherTypingTime", 184, K::U32}},
    // Set to 1 for every new user.
    {{"NewUserFlag198", 198, K::U8}},
    {{"NewUserFlag199", 199, K::U8}},
    {{"NewUserFlag200", 200, K::U8}},
    // Carried over from the previous format; 206 is cleared whenever the layout is stored.
    {{"CarriedFlag202", 202, K::U8}},
    {{"CarriedFlag206", 206, K::U8}},
    {{"CarriedFlag207", 207, K::U8}},
    {{"Carried220", 220, K::U32}},
    {{"Carried224", 224, K::U32}},
    {{"CarriedPath752", 752, K::Text, 260}},
    {{"CarriedPath1272", 1272, K::Text, 260}},
    {{"CarriedGameFlag1796", 1796, K::U8}},
    {{"Carried1808", 1808, K::U32}},
    // "en", "de", "fr"; empty (all zero, as in every file of the previous versions) follows
    // the system's locale. It lies in the gap the earlier versions left zero, so older
    // programs pass it over. kftool has no control for it.
    {{"Interface_Language", 1816, K::Text, 8}, {}, On(G::General, 0)},
    // The password must be changed at the next login.
    {{"MustChangePassword", 2798, K::U8}},
    {{"Carried3863", 3863, K::U8}},
    // Written by the typing desk, which owns its layout.
    {{"KeyDelayTable", 4064, K::Bytes, 2048}},
};

} // namespace options_table

// The row of the field of that name; fails to compile when there is none.
consteval const RecordField& ProfileField(std::string_view name)
{
    for (const OptionDescriptor& row : options_table::kRows)
        if (row.field.name && name == row.field.name)
            return row.field;
    throw "no profile field of that name";
}

// Every row, in the table's order.
std::span<const OptionDescriptor> ProfileOptions();

// The rows of the fields a page edits, by their place (the ones kftool leaves out last).
std::vector<const OptionDescriptor*> OptionPageRows(OptionPageKind page);

} // namespace kf
