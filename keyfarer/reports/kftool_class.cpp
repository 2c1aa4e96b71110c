// kftool class export: the class results as CSV, one row per pupil (see classsummary.h).

#include "kftool/toolcommand.h"

#include "platform/csv.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "reports/classsummary.h"
#include "reports/tooldatafolder.h"
#include "users/defaultprofile.h"
#include "users/localuserstore.h"

#include <cstdio>
#include <string>

namespace kf {
namespace {

// Exports the class table as CSV. Any problem with the options or arguments gives the usage error:
// a parse error, an unknown option, a positional argument, a missing --data or --csv, a type
// outside 0..255, or a --since that ParseDay rejects.
int RunClassExport(tool::Args& args)
{
    const auto data = args.TakeOption("data");
    const auto type = args.TakeOption("type");
    const auto since = args.TakeOption("since");
    const auto csv = args.TakeOption("csv");
    constexpr const char* kUsage =
        "usage: kftool class export --data DIR [--type CODE] [--since YYYY-MM-DD] --csv OUT";
    ClassFilter filter;
    int code = 0;
    LocalDateTime day;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 0 || !data ||
        !csv || (type && !tool::ParseIntOption(type, code, 0, 255)) ||
        (since && !ParseDay(*since, day)))
        return tool::UsageError(kUsage);
    // The type is range-checked as an int before it is narrowed to a byte.
    if (type)
        filter.type = static_cast<uint8_t>(code);
    if (since)
        filter.since = day;

    const LocalUserStore store(FromUtf8(*data));
    CUserProfile defaults;
    // The default settings supply the error factor and the speed unit for every pupil alike; no
    // pupil's own options are read.
    if (!LoadDefaultProfile(store.AccountFolder() + u"DefConfig.ini", defaults))
        return tool::Fail(tool::kBadFile,
                          "cannot read the default settings " +
                              ToUtf8(DisplayPath(store.AccountFolder() + u"DefConfig.ini")) + ": " +
                              tool::LastErrorReason());
    std::vector<PupilSummary> pupils;
    if (!SummarizeClass(store.AccountFolder(), filter, defaults.ErrorFactor(), pupils))
        return tool::Fail(tool::kBadFile, "cannot list " +
                                              ToUtf8(DisplayPath(store.AccountFolder())) + ": " +
                                              tool::LastErrorReason());
    std::string text;
    // Each row of ClassTable, header first, becomes one CSV line, and all the lines are gathered
    // in one string.
    for (const CsvRow& row : ClassTable(pupils, defaults.SpeedUnitWpm() != 0))
        text += CsvLine(row);
    // The bytes of the text are written as built, with nothing added in front.
    if (!WriteFileAtomic(FromUtf8(*csv), ByteSpan(reinterpret_cast<const uint8_t*>(text.data()),
                                                   text.size())))
        return tool::Fail(tool::kBadFile, "cannot write " + *csv + ": " + tool::LastErrorReason());
    // The count includes pupils with no matching result, since SummarizeClass keeps every account
    // file it can read.
    std::printf("exported %zu pupils to %s\n", pupils.size(), csv->c_str());
    return 0;
}

KF_TOOL_COMMAND("class export", "--data DIR [--type CODE] [--since YYYY-MM-DD] --csv OUT",
                RunClassExport);

} // namespace
} // namespace kf
