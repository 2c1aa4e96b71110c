// kftool stats: what a user's practice insight holds, as the desk's lists show it.
//
//   kftool stats confusions --data DIR --user NAME [--top N]
//       EXPECTED<TAB>STRUCK<TAB>COUNT, the most frequent first
//   kftool stats pairs --data DIR --user NAME [--top N]
//       FIRST<TAB>SECOND<TAB>MEAN_MS<TAB>SAMPLES, the slowest first (pairs with enough samples)
//
// A character is written as itself, or as U+XXXX when it cannot be read alone (blanks,
// control characters). The file is only read: a damaged one is reported, not set aside (that
// is for the program holding the account). Exit codes: 0 done (a user without insight prints
// nothing), 1 no such user or the insight cannot be read, 64 usage.
#include "kftool/toolcommand.h"

#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "users/accountname.h"
#include "users/localuserstore.h"
#include "users/practiceinsightfile.h"

#include <cstdio>
#include <string>

namespace kf {
namespace {

int RunStats(tool::Args& args, bool pairs)
{
    const char* usage = pairs ? "usage: kftool stats pairs --data DIR --user NAME [--top N]"
                              : "usage: kftool stats confusions --data DIR --user NAME [--top N]";
    const auto data = args.TakeOption("data");
    const auto user = args.TakeOption("user");
    const auto top = args.TakeOption("top");
    size_t n = 0;
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 0 || !data ||
        !user || (top && (!tool::ParseWhole(*top, n) || n == 0)))
        return tool::UsageError(usage);
    const std::u16string account = FromUtf8(*user);
    if (!IsValidAccountName(account)) {
        std::fprintf(stderr, "kftool: \"%s\" is not a valid account name\n", user->c_str());
        return 1;
    }
    LocalUserStore store(FromUtf8(*data));
    const std::u16string userFile = store.UserFilePath(account);
    if (!FileExists(userFile)) {
        std::fprintf(stderr, "kftool: no user \"%s\" in %s\n", user->c_str(),
                     NativePath(store.AccountFolder()).c_str());
        return 1;
    }
    const std::u16string path = InsightPathFor(userFile);
    PracticeInsight insight;
    std::string reason;
    switch (ReadInsightFile(path, insight, reason)) {
    case InsightLoad::kLoaded:
    case InsightLoad::kMissing:
        break;
    case InsightLoad::kDamaged:
        std::fprintf(stderr, "kftool: %s is damaged: %s\n", NativePath(path).c_str(), reason.c_str());
        return 1;
    case InsightLoad::kFailed:
        std::fprintf(stderr, "kftool: cannot read %s: %s\n", NativePath(path).c_str(),
                     ToUtf8(ErrorMessageText(GetLastError())).c_str());
        return 1;
    }
    if (pairs) {
        for (const InsightPair& p : insight.SlowPairs(n))
            std::printf("%s\t%s\t%u\t%u\n", InsightCharacterText(p.first).c_str(),
                        InsightCharacterText(p.second).c_str(), p.meanMs, p.samples);
    } else {
        for (const InsightConfusion& c : insight.Confusions(n))
            std::printf("%s\t%s\t%u\n", InsightCharacterText(c.expected).c_str(),
                        InsightCharacterText(c.struck).c_str(), c.count);
    }
    return 0;
}

int RunStatsConfusions(tool::Args& args)
{
    return RunStats(args, false);
}

int RunStatsPairs(tool::Args& args)
{
    return RunStats(args, true);
}

} // namespace

KF_TOOL_COMMAND("stats confusions", "--data DIR --user NAME [--top N]", RunStatsConfusions);
KF_TOOL_COMMAND("stats pairs", "--data DIR --user NAME [--top N]", RunStatsPairs);

} // namespace kf
