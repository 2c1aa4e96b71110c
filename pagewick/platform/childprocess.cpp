/*
 * Runs an external program through posix_spawn and lets the caller drain its output without
 * blocking, reap it and kill it. Standard error, and standard output too unless m_separateText
 * gives it a pipe of its own, goes into a non-blocking pipe. Start must succeed before the reads,
 * TryReap, WaitForExit or Kill do anything. m_pid, m_reaped and the descriptors m_out, m_text and
 * m_exitFd are the state they share. The destructor kills a child not yet reaped and closes all
 * three descriptors. The free functions word errno values and count the descriptors still free.
 */
#include "platform/childprocess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pw {

// Fixed lower-case wording for common errors. Anything else gets strerror's text with an
// upper-case first letter lowered, so all results start the same way.
std::string ErrorText(int error)
{
    switch (error) {
    case ENOENT: return "no such file or folder";
    case EACCES: return "permission denied";
    case EPERM: return "operation not permitted";
    case ENOTDIR: return "a part of the path is not a folder";
    case EISDIR: return "is a folder";
    case ELOOP: return "too many levels of symbolic links";
    case ENAMETOOLONG: return "file name too long";
    case ENOSPC: return "no space left on the device";
    case EROFS: return "read-only file system";
    case EMFILE:
    case ENFILE: return "too many open files";
    case EIO: return "input/output error";
    default: break;
    }
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z')
        text[0] = char(text[0] - 'A' + 'a');
    return text;
}

int FreeDescriptors()
{
    struct rlimit limit;
    // With no limit, or no readable limit, 1 << 20 descriptors count as free.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    int open = 0;
    // If /proc/self/fd cannot be opened, open stays 0 and every descriptor under the limit counts
    // as free.
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (const dirent* e = ::readdir(fds))
            open += e->d_name[0] != '.';
        ::closedir(fds);
        --open; // the listing's own
    }
    const long long free = static_cast<long long>(limit.rlim_cur) - open;
    // A limit of 1024 with 10 open gives 1014. Clamping to 0..1 << 20 keeps the result inside an
    // int.
    return free < 0 ? 0 : free > (1 << 20) ? 1 << 20 : int(free);
}

bool OutOfDescriptors(int error)
{
    return error == EMFILE || error == ENFILE;
}

ChildProcess::~ChildProcess()
{
    // Kill also waits for the child, so destroying a running process leaves no unreaped child
    // behind.
    if (m_pid > 0 && !m_reaped)
        Kill();
    CloseOutput();
    CloseText();
    if (m_exitFd >= 0)
        ::close(m_exitFd);
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments)
{
    int fds[2];
    // With O_CLOEXEC the pipe ends close in any program this process starts. The dup2 copies onto
    // descriptors 1 and 2 do not carry the flag, so in the child only those survive exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        m_startError = errno;
        m_pipeFailed = true;
        return false;
    }
    int text[2] = {-1, -1};
    // The second pipe exists only when standard output is to be read apart from standard error.
    if (m_separateText && ::pipe2(text, O_CLOEXEC) != 0) {
        m_startError = errno;
        m_pipeFailed = true;
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    // argv[0] is the program path itself, followed by the arguments.
    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    args.push_back(program);
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers point into args, which must stay unchanged until posix_spawn has returned.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, m_separateText ? text[1] : fds[1], STDOUT_FILENO);
    // Without a text pipe, standard output and standard error share fds[1] and arrive interleaved
    // on m_out.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling and nothing blocked, whatever this
    // process has set up for itself.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigfillset(&defaults);
    // SIGKILL and SIGSTOP cannot have their handling set, so they are left out of the set to
    // reset.
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (m_ownGroup) {
        // Group 0 makes the child's pid its group id, which lets Kill signal -m_pid.
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, flags);
    // posix_spawn reports failure through its return value, not errno, so m_startError takes that
    // value.
    const int error = ::posix_spawn(&m_pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Only the child holds the write end now, so the pipe reports its end once the child and
    // whatever it started have closed it.
    ::close(fds[1]);
    if (text[1] >= 0)
        ::close(text[1]);
    if (error != 0) {
        ::close(fds[0]);
        if (text[0] >= 0)
            ::close(text[0]);
        // With m_pid at -1, TryReap, WaitForExit, Kill and the destructor leave the failed start
        // alone.
        m_pid = -1;
        m_startError = error;
        return false;
    }
    m_out = fds[0];
    ::fcntl(m_out, F_SETFL, ::fcntl(m_out, F_GETFL) | O_NONBLOCK);
    m_text = text[0];
    if (m_text >= 0) {
        ::fcntl(m_text, F_SETFL, ::fcntl(m_text, F_GETFL) | O_NONBLOCK);
        // Room for a good part of a text, so that the child seldom waits for its reader.
        ::fcntl(m_text, F_SETPIPE_SZ, 1024 * 1024);
    }
#ifdef SYS_pidfd_open
    // A pidfd becomes readable when the child exits. It stays -1 where the call fails or the
    // system lacks it.
    m_exitFd = int(::syscall(SYS_pidfd_open, m_pid, 0));
    if (m_exitFd >= 0)
        ::fcntl(m_exitFd, F_SETFD, FD_CLOEXEC);
#endif
    return true;
}

