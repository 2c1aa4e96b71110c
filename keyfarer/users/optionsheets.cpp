#include "optionsheets.h"

#include "content/privileges.h"
#include "users/userprofile.h"

#include <cstring>

namespace kf {

std::u16string_view OptionSheetTitleKey(OptionSheetKind kind)
{
    switch (kind) {
    case OptionSheetKind::Options:
        return u"IDS_WT_CONFIG";
    case OptionSheetKind::Game:
        return u"IDS_WT_GAMECONFIG";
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
        return {P::Typing, gameViewActive ? P::Game : P::View};
    case OptionSheetKind::Game:
        return {P::Game};
    }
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

namespace {

bool SameBytes(const CUserProfile& a, const CUserProfile& b, size_t from, size_t to)
{
    return std::memcmp(a.data() + from, b.data() + from, to - from) == 0;
}

} // namespace

OptionChanges CompareOptions(const CUserProfile& before, const CUserProfile& after,
                             const CPrivileges& p, OptionSheetKind kind)
{
    using P = CUserProfile;
    OptionChanges c;
    c.look = p.EditAppearance() && (before.SkinHue() != after.SkinHue() ||
                                    before.SkinSaturation() != after.SkinSaturation());
    c.screenSize = p.EditAppearance() && before.ScreenSize() != after.ScreenSize();
    c.layout =
        p.EditKeyboardLayout() && (kind == OptionSheetKind::Options ||
                                   before.KeyboardLayoutFile() != after.KeyboardLayoutFile() ||
                                   before.WhichHand() != after.WhichHand());
    c.music = before.AllowBackgndMusic() != after.AllowBackgndMusic();
    c.sound = before.SoundOn() != after.SoundOn();
    // The colours, the font and the view's layout lie together, up to the key-delay table.
    c.view = !SameBytes(before, after, P::kColorNormalText, P::kKeyDelayTable) ||
             before.StdDisplaySize() != after.StdDisplaySize();
    c.keyboard = before.AllowKeyboardTips() != after.AllowKeyboardTips() ||
                 before.KeyboardAdvanceView() != after.KeyboardAdvanceView();
    c.icons = kind == OptionSheetKind::Options && p.EditPersonalOptions();
    return c;
}

} // namespace kf
