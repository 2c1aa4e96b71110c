/*
 * Turns the general options page into data. GeneralPageEnabled picks the controls from the
 * privileges, LoadGeneralPage fills a GeneralPageState from a profile, ChangeSpeedUnit and
 * ChangeWhichHand follow the unit and hand lists, CheckGeneralPage tests the edits, and
 * StoreGeneralPage writes the state back. The intended order is load, any changes, check, then
 * store only when the check returns nothing. ChooseLayout keeps the chosen layout spelled as the
 * list spells it, and language codes pass through list indexes.
 */
#include "generaloptions.h"

#include "content/interfacelanguage.h"
#include "content/privileges.h"
#include "platform/utf.h"
#include "users/userprofile.h"

#include <algorithm>

namespace kf {

GeneralPageEnables GeneralPageEnabled(const CPrivileges& p)
{
    GeneralPageEnables e;
    e.estimate = p.EditEstimate();
    e.speedUnit = p.EditSpeedUnit();
    e.layoutGroup = p.EditKeyboardLayout();
    e.personal = p.EditPersonalOptions();
    e.sound = p.SwitchKeySound();
    e.music = p.SwitchMusic();
    // The frame is enabled when any box inside it is.
    e.optionGroup = e.sound || e.music || e.personal;
    return e;
}

std::vector<std::u16string> OfferedLayouts(const std::vector<LayoutListItem>& layouts, int hand)
{
    std::vector<std::u16string> names;
    // A hand of -1 (none chosen) asks for the items of hand 0.
    for (const LayoutListItem& item : layouts)
        if (item.OfferedFor(uint32_t(std::max(0, hand))))
            names.push_back(item.DisplayName());
    return names;
}

namespace {

std::u16string ChooseLayout(std::u16string_view wanted, const std::vector<std::u16string>& offered)
{
    // Names stored by hand or by older copies may differ in case from the file names.
    for (const std::u16string& name : offered)
        if (EqualsNoCase(name, wanted))
            return name;
    // A layout the list lacks (removed from the installation, or of another hand) is kept as
    // it is: OK must not swap it for another one the user never chose.
    if (!wanted.empty())
        return std::u16string(wanted);
    // Reached only when no layout is wanted: the first entry, or empty for an empty list.
    return offered.empty() ? std::u16string() : offered.front();
}

} // namespace

GeneralPageState LoadGeneralPage(const CUserProfile& profile, std::u16string_view straightLoginId,
                                 const std::vector<std::u16string>& offeredLayouts)
{
    GeneralPageState s;
    s.unit = profile.SpeedUnitWpm() == 1 ? 1 : 0;
    const uint32_t fullmark = profile.SingleFullmark();
    // The profile holds characters per minute; words per minute divide by 5 and truncate, so 302
    // shows as 60.
    s.fullmark = EditText(profile.SpeedUnitWpm() ? fullmark / 5 : fullmark);
    s.accuracy = EditText(profile.PassAccuracy());
    s.factor = EditText(profile.ErrorFactor());
    s.fullName = profile.FullName();
    // An unknown hand becomes -1, which StoreGeneralPage leaves unstored.
    s.hand = profile.WhichHand() < kWhichHandEntries ? profile.WhichHand() : -1;
    s.layout = ChooseLayout(profile.KeyboardLayoutFile(), offeredLayouts);
    s.startupTip = profile.ChoiceLessonAtStartup() != 0;
    s.printDirectly = profile.PrintDiplomaDirectly() != 0;
    s.printDialog = profile.ShowPrintDialog() != 0;
    s.straightLogin = !straightLoginId.empty();
    s.sound = profile.SoundOn() != 0;
    s.music = profile.AllowBackgndMusic() != 0;
    // The round trip through the list index turns a code with no shipped language into empty, the
    // system default, so the list always has an entry to select.
    s.language = LanguageAtListIndex(LanguageListIndex(profile.InterfaceLanguage()));
    return s;
}

std::vector<std::u16string> LanguageListTexts(std::u16string_view systemDefaultText)
{
    // The system default takes index 0, so language i sits at i + 1, as LanguageListIndex counts.
    std::vector<std::u16string> texts{std::u16string(systemDefaultText)};
    for (const InterfaceLanguage& l : InterfaceLanguages())
        texts.emplace_back(l.name);
    return texts;
}

int LanguageListIndex(std::u16string_view code)
{
    const auto languages = InterfaceLanguages();
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == code)
            return int(i) + 1;
    // Also 0 for an empty or unknown code.
    return 0;
}

