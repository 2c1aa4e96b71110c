#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace pw {

/// How a child ended, as the system reported it.
struct ChildExit
{
    bool exited = false; ///< ended by returning or calling exit
    int code = 0;        ///< its exit status when `exited`
    int signal = 0;      ///< the signal that ended it otherwise
};

/// The text of a system error number as a short lower-case phrase ("permission denied").
std::string ErrorText(int error);

/// How many more descriptors this process may open now: its limit less those already open.
int FreeDescriptors();

/// True when `error` says that no descriptor is free (of this process or of the system).
bool OutOfDescriptors(int error);

/// One console program started directly (never through a shell) with its standard output and
/// standard error going into one pipe that the parent reads without blocking. The child
/// inherits the current folder, the environment and the standard input, and starts with the
/// default handling of every signal. The destructor never leaves a zombie behind: a child that
/// still runs then is stopped (SIGKILL) and collected.
class ChildProcess
{
public:
    static constexpr std::size_t kReadSize = 1024;
    /// At most this much of the standard output is read at one look, so that its reader
    /// gets on with other work in between.
    static constexpr std::size_t kTextReadLimit = 1024 * 1024;

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// With `own` the child starts in a process group of its own, so that a Ctrl-C at the
    /// terminal reaches only this program, which then decides what becomes of the child;
    /// `Kill` then stops the whole group, whatever the child has started in turn.
    void SetOwnProcessGroup(bool own) { m_ownGroup = own; }

    /// With `separate` the child's standard output goes into a pipe of its own (`TextFd`,
    /// read with `ReadText`) and only its standard error into the output pipe: the output is
    /// then data, which no message may get mixed into.
    void SetSeparateText(bool separate) { m_separateText = separate; }

    /// Starts `program` (a path) with `arguments`; argv[0] is `program`. Returns false with
    /// the system's error number when the pipe cannot be made (`pipeFailed` set) or the
    /// program cannot be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments);
    int StartError() const { return m_startError; }
    bool PipeFailed() const { return m_pipeFailed; }

    pid_t Pid() const { return m_pid; }
    /// The read end of the output pipe (-1 once the end of output has been seen).
    int OutputFd() const { return m_out; }
    /// The read end of the standard output's own pipe (-1 without one, or once its end has
    /// been seen).
    int TextFd() const { return m_text; }
    /// A descriptor that becomes readable when the child ends, or -1 when the system has none
    /// (then poll with a time-out and ask `TryReap`).
    int ExitFd() const { return m_exitFd; }

    /// Reads what is waiting in the pipe now, no more, in reads of at most 1024 bytes, and
    /// hands each read to `piece`. Returns the number of bytes read; sets `AtEnd` once every
    /// writer has closed the pipe or a read failed.
    std::size_t ReadWaiting(const std::function<void(std::string_view)>& piece);
    /// Reads what the standard output's own pipe holds now, in large pieces, up to `limit`
    /// bytes, and hands each read to `piece`. Returns the number of bytes read.
    std::size_t ReadText(const std::function<void(std::string_view)>& piece, std::size_t limit = kTextReadLimit);
    /// True once every pipe of the child has reported its end.
    bool AtEnd() const { return m_out < 0 && m_text < 0; }
    /// True when something is waiting in a pipe.
    bool OutputWaiting() const;

    /// Collects the child when it has ended; true once it has (then `Exit` tells how).
    bool TryReap();
    /// Waits until the child has ended and collects it.
    void WaitForExit();
    /// Stops the child at once (SIGKILL; its whole process group when it has one of its own)
    /// and collects it.
    void Kill();
    bool Ended() const { return m_reaped; }
    const ChildExit& Exit() const { return m_exit; }

private:
    void Record(int status);
    void CloseOutput();
    void CloseText();

    pid_t m_pid = -1;
    int m_out = -1;
    int m_text = -1;
    int m_exitFd = -1;
    int m_startError = 0;
    bool m_pipeFailed = false;
    bool m_ownGroup = false;
    bool m_separateText = false;
    bool m_reaped = false;
    ChildExit m_exit;
};

} // namespace pw
