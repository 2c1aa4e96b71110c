// One timer tick plus the redraw it causes, for the hit-rat, alien, help-me and card games at
// 1280 x 720 on the hardest difficulty: the game's rules on the virtual clock, its painter
// drawing the whole field into the off-screen picture, and the copy to the window. Each game
// first plays 20 seconds so its field is full, and keeps being played (a key now and then)
// while it is measured. The counters give the median, the 99th percentile and the worst tick
// in microseconds (goal: p99 < 2 ms; the fastest of these timers fires every 10 ms). The
// balloon game has its own benchmark.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/kf_games_bench

#include "games/gamehost.h"
#include "games/gamelist.h"
#include "games/ui/gamewnd.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

using namespace kf;

namespace {

QApplication* App()
{
    static int argc = 1;
    static char name[] = "kf_games_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return app;
}

class BenchClock : public GameClock
{
public:
    uint32_t NowMs() const override { return ms; }
    int64_t NowSeconds() const override { return 1700000000 + ms / 1000; }
    uint32_t ms = 1000;
};

class NoSound : public GameSoundPlayer
{
public:
    void PlayGameSound(std::u16string_view) override {}
};

class NoDesk : public GameListener
{
public:
    void ReportMiss(int32_t, uint32_t) override {}
    void GameOver() override { over = true; }
    bool over = false;
};

double ThreadCpuMicros()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// The character a player would type next: the first object's for an ordered game, else the
// newest object's.
char16_t NextKey(const CTypingGameBase& game)
{
    const int count = game.GetObjectCount();
    for (int k = 0; k < count; ++k) {
        const char16_t ch = game.GetObjectChar(game.Ordered() ? k : count - 1 - k);
        if (ch != 0)
            return ch;
    }
    return 0;
}

void BM_GameTickAndRedraw(benchmark::State& state)
{
    App();
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(FindGame(index)->toolName);
    BenchClock clock;
    Lcg15 random(3);
    NoSound sounds;
    NoDesk desk;
    CGameHost host({clock, random, sounds});
    CGameWnd wnd(WithTrailingSeparator(FromUtf8(KF_STAGE_DIR)));
    wnd.resize(1280, 720);
    wnd.show();
    std::u16string text;
    const char16_t* words[] = {u"fjord ", u"salad ", u"kites ", u"lemon ", u"quilt ", u"wagon ", u"brave ", u"pixel "};
    for (int i = 0; i < 3000; ++i)
        text += words[i % 8];
    GameStartOptions options;
    options.difficulty = 4;
    options.speedLevel = 2;
    options.autoAdjust = false;
    options.tabLabel = u"Tab";
    options.spaceLabel = u"Space";
    CTypingGameBase* game = host.Game(index);
    wnd.SetGame(game);
    host.StartGame(index, text, 1280, 720, options, &desk, &wnd, nullptr);
    const int interval = game->TimerInterval();
    // A key every 2.5 s of game time: the field stays full.
    const int keyEvery = std::max(1, 2500 / interval);
    auto play = [&](int step) {
        if (step % keyEvery == 0) {
            int32_t hit = 0;
            if (const char16_t ch = NextKey(*game))
                game->HandleKey(ch, hit);
        }
    };
    for (int t = 0, step = 0; t < 20000; t += interval, ++step) {
        clock.ms += static_cast<uint32_t>(interval);
        wnd.TickNow();
        play(step);
    }

    // Wall time, and the thread's processor time, which a loaded machine does not inflate.
    std::vector<double> micros, cpuMicros;
    micros.reserve(10000);
    cpuMicros.reserve(10000);
    int step = 0;
    for (auto _ : state) {
        clock.ms += static_cast<uint32_t>(interval);
        const double cpuStart = ThreadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        wnd.TickNow();
        wnd.repaint();
        const auto end = std::chrono::steady_clock::now();
        cpuMicros.push_back(ThreadCpuMicros() - cpuStart);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        play(++step);
    }
    std::sort(micros.begin(), micros.end());
    std::sort(cpuMicros.begin(), cpuMicros.end());
    if (!micros.empty()) {
        const size_t p99 = std::min(micros.size() - 1, micros.size() * 99 / 100);
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[p99];
        state.counters["worst_us"] = micros.back();
        state.counters["cpu_median_us"] = cpuMicros[cpuMicros.size() / 2];
        state.counters["cpu_p99_us"] = cpuMicros[p99];
        state.counters["objects"] = game->GetObjectCount();
    }
    host.StopGame();
}
BENCHMARK(BM_GameTickAndRedraw)
    ->Arg(game_index::kHitRat)
    ->Arg(game_index::kAlien)
    ->Arg(game_index::kHelpMe)
    ->Arg(game_index::kCard)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
