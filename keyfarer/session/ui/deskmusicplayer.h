#pragma once

// CDeskMusicPlayer: the desk session's background music on the program's player (the
// environment's CBackgndMusic); where the environment has none, nothing plays.

#include "session/deskmusic.h"

namespace kf {

class DeskEnvironment;

class CDeskMusicPlayer : public DeskMusic
{
public:
    explicit CDeskMusicPlayer(DeskEnvironment& env) : m_env(env) {}

    bool Allow(bool byOptions, bool bySwitch) override;
    bool PlayDeskPiece() override;
    void Pause(bool paused) override;
    void Stop() override;

private:
    DeskEnvironment& m_env;
};

} // namespace kf
