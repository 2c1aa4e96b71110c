#pragma once

// LocalDeskEnvironment: a desk environment that owns real program objects over an
// installation folder of its own (LocalDeskObjects: string file, data folder with courses,
// test texts, layouts and dictionaries; and here the skin): the tests, the latency benchmark
// and the screenshot tool run the real desk on it without the application object. Messages
// are recorded and answered from a list the caller fills (a box with no answer left returns
// AnswerDefault()); sounds and opened pages are recorded too.

#include "session/localdeskobjects.h"
#include "session/ui/deskenvironment.h"
#include "skin/typingaspect.h"

#include <string>
#include <vector>

namespace kf {

class LocalDeskEnvironment : public DeskEnvironment
{
public:
    using Message = LocalDeskObjects::Message;

    // installFolder: stored form with trailing separator. Loads what LocalDeskObjects loads
    // and the look.
    explicit LocalDeskEnvironment(std::u16string installFolder);
    ~LocalDeskEnvironment() override;

    // False when the string table could not be read.
    bool Ready() const { return m_objects.Ready(); }
    LocalDeskObjects& Local() { return m_objects; }
    // The interface in another language (LocalDeskObjects::UseLanguage).
    bool UseLanguage(std::u16string_view code) { return m_objects.UseLanguage(code); }

    CTypingAspect& Look() override { return m_look; }
    const TextLookup& Texts() override { return m_texts; }
    CParadigmPump& Pump() override { return m_objects.Pump(); }
    CPump_TypingData& Supplier() override { return m_objects.Supplier(); }
    CUserProfile& UserOptions() override { return m_objects.UserOptions(); }
    CResultRecord& CurrentResult() override { return m_objects.CurrentResult(); }
    const CPrivileges& Privileges() override { return m_objects.Privileges(); }
    CPrivileges& MutablePrivileges() { return m_objects.MutablePrivileges(); }
    CKeyboardLayout& KeyboardLayout() override { return m_objects.KeyboardLayout(); }
    bool LoadKeyboardLayout(std::u16string_view file) override
    {
        return m_objects.LoadKeyboardLayout(file);
    }

    int ShowMessage(std::u16string_view key, QWidget*, unsigned style,
                    const std::vector<FormatArg>& args = {}) override
    {
        return m_objects.ShowMessage(key, style, args);
    }
    void BeginBusy(std::u16string_view) override {}
    void EndBusy() override {}
    void PlayUiSound(int index) override { m_objects.PlayUiSound(index); }
    void PrepareUiSound(int index) override { m_objects.PrepareUiSound(index); }
    bool SoundOn() const override { return m_objects.SoundOn(); }
    void SetSoundOn(bool on) override { m_objects.SetSoundOn(on); }
    void ShowHelpTopic(std::u16string_view topic) override { m_helpTopics.emplace_back(topic); }
    bool OpenWebPage(std::u16string_view url) override;
    void ExitProgram() override { ++m_exitRequests; }
    bool KeyDisplayName(char16_t ch, std::u16string& out) const override;
    // No music unless the caller gives a player (not owned).
    CBackgndMusic* Music() override { return m_music; }
    void SetMusic(CBackgndMusic* music) { m_music = music; }

    // --- what happened
    std::deque<int>& Answers() { return m_objects.Answers(); }
    int& AnswerDefault() { return m_objects.AnswerDefault(); }
    const std::vector<Message>& Messages() const { return m_objects.Messages(); }
    void ClearMessages() { m_objects.ClearMessages(); }
    const std::vector<int>& Sounds() const { return m_objects.Sounds(); }
    void ClearSounds() { m_objects.ClearSounds(); }
    const std::vector<int>& PreparedSounds() const { return m_objects.PreparedSounds(); }
    const std::vector<std::u16string>& HelpTopics() const { return m_helpTopics; }
    const std::vector<std::u16string>& WebPages() const { return m_webPages; }
    int ExitRequests() const { return m_exitRequests; }
    const std::u16string& InstallFolder() const { return m_objects.InstallFolder(); }
    std::u16string DataFolder() const { return m_objects.DataFolder(); }

private:
    LocalDeskObjects m_objects;
    TextLookup m_texts;
    CTypingAspect m_look;
    CBackgndMusic* m_music = nullptr;
    std::vector<std::u16string> m_helpTopics;
    std::vector<std::u16string> m_webPages;
    int m_exitRequests = 0;
};

} // namespace kf
