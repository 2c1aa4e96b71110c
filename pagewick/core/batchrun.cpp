#include "core/batchrun.h"

#include "core/commandlinebuilder.h"
#include "platform/commandlinesplitter.h"
#include "platform/filesystem.h"
#include "platform/textoutput.h"

#include <algorithm>
#include <poll.h>

namespace pw {

namespace {

// What the converter says is kept for its first error line; a flood beyond this is dropped.
constexpr std::size_t kKeptOutput = 1024 * 1024;
// Without a descriptor for a child's end, its end is looked for this often.
constexpr int kExitPollMilliSeconds = 5;
// What one running conversion holds: its message pipe, its text pipe, the descriptor of its
// end and its text file; two more for a moment while it starts.
constexpr int kDescriptorsPerJob = 4;
// Kept free for everything else: the start of a converter, listing, flushing a folder.
constexpr int kSpareDescriptors = 8;

} // namespace

struct BatchRun::Job
{
    std::size_t index = 0;
    std::string output;
    TextOutput text;
    ChildProcess child;
    ConversionResult result;
};

struct BatchRun::Outcome
{
    bool ok = false;
    std::string output;
    std::string reason;
    std::string said;
};

std::string EscapeForLine(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else if (u < 0x20 || u == 0x7f)
            out += std::string("\\x") + digits[u >> 4] + digits[u & 15];
        else
            out += c;
    }
    return out;
}

std::string BatchLine(const std::string& input, const std::string& output, bool ok,
                      const std::string& reason)
{
    if (ok)
        return "ok " + EscapeForLine(input) + " -> " + EscapeForLine(output) + "\n";
    return "failed " + EscapeForLine(input) + ": " + EscapeForLine(reason) + "\n";
}

BatchRun::BatchRun(Settings settings, BatchReport& report)
    : m_settings(std::move(settings)), m_report(report)
{
    m_settings.jobs = std::max(1, m_settings.jobs);
}

BatchRun::~BatchRun() = default;

std::size_t BatchRun::Run(const std::vector<BatchEntry>& entries)
{
    m_entries = &entries;
    m_outcomes.clear();
    m_relaunching.clear();
    m_outcomes.resize(entries.size());
    m_reported = m_done = m_failures = m_notStarted = 0;
    m_interrupted = false;
    m_guard = RunGuard(true);
    // Every input is known before the first text is written, so none can be written over.
    for (const BatchEntry& entry : entries)
        if (entry.failure.empty())
            m_guard.AddInput(entry.input);
    m_report.Progress(0, entries.size());
    m_settings.jobs = std::max(1, std::min(m_settings.jobs, (FreeDescriptors() - kSpareDescriptors) / kDescriptorsPerJob));
    const std::string& folder = m_settings.outputFolder;
    if (!IsFolder(folder))
        MakeFolder(folder); // one level; a missing parent shows as failed files

    std::size_t next = 0;
    while (m_reported < entries.size()) {
        while (!m_interrupted && next < entries.size() && m_running.size() < std::size_t(m_settings.jobs) &&
               Launch(next))
            ++next;
        ReportReady();
        if (m_interrupted && m_running.empty()) {
            m_notStarted = entries.size() - next;
            m_failures += m_notStarted;
            break;
        }
        if (m_running.empty())
            continue;
        WaitForActivity();
        if (m_interrupted)
            StopAll();
        for (std::size_t i = 0; i < m_running.size();) {
            Job& job = *m_running[i];
            // Collected first: once the child is gone all it wrote is in the pipes.
            const bool ended = job.child.TryReap();
            job.child.ReadWaiting([&job](std::string_view piece) {
                if (job.result.outputs.size() < kKeptOutput)
                    job.result.outputs.append(piece);
            });
            ReadText(job, ended);
            if (ended) {
                Finish(job);
                m_running.erase(m_running.begin() + std::ptrdiff_t(i));
            } else {
                ++i;
            }
        }
        ReportReady();
    }
    m_entries = nullptr;
    return m_failures;
}

