/*
 * Moves values between a user profile and the skin and game-options page states. Load functions
 * clamp the sliders and turn stored list values outside their range into -1. Store functions write
 * only with the matching privilege and skip -1 choices. CheckGameOptions limits the game time that
 * StoreGameOptions reads back from its edit text.
 */
#include "lookgameoptions.h"

#include "content/privileges.h"
#include "users/userprofile.h"

#include <algorithm>

namespace kf {

int ClampSkinHue(int hue)
{
    return std::clamp(hue, kSkinHueMin, kSkinHueMax);
}

int ClampSkinSaturation(int saturation)
{
    return std::clamp(saturation, kSkinSaturationMin, kSkinSaturationMax);
}

SkinPageState LoadSkinPage(const CUserProfile& p)
{
    SkinPageState s;
    s.hue = ClampSkinHue(p.SkinHue());
    s.saturation = ClampSkinSaturation(p.SkinSaturation());
    // A stored size of 3 or more shows as -1, and StoreSkinPage then keeps the stored value.
    s.screenSize = p.ScreenSize() < kScreenSizeEntries ? p.ScreenSize() : -1;
    return s;
}

void StoreSkinPage(const SkinPageState& s, const CPrivileges& privileges, CUserProfile& p)
{
    if (!privileges.EditAppearance())
        return;
    p.SetSkinHue(ClampSkinHue(s.hue));
    p.SetSkinSaturation(ClampSkinSaturation(s.saturation));
    if (s.screenSize >= 0 && s.screenSize < kScreenSizeEntries)
        p.SetScreenSize(uint8_t(s.screenSize));
}

GameOptionsState LoadGameOptions(const CUserProfile& p)
{
    GameOptionsState s;
    s.level = p.DiffiecultyLevel() < kGameLevels ? p.DiffiecultyLevel() : -1;
    s.time = EditText(p.GameTiming());
    s.autoAdjust = p.GameSpeedAutoAdjust() != 0;
    return s;
}

std::optional<OptionRefusal> CheckGameOptions(const GameOptionsState& s,
                                              const CPrivileges& privileges)
{
    if (!privileges.EditGameOptions())
        return std::nullopt;
    return CheckEditRange(s.time, 0, kMaxGameTime, u"IDS_ERR_FONTSIZE", "time");
}

int GameSpeedForLevel(int level)
{
    // Level 0 gives speed 0, level 1 gives 1, and levels 2 to 4 give 2.
    return level <= 0 ? 0 : level == 1 ? 1 : 2;
}

void StoreGameOptions(const GameOptionsState& s, const CPrivileges& privileges, CUserProfile& p)
{
    if (!privileges.EditGameOptions())
        return;
    if (s.level >= 0 && s.level < kGameLevels) {
        p.SetDiffiecultyLevel(uint8_t(s.level));
        p.SetGameSpeedLevel(uint8_t(GameSpeedForLevel(s.level)));
    }
    // CheckGameOptions must pass first: the number is cut to 8 bits, which its 0 to 120 range
    // fits.
    p.SetGameTiming(uint8_t(ReadEditNumber(s.time)));
    p.SetGameSpeedAutoAdjust(s.autoAdjust ? 1 : 0);
}

} // namespace kf
