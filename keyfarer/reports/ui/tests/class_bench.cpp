// Figures of a class folder: 40 pupils with 2,000 stored results each. Two timings, each the
// median of several runs:
//  - the rank page opens: from the statistics command to the sheet drawn on its rank page, for
//    a pupil signed in among the 40 (the page's rank request reads every account);
//  - kftool class export runs: the real program, start to exit, writing the class CSV.
// Then the peak resident size of the rank request alone (this program started again to make
// only that request) and of the export, for a small folder (10 pupils x 200 results) and the
// full one: both stay flat, because every account's results are read as a stream and only
// their sums are kept.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/kf_class_bench
// (the aims: the rank page under 200 ms, the export under a second).

#include "reports/ui/dlgstat_rank.h"
#include "reports/ui/statisticssheet.h"

#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/utf.h"
#include "skin/typingaspect.h"
#include "testsupport/resultfiles.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"
#include "users/userstatistics.h"
#include "testsupport/ui/benchapp.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kf;

namespace {

namespace fs = std::filesystem;

constexpr const char* kRankOnly = "--rank-request-only";

// A data folder ("Data" with "Account" and the shipped defaults) of pupils x results.
struct ClassFolder
{
    test::TempDir dir;
    int pupils = 0;
    int results = 0;
    bool ok = false;

