#include "app/batchmode.h"
#include "app/programfolders.h"
#include "core/uitext.h"

#include "app/batchprogress.h"
#include "core/batcharguments.h"
#include "core/batchrun.h"
#include "core/conversionqueue.h"
#include "core/filesearch.h"
#include "platform/childprocess.h"
#include "platform/filesystem.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

// Prints each file's line as soon as every file before it is done, so the lines come whole
// and in queue order however the conversions overlap.
class PrintingReport : public BatchReport
{
public:
    explicit PrintingReport(BatchProgress& progress) : m_progress(progress) {}

    void Result(std::size_t, const std::string& input, const std::string& output, bool ok,
                const std::string& reason, const std::string& converterSaid) override
    {
        m_progress.Clear();
        // What the converter said helps to find out why; it goes beside the result lines.
        if (!converterSaid.empty()) {
            std::fwrite(converterSaid.data(), 1, converterSaid.size(), stderr);
            if (converterSaid.back() != '\n')
                std::fputc('\n', stderr);
        }
        const std::string line = BatchLine(input, output, ok, reason);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        m_progress.Show();
    }

    void Progress(std::size_t done, std::size_t total) override { m_progress.Update(done, total); }

private:
    BatchProgress& m_progress;
};

// The files the named paths stand for, in queue order; what cannot be queued is an entry that
// has already failed, so that it is reported in its place.
std::vector<BatchEntry> Gather(const std::vector<std::string>& paths)
{
    std::vector<BatchEntry> entries;
    SearchOptions search;
    search.subfolderSlots = 0; // every subfolder, however many
    search.unlisted = [&entries](const std::string& folder, const std::string& reason) {
        entries.push_back({folder, "cannot search the folder: " + reason});
    };
    // A folder link that leads back into the search gets a line of its own, like every path
    // that is not converted.
    search.skipped = [&entries](const std::string& folder, const std::string& reason) {
        entries.push_back({folder, reason});
    };
    for (const std::string& path : paths) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            SearchFiles(path, [&entries](const std::string& file) {
                if (FormatOf(file) == "PDF")
                    entries.push_back({file, std::string()});
            }, search);
        } else if (::lstat(path.c_str(), &st) == 0) {
            entries.push_back({path, std::string()}); // the conversion tells what is wrong with it
        } else {
            entries.push_back({path, ErrorText(errno)});
        }
    }
    return entries;
}

// Ctrl-C, a hang-up or a polite kill: the run stops the converters it started and removes
// their unfinished texts instead of dying with them half-written.
int g_interruptWrite = -1;

void Interrupted(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(g_interruptWrite, &byte, 1);
}

int InterruptDescriptor()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    g_interruptWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = Interrupted;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    return fds[0];
}

int ProcessorCount()
{
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? int(n) : 1;
}

} // namespace

int RunBatch(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::string> arguments;
    for (int i = 2; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    BatchArguments parsed;
    std::string error;
    if (!ParseBatchArguments(arguments, parsed, error)) {
        std::fprintf(stderr, "pagewick: %s\n%s", error.c_str(), BatchUsage());
        return 2;
    }
    if (parsed.help) {
        std::printf("%s", BatchUsage());
        return 0;
    }

    const std::vector<BatchEntry> entries = Gather(parsed.paths);
    if (entries.empty()) {
        std::fprintf(stderr, "%s\n", Tr("pagewick: Please add a file (no PDF file found)"));
        return 1;
    }
    BatchRun::Settings settings;
    settings.programFolder =
        QFile::encodeName(FindProgramFolders(QCoreApplication::applicationDirPath()).resources).toStdString();
    settings.outputFolder = parsed.outputFolder;
    settings.options = parsed.options;
    settings.jobs = parsed.jobs > 0 ? parsed.jobs : ProcessorCount();
    settings.interruptFd = InterruptDescriptor();

    BatchProgress progress(stderr, ::isatty(STDERR_FILENO) == 1);
    PrintingReport report(progress);
    BatchRun run(settings, report);
    const std::size_t failures = run.Run(entries);
    progress.Clear();
    if (run.JobsUsed() < settings.jobs)
        std::fprintf(stderr, "%s\n",
                     Fill(Tr("pagewick: %1 conversions ran at once, not %2: no more files may be open"),
                          {std::to_string(run.JobsUsed()), std::to_string(settings.jobs)}).c_str());
    if (run.NotStarted() > 0)
        std::fprintf(stderr, "%s\n",
                     Fill(Tr("pagewick: interrupted; %1 more files were not converted"),
                          {std::to_string(run.NotStarted())}).c_str());
    return failures == 0 ? 0 : 1;
}

} // namespace pw
