#pragma once

// GameStartOptions: the user's game options and the texts a game needs, as the desk reads them
// at each start. The host hands the common ones to every game; a game that has options of its
// own takes them in CTypingGameBase::ApplyStartOptions.

#include <string>

namespace kf {

struct GameStartOptions
{
    int speedLevel = 2;       // "GameSpeed_Level"
    int difficulty = 2;       // "Diffieculty_Level"
    bool autoAdjust = true;   // "GameSpeed_AutoAdjust"
    bool sound = true;        // "SoundOn", off when no sound output exists
    bool allowErrorKey = true; // "AllowErrorKey"
    std::u16string tabLabel;   // "Tab_String"
    std::u16string spaceLabel; // "Space_String"
    std::u16string textFont;
    std::u16string altFont;
    bool wordMode = true;      // the alien game's ships carry words (off for keypad courses)
};

} // namespace kf
