#pragma once

// The general options page: the rating (full mark, pass accuracy, error factor), the full
// name, the hand and keyboard layout, the speed unit and the personal preferences. Each group
// is enabled and stored by its own privilege bit (content/privileges.h):
//
//   control                          enabled with          stored with
//   fullmark, accuracy, factor       EditEstimate          EditEstimate
//   fullname                         EditPersonalOptions   EditEstimate
//   hand, layout                     EditKeyboardLayout    hand: EditPersonalOptions,
//                                                          layout: EditKeyboardLayout
//   unit                             EditSpeedUnit         EditSpeedUnit
//   startuptip, printdirectly,
//   printdialog, straightlogin       EditPersonalOptions   EditPersonalOptions
//   sound                            SwitchKeySound        SwitchKeySound
//   music                            SwitchMusic           SwitchMusic
//   language                         (with its group)      always
//
// The full mark is shown in the unit the list shows: characters per minute, or divided by 5
// in words per minute. The pass speed is not shown; OK makes it 6/10 of the full mark.

#include "content/locallayouts.h"
#include "users/optionrules.h"

#include <optional>
#include <string>
#include <vector>

namespace kf {

class CPrivileges;
class CUserProfile;

struct GeneralPageState
{
    std::u16string fullmark; // in the unit shown
    int unit = 0;            // 0 characters per minute, 1 words per minute
    std::u16string accuracy;
    std::u16string factor;
    std::u16string fullName;
    int hand = 0;          // the one entry "IDS_WIZARD_3_WHICHHAND_0"
    std::u16string layout; // the chosen layout list text; empty when the list is empty
    bool startupTip = false;
    bool printDirectly = false;
    bool printDialog = false;
    bool straightLogin = false;
    bool sound = false;
    bool music = false;
    std::u16string language; // a shipped language code; empty for the system's language
};

struct GeneralPageEnables
{
    bool estimate = false;    // full mark, accuracy, factor and their group
    bool speedUnit = false;   // the unit list
    bool layoutGroup = false; // hand and layout lists with their group
    bool personal = false;    // full name, start-up tip, the print boxes, direct login
    bool sound = false;
    bool music = false;
    bool optionGroup = false; // the frame around the preference boxes
};

inline constexpr int kWhichHandEntries = 1;
inline constexpr int kMaxFullNameLength = 31;

GeneralPageEnables GeneralPageEnabled(const CPrivileges& privileges);

// The layout list texts offered for a hand: the items whose hand is 0 or that hand, by their
// file name without extension, in list order.
std::vector<std::u16string> OfferedLayouts(const std::vector<LayoutListItem>& layouts, int hand);

// The page as it opens on a profile; straightLoginId is the login settings' direct-login
// account (the box is ticked when it is not empty). The layout is the profile's, spelled as
// the offered list spells it; a stored layout the list lacks is kept as it is (the page shows
// it as an extra entry), and only an empty one becomes the list's first entry.
GeneralPageState LoadGeneralPage(const CUserProfile& profile, std::u16string_view straightLoginId,
                                 const std::vector<std::u16string>& offeredLayouts);

// The language list: "system default" (IDS_CT_CFG_LANGUAGE_SYSTEM) first, then every shipped
// language by its own name. The list index of a language code and back (0: system default).
std::vector<std::u16string> LanguageListTexts(std::u16string_view systemDefaultText);
int LanguageListIndex(std::u16string_view code);
std::u16string LanguageAtListIndex(int index);

// Choosing another speed unit converts the number in the full-mark edit: to words per minute
// it is divided by 5 (1 when it is 5 or less), to characters per minute multiplied by 5.
void ChangeSpeedUnit(GeneralPageState& state, int unit);

// Choosing another hand refills the layout list (offeredLayouts, for the new hand): the
// chosen layout stays when the new list holds it, else the first entry is chosen.
void ChangeWhichHand(GeneralPageState& state, int hand,
                     const std::vector<std::u16string>& offeredLayouts);

// OK's checks, in order: pass accuracy 10 to 100, full mark 1 to 999
// ("IDS_ERR_ESTIMATERANGE"), error factor 1 to 20 ("IDS_ERR_NUMBERVALUERANGE"); only with
// EditEstimate.
std::optional<OptionRefusal> CheckGeneralPage(const GeneralPageState& state,
                                              const CPrivileges& privileges);

// OK's stores, each under its privilege (table above). straightLoginId becomes the profile's
// account name when the direct-login box is ticked, else empty (with EditPersonalOptions).
// With EditKeyboardLayout the layout is stored and the profile byte at offset 206 cleared,
// whether or not the user chose another layout. An empty layout (no list entry) keeps the
// stored one.
void StoreGeneralPage(const GeneralPageState& state, const CPrivileges& privileges,
                      CUserProfile& profile, std::u16string& straightLoginId);

} // namespace kf
