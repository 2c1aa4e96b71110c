#pragma once

// CUserProfile: the 6112-byte profile of a user account, the extended header of the user
// data file (file offset 100) and, in memory, the user options record of the logged-in
// user. Options are named after their keys in "DefConfig.ini", which gives every new
// profile its values.
//
// Little-endian; texts UTF-16, NUL-terminated within their field; offsets no field covers
// are zero. Every field's name, offset, kind and width, with an option's default and page,
// is one row of the table in profileoptions.h; the constants here are looked up there.

#include "users/profileoptions.h"

#include "platform/bytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kf {

class CUserProfile : public RecordImage<6112>
{
public:
    static constexpr size_t kAccountNumber = ProfileField("AccountNumber").offset;
    static constexpr size_t kAccountFlag = ProfileField("AccountFlag").offset;
    static constexpr size_t kAccountName = ProfileField("AccountName").offset;
    static constexpr size_t kAccountNameUnits = ProfileField("AccountName").size;
    static constexpr size_t kFullName = ProfileField("FullName").offset;
    static constexpr size_t kFullNameUnits = ProfileField("FullName").size;
    static constexpr size_t kPassword = ProfileField("Password").offset;
    static constexpr size_t kPasswordUnits = ProfileField("Password").size;
    static constexpr size_t kCarried168 = ProfileField("Carried168").offset;
    static constexpr size_t kAccountCreated = ProfileField("AccountCreated").offset;
    static constexpr size_t kLoginCount = ProfileField("LoginCount").offset;
    static constexpr size_t kTestTypingTime = ProfileField("TestTypingTime").offset;
    static constexpr size_t kOtherTypingTime = ProfileField("OtherTypingTime").offset;
    static constexpr size_t kSpeedUnitWpm = ProfileField("SpeedUnit_WPM").offset;
    static constexpr size_t kAlwaysRecommendAction = ProfileField("Always_RecommendAction").offset;
    static constexpr size_t kSoundOn = ProfileField("SoundOn").offset;
    static constexpr size_t kAllowBackgndMusic = ProfileField("AllowBackgndMusic").offset;
    static constexpr size_t kChoiceLessonAtStartup = ProfileField("ChoiceLessonAtStartup").offset;
    static constexpr size_t kKeyboardAdvanceView = ProfileField("Keyboard_AdvanceView").offset;
    static constexpr size_t kNewUserFlags = ProfileField("NewUserFlag198").offset;
    static constexpr size_t kAllowKeyboardTips = ProfileField("AllowKeyboardTips").offset;
    static constexpr size_t kCarriedFlag202 = ProfileField("CarriedFlag202").offset;
    static constexpr size_t kTwoSpaceSentence = ProfileField("TwoSpaceSentence").offset;
    static constexpr size_t kAllowErrorKey = ProfileField("AllowErrorKey").offset;
    static constexpr size_t kAllowBackspace = ProfileField("AllowBackspace").offset;
    static constexpr size_t kCarriedFlag206 = ProfileField("CarriedFlag206").offset;
    static constexpr size_t kCarriedFlag207 = ProfileField("CarriedFlag207").offset;
    static constexpr size_t kAllowAbort = ProfileField("AllowAbort").offset;
    static constexpr size_t kPrintDiplomaDirectly = ProfileField("PrintDiplomaDirectly").offset;
    static constexpr size_t kShowPrintDialog = ProfileField("ShowPrintDialog").offset;
    static constexpr size_t kSinglePass = ProfileField("Single_Pass").offset;
    static constexpr size_t kSingleFullmark = ProfileField("Single_Fullmark").offset;
    static constexpr size_t kCarried220 = ProfileField("Carried220").offset;
    static constexpr size_t kCarried224 = ProfileField("Carried224").offset;
    static constexpr size_t kPassAccuracy = ProfileField("Pass_Accuracy").offset;
    static constexpr size_t kErrorFactor = ProfileField("Error_Factor").offset;
    static constexpr size_t kWhichHand = ProfileField("WhichHand").offset;
    static constexpr size_t kKeyboardLayoutFile = ProfileField("Keyboard_LayoutFile").offset;
    static constexpr size_t kPathUnits = ProfileField("Keyboard_LayoutFile").size;
    static constexpr size_t kCarriedPath752 = ProfileField("CarriedPath752").offset;
    static constexpr size_t kCarriedPath1272 = ProfileField("CarriedPath1272").offset;
    static constexpr size_t kGameSpeedLevel = ProfileField("GameSpeed_Level").offset;
    static constexpr size_t kDiffiecultyLevel = ProfileField("Diffieculty_Level").offset;
    static constexpr size_t kGameTiming = ProfileField("Game_Timing").offset;
    static constexpr size_t kGameSpeedAutoAdjust = ProfileField("GameSpeed_AutoAdjust").offset;
    static constexpr size_t kCarriedGameFlag1796 = ProfileField("CarriedGameFlag1796").offset;
    static constexpr size_t kSkinHue = ProfileField("Skin_Hue").offset;
    static constexpr size_t kSkinSaturation = ProfileField("Skin_Saturation").offset;
    static constexpr size_t kCarried1808 = ProfileField("Carried1808").offset;
    static constexpr size_t kScreenSize = ProfileField("ScreenSize").offset;
    static constexpr size_t kInterfaceLanguage = ProfileField("Interface_Language").offset;
    static constexpr size_t kInterfaceLanguageUnits = ProfileField("Interface_Language").size;
    static constexpr size_t kLastCourse = ProfileField("Last_Course").offset;
    static constexpr size_t kLastLesson = ProfileField("Last_Lesson").offset;
    static constexpr size_t kCourseUnits = ProfileField("Last_Course").size;
    static constexpr size_t kMustChangePassword = ProfileField("MustChangePassword").offset;
    static constexpr size_t kLastTestCategory = ProfileField("Last_TestCategory").offset;
    static constexpr size_t kLastTestText = ProfileField("Last_TestText").offset;
    static constexpr size_t kTrainGenerateSize = ProfileField("Train.GenerateSize").offset;
    static constexpr size_t kTrainTime = ProfileField("Train_Time").offset;
    static constexpr size_t kPracticeType = ProfileField("PracticeType").offset;
    static constexpr size_t kTrainViewId = ProfileField("Train.ViewID").offset;
    static constexpr size_t kStdDisplaySize = ProfileField("StdDisplaySize").offset;
    static constexpr size_t kReviewGenerateSize = ProfileField("Review.GenerateSize").offset;
    static constexpr size_t kReviewDuration = ProfileField("Duration").offset;
    static constexpr size_t kReviewViewId = ProfileField("Review.ViewID").offset;
    static constexpr size_t kDataGenerateType = ProfileField("Data_GenerateType").offset;
    static constexpr size_t kCarried3863 = ProfileField("Carried3863").offset;
    static constexpr size_t kTestTime = ProfileField("Test_Time").offset;
    static constexpr size_t kDataGenerateSize = ProfileField("Data_GenerateSize").offset;
    static constexpr size_t kColorNormalText = ProfileField("Color_NormalText").offset;
    static constexpr size_t kColorCorrectText = ProfileField("Color_CorrectText").offset;
    static constexpr size_t kColorErrorText = ProfileField("Color_ErrorText").offset;
    static constexpr size_t kColorBackground = ProfileField("Color_Background").offset;
    static constexpr size_t kFontName = ProfileField("Font_Name").offset;
    static constexpr size_t kFontNameUnits = ProfileField("Font_Name").size;
    static constexpr size_t kFontSizes = ProfileField("Font_Size").offset;
    static constexpr size_t kFontBold = ProfileField("Font_Bold").offset;
    static constexpr size_t kIntercharacterSpacing = ProfileField("Intercharacter_Spacing").offset;
    static constexpr size_t kInterrowSpacing = ProfileField("Interrow_spacing").offset;
    static constexpr size_t kAllowWordBreak = ProfileField("AllowWordBreak").offset;
    static constexpr size_t kCaretAndLines = ProfileField("UseBitCaret").offset;
    static constexpr size_t kTabString = ProfileField("Tab_String").offset;
    static constexpr size_t kSpaceString = ProfileField("Space_String").offset;
    static constexpr size_t kViewStringUnits = ProfileField("Tab_String").size;
    static constexpr size_t kKeyDelayTable = ProfileField("KeyDelayTable").offset;
    static constexpr size_t kKeyDelayTableSize = ProfileField("KeyDelayTable").size;
    static_assert(kKeyDelayTable + kKeyDelayTableSize == kSize);
    static_assert(kInterfaceLanguage + 2 * kInterfaceLanguageUnits <= kLastCourse);
    static_assert(kFontName + 2 * kFontNameUnits == kFontSizes);
    static_assert(kLastTestText + 2 * kPathUnits <= kTrainGenerateSize);

