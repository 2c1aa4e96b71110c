// kftool data check: what a data folder shared by many computers relies on. It names the file
// system of the account folder, says whether byte-range locks there may do nothing (then the
// account locks are the only guard), and lists the account locks found: who holds which
// account, and which lock has gone stale.

#include "kftool/toolcommand.h"

#include "platform/accountlock.h"
#include "platform/classroomfolder.h"
#include "platform/filesystemkind.h"
#include "platform/installlayout.h"
#include "platform/lasterror.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "users/accountfiles.h"
#include "users/localuserstore.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kf {
namespace {

int RunDataCheck(tool::Args& args)
{
    const auto data = args.TakeOption("data");
    if (!args.Error().empty() || !args.CheckNoUnknownOptions() || args.Count() != 0)
        return tool::UsageError("usage: kftool data check [--data DIR]");
    LocalUserStore store(data ? FromUtf8(*data) : InstallFolder() + u"Data\\");
    const std::u16string accounts = store.AccountFolder();
    if (const ClassroomFolderState classroom = CheckClassroomFolder();
        !data && !classroom.Available()) {
        std::fprintf(stderr, "kftool: %s\n", classroom.Text().c_str());
        return 2;
    }
    if (!DirectoryExists(accounts)) {
        std::fprintf(stderr, "kftool: no account folder %s\n", ToUtf8(DisplayPath(accounts)).c_str());
        return 2;
    }
    const std::string native = NativePath(accounts);
    std::printf("account folder: %s\n", native.c_str());
    FileSystemKind fs;
    if (DescribeFileSystem(native, fs)) {
        std::printf("file system: %s on %s%s\n", fs.type.c_str(), fs.mountPoint.c_str(),
                    fs.network ? " (shared over the network)" : "");
        if (fs.locksUnreliable)
            std::printf("byte-range locks: may do nothing here (%s); the account locks keep "
                        "one writer per account\n",
                        fs.reason.c_str());
        else
            std::printf("byte-range locks: work\n");
    } else {
        std::printf("file system: unknown (%s)\n", ToUtf8(ErrorMessageText(GetLastError())).c_str());
    }

    std::vector<AccountFile> files;
    if (!ListAccountFiles(accounts, files)) {
        std::fprintf(stderr, "kftool: cannot list %s: %s\n", native.c_str(),
                     ToUtf8(ErrorMessageText(GetLastError())).c_str());
        return 2;
    }
    std::printf("accounts: %zu\n", files.size());
    for (const AccountFile& f : files) {
        const std::string lock = AccountLock::LockPathFor(NativePath(f.path));
        AccountLockHolder holder;
        if (!AccountLock::ReadHolder(lock, holder))
            continue;
        std::printf("%s %s: %s\n",
                    holder.idleSeconds > AccountLock::StaleSeconds() ? "stale lock" : "in use",
                    ToUtf8(f.account).c_str(), AccountInUseText(holder).c_str());
    }
    return 0;
}

KF_TOOL_COMMAND("data check", "[--data DIR]", RunDataCheck);

} // namespace
} // namespace kf
