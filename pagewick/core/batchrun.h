#pragma once

#include "core/conversioncheck.h"
#include "core/conversionoptions.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pw {

/// One file of a batch in queue order; `failure` set when it failed before any conversion
/// (the path does not exist, a folder could not be listed).
struct BatchEntry
{
    std::string input;
    std::string failure;
};

/// What a batch tells as it goes.
class BatchReport
{
public:
    virtual ~BatchReport() = default;
    /// The result of entry `index`, strictly in queue order. `output` is empty when no text
    /// file name was reached; `converterSaid` holds what the converter wrote when it failed.
    virtual void Result(std::size_t index, const std::string& input, const std::string& output,
                        bool ok, const std::string& reason, const std::string& converterSaid) = 0;
    /// `done` of `total` files are finished (in any order).
    virtual void Progress(std::size_t done, std::size_t total) { (void)done, (void)total; }
};

/// One line of the batch output: "ok INPUT -> OUTPUT" or "failed INPUT: REASON", each text
/// with its control characters and backslashes escaped (\n, \t, \r, \xHH, \\) so that every
/// file stays on one line.
std::string BatchLine(const std::string& input, const std::string& output, bool ok,
                      const std::string& reason);
std::string EscapeForLine(const std::string& text);

/// The batch mode's run: no window, so each converter is waited for directly (its exit and
/// the end of its output), with up to `jobs` converters running at once. Every check of the
/// window's run applies (regular files only, no input overwritten, the exit status, each text
/// written whole by the run itself and renamed into place), and two entries never share a
/// text file: the later one fails. Each converter holds a few descriptors while it runs, so
/// no more run at once than the process's limit on open files allows; and when one still
/// cannot get its pipes or text file for want of a descriptor, the file waits for a running
/// conversion to end instead of failing.
class BatchRun
{
public:
    struct Settings
    {
        std::string programFolder;
        std::string outputFolder;
        ConversionOptions options;
        int jobs = 1;
        /// A descriptor that becomes readable when the run must stop (Ctrl-C); -1 for none.
        /// The converters then running are stopped, their unfinished texts removed and
        /// reported as failed; no further file is started.
        int interruptFd = -1;
    };

    BatchRun(Settings settings, BatchReport& report);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    /// Converts `entries`; returns how many failed.
    std::size_t Run(const std::vector<BatchEntry>& entries);

    /// How many entries were left unconverted because the run was interrupted.
    std::size_t NotStarted() const { return m_notStarted; }

    /// How many conversions ran at once at most: `jobs`, or fewer when the descriptors this
    /// process may open would not carry that many.
    int JobsUsed() const { return m_settings.jobs; }

private:
    struct Job;
    struct Outcome;

    bool Launch(std::size_t index);
    bool WaitForSlot(std::size_t index);
    void ReadText(Job& job, bool ended);
    void Finish(Job& job);
    void Settle(std::size_t index, bool ok, std::string output, std::string reason,
                std::string said = std::string());
    void WaitForActivity();
    void StopAll();
    void ReportReady();

    Settings m_settings;
    BatchReport& m_report;
    RunGuard m_guard{true};
    const std::vector<BatchEntry>* m_entries = nullptr;
    std::vector<std::unique_ptr<Job>> m_running;
    std::vector<std::unique_ptr<Outcome>> m_outcomes;
    std::set<std::size_t> m_relaunching;
    std::size_t m_reported = 0;
    std::size_t m_done = 0;
    std::size_t m_failures = 0;
    std::size_t m_notStarted = 0;
    bool m_interrupted = false;
};

} // namespace pw