bool BatchRun::Launch(std::size_t index)
{
    const BatchEntry& entry = (*m_entries)[index];
    if (!entry.failure.empty()) {
        Settle(index, false, std::string(), entry.failure);
        return true;
    }
    const std::string folder = WithTrailingSlash(m_settings.outputFolder);
    std::string output = OutputPathFor(entry.input, folder);
    if (!m_relaunching.count(index)) {
        if (std::string refused = m_guard.Check(entry.input, output); !refused.empty()) {
            Settle(index, false, std::move(output), std::move(refused));
            return true;
        }
    }
    auto job = std::make_unique<Job>();
    job->child.SetOwnProcessGroup(true);
    job->child.SetSeparateText(true);
    job->index = index;
    job->output = output;
    if (!job->text.Open(output)) {
        if (OutOfDescriptors(job->text.Error()) && WaitForSlot(index))
            return false;
        Settle(index, false, std::move(output), job->text.Problem());
        return true;
    }
    const std::string program = ConverterPath(m_settings.programFolder);
    const auto arguments = SplitArguments(BuildArgumentLine(entry.input, m_settings.options));
    if (!job->child.Start(program, arguments)) {
        const int error = job->child.StartError();
        if (OutOfDescriptors(error) && WaitForSlot(index))
            return false;
        Settle(index, false, std::move(output),
               job->child.PipeFailed() ? "CreatePipe failed. Error: " + std::to_string(error)
                                       : "File or command not found: " + program + " (" + ErrorText(error) + ")");
        return true;
    }
    m_relaunching.erase(index);
    m_running.push_back(std::move(job));
    return true;
}

bool BatchRun::WaitForSlot(std::size_t index)
{
    // Only a running conversion can give a descriptor back; with none running the file fails.
    if (m_running.empty())
        return false;
    m_settings.jobs = int(m_running.size());
    m_relaunching.insert(index); // its text file is claimed already
    return true;
}

void BatchRun::ReadText(Job& job, bool ended)
{
    // Once the child is gone, what is left in the pipe is the end of its text: all of it.
    const std::size_t limit = ended ? std::size_t(-1) : ChildProcess::kTextReadLimit;
    job.child.ReadText([&job](std::string_view piece) { job.text.Write(piece); }, limit);
    // With nowhere to put the rest of its text, the converter need not go on.
    if (job.text.Failed() && !ended)
        job.child.Kill();
}

void BatchRun::Finish(Job& job)
{
    job.result.exit = job.child.Exit();
    job.result.textProblem = job.text.Problem();
    std::string reason = JudgeConversion(job.result);
    if (reason.empty() && !job.text.Commit())
        reason = job.text.Problem();
    const bool ok = reason.empty();
    if (!ok)
        job.text.Discard(); // what a failed run wrote is no text of the document
    Settle(job.index, ok, job.output, std::move(reason),
           ok || job.text.Failed() ? std::string() : job.result.outputs);
}

void BatchRun::Settle(std::size_t index, bool ok, std::string output, std::string reason, std::string said)
{
    auto outcome = std::make_unique<Outcome>();
    outcome->ok = ok;
    outcome->output = std::move(output);
    outcome->reason = std::move(reason);
    outcome->said = std::move(said);
    m_outcomes[index] = std::move(outcome);
    m_failures += ok ? 0 : 1;
    ++m_done;
    m_report.Progress(m_done, m_outcomes.size());
}

void BatchRun::ReportReady()
{
    while (m_reported < m_outcomes.size() && m_outcomes[m_reported]) {
        const Outcome& o = *m_outcomes[m_reported];
        m_report.Result(m_reported, (*m_entries)[m_reported].input, o.output, o.ok, o.reason, o.said);
        m_outcomes[m_reported].reset();
        ++m_reported;
    }
}

void BatchRun::StopAll()
{
    for (const auto& job : m_running) {
        job->child.Kill();
        const bool begun = job->text.Written() > 0;
        job->text.Discard(); // the text file's name never held any of it
        Settle(job->index, false, job->output, begun ? "interrupted, its unfinished text removed" : "interrupted");
    }
    m_running.clear();
}

void BatchRun::WaitForActivity()
{
    std::vector<pollfd> fds;
    bool polling = false;
    if (m_settings.interruptFd >= 0)
        fds.push_back({m_settings.interruptFd, POLLIN, 0});
    for (const auto& job : m_running) {
        if (job->child.OutputFd() >= 0)
            fds.push_back({job->child.OutputFd(), POLLIN, 0});
        if (job->child.TextFd() >= 0)
            fds.push_back({job->child.TextFd(), POLLIN, 0});
        if (job->child.ExitFd() >= 0)
            fds.push_back({job->child.ExitFd(), POLLIN, 0});
        else
            polling = true;
    }
    ::poll(fds.data(), nfds_t(fds.size()), polling ? kExitPollMilliSeconds : -1);
    if (m_settings.interruptFd >= 0 && (fds[0].revents & POLLIN) != 0)
        m_interrupted = true;
}

} // namespace pw
