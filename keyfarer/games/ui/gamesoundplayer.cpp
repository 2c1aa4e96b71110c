#include "games/ui/gamesoundplayer.h"

#include "platform/qt/uisound.h"

namespace kf {

void CGameSoundPlayer::PlayGameSound(std::u16string_view file)
{
    Sounds().Play(m_folder + u"Sound\\game\\" + std::u16string(file));
}

} // namespace kf
