#pragma once

// Whether this session can have a sound output at all, asked before a sound library is loaded:
// a desktop without a sound server and without a sound card (a remote session, a virtual
// display) would only load the library to find no device.

#include <string_view>

namespace kf {

// True when a PulseAudio or PipeWire server may answer (an explicit server address, or its
// socket in the runtime folder or the system-wide one) or the machine has sound cards.
bool SoundOutputMayExist();

// The same decision on given facts (tests): the PULSE_SERVER value, the runtime folder and
// a test for the existence of a path.
bool SoundOutputMayExist(std::string_view pulseServer, std::string_view runtimeFolder,
                         bool (*exists)(const char* path));

} // namespace kf
