/*
 * Shared plumbing for kftool commands. Fail prints "kftool: …" on stderr and hands back the exit
 * code, and ParseIntOption checks an option against a range. DataFolderReader points the supplier
 * at a data folder and loads the string table from the first SysDat folder that has one.
 * UseLanguage reuses that folder, so Open must come first. OpenUser opens one user's file
 * read-only and turns store errors into kNothing or kBadFile messages.
 */
#include "reports/tooldatafolder.h"

#include "content/interfacelanguage.h"
#include "kftool/toolcommand.h"
#include "platform/lasterror.h"
#include "platform/localeform.h"
#include "platform/installlayout.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "users/accountfiles.h"
#include "users/userdata.h"

#include <cstdio>

namespace kf::tool {

int Fail(int code, const std::string& what)
{
    std::fprintf(stderr, "kftool: %s\n", what.c_str());
    return code;
}

std::string LastErrorReason()
{
    return ToUtf8(ErrorMessageText(GetLastError()));
}

// On any false return, out keeps its old value. For example, "7" with lo 1 and hi 5 returns false
// and leaves out as it was.
bool ParseIntOption(const std::optional<std::string>& text, int& out, int lo, int hi)
{
    if (!text)
        return false;
    int v = 0;
    if (!tool::ParseWhole(*text, v) || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

// The numeric third argument is not printed; only the key and the detail text reach stderr.
void StderrSupplierSink::ShowSupplierError(std::u16string_view key, std::u16string_view detail,
                                           uint32_t)
{
    std::fprintf(stderr, "kftool: %s: %s\n", ToUtf8(key).c_str(), ToUtf8(detail).c_str());
}

void DataFolderReader::Open(const std::string& dataFolder)
{
    // The trailing separator lets the relative "..\SysDat\" below be appended directly to the
    // folder.
    const std::u16string folder = WithTrailingSeparator(FromUtf8(dataFolder));
    m_pump.SetDataFolder(folder);
    m_pump.SetMessageSink(&m_sink);
    // The folder is cleared first, so a reopen that finds no table reports StringsLoaded() as
    // false.
    m_sysDatFolder.clear();
    // The folder beside the data folder is tried before the installation's, and the first
    // StringRes.txt that loads wins.
    for (const std::u16string& sysDat : {folder + u"..\\SysDat\\", InstallFolder() + u"SysDat\\"}) {
        if (m_strings.LoadStringFile(sysDat + u"StringRes.txt")) {
            m_sysDatFolder = sysDat;
            break;
        }
    }
    m_stringsLoaded = !m_sysDatFolder.empty();
    // This runs even when no table loaded, so the supplier still gets the fallback name.
    UseSupplierTexts();
}

void DataFolderReader::UseLanguage(std::u16string_view code)
{
    // Without a loaded table the language is skipped, but the number and date form still changes.
    if (m_stringsLoaded)
        ApplyInterfaceLanguage(m_strings, m_sysDatFolder, code);
    SetLocaleForm(code);
    UseSupplierTexts();
}

void DataFolderReader::UseSupplierTexts()
{
    SupplierTexts texts;
    texts.freeTyping = m_strings.Get(u"IDS_USEDATATYPE_FREETYPE");
    // A missing entry falls back to the key itself, so free typing never gets an empty name in the
    // history.
    if (texts.freeTyping.empty())
        texts.freeTyping = u"IDS_USEDATATYPE_FREETYPE";
    m_pump.SetTexts(texts);
}

int DataFolderReader::OpenUser(const std::string& name, CUserProfile& profile,
                               std::string_view failureKey)
{
    // Existence is checked before opening, so a missing user gives kNothing rather than a store
    // error.
    const std::u16string path = m_pump.Store().UserFilePath(FromUtf8(name));
    const std::string shown = ToUtf8(DisplayPath(path));
    if (!FileExists(path))
        return Fail(kNothing, "no user \"" + name + "\": " + shown + " does not exist");
    CUserData& file = m_pump.Store().UserFile();
    // No conversion on open: a file in the previous format fails below with WrongVersion instead
    // of being rewritten.
    file.SetConvertPrevious(false);
    if (!file.Open(path, CMiniDatabase::OpenMode::ReadOnly)) {
        // With a failureKey of "rank", messages read "rank: PATH: …"; with none there is no
        // prefix.
        const std::string prefix = failureKey.empty() ? "" : std::string(failureKey) + ": ";
        const uint32_t e = file.LastError();
        if (e == store_err::WrongVersion)
            return Fail(kBadFile, prefix + shown +
                                      ": a user file of another version (the program converts "
                                      "the previous format when the user logs in)");
        if (e == store_err::WrongMagic)
            return Fail(kBadFile, prefix + shown + ": not a user file");
        // Any other store error shows its number together with the system's text for the last
        // error.
        return Fail(kBadFile, prefix + shown + ": cannot be read (store error " +
                                  std::to_string(e) + "): " + LastErrorReason());
    }
    // The profile is only written after a successful open.
    profile = file.Profile();
    return 0;
}

} // namespace kf::tool
