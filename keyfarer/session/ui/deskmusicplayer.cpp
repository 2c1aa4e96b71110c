/*
 * Hands each request to the environment's CBackgndMusic, fetched anew per call; without one, Allow
 * and PlayDeskPiece answer false and Pause and Stop do nothing.
 */
#include "session/ui/deskmusicplayer.h"

#include "music/backgndmusic.h"
#include "session/ui/deskenvironment.h"

namespace kf {

bool CDeskMusicPlayer::Allow(bool byOptions, bool bySwitch)
{
    CBackgndMusic* music = m_env.Music();
    if (!music)
        return false;
    music->SetAllowed(byOptions, bySwitch);
    // Answers the player's own verdict after both switches are set.
    return music->Allowed();
}

bool CDeskMusicPlayer::PlayDeskPiece()
{
    CBackgndMusic* music = m_env.Music();
    return music && music->PlayDeskMusic();
}

void CDeskMusicPlayer::Pause(bool paused)
{
    if (CBackgndMusic* music = m_env.Music()) {
        if (paused)
            music->Pause();
        else
            music->Resume();
    }
}

void CDeskMusicPlayer::Stop()
{
    if (CBackgndMusic* music = m_env.Music())
        music->Stop();
}

} // namespace kf
