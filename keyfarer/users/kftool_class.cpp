// kftool class import: a class list in, one account per row (see classroster.h).

#include "kftool/toolcommand.h"

#include "platform/csv.h"
#include "platform/installlayout.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "users/classroster.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kf {
namespace {

// Exit code for a roster that cannot be read, decoded or parsed; usage errors go through
// tool::UsageError, and refused rows or unreadable default settings return 1.
constexpr int kUnreadable = 2;

int Unreadable(const std::string& what)
{
    std::fprintf(stderr, "kftool: %s\n", what.c_str());
    return kUnreadable;
}

// Strict UTF-8: a roster in another encoding would make wrong names, so it is refused whole.
bool IsUtf8(std::string_view s)
{
    // Each lead byte sets n, the number of continuation bytes: 0xC2–0xDF gives 1, 0xE0–0xEF gives
    // 2, 0xF0–0xF4 gives 3. Any other byte of 0x80 or above is refused. For example, "é" is C3 A9:
    // n=1, A9 >> 6 is 2, and i advances by 2.
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        if (c >= 0x80) {
            if (c >= 0xC2 && c <= 0xDF)
                n = 1;
            else if ((c >> 4) == 0xE)
                n = 2;
            else if (c >= 0xF0 && c <= 0xF4)
                n = 3;
            else
                return false;
        }
        // A sequence cut off by the end of the text is refused, e.g. a final C3 with no byte after
        // it.
        if (i + n >= s.size() && n > 0)
            return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += n + 1;
    }
    return true;
}

int RunClassImport(tool::Args& args)
{
    const auto data = args.TakeOption("data");
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 1)
        return tool::UsageError("usage: kftool class import ROSTER.csv --data DIR");
    Bytes bytes;
    // The third argument is 16 << 20, that is 16,777,216 bytes.
    if (!ReadWholeFile(FromUtf8(args[0]), bytes, size_t{16} << 20))
        return Unreadable(args[0] + ": " + ToUtf8(ErrorMessageText(GetLastError())));
    // A view over bytes, not a copy, so bytes must stay alive while text and rows are used.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!IsUtf8(text))
        return Unreadable(args[0] + ": not UTF-8 text");
    std::vector<CsvRow> rows;
    std::string error;
    if (!ParseCsv(text, rows, error))
        return Unreadable(args[0] + ": " + error);
    // An empty file parses to zero rows, which leaves no header to read.
    if (rows.empty())
        return Unreadable(args[0] + ": no header row");
    RosterColumns columns;
    if (!ReadRosterHeader(rows[0], columns, error))
        return Unreadable(args[0] + ": " + error);
    // Only data rows go on to ImportRoster; the header has already been mapped into columns.
    rows.erase(rows.begin());

    // The trailing separator is needed because "Account\\DefConfig.ini" is appended to folder.
    const std::u16string folder = data ? WithTrailingSeparator(FromUtf8(*data))
                                        : InstallFolder() + u"Data\\";
    std::vector<RosterOutcome> outcomes;
    if (!ImportRoster(folder, columns, rows, outcomes)) {
        std::fprintf(stderr, "kftool: cannot read the default settings %s: %s\n",
                     ToUtf8(DisplayPath(folder + u"Account\\DefConfig.ini")).c_str(),
                     ToUtf8(ErrorMessageText(GetLastError())).c_str());
        return 1;
    }
    // Every outcome is printed; one refused row is enough to make the exit code 1.
    int code = 0;
    for (const RosterOutcome& o : outcomes) {
        switch (o.kind) {
        case RosterOutcome::kCreated:
            std::printf("created %s\n", o.name.c_str());
            break;
        case RosterOutcome::kExists:
            std::printf("exists %s\n", o.name.c_str());
            break;
        case RosterOutcome::kRefused:
            std::printf("refused %s: %s\n", o.name.c_str(), o.reason.c_str());
            code = 1;
            break;
        }
    }
    return code;
}

KF_TOOL_COMMAND("class import", "ROSTER.csv --data DIR", RunClassImport);

} // namespace
} // namespace kf