std::u16string LanguageAtListIndex(int index)
{
    const auto languages = InterfaceLanguages();
    if (index < 1 || size_t(index) > languages.size())
        return {};
    return std::u16string(languages[size_t(index) - 1].code);
}

void ChangeSpeedUnit(GeneralPageState& s, int unit)
{
    unit = unit == 1 ? 1 : 0;
    if (unit == s.unit)
        return;
    const int64_t n = ReadEditNumber(s.fullmark);
    // Example: 300 becomes 60 and back 300; 4 becomes 1, not 0, so the 1 to 999 check still
    // passes. The round trip loses remainders: 302 gives 60, then 300.
    s.fullmark = EditText(unit == 1 ? (n <= 5 ? 1 : n / 5) : n * 5);
    s.unit = unit;
}

void ChangeWhichHand(GeneralPageState& s, int hand, const std::vector<std::u16string>& offered)
{
    s.hand = hand;
    // A layout missing from the new list is kept as it is; only an empty one becomes the first
    // entry.
    s.layout = ChooseLayout(s.layout, offered);
}

std::optional<OptionRefusal> CheckGeneralPage(const GeneralPageState& s, const CPrivileges& p)
{
    // Without EditEstimate none of these fields is stored, so none is checked.
    if (!p.EditEstimate())
        return std::nullopt;
    if (auto r = CheckEditRange(s.accuracy, 10, 100, u"IDS_ERR_ESTIMATERANGE", "accuracy"))
        return r;
    if (auto r = CheckEditRange(s.fullmark, 1, 999, u"IDS_ERR_ESTIMATERANGE", "fullmark"))
        return r;
    return CheckEditRange(s.factor, 1, 20, u"IDS_ERR_NUMBERVALUERANGE", "factor");
}

void StoreGeneralPage(const GeneralPageState& s, const CPrivileges& p, CUserProfile& profile,
                      std::u16string& straightLoginId)
{
    if (p.EditSpeedUnit())
        profile.SetSpeedUnitWpm(s.unit == 1 ? 1 : 0);
    if (p.EditEstimate()) {
        // After CheckGeneralPage these are 10 to 100 and 1 to 20, so they fit one byte.
        profile.SetPassAccuracy(uint8_t(ReadEditNumber(s.accuracy)));
        profile.SetErrorFactor(uint8_t(ReadEditNumber(s.factor)));
        uint32_t fullmark = uint32_t(ReadEditNumber(s.fullmark));
        // The unit is read from the profile after the unit was stored above, so the unit shown
        // decides. Example: 61 words per minute gives pass 36, stored as full mark 305 and pass
        // 180.
        uint32_t pass = fullmark * 6 / 10;
        if (profile.SpeedUnitWpm() == 1) {
            fullmark *= 5;
            pass *= 5;
        }
        profile.SetSingleFullmark(fullmark);
        profile.SetSinglePass(pass);
        profile.SetFullName(CutWhole(s.fullName, kMaxFullNameLength));
    }
    if (p.SwitchMusic())
        profile.SetAllowBackgndMusic(s.music ? 1 : 0);
    if (p.SwitchKeySound())
        profile.SetSoundOn(s.sound ? 1 : 0);
    if (p.EditPersonalOptions()) {
        // -1 (no hand chosen) keeps the stored hand.
        if (s.hand >= 0)
            profile.SetWhichHand(uint8_t(s.hand));
        profile.SetPrintDiplomaDirectly(s.printDirectly ? 1 : 0);
        profile.SetShowPrintDialog(s.printDialog ? 1 : 0);
        profile.SetChoiceLessonAtStartup(s.startupTip ? 1 : 0);
        straightLoginId = s.straightLogin ? profile.AccountName() : std::u16string();
    }
    // The language is the pupil's own reading matter, open to every account.
    profile.SetInterfaceLanguage(s.language);
    if (p.EditKeyboardLayout()) {
        if (!s.layout.empty())
            profile.SetKeyboardLayoutFile(CutWhole(s.layout, CUserProfile::kPathUnits - 1));
        // Cleared whenever the layout may be edited, even if the layout is unchanged.
        profile.SetCarriedFlag206(0);
    }
}

} // namespace kf
