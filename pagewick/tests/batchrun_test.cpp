// The batch run in this process, where the descriptors it may open can be taken away from it.
#include "core/batchrun.h"
#include "helpers/testsupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace pw {
namespace {

using test::ReadFile;
using test::TempFolder;

class Report : public BatchReport
{
public:
    void Result(std::size_t index, const std::string&, const std::string&, bool ok, const std::string& reason,
                const std::string&) override
    {
        lines.push_back(std::to_string(index) + (ok ? " ok" : " failed: " + reason));
        if (onResult)
            onResult(index);
    }
    std::vector<std::string> lines;
    std::function<void(std::size_t)> onResult;
};

TEST(BatchRunTest, AFileWithoutAFreeDescriptorWaitsForARunningConversion)
{
    TempFolder program;
    TempFolder work;
    test::MakeFolders(program / "data");
    std::filesystem::copy_file(PW_CHILD, program / "data/pdftotext");
    ::setenv("PW_FAKE", "timed", 1); // each fake conversion takes the milliseconds in its name
    std::vector<BatchEntry> entries;
    for (const char* name : {"a100", "b600", "c600", "d100", "e100"}) {
        test::WriteFile(work / name + ".pdf", "%PDF");
        entries.push_back({work / name + ".pdf", std::string()});
    }

    // When the first file is done, every descriptor left is taken; the second gives them back.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    std::vector<int> taken;
    Report report;
    report.onResult = [&](std::size_t index) {
        if (index == 0) {
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken.push_back(fd);
        } else if (index == 1) {
            for (const int fd : taken)
                ::close(fd);
        }
    };
    struct rlimit low = old;
    std::size_t open = 0;
    for ([[maybe_unused]] const auto& fd : std::filesystem::directory_iterator("/proc/self/fd"))
        ++open;
    low.rlim_cur = std::min<rlim_t>(old.rlim_cur, rlim_t(open + 64));
    BatchRun::Settings settings;
    settings.programFolder = program.Path();
    settings.outputFolder = work / "out";
    settings.jobs = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    BatchRun run(settings, report);
    const std::size_t failures = run.Run(entries);
    ::setrlimit(RLIMIT_NOFILE, &old);
    ::unsetenv("PW_FAKE");

    EXPECT_FALSE(taken.empty());
    EXPECT_EQ(failures, 0u);
    EXPECT_EQ(report.lines, (std::vector<std::string>{"0 ok", "1 ok", "2 ok", "3 ok", "4 ok"}));
    // Lowered to what was running when the descriptors were gone: two, or one when a busy
    // machine let a 600 ms conversion end first.
    EXPECT_GE(run.JobsUsed(), 1);
    EXPECT_LT(run.JobsUsed(), 3);
    EXPECT_EQ(ReadFile(work / "out/d100.txt"), "finished\n");
}

} // namespace
} // namespace pw
