// kftool subcommands on the string file, settings files and the text file reader.
#include "kftool/toolcommand.h"

#include "content/interfacelanguage.h"
#include "content/profilesettings.h"
#include "content/resstring.h"
#include "content/stringcheck.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/profile.h"
#include "platform/textfile.h"
#include "platform/utf.h"

#include <cstdio>

namespace kf {
namespace {

void PrintUtf8(FILE* out, std::u16string_view text)
{
    const std::string s = ToUtf8(text);
    std::fwrite(s.data(), 1, s.size(), out);
}

// kftool strings FILE KEY [DEFAULT]: 0 found, 1 default used, 2 the file cannot be used.
int RunStrings(tool::Args& args)
{
    if (!args.CheckNoUnknownOptions() || args.Count() < 2 || args.Count() > 3)
        return tool::UsageError("usage: kftool strings FILE KEY [DEFAULT]");
    const std::u16string path = FromUtf8(args[0]);
    CResString table;
    if (!table.LoadStringFile(path)) {
        PrintUtf8(stderr, StringFileOpenFailedText(path));
        std::fputc('\n', stderr);
        return 2;
    }
    std::u16string probe;
    if (!table.LookupString(probe, u"type", u"")) {
        PrintUtf8(stderr, StringFileInvalidText(path));
        std::fputc('\n', stderr);
        return 2;
    }
    std::u16string value;
    const bool found = table.LookupString(value, FromUtf8(args[1]), args.Count() == 3 ? FromUtf8(args[2]) : u"");
    PrintUtf8(stdout, value);
    return found ? 0 : 1;
}

// kftool ini read FILE SECTION KEY DEFAULT: the settings convention, default written back.
int RunIniRead(tool::Args& args)
{
    if (!args.CheckNoUnknownOptions() || args.Count() != 4)
        return tool::UsageError("usage: kftool ini read FILE SECTION KEY DEFAULT");
    const std::u16string value = ReadProfileText(FromUtf8(args[0]), FromUtf8(args[1]),
                                                 FromUtf8(args[2]), FromUtf8(args[3]), 32768);
    PrintUtf8(stdout, value);
    return 0;
}

// kftool ini write FILE SECTION KEY VALUE
int RunIniWrite(tool::Args& args)
{
    if (!args.CheckNoUnknownOptions() || args.Count() != 4)
        return tool::UsageError("usage: kftool ini write FILE SECTION KEY VALUE");
    if (!WriteProfileText(FromUtf8(args[0]), FromUtf8(args[1]), FromUtf8(args[2]), FromUtf8(args[3]))) {
        std::fprintf(stderr, "kftool: cannot write %s: ", args[0].c_str());
        PrintUtf8(stderr, ErrorMessageText(GetLastError()));
        std::fputc('\n', stderr);
        return 1;
    }
    return 0;
}

// kftool text FILE: what the text file reader decodes, as UTF-8.
int RunText(tool::Args& args)
{
    if (!args.CheckNoUnknownOptions() || args.Count() != 1)
        return tool::UsageError("usage: kftool text FILE");
    std::u16string text;
    if (!ReadTextFile(FromUtf8(args[0]), text)) {
        std::fprintf(stderr, "kftool: cannot read %s: ", args[0].c_str());
        PrintUtf8(stderr, ErrorMessageText(GetLastError()));
        std::fputc('\n', stderr);
        return 1;
    }
    PrintUtf8(stdout, text);
    return 0;
}

// A language code as the string files are named: two or three lower-case letters.
bool IsLanguageCode(std::string_view code)
{
    if (code.size() < 2 || code.size() > 3)
        return false;
    for (char c : code)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

// Loads a string file for the check; prints why it cannot be used.
bool LoadCheckedFile(const std::u16string& path, CResString& table)
{
    if (!table.LoadStringFile(path)) {
        PrintUtf8(stderr, StringFileOpenFailedText(path));
        std::fputc('\n', stderr);
        return false;
    }
    std::u16string probe;
    if (!table.LookupString(probe, u"type", u"")) {
        PrintUtf8(stderr, StringFileInvalidText(path));
        std::fputc('\n', stderr);
        return false;
    }
    return true;
}

// kftool strings check LANG [--folder SYSDAT]: the keys of the English file that the
// language's file lacks ("missing: KEY") and the texts whose placeholders differ
// ("placeholders: KEY: English "%s %d", de "%d""); 0 clean, 1 issues, 2 a file unusable.
int RunStringsCheck(tool::Args& args)
{
    const auto folderOption = args.TakeOption("folder");
    if (!args.Error().empty())
        return tool::UsageError(args.Error());
    if (!args.CheckNoUnknownOptions() || args.Count() != 1 || !IsLanguageCode(args[0]))
        return tool::UsageError("usage: kftool strings check LANG [--folder SYSDAT]");
    const std::u16string folder = WithTrailingSeparator(
        folderOption ? FromUtf8(*folderOption) : ProgramFolder() + u"SysDat\\");
    const std::u16string code = FromUtf8(args[0]);
    CResString english;
    CResString translation;
    if (!LoadCheckedFile(folder + StringFileName(kEnglish), english) ||
        !LoadCheckedFile(folder + StringFileName(code), translation))
        return 2;
    const std::vector<StringCheckIssue> issues = CheckTranslation(english, translation);
    for (const StringCheckIssue& issue : issues) {
        std::string line;
        if (issue.kind == StringCheckIssue::Kind::Missing)
            line = "missing: " + ToUtf8(issue.key);
        else
            line = "placeholders: " + ToUtf8(issue.key) + ": English \"" + ToUtf8(issue.english) +
                   "\", " + args[0] + " \"" + ToUtf8(issue.translated) + "\"";
        std::printf("%s\n", line.c_str());
    }
    return issues.empty() ? 0 : 1;
}

KF_TOOL_COMMAND("strings", "FILE KEY [DEFAULT]", RunStrings);
KF_TOOL_COMMAND("strings check", "LANG [--folder SYSDAT]", RunStringsCheck);
KF_TOOL_COMMAND("ini read", "FILE SECTION KEY DEFAULT", RunIniRead);
KF_TOOL_COMMAND("ini write", "FILE SECTION KEY VALUE", RunIniWrite);
KF_TOOL_COMMAND("text", "FILE", RunText);

} // namespace
} // namespace kf
