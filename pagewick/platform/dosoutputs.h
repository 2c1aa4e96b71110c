#pragma once

#include "platform/childprocess.h"
#include "platform/messagepump.h"
#include "platform/messagesink.h"
#include "platform/textoutput.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

/// What a running console command reports to its owner, on the owner's thread while
/// `DOSOutputs::ExecuteCommand` runs.
class DOSOutputsEvents
{
public:
    virtual ~DOSOutputsEvents() = default;
    /// One piece of the child's standard output and standard error, as read (at most 1024 bytes).
    virtual void ReceiveOutputs(const std::string& CommandOutputs) = 0;
    /// The child has ended and all its output has been delivered; raised once per started
    /// child, before `ExecuteCommand` returns.
    virtual void CommandOver() = 0;
};

/// Runs one console command line as a child process and collects what it writes to its
/// standard output and standard error through one pipe. `ExecuteCommand` returns only when the
/// run is over, yet the window stays responsive: between looks at the pipe the runner
/// dispatches pending events and, when nothing was waiting, waits 50 ms in the message pump.
///
/// The end of a run is decided by the runner's own child: the run ends once that child has
/// ended and the pipe has been found empty after that. Other processes, whatever their name,
/// play no part. There is no time limit while the program runs; the child's exit status is
/// kept for the caller.
///
/// The command line is split as described in commandlinesplitter.h and the program is started
/// directly, never through a shell. When the caller names the program (`SetProgram`) and the
/// line begins with it, that path is one argument whatever blanks it holds.
class DOSOutputs
{
public:
    static constexpr std::size_t kReadSize = 1024;
    static constexpr int kPollMilliSeconds = 50;
    /// How long a conversion may still take once the program is leaving before it is stopped.
    static constexpr int kLeavingGraceSeconds = 60;

    /// `messages` shows the runner's three failure messages; `pump` keeps the interface alive.
    DOSOutputs(MessageSink& messages, MessagePump& pump);
    ~DOSOutputs();
    DOSOutputs(const DOSOutputs&) = delete;
    DOSOutputs& operator=(const DOSOutputs&) = delete;

    const std::string& CommandLine() const { return m_commandLine; }
    void SetCommandLine(const std::string& DOSCommand) { m_commandLine = DOSCommand; }

    /// Everything read from the child during the current or last run, in arrival order.
    const std::string& Outputs() const { return m_outputs; }

    /// The program the command line starts with: when the line begins with exactly this path,
    /// the path is taken whole as the program, blanks and all. Empty: the line alone decides.
    const std::string& Program() const { return m_program; }
    void SetProgram(const std::string& program) { m_program = program; }

    /// The image name of the program being run ("pdftotext.exe" for the converter). Kept for
    /// the caller; the runner watches its own child, not every process of this name.
    const std::string& WatchedImageName() const { return m_watchedImageName; }
    void SetWatchedImageName(const std::string& name) { m_watchedImageName = name; }

    /// Receives the events of the following runs; may be null.
    void SetEvents(DOSOutputsEvents* events) { m_events = events; }

    /// With a text output, the child's standard output is data and goes there, not into the
    /// outputs (which keep its standard error alone); a write that fails there stops the
    /// child, since the rest of its text has nowhere to go. Null: both go into the outputs.
    void SetTextOutput(TextOutput* text) { m_text = text; }

    /// Runs `CommandLine` (or the stored command line when it is empty) and returns all its
    /// output. On an empty command line, a pipe that cannot be made or a program that cannot be
    /// started it shows the message ("Command Line empty", "CreatePipe failed. Error: " and the
    /// error number, "File or command not found"), raises no event and returns empty text.
    /// When the pump gives its wait up (the program is leaving) the run is abandoned: there is
    /// no interface left to serve, so the runner waits for the child directly, up to
    /// `kLeavingGraceSeconds`, and stops it after that (`Killed`). No `CommandOver` then.
    std::string ExecuteCommand(const std::string& CommandLine = std::string());

    /// The message of the last run when it could not start, empty otherwise.
    const std::string& LastFailure() const { return m_lastFailure; }

    /// True when the last run was abandoned because the program is leaving.
    bool Abandoned() const { return m_abandoned; }
    /// True when the last run's child had to be stopped because the program was leaving.
    bool Killed() const { return m_killed; }

    /// How the last run's child ended (valid after a run that started one).
    const ChildExit& LastExit() const { return m_lastExit; }

    /// True when at least one live process of the system has the executable name `imageName`
    /// (a look at the whole system; a run no longer waits on it),
    /// compared without letter case and without a trailing ".exe" on either side. A process
    /// that has ended but not been collected by its parent does not count.
    static bool IsProcessRunning(const std::string& imageName);

private:
    void Fail(const std::string& message);
    void Deliver(std::string_view piece);
    std::size_t ReadText(ChildProcess& child);
    void FinishWhileLeaving(ChildProcess& child);

    MessageSink& m_messages;
    MessagePump& m_pump;
    DOSOutputsEvents* m_events = nullptr;
    TextOutput* m_text = nullptr;
    std::string m_commandLine;
    std::string m_outputs;
    std::string m_watchedImageName;
    std::string m_program;
    std::string m_lastFailure;
    bool m_abandoned = false;
    bool m_killed = false;
    ChildExit m_lastExit;
};

} // namespace pw
