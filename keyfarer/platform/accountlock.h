#pragma once

// The account lock: a small file beside a user file that says "this account is in use" while
// a program writes to it. Byte-range locks may silently do nothing on a shared folder (SSHFS,
// NFS mounted nolock), so the guard is a file made atomically: a uniquely named temporary file
// linked to the lock's name (link() fails when the name exists, on NFS too), with an exclusive
// create as the fallback where links are not supported. The file names the holder's host,
// process and login time; a thread refreshes its modification time while the lock is held so
// that other computers can tell a live holder from one that was cut off.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace kf {

struct AccountLockHolder
{
    std::string host;         // empty when the lock file could not be read whole
    int64_t pid = 0;
    int64_t loginTime = 0;    // seconds since 1970
    int64_t idleSeconds = 0;  // since the holder last refreshed the file
    bool sameHost = false;
};

class AccountLock
{
public:
    enum class Result {
        kTaken,  // the lock is ours
        kInUse,  // a live program holds it (Holder() tells which)
        kStale,  // another computer holds it but stopped refreshing it: may be taken over
        kFailed, // the lock file cannot be made or read (last error set)
    };

    AccountLock() = default;
    ~AccountLock();
    AccountLock(const AccountLock&) = delete;
    AccountLock& operator=(const AccountLock&) = delete;

    // Takes the lock at lockPath (a POSIX path). A lock left by a program of this host that no
    // longer runs is taken over at once; a stale one of another host only with takeOverStale.
    // Releases a lock held before.
    Result Acquire(const std::string& lockPath, bool takeOverStale);
    // Removes the lock file when it is still ours.
    void Release();
    bool Held() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    // The holder found by the last Acquire that did not take the lock.
    const AccountLockHolder& Holder() const { return m_holder; }
    // Touches the lock file now; false when it is no longer ours (another program took it over).
    bool Refresh();

    // How often a held lock is refreshed and after how long without a refresh another
    // computer's lock counts as stale (seconds; the administrator may change the latter).
    static void SetTimes(int refreshSeconds, int staleSeconds);
    static int StaleSeconds();

    // The name this computer is known by in lock files.
    static std::string HostName();
    // The lock file of a user file: the same name with ".lock" for its extension.
    static std::string LockPathFor(const std::string& userFile);

    // A moment in seconds since 1970 as local "YYYY-MM-DD HH:MM", for messages naming a holder.
    static std::string TimeText(int64_t seconds);

    // Reads the lock file at lockPath; false when there is none or it cannot be read.
    static bool ReadHolder(const std::string& lockPath, AccountLockHolder& out);

private:
    void StartRefresher();
    void StopRefresher();

    std::string m_path;
    std::string m_token;
    AccountLockHolder m_holder;
    std::thread m_refresher;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};

} // namespace kf
