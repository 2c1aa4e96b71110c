// The time from the statistics command to the sheet drawn: the sheet is made on the signed-in
// user's file (its pages load what they show through the real data supplier), shown, and
// painted once, for a user with 1,000 and with 100,000 stored results among 64 accounts, on
// each of the three pages the sheet can open on (it opens on the page last used). Each
// iteration is one opening; the counter gives the median in milliseconds.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/kf_statistics_bench

#include "reports/ui/statisticssheet.h"

#include "content/privileges.h"
#include "content/resstring.h"
#include "platform/utf.h"
#include "skin/typingaspect.h"
#include "testsupport/tempdir.h"
#include "users/pump_typingdata.h"
#include "users/userdata.h"
#include "testsupport/ui/benchapp.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

using namespace kf;

namespace {

CResultRecord Result(uint8_t kind, uint32_t i)
{
    CResultRecord r;
    r.SetExerciseKind(kind);
    r.SetDeskMode(kind == 10 ? 2 : 3);
    r.SetEndReason(5);
    r.SetTypingTime(60000 + (i % 7) * 1000);
    r.SetCharsTyped(150 + i % 200);
    r.SetCharsCorrect(145 + i % 200);
    r.SetCourseName(u"Course");
    r.SetLessonName(u"Tests\\Fables.txt");
    LocalDateTime t;
    t.year = 2026;
    t.month = 1 + i % 12;
    t.day = 1 + i % 28;
    t.hour = 9;
    r.SetStartTime(t);
    return r;
}

// A user's results: tests most of all, then lessons, free typing and copy tests.
Bytes Results(uint32_t count)
{
    static const uint8_t kinds[10] = {30, 30, 30, 30, 10, 10, 99, 36, 30, 10};
    Bytes all;
    all.reserve(size_t{count} * CResultRecord::kSize);
    for (uint32_t i = 0; i < count; ++i) {
        const CResultRecord r = Result(kinds[i % 10], i);
        all.insert(all.end(), r.data(), r.data() + r.size());
    }
    return all;
}

bool MakeUser(const std::u16string& path, uint32_t results)
{
    CUserProfile p;
    p.SetErrorFactor(5);
    p.SetSingleFullmark(180);
    p.SetPassAccuracy(85);
    CUserData file;
    file.SetProfile(p);
    if (!file.Create(path))
        return false;
    const Bytes all = Results(results);
    if (!all.empty() && !file.AppendMany(all))
        return false;
    return file.Close();
}

// 64 accounts of 200 results each, and the signed-in user "user00" with `results`.
struct Bed
{
    test::TempDir dir;
    CTypingAspect look;
    CResString strings;
    CPump_TypingData pump;
    CUserProfile options;
    CPrivileges privileges = CPrivileges::GrantAll();
    StatisticsEnvironment env;
    bool ok = false;

    explicit Bed(uint32_t results)
    {
        test::BenchApp();
        const std::string stage = std::string(KF_STAGE_DIR) + "/";
        if (!look.Init(FromUtf8(stage)) ||
            !strings.LoadStringFile(FromUtf8(stage + "SysDat/StringRes.txt")))
            return;
        std::filesystem::create_directories(dir.path() / "Account");
        for (int i = 0; i < 64; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "Account/user%02d.dat", i);
            if (!MakeUser(dir.File(name), i == 0 ? results : 200))
                return;
        }
        pump.SetDataFolder(dir.Folder());
        pump.SetTexts({u"", u"", u"Free typing"});
        if (!pump.Store().AttachUserFile(dir.File("Account/user00.dat")))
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

Bed& BedFor(uint32_t results)
{
    static std::map<uint32_t, std::unique_ptr<Bed>> beds;
    auto& bed = beds[results];
    if (!bed)
        bed = std::make_unique<Bed>(results);
    return *bed;
}

void BM_OpenStatisticsSheet(benchmark::State& state)
{
    const uint32_t results = static_cast<uint32_t>(state.range(0));
    const int page = static_cast<int>(state.range(1));
    Bed& bed = BedFor(results);
    if (!bed.ok) {
        state.SkipWithError("cannot build the test accounts or load the staged look");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        StatisticsSheet::SetLastActivePage(page);
        const auto start = std::chrono::steady_clock::now();
        StatisticsSheet sheet(bed.env);
        sheet.resize(760, 560);
        sheet.show();
        // The sheet drawn: every visible widget painted once.
        const QPixmap shot = sheet.grab();
        benchmark::DoNotOptimize(shot.cacheKey());
        ms.push_back(std::chrono::duration<double, std::milli>(
                         std::chrono::steady_clock::now() - start)
                         .count());
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

} // namespace

// Pages: 0 progress, 1 history, 2 rank.
BENCHMARK(BM_OpenStatisticsSheet)
    ->ArgsProduct({{1000, 100000}, {0, 1, 2}})
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
