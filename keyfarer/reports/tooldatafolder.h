#pragma once

// What kftool's statistics and report commands share: a data folder read through the data
// supplier with the installation's texts, one user's file opened read-only, and their way of
// failing (a message on stderr and an exit code).

#include "content/resstring.h"
#include "users/pump_typingdata.h"
#include "users/suppliermessagesink.h"
#include "users/userprofile.h"

#include <optional>
#include <string>
#include <string_view>

namespace kf::tool {

constexpr int kNothing = 1; // the user or the type has nothing
constexpr int kBadFile = 2; // a file cannot be read or is not what it should be

// Prints "kftool: WHAT" on stderr and returns code.
int Fail(int code, const std::string& what);
// The system's text for the last error.
std::string LastErrorReason();
// An option's value as a whole number in [lo, hi]; false when absent or anything else.
bool ParseIntOption(const std::optional<std::string>& text, int& out, int lo, int hi);

// The supplier's failures on stderr, with the key the request named.
class StderrSupplierSink : public SupplierMessageSink
{
public:
    void ShowSupplierError(std::u16string_view key, std::u16string_view detail, uint32_t) override;
};

class DataFolderReader
{
public:
    // Points the supplier at DIR (the folder holding "Account"), and loads the string table
    // beside it ("..\SysDat") or beside the program, for the name of free typing and the
    // reports' texts.
    void Open(const std::string& dataFolder);

    CPump_TypingData& Pump() { return m_pump; }
    const CResString& Strings() const { return m_strings; }
    bool StringsLoaded() const { return m_stringsLoaded; }

    // Lays the string file of language code over the English texts (from the same folder)
    // and writes numbers and dates in that language's form; English goes back to English.
    void UseLanguage(std::u16string_view code);

    // Opens NAME's file read-only as the supplier's user file (a file of the previous format
    // is left for the program's login to convert). Returns 0, or kNothing or kBadFile with
    // the message printed, preceded by failureKey when one is given.
    int OpenUser(const std::string& name, CUserProfile& profile,
                 std::string_view failureKey = {});

private:
    // The supplier's own texts (the history name of free typing) from the table.
    void UseSupplierTexts();

    CPump_TypingData m_pump;
    StderrSupplierSink m_sink;
    CResString m_strings;
    std::u16string m_sysDatFolder; // where the texts were read, with its separator
    bool m_stringsLoaded = false;
};

} // namespace kf::tool