    // Every field by name, in offset order (options by their "DefConfig.ini" key; the two
    // keys that appear in two sections as "Train.GenerateSize" and so on).
    static std::span<const RecordField> Fields();

    // --- account and totals
    int32_t AccountNumber() const { return I32(kAccountNumber); }
    void SetAccountNumber(int32_t v) { SetI32(kAccountNumber, v); }
    uint8_t AccountFlag() const { return U8(kAccountFlag); }
    void SetAccountFlag(uint8_t v) { SetU8(kAccountFlag, v); }
    std::u16string AccountName() const { return Text(kAccountName, kAccountNameUnits); }
    void SetAccountName(std::u16string_view v) { SetText(kAccountName, kAccountNameUnits, v); }
    std::u16string FullName() const { return Text(kFullName, kFullNameUnits); }
    void SetFullName(std::u16string_view v) { SetText(kFullName, kFullNameUnits, v); }
    std::u16string Password() const { return Text(kPassword, kPasswordUnits); }
    void SetPassword(std::u16string_view v) { SetText(kPassword, kPasswordUnits, v); }
    // True when the text field holds no NUL: the name runs on past its field.
    bool AccountNameUnterminated() const { return !HasNul(kAccountName, kAccountNameUnits); }
    bool FullNameUnterminated() const { return !HasNul(kFullName, kFullNameUnits); }
    uint32_t Carried168() const { return U32(kCarried168); }
    void SetCarried168(uint32_t v) { SetU32(kCarried168, v); }
    uint32_t AccountCreated() const { return U32(kAccountCreated); }
    void SetAccountCreated(uint32_t v) { SetU32(kAccountCreated, v); }
    uint32_t LoginCount() const { return U32(kLoginCount); }
    void SetLoginCount(uint32_t v) { SetU32(kLoginCount, v); }
    uint32_t TestTypingTime() const { return U32(kTestTypingTime); }
    void SetTestTypingTime(uint32_t v) { SetU32(kTestTypingTime, v); }
    uint32_t OtherTypingTime() const { return U32(kOtherTypingTime); }
    void SetOtherTypingTime(uint32_t v) { SetU32(kOtherTypingTime, v); }
    uint8_t MustChangePassword() const { return U8(kMustChangePassword); }
    void SetMustChangePassword(uint8_t v) { SetU8(kMustChangePassword, v); }

