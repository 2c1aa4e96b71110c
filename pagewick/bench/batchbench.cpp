// pw_batch_bench [COUNT [JOBS]]: what the batch mode costs against the converter itself. Makes
// COUNT (200) one-page PDF files and converts them with a plain sequential loop of the same
// pdftotext calls the batch mode makes, with `pagewick --batch --jobs 1` and with
// `pagewick --batch --jobs JOBS` (default: the number of processors), each over the same
// folder, and prints the three side by side with their ratios to the loop. The figures say
// nothing when other work shares the machine; run it when it is quiet, or say it was not.
#include "helpers/testpdf.h"
#include "helpers/testsupport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs `argv` directly with its output thrown away; true when it ends with status 0.
bool Run(std::vector<std::string> argv)
{
    std::vector<char*> args;
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int started = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::size_t CountFiles(const std::string& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.is_regular_file();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    if (count <= 0) {
        std::fprintf(stderr, "usage: pw_batch_bench [COUNT]\n");
        return 2;
    }
    const std::string program = PW_STAGE_DIR "/pagewick";
    const std::string converter = PW_STAGE_DIR "/data/pdftotext";
    if (!std::filesystem::exists(program) || !std::filesystem::exists(converter)) {
        std::fprintf(stderr, "pw_batch_bench: build pagewick_stage first (%s)\n", program.c_str());
        return 1;
    }

    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int jobs = argc > 2 ? std::atoi(argv[2]) : int(processors > 0 ? processors : 1);

    pw::test::TempFolder work;
    const std::string in = work / "in";
    const std::string loopOut = work / "loop";
    const std::string oneOut = work / "jobs1";
    const std::string manyOut = work / "jobsN";
    for (const std::string& folder : {in, loopOut, oneOut, manyOut})
        pw::test::MakeFolders(folder);
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i) {
        const std::string name = "doc" + std::to_string(i);
        files.push_back(in + "/" + name + ".pdf");
        if (!pw::test::WritePdf(files.back(), {"One page of document " + std::to_string(i)})) {
            std::fprintf(stderr, "pw_batch_bench: cannot write %s\n", files.back().c_str());
            return 1;
        }
    }
    Run({converter, files.front(), work / "warm.txt"}); // the first start loads the libraries

    // The calls the batch mode makes for the default options, one after another.
    auto start = Clock::now();
    int loopFailures = 0;
    for (const std::string& file : files) {
        const std::string base = std::filesystem::path(file).stem().string();
        loopFailures += !Run({converter, file, loopOut + "/" + base + ".txt", "-f", "1"});
    }
    const double loop = Seconds(start);

    start = Clock::now();
    const bool oneOk = Run({program, "--batch", "--jobs", "1", "--output", oneOut, in});
    const double one = Seconds(start);

    start = Clock::now();
    const bool manyOk = Run({program, "--batch", "--jobs", std::to_string(jobs), "--output", manyOut, in});
    const double many = Seconds(start);

    const std::size_t loopMade = CountFiles(loopOut);
    const std::size_t oneMade = CountFiles(oneOut);
    const std::size_t manyMade = CountFiles(manyOut);
    std::printf("%d one-page PDF files, %ld processors\n", count, processors);
    const auto row = [&](const std::string& what, double seconds, std::size_t made) {
        std::printf("  %-30s %7.2f s  %8.2f ms a file  %6zu texts  %5.2fx the loop\n", what.c_str(),
                    seconds, seconds * 1000 / count, made, seconds / loop);
    };
    row("sequential pdftotext loop", loop, loopMade);
    row("pagewick --batch --jobs 1", one, oneMade);
    row("pagewick --batch --jobs " + std::to_string(jobs), many, manyMade);
    if (loopFailures != 0 || !oneOk || !manyOk || loopMade != std::size_t(count) ||
        oneMade != std::size_t(count) || manyMade != std::size_t(count)) {
        std::fprintf(stderr, "pw_batch_bench: not every file was converted (loop failures %d)\n",
                     loopFailures);
        return 1;
    }
    return 0;
}
