/*
 * Keeps one account in use by one program at a time through a lock file whose contents name host,
 * pid, login time and a random token. Acquire writes a temporary file and tries to put it at the
 * lock's name by hard link, then by exclusive create, then by rename over an abandoned lock. After
 * a rename it reads the file back to see whose token won. While held, a background thread touches
 * the file's modification time every refresh period. Refresh and Release act only while the file
 * still carries this object's token, so a lock taken over elsewhere is neither touched nor
 * removed.
 */
#include "accountlock.h"

#include "clock.h"
#include "lasterror.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kf {

namespace {

// Shared by every AccountLock; SetTimes changes them, and the refresher reads the period again on
// each wait.
std::atomic<int> g_refreshSeconds{30};
std::atomic<int> g_staleSeconds{180};
// Makes temporary names differ between Acquire calls of one process, even for the same lock path.
std::atomic<unsigned> g_tempCounter{0};

constexpr const char* kMagic = "keyfarer account lock";

std::string LockText(const std::string& host, int64_t pid, int64_t login, const std::string& token)
{
    return std::string(kMagic) + "\nhost=" + host + "\npid=" + std::to_string(pid) +
           "\nlogin=" + std::to_string(login) + "\ntoken=" + token + "\n";
}

// Reads the whole file (lock files are a few dozen bytes).
bool ReadSmallFile(const std::string& path, std::string& out, struct stat& st)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetLastErrorFromErrno(errno);
        return false;
    }
    out.clear();
    char buf[512];
    bool ok = ::fstat(fd, &st) == 0;
    // Stops once 4096 bytes are read; a read interrupted by a signal is retried, and end of file
    // ends the loop without error.
    while (ok && out.size() < 4096) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    if (!ok)
        SetLastErrorFromErrno(errno);
    ::close(fd);
    return ok;
}

// The tag begins with a newline, so the first line (the magic text) never matches and "pid" cannot
// match inside another key; for "…\npid=42\n…" and key "pid" this gives "42".
std::string Field(const std::string& text, const std::string& key)
{
    const std::string tag = "\n" + key + "=";
    const size_t at = text.find(tag);
    if (at == std::string::npos)
        return {};
    const size_t begin = at + tag.size();
    const size_t end = text.find('\n', begin);
    if (end == std::string::npos)
        return {}; // a line without its end was not written whole
    return text.substr(begin, end - begin);
}

int64_t Number(const std::string& text)
{
    // Anything but 1 to 18 decimal digits gives 0, and 18 digits cannot overflow int64_t.
    if (text.empty() || text.size() > 18)
        return 0;
    int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    // Data is flushed to disk before success is reported, so other computers do not find a lock
    // file that was only half written.
    return ::fsync(fd) == 0;
}

// Writes a new file with the text; false (errno kept) on any failure, leaving no file.
bool WriteNewFile(const std::string& path, const std::string& text, bool exclusive)
{
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC), 0644);
    if (fd < 0)
        return false;
    const bool ok = WriteAll(fd, text);
    // Saves errno before close and unlink can change it, so the caller sees the write's failure.
    const int saved = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(path.c_str());
        errno = saved;
    }
    return ok;
}

std::string NewToken()
{
    std::random_device device;
    char buf[40];
    // Builds 24 hex digits from two random words and the pid.
    std::snprintf(buf, sizeof buf, "%08x%08x%08x", device(), device(),
                  static_cast<unsigned>(::getpid()));
    return buf;
}

bool ProcessGone(int64_t pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only checks that the process exists; EPERM means it is alive under another user, so
    // only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

} // namespace

AccountLock::~AccountLock()
{
    Release();
}

void AccountLock::SetTimes(int refreshSeconds, int staleSeconds)
{
    // A zero or negative value puts back the default, 30 or 180 seconds.
    g_refreshSeconds = refreshSeconds > 0 ? refreshSeconds : 30;
    g_staleSeconds = staleSeconds > 0 ? staleSeconds : 180;
}

int AccountLock::StaleSeconds()
{
    return g_staleSeconds;
}

std::string AccountLock::HostName()
{
    char buf[256] = {};
    // One byte is held back so the name always ends with a terminator, even when gethostname
    // truncates it.
    if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0')
        return "localhost";
    return buf;
}

std::string AccountLock::LockPathFor(const std::string& userFile)
{
    const size_t slash = userFile.rfind('/');
    const size_t dot = userFile.rfind('.');
    // Only a dot after the last slash is an extension: "/a/user.kfu" gives "/a/user.lock", while
    // "/a.b/user" gives "/a.b/user.lock".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return userFile.substr(0, dot) + ".lock";
    return userFile + ".lock";
}

std::string AccountLock::TimeText(int64_t seconds)
{
    const LocalDateTime t = LocalFromSeconds(seconds);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u", unsigned{t.year}, unsigned{t.month},
                  unsigned{t.day}, unsigned{t.hour}, unsigned{t.minute});
    return buf;
}

bool AccountLock::ReadHolder(const std::string& lockPath, AccountLockHolder& out)
{
    out = AccountLockHolder();
    std::string text;
    struct stat st {};
    if (!ReadSmallFile(lockPath, text, st))
        return false;
    const int64_t now = SecondsSince1970();
    // Idle time comes from the file's modification time and is 0 when this computer's clock is
    // behind it.
    out.idleSeconds = now > st.st_mtime ? now - st.st_mtime : 0;
    // Without the magic text and a complete token line, host stays empty; Acquire reads that as a
    // file still being written.
    if (text.compare(0, std::char_traits<char>::length(kMagic), kMagic) == 0 &&
        !Field(text, "token").empty()) {
        out.host = Field(text, "host");
        out.pid = Number(Field(text, "pid"));
        out.loginTime = Number(Field(text, "login"));
        out.sameHost = out.host == HostName();
    }
    SetLastError(err::Success);
    return true;
}