    // --- general options
    uint8_t SpeedUnitWpm() const { return U8(kSpeedUnitWpm); }
    void SetSpeedUnitWpm(uint8_t v) { SetU8(kSpeedUnitWpm, v); }
    uint8_t AlwaysRecommendAction() const { return U8(kAlwaysRecommendAction); }
    void SetAlwaysRecommendAction(uint8_t v) { SetU8(kAlwaysRecommendAction, v); }
    uint8_t SoundOn() const { return U8(kSoundOn); }
    void SetSoundOn(uint8_t v) { SetU8(kSoundOn, v); }
    uint8_t AllowBackgndMusic() const { return U8(kAllowBackgndMusic); }
    void SetAllowBackgndMusic(uint8_t v) { SetU8(kAllowBackgndMusic, v); }
    uint8_t ChoiceLessonAtStartup() const { return U8(kChoiceLessonAtStartup); }
    void SetChoiceLessonAtStartup(uint8_t v) { SetU8(kChoiceLessonAtStartup, v); }
    uint8_t KeyboardAdvanceView() const { return U8(kKeyboardAdvanceView); }
    void SetKeyboardAdvanceView(uint8_t v) { SetU8(kKeyboardAdvanceView, v); }
    // i = 0, 1, 2 for the flags at offsets 198, 199, 200.
    uint8_t NewUserFlag(size_t i) const { return U8(kNewUserFlags + (i < 3 ? i : 2)); }
    void SetNewUserFlag(size_t i, uint8_t v) { SetU8(kNewUserFlags + (i < 3 ? i : 2), v); }
    uint8_t AllowKeyboardTips() const { return U8(kAllowKeyboardTips); }
    void SetAllowKeyboardTips(uint8_t v) { SetU8(kAllowKeyboardTips, v); }
    uint8_t CarriedFlag202() const { return U8(kCarriedFlag202); }
    void SetCarriedFlag202(uint8_t v) { SetU8(kCarriedFlag202, v); }
    uint8_t TwoSpaceSentence() const { return U8(kTwoSpaceSentence); }
    void SetTwoSpaceSentence(uint8_t v) { SetU8(kTwoSpaceSentence, v); }
    uint8_t AllowErrorKey() const { return U8(kAllowErrorKey); }
    void SetAllowErrorKey(uint8_t v) { SetU8(kAllowErrorKey, v); }
    uint8_t AllowBackspace() const { return U8(kAllowBackspace); }
    void SetAllowBackspace(uint8_t v) { SetU8(kAllowBackspace, v); }
    uint8_t CarriedFlag206() const { return U8(kCarriedFlag206); }
    void SetCarriedFlag206(uint8_t v) { SetU8(kCarriedFlag206, v); }
    uint8_t CarriedFlag207() const { return U8(kCarriedFlag207); }
    void SetCarriedFlag207(uint8_t v) { SetU8(kCarriedFlag207, v); }
    uint8_t AllowAbort() const { return U8(kAllowAbort); }
    void SetAllowAbort(uint8_t v) { SetU8(kAllowAbort, v); }
    uint8_t PrintDiplomaDirectly() const { return U8(kPrintDiplomaDirectly); }
    void SetPrintDiplomaDirectly(uint8_t v) { SetU8(kPrintDiplomaDirectly, v); }
    uint8_t ShowPrintDialog() const { return U8(kShowPrintDialog); }
    void SetShowPrintDialog(uint8_t v) { SetU8(kShowPrintDialog, v); }
    uint8_t WhichHand() const { return U8(kWhichHand); }
    void SetWhichHand(uint8_t v) { SetU8(kWhichHand, v); }
    std::u16string KeyboardLayoutFile() const { return Text(kKeyboardLayoutFile, kPathUnits); }
    void SetKeyboardLayoutFile(std::u16string_view v)
    {
        SetText(kKeyboardLayoutFile, kPathUnits, v);
    }
    std::u16string CarriedPath752() const { return Text(kCarriedPath752, kPathUnits); }
    void SetCarriedPath752(std::u16string_view v) { SetText(kCarriedPath752, kPathUnits, v); }
    std::u16string CarriedPath1272() const { return Text(kCarriedPath1272, kPathUnits); }
    void SetCarriedPath1272(std::u16string_view v) { SetText(kCarriedPath1272, kPathUnits, v); }

