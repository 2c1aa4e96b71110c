#pragma once

// LocalDeskObjects: the desk session's exercise objects as real program objects over an
// installation folder of their own (its string file, data folder with courses, test texts,
// layouts and dictionaries), without the application object and without a window: the
// session's tests, the desk's widget tests (through LocalDeskEnvironment) and headless runs
// use it. Messages are recorded and answered from a list the caller fills (a box with no
// answer left returns AnswerDefault()); interface sounds are recorded too.

#include "content/keyboardlayout.h"
#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/textformat.h"
#include "session/deskobjects.h"
#include "session/paradigmpump.h"
#include "session/pumpexercisedata.h"
#include "users/pump_typingdata.h"
#include "users/resultrecord.h"
#include "users/userprofile.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class LocalDeskObjects : private SupplierMessageSink
{
public:
    struct Message
    {
        std::u16string key;
        std::u16string text; // the key's text formatted with the arguments
        unsigned style = 0;
    };

    // installFolder: stored form (a trailing separator is added). Loads the string table, the
    // default profile of "Data\Account\DefConfig.ini" (built-in defaults when missing) and the
    // dictionaries; the layout is the built-in default until LoadKeyboardLayout. dataFolder,
    // when given, replaces the installation's "Data" folder (a tool run on a data folder of
    // its own, with the installation's texts).
    explicit LocalDeskObjects(std::u16string installFolder, std::u16string dataFolder = {});
    ~LocalDeskObjects() override;
    LocalDeskObjects(const LocalDeskObjects&) = delete;
    LocalDeskObjects& operator=(const LocalDeskObjects&) = delete;

    // False when the string table could not be read.
    bool Ready() const { return m_ready; }
    // Lays the string file of a language over the English table (and the supplier's texts
    // made from it) and writes numbers and dates in its form; false when the language has no
    // file, which leaves everything English.
    bool UseLanguage(std::u16string_view code);
    // The references the desk session keeps.
    DeskObjects Objects();

    const CResString& Strings() const { return m_strings; }
    std::u16string Text(std::u16string_view key) const { return m_strings.Get(key, key); }
    CParadigmPump& Pump() { return m_pump; }
    CPump_TypingData& Supplier() { return m_supplier; }
    CUserProfile& UserOptions() { return m_options; }
    CResultRecord& CurrentResult() { return m_result; }
    const CPrivileges& Privileges() const { return m_privileges; }
    CPrivileges& MutablePrivileges() { return m_privileges; }
    CKeyboardLayout& KeyboardLayout() { return m_layout; }
    // Loads the layout file (".kbl" name without folder) through the supplier with the user's
    // WhichHand (error key "IDS_ERR_LOADKBLAYOUT"); false keeps the previous layout.
    bool LoadKeyboardLayout(std::u16string_view file);

    // The message box: recorded, answered from Answers().
    int ShowMessage(std::u16string_view key, unsigned style,
                    const std::vector<FormatArg>& args = {});
    // Entry 0 to 9 of the sound table, recorded while the sound is on.
    void PlayUiSound(int index);
    void PrepareUiSound(int index);
    bool SoundOn() const { return m_soundOn; }
    void SetSoundOn(bool on) { m_soundOn = on; }

    // --- what happened
    std::deque<int>& Answers() { return m_answers; }
    int& AnswerDefault() { return m_answerDefault; }
    const std::vector<Message>& Messages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }
    const std::vector<int>& Sounds() const { return m_sounds; }
    void ClearSounds() { m_sounds.clear(); }
    // The entries readied for playing, in order, as far as "SoundOn" allowed.
    const std::vector<int>& PreparedSounds() const { return m_prepared; }
    const std::u16string& InstallFolder() const { return m_installFolder; }
    const std::u16string& DataFolder() const { return m_dataFolder; }

private:
    void TakeSupplierTexts();
    void ShowSupplierError(std::u16string_view key, std::u16string_view detail,
                           uint32_t code) override;

    std::u16string m_installFolder;
    std::u16string m_dataFolder;
    bool m_ready = false;
    CResString m_strings;
    CPump_TypingData m_supplier;
    std::unique_ptr<PumpExerciseData> m_exerciseData;
    CParadigmPump m_pump;
    CUserProfile m_options;
    CResultRecord m_result;
    CPrivileges m_privileges;
    CKeyboardLayout m_layout;
    bool m_soundOn = true;

    std::deque<int> m_answers;
    int m_answerDefault = 1;
    std::vector<Message> m_messages;
    std::vector<int> m_sounds;
    std::vector<int> m_prepared;
};

} // namespace kf
