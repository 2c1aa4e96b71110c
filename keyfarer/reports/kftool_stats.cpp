// kftool subcommands that print the numbers of the statistics pages, computed by the same
// rules (statranklist.h, stathistorylist.h, statprogressdata.h):
//
//   kftool stats rank --data DIR --type CODE [--method 2..6] [--user NAME]
//       POS NAME GROSS_SPEED NET_SPEED SECONDS GROSS NET ERRORS, one line per account in
//       rank order; the rating options are NAME's, else those of "DefConfig.ini".
//   kftool stats history --data DIR --user NAME --type CODE
//       DATE_SECONDS SECONDS GROSS_SPEED NET_SPEED ACCURACY GROSS NET ERRORS CONTENT, newest
//       first, at most 1000.
//   kftool stats progress --data DIR --user NAME --type CODE
//       SPEED ACCURACY, one line per chart point, oldest first.
//
// Fields are separated by tabs; speeds are in the user's unit with one decimal, the accuracy
// with two. DIR is the data folder (the one holding "Account"). The files are only read.
// Exit codes: 0 printed, 1 the user or the type has nothing, 2 a file cannot be read or is
// not what it should be, 64 usage.
#include "kftool/toolcommand.h"

#include "platform/path.h"
#include "platform/utf.h"
#include "reports/statdatatypes.h"
#include "reports/stathistorylist.h"
#include "reports/statprogressdata.h"
#include "reports/statranklist.h"
#include "reports/tooldatafolder.h"

#include <cstdio>
#include <string>

namespace kf {
namespace {

using tool::Fail;
using tool::kBadFile;
using tool::kNothing;
using tool::LastErrorReason;
using tool::ParseIntOption;

// The options every stats command shares, and the supplier on the data folder.
struct StatsContext
{
    tool::DataFolderReader reader;
    CPump_TypingData& pump = reader.Pump();
    int type = 0;
};

std::string Speed(float v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// --- kftool stats rank

int RunStatsRank(tool::Args& args)
{
    const auto data = args.TakeOption("data");
    const auto type = args.TakeOption("type");
    const auto method = args.TakeOption("method");
    const auto user = args.TakeOption("user");
    constexpr const char* kUsage =
        "usage: kftool stats rank --data DIR --type CODE [--method 2..6] [--user NAME]";
    StatsContext c;
    int m = rank_method::kNetSpeed;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 0 || !data ||
        !ParseIntOption(type, c.type, 0, 255) ||
        (method && !ParseIntOption(method, m, rank_method::kFirst, rank_method::kLast)))
        return tool::UsageError(kUsage);
    c.reader.Open(*data);

    CUserProfile options;
    if (user) {
        if (const int code = c.reader.OpenUser(*user, options))
            return code;
        c.pump.Store().CloseUserFile();
    } else {
        c.pump.SetErrorKey(u"IDS_ERR_LOADDEFAULTPROP");
        if (!c.pump.LoadDefaultProfile(options))
            return Fail(kBadFile, "cannot read the default settings " +
                                      ToUtf8(DisplayPath(c.pump.Store().AccountFolder() +
                                                         u"DefConfig.ini")));
    }

    CStatRankList rank;
    rank.Sort(m);
    if (!rank.Load(c.pump, static_cast<uint8_t>(c.type), options.ErrorFactor(),
                   options.SpeedUnitWpm() != 0))
        return Fail(kBadFile, "the ranking cannot be built: " + LastErrorReason());
    bool any = false;
    for (const CRankEntry& e : rank.Entries())
        any = any || e.GrossStrokes() != 0 || e.Duration() != 0;
    if (!any)
        return Fail(kNothing, rank.Entries().empty()
                                  ? std::string("no accounts in ") +
                                        ToUtf8(DisplayPath(c.pump.Store().AccountFolder()))
                                  : "no account has a result of type " + std::to_string(c.type));
    for (const CRankEntry& e : rank.Entries())
        std::printf("%d\t%s\t%s\t%s\t%u\t%u\t%u\t%u\n", e.Position(),
                    ToUtf8(e.AccountName()).c_str(), Speed(e.GrossSpeed()).c_str(),
                    Speed(e.NetSpeed()).c_str(), e.Duration(), e.GrossStrokes(),
                    e.NetStrokes(), e.ErrorStrokes());
    return 0;
}

// --- kftool stats history

int RunStatsHistory(tool::Args& args)
{
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    const auto type = args.TakeOption("type");
    StatsContext c;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 0 || !data ||
        !user || !ParseIntOption(type, c.type, 0, 255))
        return tool::UsageError("usage: kftool stats history --data DIR --user NAME --type CODE");
    c.reader.Open(*data);
    CUserProfile options;
    if (const int code = c.reader.OpenUser(*user, options))
        return code;
    CStatHistoryList history;
    if (!history.Load(c.pump, static_cast<uint8_t>(c.type), options.ErrorFactor(),
                      options.SpeedUnitWpm() != 0))
        return Fail(kBadFile, "the results of \"" + *user + "\" cannot be read: " + LastErrorReason());
    if (history.Count() == 0)
        return Fail(kNothing, "\"" + *user + "\" has no result of type " + std::to_string(c.type));
    for (const CHistoryItem& i : history.Items())
        std::printf("%u\t%u\t%s\t%s\t%.2f\t%u\t%u\t%u\t%s\n", i.DateTime(), i.Duration(),
                    Speed(i.GrossSpeed()).c_str(), Speed(i.NetSpeed()).c_str(),
                    static_cast<double>(i.Accuracy()), i.GrossStrokes(), i.NetStrokes(),
                    i.ErrorStrokes(), ToUtf8(i.ContentName()).c_str());
    return 0;
}

// --- kftool stats progress

int RunStatsProgress(tool::Args& args)
{
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    const auto type = args.TakeOption("type");
    StatsContext c;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 0 || !data ||
        !user || !ParseIntOption(type, c.type, 0, 255))
        return tool::UsageError(
            "usage: kftool stats progress --data DIR --user NAME --type CODE");
    c.reader.Open(*data);
    CUserProfile options;
    if (const int code = c.reader.OpenUser(*user, options))
        return code;
    CStatProgressData progress;
    progress.SetOptions(options.ErrorFactor(), options.SpeedUnitWpm() != 0);
    if (!CStatProgressData::IsChartType(static_cast<uint8_t>(c.type)))
        return Fail(kNothing, "type " + std::to_string(c.type) +
                                  " has no progress chart (charts: 30, 36, 99)");
    if (!progress.Load(c.pump, static_cast<uint8_t>(c.type)))
        return Fail(kBadFile, "the results of \"" + *user + "\" cannot be read: " + LastErrorReason());
    const ProgressSeries& s = progress.Series(static_cast<uint8_t>(c.type));
    if (s.points.empty())
        return Fail(kNothing, "\"" + *user + "\" has no result of type " + std::to_string(c.type));
    for (const ChartPoint& p : s.points)
        std::printf("%d\t%d\n", p.speed, p.accuracy);
    return 0;
}

} // namespace

KF_TOOL_COMMAND("stats rank", "--data DIR --type CODE [--method 2..6] [--user NAME]", RunStatsRank);
KF_TOOL_COMMAND("stats history", "--data DIR --user NAME --type CODE", RunStatsHistory);
KF_TOOL_COMMAND("stats progress", "--data DIR --user NAME --type CODE", RunStatsProgress);

} // namespace kf