    // --- evaluation
    uint32_t SinglePass() const { return U32(kSinglePass); }
    void SetSinglePass(uint32_t v) { SetU32(kSinglePass, v); }
    uint32_t SingleFullmark() const { return U32(kSingleFullmark); }
    void SetSingleFullmark(uint32_t v) { SetU32(kSingleFullmark, v); }
    uint32_t Carried220() const { return U32(kCarried220); }
    void SetCarried220(uint32_t v) { SetU32(kCarried220, v); }
    uint32_t Carried224() const { return U32(kCarried224); }
    void SetCarried224(uint32_t v) { SetU32(kCarried224, v); }
    uint8_t PassAccuracy() const { return U8(kPassAccuracy); }
    void SetPassAccuracy(uint8_t v) { SetU8(kPassAccuracy, v); }
    uint8_t ErrorFactor() const { return U8(kErrorFactor); }
    void SetErrorFactor(uint8_t v) { SetU8(kErrorFactor, v); }

    // --- games and look
    uint8_t GameSpeedLevel() const { return U8(kGameSpeedLevel); }
    void SetGameSpeedLevel(uint8_t v) { SetU8(kGameSpeedLevel, v); }
    uint8_t DiffiecultyLevel() const { return U8(kDiffiecultyLevel); }
    void SetDiffiecultyLevel(uint8_t v) { SetU8(kDiffiecultyLevel, v); }
    uint8_t GameTiming() const { return U8(kGameTiming); }
    void SetGameTiming(uint8_t v) { SetU8(kGameTiming, v); }
    uint8_t GameSpeedAutoAdjust() const { return U8(kGameSpeedAutoAdjust); }
    void SetGameSpeedAutoAdjust(uint8_t v) { SetU8(kGameSpeedAutoAdjust, v); }
    uint8_t CarriedGameFlag1796() const { return U8(kCarriedGameFlag1796); }
    void SetCarriedGameFlag1796(uint8_t v) { SetU8(kCarriedGameFlag1796, v); }
    int32_t SkinHue() const { return I32(kSkinHue); }
    void SetSkinHue(int32_t v) { SetI32(kSkinHue, v); }
    int32_t SkinSaturation() const { return I32(kSkinSaturation); }
    void SetSkinSaturation(int32_t v) { SetI32(kSkinSaturation, v); }
    uint32_t Carried1808() const { return U32(kCarried1808); }
    void SetCarried1808(uint32_t v) { SetU32(kCarried1808, v); }
    uint8_t ScreenSize() const { return U8(kScreenSize); }
    void SetScreenSize(uint8_t v) { SetU8(kScreenSize, v); }
    // The interface language chosen on the general page; empty for the system's.
    std::u16string InterfaceLanguage() const { return Text(kInterfaceLanguage, kInterfaceLanguageUnits); }
    void SetInterfaceLanguage(std::u16string_view v) { SetText(kInterfaceLanguage, kInterfaceLanguageUnits, v); }

