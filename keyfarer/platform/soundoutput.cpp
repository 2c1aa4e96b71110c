/*
 * Guesses whether audio can work before any sound library is loaded: a set PulseAudio server
 * address, a PulseAudio or PipeWire socket in the runtime folder, the system-wide PulseAudio
 * socket or the sound-card device folder each answers yes.
 */
#include "platform/soundoutput.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace kf {

namespace {

bool PathExists(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0;
}

} // namespace

bool SoundOutputMayExist(std::string_view pulseServer, std::string_view runtimeFolder,
                         bool (*exists)(const char* path))
{
    if (!pulseServer.empty())
        return true;
    if (!runtimeFolder.empty()) {
        const std::string folder(runtimeFolder);
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (exists((folder + socket).c_str()))
                return true;
    }
    for (const char* path : {"/run/pulse/native", "/var/run/pulse/native", "/dev/snd"})
        if (exists(path))
            return true;
    return false;
}

bool SoundOutputMayExist()
{
    // An unset variable becomes an empty view, which the overload treats as absent.
    const char* server = std::getenv("PULSE_SERVER");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return SoundOutputMayExist(server ? server : "", runtime ? runtime : "", PathExists);
}

} // namespace kf
