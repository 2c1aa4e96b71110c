#pragma once

// CGameSoundPlayer: plays a game's sound effects from the installation's "Sound\game\" folder
// through the program's wave player.

#include "games/gameservices.h"

#include <string>

namespace kf {

class CGameSoundPlayer : public GameSoundPlayer
{
public:
    explicit CGameSoundPlayer(std::u16string installFolder) : m_folder(std::move(installFolder)) {}
    void PlayGameSound(std::u16string_view file) override;

private:
    std::u16string m_folder;
};

} // namespace kf