    // --- lessons, tests and reviews
    std::u16string LastCourse() const { return Text(kLastCourse, kCourseUnits); }
    void SetLastCourse(std::u16string_view v) { SetText(kLastCourse, kCourseUnits, v); }
    std::u16string LastLesson() const { return Text(kLastLesson, kCourseUnits); }
    void SetLastLesson(std::u16string_view v) { SetText(kLastLesson, kCourseUnits, v); }
    std::u16string LastTestCategory() const { return Text(kLastTestCategory, kPathUnits); }
    void SetLastTestCategory(std::u16string_view v) { SetText(kLastTestCategory, kPathUnits, v); }
    std::u16string LastTestText() const { return Text(kLastTestText, kPathUnits); }
    void SetLastTestText(std::u16string_view v) { SetText(kLastTestText, kPathUnits, v); }
    uint32_t TrainGenerateSize() const { return U32(kTrainGenerateSize); }
    void SetTrainGenerateSize(uint32_t v) { SetU32(kTrainGenerateSize, v); }
    uint8_t TrainTime() const { return U8(kTrainTime); }
    void SetTrainTime(uint8_t v) { SetU8(kTrainTime, v); }
    uint8_t PracticeType() const { return U8(kPracticeType); }
    void SetPracticeType(uint8_t v) { SetU8(kPracticeType, v); }
    uint8_t TrainViewId() const { return U8(kTrainViewId); }
    void SetTrainViewId(uint8_t v) { SetU8(kTrainViewId, v); }
    uint32_t StdDisplaySize() const { return U32(kStdDisplaySize); }
    void SetStdDisplaySize(uint32_t v) { SetU32(kStdDisplaySize, v); }
    uint32_t ReviewGenerateSize() const { return U32(kReviewGenerateSize); }
    void SetReviewGenerateSize(uint32_t v) { SetU32(kReviewGenerateSize, v); }
    // "Duration" of section "Review", minutes.
    uint8_t ReviewDuration() const { return U8(kReviewDuration); }
    void SetReviewDuration(uint8_t v) { SetU8(kReviewDuration, v); }
    uint8_t ReviewViewId() const { return U8(kReviewViewId); }
    void SetReviewViewId(uint8_t v) { SetU8(kReviewViewId, v); }
    uint8_t DataGenerateType() const { return U8(kDataGenerateType); }
    void SetDataGenerateType(uint8_t v) { SetU8(kDataGenerateType, v); }
    uint8_t Carried3863() const { return U8(kCarried3863); }
    void SetCarried3863(uint8_t v) { SetU8(kCarried3863, v); }
    uint8_t TestTime() const { return U8(kTestTime); }
    void SetTestTime(uint8_t v) { SetU8(kTestTime, v); }
    uint32_t DataGenerateSize() const { return U32(kDataGenerateSize); }
    void SetDataGenerateSize(uint32_t v) { SetU32(kDataGenerateSize, v); }

