#pragma once

// The skin page (hue shift and saturation change of the skin, window size; EditAppearance)
// and the game options page (difficulty, game time, automatic speed; EditGameOptions). A page
// without its privilege shows its values disabled and stores nothing.

#include "users/optionrules.h"

#include <optional>
#include <string>

namespace kf {

class CPrivileges;
class CUserProfile;

inline constexpr int kSkinHueMin = -180, kSkinHueMax = 180;
inline constexpr int kSkinSaturationMin = -100, kSkinSaturationMax = 100;
inline constexpr int kScreenSizeEntries = 3;

struct SkinPageState
{
    int hue = 0;        // the hue slider, -180 to 180
    int saturation = 0; // the saturation slider, -100 to 100
    int screenSize = 1; // list index 0 to 2 (-1: the stored value fits no entry)
};

// The sliders clamp what they are given, as a stored value outside their range shows.
SkinPageState LoadSkinPage(const CUserProfile& profile);
int ClampSkinHue(int hue);
int ClampSkinSaturation(int saturation);
void StoreSkinPage(const SkinPageState& state, const CPrivileges& privileges,
                   CUserProfile& profile);

inline constexpr int kGameLevels = 5;
inline constexpr int kMaxGameTime = 120;

struct GameOptionsState
{
    int level = 2; // Diffieculty_Level 0 to 4 (-1: no choice shown)
    std::u16string time;
    bool autoAdjust = true;
};

GameOptionsState LoadGameOptions(const CUserProfile& profile);
// The game time 0 to 120 minutes, else "IDS_ERR_FONTSIZE" (the program's general number
// message); only with EditGameOptions.
std::optional<OptionRefusal> CheckGameOptions(const GameOptionsState& state,
                                              const CPrivileges& privileges);
// The difficulty, the speed it implies (0 for level 0, 1 for level 1, 2 above), the time and
// the automatic speed box.
void StoreGameOptions(const GameOptionsState& state, const CPrivileges& privileges,
                      CUserProfile& profile);
int GameSpeedForLevel(int level);

} // namespace kf