AccountLock::Result AccountLock::Acquire(const std::string& lockPath, bool takeOverStale)
{
    Release();
    m_holder = AccountLockHolder();
    const std::string host = HostName();
    const std::string token = NewToken();
    const std::string text = LockText(host, ::getpid(), SecondsSince1970(), token);
    // The name includes host, pid and counter so that programs on different computers sharing the
    // folder never write the same temporary file.
    const std::string temp = lockPath + "." + host + "." + std::to_string(::getpid()) + "." +
                             std::to_string(g_tempCounter++) + ".tmp";

    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!WriteNewFile(temp, text, false)) {
            SetLastErrorFromErrno(errno);
            return Result::kFailed;
        }
        // A hard link fails with EEXIST when the name is already taken, so it creates the lock
        // atomically.
        bool made = ::link(temp.c_str(), lockPath.c_str()) == 0;
        int why = errno;
        if (!made && why != EEXIST) {
            // NFS may report a link that was made as failed when the reply got lost.
            struct stat st {};
            // A link count of 2 means the link exists even though link reported failure.
            if (::stat(temp.c_str(), &st) == 0 && st.st_nlink == 2) {
                made = true;
            } else {
                // No hard links here (some FUSE file systems): an exclusive create instead.
                made = WriteNewFile(lockPath, text, true);
                why = errno;
            }
        }
        if (made) {
            ::unlink(temp.c_str());
            m_path = lockPath;
            m_token = token;
            StartRefresher();
            SetLastError(err::Success);
            return Result::kTaken;
        }
        // Any error other than EEXIST means the lock cannot be made here at all.
        if (why != EEXIST) {
            ::unlink(temp.c_str());
            SetLastErrorFromErrno(why);
            return Result::kFailed;
        }
        if (!ReadHolder(lockPath, m_holder)) {
            ::unlink(temp.c_str());
            if (GetLastError() == err::FileNotFound)
                continue; // released meanwhile: try again
            return Result::kFailed;
        }
        const bool stale = m_holder.idleSeconds > g_staleSeconds;
        // A lock file being written by an exclusive create may be empty for a moment.
        const bool unreadable = m_holder.host.empty();
        bool takeOver = false;
        // On this host a readable lock is taken over only when its process is gone, whatever its
        // age; a lock from another host, or an unreadable one, is taken over only when stale and
        // the caller allows it.
        if (!unreadable && m_holder.sameHost)
            takeOver = ProcessGone(m_holder.pid);
        else if (stale)
            takeOver = takeOverStale;
        if (!takeOver) {
            ::unlink(temp.c_str());
            SetLastError(err::SharingViolation);
            // kStale is only for another host's stale lock that the caller chose not to take.
            return stale && !m_holder.sameHost ? Result::kStale : Result::kInUse;
        }
        // Replacing the name is atomic; a rival who replaced it at the same moment wins, and
        // the check below sees that.
        if (::rename(temp.c_str(), lockPath.c_str()) != 0) {
            const int e = errno;
            ::unlink(temp.c_str());
            SetLastErrorFromErrno(e);
            return Result::kFailed;
        }
        std::string back;
        struct stat st {};
        // A rival that renamed its own file after ours leaves its token, so this check fails and
        // the loop tries again.
        if (ReadSmallFile(lockPath, back, st) && Field(back, "token") == token) {
            m_path = lockPath;
            m_token = token;
            StartRefresher();
            SetLastError(err::Success);
            return Result::kTaken;
        }
    }
    // After four lost races the current holder is read once more for Holder().
    if (!ReadHolder(lockPath, m_holder))
        return Result::kFailed;
    SetLastError(err::SharingViolation);
    return Result::kInUse;
}

bool AccountLock::Refresh()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_path.empty())
        return false;
    std::string text;
    struct stat st {};
    // Stops touching the file once its token is someone else's, so a lock taken over is not kept
    // alive by this program.
    if (!ReadSmallFile(m_path, text, st) || Field(text, "token") != m_token)
        return false;
    // Null times set both access and modification time to now, which resets other hosts' idle
    // count.
    return ::utimensat(AT_FDCWD, m_path.c_str(), nullptr, 0) == 0;
}

void AccountLock::Release()
{
    StopRefresher();
    if (m_path.empty())
        return;
    LastErrorKeeper keep;
    std::string text;
    struct stat st {};
    // Removes the file only when it still carries our token.
    if (ReadSmallFile(m_path, text, st) && Field(text, "token") == m_token)
        ::unlink(m_path.c_str());
    m_path.clear();
    m_token.clear();
}

void AccountLock::StartRefresher()
{
    m_stop = false;
    // The refresher holds m_mutex only while waiting and unlocks it around Refresh, which locks
    // the same mutex itself.
    m_refresher = std::thread([this] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The wait returns true only once m_stop is set, which ends the loop; a timeout returns
        // false and triggers a refresh.
        while (!m_wake.wait_for(lock, std::chrono::seconds(g_refreshSeconds.load()),
                                [this] { return m_stop; })) {
            lock.unlock();
            Refresh();
            lock.lock();
        }
    });
}

void AccountLock::StopRefresher()
{
    if (!m_refresher.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // m_stop is set under the mutex so the waiting thread cannot miss the notification between
        // checking the predicate and sleeping.
        m_stop = true;
    }
    m_wake.notify_all();
    m_refresher.join();
}

} // namespace kf