    ClassFolder(int pupilCount, int resultCount) : pupils(pupilCount), results(resultCount)
    {
        std::error_code ec;
        fs::create_directories(dir.path() / "Data/Account", ec);
        fs::copy_file(fs::path(KF_STAGE_DIR) / "Data/Account/DefConfig.ini",
                      dir.path() / "Data/Account/DefConfig.ini", ec);
        if (ec)
            return;
        std::vector<CResultRecord> all;
        for (int i = 0; i < results; ++i) {
            // Mostly tests, every third a lesson, spread over the days of March.
            const uint8_t kind = i % 3 == 0 ? 10 : 30;
            all.push_back(test::MakeResult(kind, 60000 + (i % 7) * 1000, 200 + i % 50,
                                           190 + i % 50, u"Lesson", uint16_t(1 + i % 28)));
        }
        for (int p = 0; p < pupils; ++p) {
            char name[32];
            std::snprintf(name, sizeof name, "pupil%02d", p);
            CUserProfile profile;
            profile.SetAccountName(FromUtf8(name));
            if (!test::MakeUserFile(dir.File(std::string("Data/Account/") + name + ".dat"),
                                    profile, all))
                return;
        }
        ok = true;
    }
    std::string Data() const { return dir.Native("Data"); }
    std::u16string DataFolder() const { return dir.Folder() + u"Data\\"; }
    long FileKiB() const
    {
        return static_cast<long>(fs::file_size(dir.path() / "Data/Account/pupil00.dat") / 1024);
    }
};

ClassFolder& Full()
{
    static ClassFolder folder(40, 2000);
    return folder;
}

ClassFolder& Small()
{
    static ClassFolder folder(10, 200);
    return folder;
}

// Runs argv to its end; the wall time in ms and the child's peak resident size in KiB.
bool RunMeasured(const std::vector<std::string>& args, double& ms, long& peakKiB)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::fflush(stdout); // or the child's copy of the buffer is written twice
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return false;
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count();
    peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> ExportCommand(const ClassFolder& folder)
{
    return {KF_KFTOOL, "class", "export", "--data", folder.Data(), "--csv",
            folder.dir.Native("class.csv")};
}

std::string SelfPath()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

void SetMedian(benchmark::State& state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

// The statistics sheet of pupil00, as the program makes it from the desk's command.
struct SheetBed
{
    CTypingAspect look;
    CResString strings;
    CPump_TypingData pump;
    CUserProfile options;
    CPrivileges privileges = CPrivileges::GrantAll();
    StatisticsEnvironment env;
    bool ok = false;

    explicit SheetBed(const ClassFolder& folder)
    {
        test::BenchApp();
        const std::string stage = std::string(KF_STAGE_DIR) + "/";
        if (!folder.ok || !look.Init(FromUtf8(stage)) ||
            !strings.LoadStringFile(FromUtf8(stage + "SysDat/StringRes.txt")))
            return;
        pump.SetDataFolder(folder.DataFolder());
        pump.SetTexts({u"", u"", u"Free typing"});
        if (!pump.Store().AttachUserFile(folder.DataFolder() + u"Account\\pupil00.dat"))
            return;
        options = pump.Store().UserFile().Profile();
        env.look = &look;
        env.texts = [this](std::u16string_view key) { return strings.Get(key); };
        env.supplier = &pump;
        env.options = &options;
        env.privileges = &privileges;
        ok = true;
    }
};

void BM_OpenRankPage(benchmark::State& state)
{
    static SheetBed bed(Full());
    if (!bed.ok) {
        state.SkipWithError("cannot build the class folder or load the staged look");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        StatisticsSheet::SetLastActivePage(2); // the sheet opens on the page last used
        const auto start = std::chrono::steady_clock::now();
        StatisticsSheet sheet(bed.env);
        sheet.resize(760, 560);
        sheet.show();
        const QPixmap shot = sheet.grab(); // every visible widget painted once
        benchmark::DoNotOptimize(shot.cacheKey());
        ms.push_back(std::chrono::duration<double, std::milli>(
                         std::chrono::steady_clock::now() - start)
                         .count());
        if (sheet.RankPage() == nullptr || !sheet.RankPage()->isVisible())
            state.SkipWithError("the sheet did not open on its rank page");
    }
    SetMedian(state, ms);
}
BENCHMARK(BM_OpenRankPage)->Iterations(9)->Unit(benchmark::kMillisecond);

void BM_KftoolClassExport(benchmark::State& state)
{
    if (!Full().ok) {
        state.SkipWithError("cannot build the class folder");
        return;
    }
    std::vector<double> ms;
    long peak = 0;
    for (auto _ : state) {
        double one = 0;
        if (!RunMeasured(ExportCommand(Full()), one, peak)) {
            state.SkipWithError("kftool class export failed");
            return;
        }
        ms.push_back(one);
    }
    SetMedian(state, ms);
    state.counters["peak_KiB"] = static_cast<double>(peak);
}
BENCHMARK(BM_KftoolClassExport)->Iterations(7)->Unit(benchmark::kMillisecond);

// The memory of the rank request and of the export, small folder against full folder.
void PrintMemory()
{
    std::printf("\nPeak resident size (KiB)          %-20s %-20s\n", "10 x 200 results",
                "40 x 2,000 results");
    const std::string self = SelfPath();
    long rank[2] = {}, exported[2] = {};
    ClassFolder* folders[2] = {&Small(), &Full()};
    for (int i = 0; i < 2; ++i) {
        double ms = 0;
        if (!folders[i]->ok ||
            !RunMeasured({self, kRankOnly, ToUtf8(folders[i]->DataFolder() + u"Account\\")}, ms,
                         rank[i]) ||
            !RunMeasured(ExportCommand(*folders[i]), ms, exported[i])) {
            std::printf("cannot measure the folder of %d pupils\n", folders[i]->pupils);
            return;
        }
    }
    std::printf("rank request (one type)           %-20ld %-20ld\n", rank[0], rank[1]);
    std::printf("kftool class export               %-20ld %-20ld\n", exported[0], exported[1]);
    std::printf("one pupil's file                  %-20ld %-20ld\n", Small().FileKiB(),
                Full().FileKiB());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kRankOnly) == 0) {
        // Started again by PrintMemory: only the rank request, so its peak is its own.
        Bytes reply;
        return ListRankEntries(FromUtf8(argv[2]), 0, 30, reply) && !reply.empty() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintMemory();
    return 0;
}
