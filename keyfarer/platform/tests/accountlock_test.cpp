/*
 * Tests the account lock file across processes: a forked child acquires the lock and exits with
 * the result as its status, reaped children supply pids of no running process, and WriteLockFile
 * forges another holder's lock of a chosen age through its file times. The cases cover refusal
 * while held, takeover of a dead holder on this host, fresh and stale locks of another host,
 * Refresh after a takeover and the lock's file name.
 */
#include "platform/accountlock.h"
#include "platform/clock.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kf {
namespace {

// Takes the lock in a child process and reports the result as its exit code.
AccountLock::Result ChildAcquires(const std::string& path, bool takeOverStale)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The _exit below skips this object's destructor, so a lock the child took is left on
        // disk.
        AccountLock other;
        const AccountLock::Result r = other.Acquire(path, takeOverStale);
        ::_exit(static_cast<int>(r));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Result values must fit in an exit status, since WEXITSTATUS keeps only its low 8 bits.
    return static_cast<AccountLock::Result>(WEXITSTATUS(status));
}

// A process id that surely belongs to no running process: a child that has been reaped.
int64_t DeadPid()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

void WriteLockFile(const test::TempDir& dir, const std::string& host, int64_t pid,
                   int64_t ageSeconds)
{
    dir.Write("anna.lock", "keyfarer account lock\nhost=" + host + "\npid=" + std::to_string(pid) +
                               "\nlogin=1700000000\ntoken=abc\n");
    // Setting both access and modification time to now minus ageSeconds makes the file look that
    // many seconds idle.
    const int64_t when = SecondsSince1970() - ageSeconds;
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, dir.Native("anna.lock").c_str(), times, 0);
}

TEST(AccountLock, SecondHolderIsRefusedUntilTheFirstReleases)
{
    test::TempDir dir;
    const std::string path = dir.Native("anna.lock");
    AccountLock first;
    ASSERT_EQ(first.Acquire(path, false), AccountLock::Result::kTaken);
    // Even with takeover allowed, a live holder on the same host is refused.
    EXPECT_EQ(ChildAcquires(path, true), AccountLock::Result::kInUse);

    AccountLockHolder holder;
    ASSERT_TRUE(AccountLock::ReadHolder(path, holder));
    EXPECT_EQ(holder.host, AccountLock::HostName());
    EXPECT_EQ(holder.pid, ::getpid());
    EXPECT_LE(std::abs(holder.loginTime - SecondsSince1970()), 5);

    // Another lock in this very process is refused as well.
    AccountLock again;
    EXPECT_EQ(again.Acquire(path, true), AccountLock::Result::kInUse);
    EXPECT_EQ(again.Holder().pid, ::getpid());

    first.Release();
    EXPECT_FALSE(dir.Exists("anna.lock"));
    EXPECT_EQ(ChildAcquires(path, false), AccountLock::Result::kTaken);
    // The child ended without releasing: its lock stays behind for the crash case.
    EXPECT_TRUE(dir.Exists("anna.lock"));
    EXPECT_EQ(again.Acquire(path, false), AccountLock::Result::kTaken)
        << "a lock of this host whose program is gone is taken over at once";
}

TEST(AccountLock, OtherHostsLockIsRefusedWhileFreshAndOfferedWhenStale)
{
    test::TempDir dir;
    const std::string path = dir.Native("anna.lock");
    AccountLock lock;

    // The dead pid does not help here: the host differs, and an age of 10 seconds keeps the lock
    // in use.
    WriteLockFile(dir, "pc-17", DeadPid(), 10);
    EXPECT_EQ(lock.Acquire(path, true), AccountLock::Result::kInUse)
        << "a fresh lock of another host holds even when asked to take over";
    EXPECT_EQ(lock.Holder().host, "pc-17");
    EXPECT_FALSE(lock.Holder().sameHost);

    // Older than StaleSeconds by 60: without takeover the caller is told it is stale and the file
    // stays; with takeover it is rewritten with this host.
    WriteLockFile(dir, "pc-17", DeadPid(), AccountLock::StaleSeconds() + 60);
    EXPECT_EQ(lock.Acquire(path, false), AccountLock::Result::kStale);
    EXPECT_TRUE(dir.Exists("anna.lock"));
    EXPECT_EQ(lock.Acquire(path, true), AccountLock::Result::kTaken);
    AccountLockHolder holder;
    ASSERT_TRUE(AccountLock::ReadHolder(path, holder));
    EXPECT_EQ(holder.host, AccountLock::HostName());

    // A torn or empty lock file counts as in use until it goes stale.
    lock.Release();
    dir.Write("anna.lock", "");
    EXPECT_EQ(lock.Acquire(path, true), AccountLock::Result::kInUse);
}

TEST(AccountLock, ReleaseLeavesALockThatWasTakenOverAlone)
{
    test::TempDir dir;
    const std::string path = dir.Native("anna.lock");
    AccountLock mine;
    ASSERT_EQ(mine.Acquire(path, false), AccountLock::Result::kTaken);
    EXPECT_TRUE(mine.Refresh());
    // The rewritten file names another host, so Refresh reports the lock lost and Release must
    // leave the file in place.
    WriteLockFile(dir, "pc-2", 42, 0); // another computer took the account over
    EXPECT_FALSE(mine.Refresh());
    mine.Release();
    EXPECT_TRUE(dir.Exists("anna.lock"));
}

TEST(AccountLock, RefreshKeepsTheLockFresh)
{
    test::TempDir dir;
    const std::string path = dir.Native("anna.lock");
    // A refresh interval of 1 instead of the 30 restored below lets the lock refresh itself during
    // the 2.5 second sleep.
    AccountLock::SetTimes(1, 180);
    AccountLock mine;
    ASSERT_EQ(mine.Acquire(path, false), AccountLock::Result::kTaken);
    const int64_t old = SecondsSince1970() - 100;
    struct timespec times[2] = {{old, 0}, {old, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    ::usleep(2500 * 1000);
    AccountLockHolder holder;
    ASSERT_TRUE(AccountLock::ReadHolder(path, holder));
    // The file was backdated by 100 seconds, so an idle time under 50 shows it was touched again.
    EXPECT_LT(holder.idleSeconds, 50);
    AccountLock::SetTimes(30, 180);
}

TEST(AccountLock, LockPathReplacesTheExtension)
{
    // Only the last component's extension is replaced: the dot in the folder b.c stays, and a name
    // without an extension gets ".lock" appended.
    EXPECT_EQ(AccountLock::LockPathFor("/a/b.c/Anna.DAT"), "/a/b.c/Anna.lock");
    EXPECT_EQ(AccountLock::LockPathFor("/a/b.c/anna"), "/a/b.c/anna.lock");
}

} // namespace
} // namespace kf