void ChildProcess::CloseOutput()
{
    if (m_out >= 0)
        ::close(m_out);
    m_out = -1;
}

void ChildProcess::CloseText()
{
    if (m_text >= 0)
        ::close(m_text);
    m_text = -1;
}

bool ChildProcess::OutputWaiting() const
{
    // True when either pipe holds bytes. A pipe whose writer has closed shows 0 bytes here, so an
    // end of output does not count as waiting.
    for (const int fd : {m_out, m_text}) {
        int waiting = 0;
        if (fd >= 0 && ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0)
            return true;
    }
    return false;
}

std::size_t ChildProcess::ReadText(const std::function<void(std::string_view)>& piece, std::size_t limit)
{
    std::size_t total = 0;
    char buffer[64 * 1024];
    // The limit is checked only between reads, so total can pass it by up to one buffer: a limit
    // of 1 may still read 65536 bytes.
    while (m_text >= 0 && total < limit) {
        const ssize_t n = ::read(m_text, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // 0 means every writer has closed. Any error other than EINTR or EAGAIN also closes the
        // pipe, so later calls return 0 at once.
        if (n <= 0) {
            CloseText();
            break;
        }
        total += std::size_t(n);
        if (piece)
            piece(std::string_view(buffer, std::size_t(n)));
    }
    return total;
}

std::size_t ChildProcess::ReadWaiting(const std::function<void(std::string_view)>& piece)
{
    if (m_out < 0)
        return 0;
    int waiting = 0;
    // A failing FIONREAD is taken as a dead pipe and closes it.
    if (::ioctl(m_out, FIONREAD, &waiting) != 0) {
        CloseOutput();
        return 0;
    }
    // With nothing waiting, one read tells the end of output (0) from a pipe still open.
    std::size_t left = waiting > 0 ? std::size_t(waiting) : 1;
    std::size_t total = 0;
    char buffer[kReadSize];
    while (left > 0) {
        const ssize_t n = ::read(m_out, buffer, std::min(kReadSize, left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0) {
            CloseOutput();
            break;
        }
        total += std::size_t(n);
        // With bytes counted, reading stops once about that many have arrived, and later data
        // waits for the next call. With none counted, a single read of at most one byte is made.
        left = waiting > 0 ? left - std::min(left, std::size_t(n)) : 0;
        if (piece)
            piece(std::string_view(buffer, std::size_t(n)));
    }
    return total;
}

void ChildProcess::Record(int status)
{
    m_reaped = true;
    m_exit.exited = WIFEXITED(status);
    // Code is 0 for a child ended by a signal, so a reader must check exited or signal, not code
    // alone.
    m_exit.code = m_exit.exited ? WEXITSTATUS(status) : 0;
    m_exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

bool ChildProcess::TryReap()
{
    if (m_reaped || m_pid <= 0)
        return m_reaped;
    int status = 0;
    // WNOHANG returns 0 while the child runs, which leaves m_reaped false and lets the call be
    // repeated.
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid)
        Record(status);
    else if (r < 0 && errno == ECHILD)
        m_reaped = true; // someone else collected it; how it ended is unknown
    return m_reaped;
}

void ChildProcess::WaitForExit()
{
    if (m_reaped || m_pid <= 0)
        return;
    int status = 0;
    pid_t r;
    do
        r = ::waitpid(m_pid, &status, 0);
    while (r < 0 && errno == EINTR);
    if (r == m_pid)
        Record(status);
    else
        m_reaped = true;
}

void ChildProcess::Kill()
{
    if (m_reaped || m_pid <= 0)
        return;
    // Not yet collected, so the group still bears the child's number: a converter that is a
    // script goes down with everything it started.
    if (!m_ownGroup || ::kill(-m_pid, SIGKILL) != 0)
        ::kill(m_pid, SIGKILL);
    // Blocks until the killed child is collected, so m_exit records the signal and no unreaped
    // child remains.
    WaitForExit();
}

} // namespace pw
