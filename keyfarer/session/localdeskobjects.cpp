/*
 * Builds the desk session's objects over an installation folder and records what they show. The
 * constructor gives both folders a trailing separator, loads the string table, points the supplier
 * at the data folder with this object as its message sink, and gives the pump its exercise data,
 * the default profile, the dictionaries and key tables. ShowMessage records each message with its
 * formatted text and answers it from the queued answers, or from the default when none is left.
 * LoadKeyboardLayout and UseLanguage replace the layout or the strings and pass the change on to
 * the pump or the supplier.
 */
#include "session/localdeskobjects.h"

#include "content/interfacelanguage.h"
#include "platform/codes.h"
#include "platform/localeform.h"
#include "users/defaultprofile.h"
#include "users/keyboardbyname.h"

namespace kf {

LocalDeskObjects::LocalDeskObjects(std::u16string installFolder, std::u16string dataFolder)
    : m_installFolder(std::move(installFolder)), m_dataFolder(std::move(dataFolder))
{
    // A trailing backslash is added so that "SysDat\" and "Data\" can be appended; an empty
    // install folder stays empty.
    if (!m_installFolder.empty() && m_installFolder.back() != u'\\' &&
        m_installFolder.back() != u'/')
        m_installFolder += u'\\';
    // With no data folder given, "C:\Kf" as install folder gives the data folder "C:\Kf\Data\".
    if (m_dataFolder.empty())
        m_dataFolder = m_installFolder + u"Data\\";
    else if (m_dataFolder.back() != u'\\' && m_dataFolder.back() != u'/')
        m_dataFolder += u'\\';
    // The string table's outcome is only stored in m_ready at the end, so the later steps run even
    // when it failed.
    const bool strings = m_strings.LoadStringFile(m_installFolder + u"SysDat\\StringRes.txt");
    m_supplier.SetDataFolder(DataFolder());
    m_supplier.SetMessageSink(this);
    TakeSupplierTexts();
    // The pump keeps a plain pointer to the exercise data, which this object owns and keeps alive.
    m_exerciseData = std::make_unique<PumpExerciseData>(m_supplier);
    m_pump.SetSupplier(m_exerciseData.get());
    m_privileges = CPrivileges::GrantAll();
    if (!m_supplier.LoadDefaultProfile(m_options))
        m_options = CUserProfile();
    m_pump.LoadDictionaries(u"dictionary.txt", u"numdictionary.txt");
    m_pump.SetKeyTables(m_layout);
    // Messages raised while loading the profile or dictionaries are dropped, so Messages() starts
    // empty.
    m_messages.clear(); // the failures of start-up are no messages of the desk
    m_ready = strings;
}

LocalDeskObjects::~LocalDeskObjects() = default;

void LocalDeskObjects::TakeSupplierTexts()
{
    SupplierTexts texts;
    texts.fileInfo = m_strings.Get(u"IDS_FORMAT_FILEINFO");
    texts.folderInfo = m_strings.Get(u"IDS_FORMAT_FOLDERINFO");
    texts.freeTyping = m_strings.Get(u"IDS_USEDATATYPE_FREETYPE");
    m_supplier.SetTexts(texts);
}

bool LocalDeskObjects::UseLanguage(std::u16string_view code)
{
    const bool laid = ApplyInterfaceLanguage(m_strings, m_installFolder + u"SysDat\\", code);
    SetLocaleForm(laid ? code : kEnglish);
    TakeSupplierTexts();
    return laid;
}

DeskObjects LocalDeskObjects::Objects()
{
    return DeskObjects{m_pump, m_supplier, m_options, m_result, m_privileges, m_layout};
}

bool LocalDeskObjects::LoadKeyboardLayout(std::u16string_view file)
{
    CKeyboardLayout loaded;
    switch (LoadKeyboardByName(m_supplier, file, m_options, loaded)) {
    case KeyboardLoad::Loaded:
        break;
    case KeyboardLoad::BadImage:
        ShowMessage(u"IDS_ERR_LOADKBLAYOUT", kMbError, {FormatArg(file)});
        return false;
    case KeyboardLoad::NotRead:
        return false;
    }
    // The layout is replaced only after a successful load, so a failure keeps the previous one;
    // the pump's key tables follow it.
    m_layout = loaded;
    m_pump.SetKeyTables(m_layout);
    return true;
}

int LocalDeskObjects::ShowMessage(std::u16string_view key, unsigned style,
                                  const std::vector<FormatArg>& args)
{
    // A key missing from the string table is shown as the key itself.
    m_messages.push_back({std::u16string(key), FormatText(m_strings.Get(key, key), args), style});
    if (m_answers.empty())
        return m_answerDefault;
    const int answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void LocalDeskObjects::PlayUiSound(int index)
{
    if (m_soundOn)
        m_sounds.push_back(index);
}

void LocalDeskObjects::PrepareUiSound(int index)
{
    if (m_soundOn)
        m_prepared.push_back(index);
}

void LocalDeskObjects::ShowSupplierError(std::u16string_view key, std::u16string_view detail,
                                         uint32_t)
{
    // An empty key is reported as IDS_ERR_UNKNOWN; the error code is not used.
    ShowMessage(key.empty() ? std::u16string_view(u"IDS_ERR_UNKNOWN") : key, kMbError,
                {FormatArg(detail)});
}

} // namespace kf
