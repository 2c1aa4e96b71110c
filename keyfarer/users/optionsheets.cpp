/*
 * Answers, for each option sheet kind, its title key, its page list and whether its OK saves the
 * user record. CompareOptions takes the profile from before and after a sheet and reports which
 * outside effects to re-apply. Privileges gate the saving and the look, size and layout changes.
 */
#include "optionsheets.h"

#include "content/privileges.h"
#include "users/userprofile.h"

namespace kf {

std::u16string_view OptionSheetTitleKey(OptionSheetKind kind)
{
    switch (kind) {
    case OptionSheetKind::Options:
        return u"IDS_WT_CONFIG";
    case OptionSheetKind::Game:
        return u"IDS_WT_GAMECONFIG";
    // Lesson, Test and Review all share the typing title.
    default:
        return u"IDS_WT_TYPINGCONFIG";
    }
}

std::vector<OptionPageKind> OptionSheetPages(OptionSheetKind kind, bool gameViewActive)
{
    using P = OptionPageKind;
    switch (kind) {
    case OptionSheetKind::Options:
        return {P::Skin, P::General, P::Typing, P::View, P::Game};
    case OptionSheetKind::Lesson:
    case OptionSheetKind::Test:
        return {P::Typing, P::View};
    case OptionSheetKind::Review:
        // Review's second page depends on whether a game view is active when the sheet opens.
        return {P::Typing, gameViewActive ? P::Game : P::View};
    case OptionSheetKind::Game:
        return {P::Game};
    }
    // Reached only for a kind value outside the enumerators, which gets no pages.
    return {};
}

bool SavesUserRecord(OptionSheetKind kind, const CPrivileges& p)
{
    switch (kind) {
    case OptionSheetKind::Options:
        return true;
    case OptionSheetKind::Lesson:
    case OptionSheetKind::Review:
        return p.EditTypingOptions() || p.EditGameOptions() || p.EditViewOptions();
    case OptionSheetKind::Test:
        return p.EditTypingOptions() || p.EditViewOptions();
    case OptionSheetKind::Game:
        return p.EditGameOptions();
    }
    return false;
}

OptionChanges CompareOptions(const CUserProfile& before, const CUserProfile& after,
                             const CPrivileges& p, OptionSheetKind kind)
{
    OptionChanges c;
    c.look = p.EditAppearance() && (before.SkinHue() != after.SkinHue() ||
                                    before.SkinSaturation() != after.SkinSaturation());
    c.screenSize = p.EditAppearance() && before.ScreenSize() != after.ScreenSize();
    // The Options sheet reloads the layout whenever the privilege is granted, even if nothing
    // changed. The other sheets reload it only when the layout file or the hand differs.
    c.layout =
        p.EditKeyboardLayout() && (kind == OptionSheetKind::Options ||
                                   before.KeyboardLayoutFile() != after.KeyboardLayoutFile() ||
                                   before.WhichHand() != after.WhichHand());
    // Sound is compared without any privilege check.
    c.sound = before.SoundOn() != after.SoundOn();
    return c;
}

} // namespace kf
