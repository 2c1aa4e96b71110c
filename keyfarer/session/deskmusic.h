#pragma once

// DeskMusic: the background music as the desk session switches it. Where no music plays the
// implementation answers false and does nothing.

namespace kf {

class DeskMusic
{
public:
    virtual ~DeskMusic() = default;

    // Sets what allows the music ("AllowBackgndMusic", the sound switch); answers whether it
    // may play now.
    virtual bool Allow(bool byOptions, bool bySwitch) = 0;
    // Plays the desk's piece; false when it could not be started.
    virtual bool PlayDeskPiece() = 0;
    virtual void Pause(bool paused) = 0;
    virtual void Stop() = 0;
};

} // namespace kf