    // --- standard view
    uint32_t ColorNormalText() const { return U32(kColorNormalText); }
    void SetColorNormalText(uint32_t v) { SetU32(kColorNormalText, v); }
    uint32_t ColorCorrectText() const { return U32(kColorCorrectText); }
    void SetColorCorrectText(uint32_t v) { SetU32(kColorCorrectText, v); }
    uint32_t ColorErrorText() const { return U32(kColorErrorText); }
    void SetColorErrorText(uint32_t v) { SetU32(kColorErrorText, v); }
    uint32_t ColorBackground() const { return U32(kColorBackground); }
    void SetColorBackground(uint32_t v) { SetU32(kColorBackground, v); }
    std::u16string FontName() const { return Text(kFontName, kFontNameUnits); }
    void SetFontName(std::u16string_view v) { SetText(kFontName, kFontNameUnits, v); }
    uint16_t FontSize() const { return static_cast<uint16_t>(U32(kFontSizes) & 0xFFFF); }
    void SetFontSize(uint16_t v) { SetU32(kFontSizes, (U32(kFontSizes) & 0xFFFF0000u) | v); }
    uint16_t LessonFontSize() const { return static_cast<uint16_t>(U32(kFontSizes) >> 16); }
    void SetLessonFontSize(uint16_t v)
    {
        SetU32(kFontSizes, (U32(kFontSizes) & 0xFFFFu) | (uint32_t{v} << 16));
    }
    uint8_t FontBold() const { return U8(kFontBold); }
    void SetFontBold(uint8_t v) { SetU8(kFontBold, v); }
    uint8_t IntercharacterSpacing() const { return U8(kIntercharacterSpacing); }
    void SetIntercharacterSpacing(uint8_t v) { SetU8(kIntercharacterSpacing, v); }
    uint8_t InterrowSpacing() const { return U8(kInterrowSpacing); }
    void SetInterrowSpacing(uint8_t v) { SetU8(kInterrowSpacing, v); }
    uint8_t AllowWordBreak() const { return U8(kAllowWordBreak); }
    void SetAllowWordBreak(uint8_t v) { SetU8(kAllowWordBreak, v); }
    // Each setter keeps the other half of the byte.
    uint8_t UseBitCaret() const { return U8(kCaretAndLines) & 0x0F; }
    void SetUseBitCaret(uint8_t v)
    {
        SetU8(kCaretAndLines, static_cast<uint8_t>((U8(kCaretAndLines) & 0xF0) | (v & 0x0F)));
    }
    uint8_t DoubleLineView() const { return U8(kCaretAndLines) >> 4; }
    void SetDoubleLineView(uint8_t v)
    {
        SetU8(kCaretAndLines,
              static_cast<uint8_t>((U8(kCaretAndLines) & 0x0F) | ((v & 0x0F) << 4)));
    }
    std::u16string TabString() const { return Text(kTabString, kViewStringUnits); }
    void SetTabString(std::u16string_view v) { SetText(kTabString, kViewStringUnits, v); }
    std::u16string SpaceString() const { return Text(kSpaceString, kViewStringUnits); }
    void SetSpaceString(std::u16string_view v) { SetText(kSpaceString, kViewStringUnits, v); }

    // The key-delay table, 2048 bytes, whose layout belongs to the typing desk.
    ByteSpan KeyDelayTable() const { return {data() + kKeyDelayTable, kKeyDelayTableSize}; }
    MutableByteSpan KeyDelayTable() { return {data() + kKeyDelayTable, kKeyDelayTableSize}; }

private:
    bool HasNul(size_t off, size_t units) const
    {
        for (size_t i = 0; i < units; ++i)
            if (U16(off + 2 * i) == 0)
                return true;
        return false;
    }
};

static_assert(CUserProfile::kSize == 6112);

} // namespace kf
