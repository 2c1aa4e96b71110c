#include "uisound.h"

#include "platform/installlayout.h"
#include "platform/path.h"
#include "platform/soundoutput.h"

#include <QLibrary>
#include <QString>

namespace kf {

namespace {

// Plays through the module "kfsound.so" of the installation folder (soundmodule.cpp), loaded
// at the first sound. Without a sound server or card, or without the module, nothing plays.
class ModuleSoundPlayer : public SoundPlayer
{
public:
    ~ModuleSoundPlayer() override
    {
        if (m_effects)
            m_destroy(m_effects);
    }
    void Play(std::u16string_view path) override
    {
        if (!Load() || !FileExists(path))
            return;
        m_play(m_effects, NativePath(path).c_str());
    }
    // Loading the module connects to the sound server, which takes tens of milliseconds: done
    // here, away from a keystroke, the first key sound starts as fast as the others.
    void Prepare(std::u16string_view path) override
    {
        if (!Load() || !FileExists(path))
            return;
        m_prepare(m_effects, NativePath(path).c_str());
    }
    void StopAll() override
    {
        if (m_effects)
            m_stopAll(m_effects);
    }

private:
    bool Load()
    {
        if (m_tried)
            return m_effects != nullptr;
        m_tried = true;
        if (!SoundOutputMayExist())
            return false;
        QLibrary module(QString::fromStdString(NativePath(ModuleFolder() + u"kfsound.so")));
        auto create = reinterpret_cast<void* (*)()>(module.resolve("kfsound_create"));
        m_play = reinterpret_cast<void (*)(void*, const char*)>(module.resolve("kfsound_play"));
        m_prepare =
            reinterpret_cast<void (*)(void*, const char*)>(module.resolve("kfsound_prepare"));
        m_stopAll = reinterpret_cast<void (*)(void*)>(module.resolve("kfsound_stop_all"));
        m_destroy = reinterpret_cast<void (*)(void*)>(module.resolve("kfsound_destroy"));
        // The module stays loaded (a QLibrary going out of scope does not unload it).
        if (create && m_play && m_prepare && m_stopAll && m_destroy)
            m_effects = create();
        return m_effects != nullptr;
    }

    bool m_tried = false;
    void* m_effects = nullptr;
    void (*m_play)(void*, const char*) = nullptr;
    void (*m_prepare)(void*, const char*) = nullptr;
    void (*m_stopAll)(void*) = nullptr;
    void (*m_destroy)(void*) = nullptr;
};

std::unique_ptr<SoundPlayer>& Current()
{
    static std::unique_ptr<SoundPlayer> player = std::make_unique<ModuleSoundPlayer>();
    return player;
}

} // namespace

SoundPlayer& Sounds()
{
    return *Current();
}

void SetSoundPlayer(std::unique_ptr<SoundPlayer> player)
{
    Current() = player ? std::move(player) : std::make_unique<ModuleSoundPlayer>();
}

} // namespace kf
