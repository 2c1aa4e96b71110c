// kfsound: the interface sounds through Qt Multimedia, in a module of its own that the program
// loads at its first sound (uisound.cpp). Linked into the program, the multimedia library and
// the sound server's client libraries would be loaded, and stay resident, at every start,
// whether a sound is ever played or not.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

#include <map>
#include <memory>
#include <string>

namespace {

// Keeps one effect per file so repeated sounds (key strikes) start without reloading.
class Effects
{
public:
    void Play(const char* nativePath)
    {
        if (QSoundEffect* effect = Effect(nativePath)) {
            effect->stop();
            effect->play();
        }
    }
    // Asks for the outputs and reads the file now, so that its first Play starts at once.
    void Prepare(const char* nativePath) { Effect(nativePath); }
    void StopAll()
    {
        for (auto& [name, effect] : m_effects)
            effect->stop();
    }

private:
    // The file's effect, made at its first use; null without an audio output.
    QSoundEffect* Effect(const char* nativePath)
    {
        if (!m_checked) {
            m_checked = true;
            m_muted = QMediaDevices::audioOutputs().isEmpty();
        }
        if (m_muted)
            return nullptr;
        const std::string path(nativePath);
        auto it = m_effects.find(path);
        if (it == m_effects.end()) {
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
            it = m_effects.emplace(path, std::move(effect)).first;
        }
        return it->second.get();
    }

    bool m_checked = false;
    bool m_muted = false;
    std::map<std::string, std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace

// The module's whole interface: plain functions, so the program needs no class of it.
extern "C" {

Q_DECL_EXPORT void* kfsound_create()
{
    return new Effects;
}

Q_DECL_EXPORT void kfsound_play(void* effects, const char* nativePath)
{
    static_cast<Effects*>(effects)->Play(nativePath);
}

Q_DECL_EXPORT void kfsound_prepare(void* effects, const char* nativePath)
{
    static_cast<Effects*>(effects)->Prepare(nativePath);
}

Q_DECL_EXPORT void kfsound_stop_all(void* effects)
{
    static_cast<Effects*>(effects)->StopAll();
}

Q_DECL_EXPORT void kfsound_destroy(void* effects)
{
    delete static_cast<Effects*>(effects);
}

} // extern "C"
