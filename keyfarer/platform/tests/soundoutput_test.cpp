#include "platform/soundoutput.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kf {
namespace {

std::set<std::string> g_present;

bool Present(const char* path)
{
    return g_present.count(path) != 0;
}

TEST(SoundOutput, ASoundLibraryIsWorthLoadingOnlyWhereAServerOrACardCanAnswer)
{
    struct Case
    {
        const char* pulseServer;
        const char* runtime;
        std::set<std::string> present;
        bool expected;
    };
    const Case cases[] = {
        {"", "/run/user/1000", {}, false}, // a virtual display: nothing to play on
        {"", "", {"/run/user/1000/pulse/native"}, false}, // a socket of a runtime folder not ours
        {"", "/run/user/1000", {"/run/user/1000/pulse/native"}, true},
        {"", "/run/user/1000", {"/run/user/1000/pipewire-0"}, true},
        {"tcp:sound.example:4713", "", {}, true},
        {"", "", {"/run/pulse/native"}, true}, // the system-wide server
        {"", "", {"/var/run/pulse/native"}, true},
        {"", "/run/user/1000", {"/dev/snd"}, true}, // a sound card without a server
    };
    for (const Case& c : cases) {
        g_present = c.present;
        EXPECT_EQ(SoundOutputMayExist(c.pulseServer, c.runtime, Present), c.expected)
            << "server '" << c.pulseServer << "', runtime '" << c.runtime << "'";
    }
}

} // namespace
} // namespace kf
