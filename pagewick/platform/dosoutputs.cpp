#include "platform/dosoutputs.h"

#include "platform/commandlinesplitter.h"

#include <chrono>
#include <optional>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

// The kernel keeps only the first 15 bytes of a program's name in its status line.
constexpr std::size_t kShortNameLength = 15;

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The comparable form of an image name: lower case, without folder, without ".exe".
std::string ImageKey(const std::string& name)
{
    std::string key = Lower(name.substr(name.rfind('/') == std::string::npos ? 0 : name.rfind('/') + 1));
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".exe") == 0)
        key.resize(key.size() - 4);
    return key;
}

bool ReadSmallFile(const std::string& path, std::string& out)
{
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 && out.size() < 65536)
        out.append(buffer, std::size_t(n));
    ::close(fd);
    return !out.empty();
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program given without a folder is looked up along PATH, as the shell would.
std::string ResolveProgram(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return IsExecutableFile(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        // An empty entry stands for the current folder.
        const std::string candidate = (end > start ? dirs.substr(start, end - start) : std::string(".")) + "/" + program;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
    }
    return std::string();
}

} // namespace

DOSOutputs::DOSOutputs(MessageSink& messages, MessagePump& pump) : m_messages(messages), m_pump(pump)
{
}

DOSOutputs::~DOSOutputs() = default;

void DOSOutputs::Fail(const std::string& message)
{
    m_lastFailure = message;
    m_messages.Show(MessageIcon::Error, kProgramTitle, message);
}

void DOSOutputs::Deliver(std::string_view piece)
{
    const std::string text(piece);
    m_outputs += text;
    if (m_events)
        m_events->ReceiveOutputs(text);
}

std::size_t DOSOutputs::ReadText(ChildProcess& child)
{
    if (!m_text)
        return 0;
    const std::size_t read = child.ReadText([this](std::string_view piece) { m_text->Write(piece); });
    if (m_text->Failed() && !child.Ended())
        child.Kill();
    return read;
}

void DOSOutputs::FinishWhileLeaving(ChildProcess& child)
{
    // The window is gone: nothing needs serving, so the child is waited for directly. Left
    // alone it could die on its first warning into a pipe nobody reads, leaving a cut text.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLeavingGraceSeconds);
    while (!child.Ended()) {
        child.ReadWaiting([this](std::string_view piece) { Deliver(piece); });
        ReadText(child);
        if (child.TryReap())
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            child.Kill();
            m_killed = true;
            break;
        }
        pollfd fds[3] = {{child.OutputFd(), POLLIN, 0}, {child.TextFd(), POLLIN, 0}, {child.ExitFd(), POLLIN, 0}};
        ::poll(fds, 3, child.ExitFd() >= 0 ? 1000 : 20);
    }
    child.ReadWaiting([this](std::string_view piece) { Deliver(piece); });
    while (ReadText(child) > 0) {
    }
}

std::string DOSOutputs::ExecuteCommand(const std::string& CommandLine)
{
    if (!CommandLine.empty())
        m_commandLine = CommandLine;
    m_lastFailure.clear();
    m_abandoned = false;
    m_killed = false;
    m_lastExit = ChildExit();
    if (m_commandLine.empty()) {
        Fail("Command Line empty");
        return std::string();
    }

    std::optional<SplitCommand> split;
    const std::size_t known = m_program.size();
    if (known > 0 && m_commandLine.compare(0, known, m_program) == 0 &&
        (m_commandLine.size() == known || m_commandLine[known] == ' ' || m_commandLine[known] == '\t')) {
        split = SplitCommand{m_program, SplitArguments(std::string_view(m_commandLine).substr(known))};
    } else {
        split = SplitCommandLine(m_commandLine, [](const std::string& candidate) {
            return !ResolveProgram(candidate).empty();
        });
    }
    const std::string program = split ? ResolveProgram(split->program) : std::string();
    ChildProcess child;
    child.SetSeparateText(m_text != nullptr);
    if (program.empty() || !child.Start(program, split->arguments)) {
        if (child.PipeFailed())
            Fail("CreatePipe failed. Error: " + std::to_string(child.StartError()));
        else
            Fail("File or command not found");
        return std::string();
    }
    m_outputs.clear();

    for (;;) {
        // Everything waiting at this look is read, still 1024 bytes at a time: a converter
        // that floods its output is not held back to one read per pause.
        std::size_t read = child.ReadWaiting([this](std::string_view piece) { Deliver(piece); });
        read += ReadText(child);
        bool leave = child.AtEnd() && child.TryReap();
        if (!leave && read == 0 && child.TryReap()) {
            // The child may have written its last bytes and ended between the two looks: the
            // run ends only when the pipe is still empty once the child is gone.
            leave = !child.OutputWaiting();
        }
        m_pump.DispatchPending();
        if (leave)
            break;
        if (read > 0)
            continue; // more may follow at once; the pipe may have been full
        if (!m_pump.Wait(kPollMilliSeconds)) {
            m_abandoned = true;
            FinishWhileLeaving(child);
            break;
        }
    }
    m_lastExit = child.Exit();
    if (!m_abandoned && m_events)
        m_events->CommandOver();
    return m_outputs;
}

bool DOSOutputs::IsProcessRunning(const std::string& imageName)
{
    const std::string wanted = ImageKey(imageName);
    if (wanted.empty())
        return false;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    std::string stat;
    while (!found) {
        const dirent* e = ::readdir(proc);
        if (!e)
            break;
        if (e->d_name[0] < '1' || e->d_name[0] > '9')
            continue;
        const std::string base = std::string("/proc/") + e->d_name;
        if (!ReadSmallFile(base + "/stat", stat))
            continue;
        // "pid (name) state ...": the name may itself hold blanks and parentheses.
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open ||
            close + 2 >= stat.size())
            continue;
        const char state = stat[close + 2];
        if (state == 'Z' || state == 'X')
            continue;
        const std::string name = Lower(stat.substr(open + 1, close - open - 1));
        if (name.size() < kShortNameLength) {
            found = ImageKey(name) == wanted;
        } else if (wanted.compare(0, kShortNameLength, name) == 0) {
            // A cut name: the full one is the executable's, or else the name it was started by.
            std::string full;
            char target[4096];
            const ssize_t n = ::readlink((base + "/exe").c_str(), target, sizeof target - 1);
            if (n > 0) {
                full.assign(target, std::size_t(n));
                const std::string deleted = " (deleted)";
                if (full.size() > deleted.size() &&
                    full.compare(full.size() - deleted.size(), deleted.size(), deleted) == 0)
                    full.resize(full.size() - deleted.size());
            } else if (ReadSmallFile(base + "/cmdline", full)) {
                full = full.substr(0, full.find('\0'));
            }
            found = !full.empty() && ImageKey(full) == wanted;
        }
    }
    ::closedir(proc);
    return found;
}

} // namespace pw
