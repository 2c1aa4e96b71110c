// One timer tick plus the redraw it causes, for every game of the list at 1280 x 720 on the
// hardest difficulty: the game's rules on the virtual clock, its painter
// drawing the whole field into the off-screen picture, and the copy to the window. Each game
// first plays 20 seconds so its field is full, and keeps being played (a key now and then)
// while it is measured. The counters give the median, the 99th percentile and the worst tick
// in microseconds (goal: p99 < 2 ms; the fastest of these timers fires every 10 ms). The
// balloon game is measured once more with twelve balloons kept in the air, and as the program
// runs it (the real clock and the window's timer) to show the processor share a game takes.
//
// BM_GameOverWithoutKeys prints, per game and per level, the game time until it is over with
// no key pressed, on three field sizes (they should agree); -1 for a game that cannot be lost
// (still running after an hour).
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/kf_games_bench

#include "games/balloonview.h"
#include "games/gamehost.h"
#include "games/gamelist.h"
#include "games/systemgameclock.h"
#include "games/ui/gamewnd.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "testsupport/ui/benchapp.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

using namespace kf;

namespace {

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

// Sorts the samples and sets the median, 99th percentile and worst counters named prefix*.
void SetPercentiles(benchmark::State& state, std::vector<double>& samples, const std::string& prefix)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    const size_t p99 = std::min(samples.size() - 1, samples.size() * 99 / 100);
    state.counters[prefix + "median_us"] = samples[samples.size() / 2];
    state.counters[prefix + "p99_us"] = samples[p99];
    if (prefix.empty())
        state.counters["worst_us"] = samples.back();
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

// A game host and its window at 1280 x 720 on the given clock, with no sound and no desk.
struct BenchField
{
    explicit BenchField(GameClock& clock)
        : host({clock, random, sounds}), wnd(WithTrailingSeparator(FromUtf8(KF_STAGE_DIR)))
    {
        wnd.resize(1280, 720);
        wnd.show();
    }
    ~BenchField() { host.StopGame(); }
    // Starts game index on text at difficulty 4 without auto-adjust; returns the game.
    CTypingGameBase* Start(int index, const std::u16string& text, int speedLevel)
    {
        GameStartOptions options;
        options.difficulty = 4;
        options.speedLevel = speedLevel;
        options.autoAdjust = false;
        options.tabLabel = u"Tab";
        options.spaceLabel = u"Space";
        CTypingGameBase* game = host.Game(index);
        wnd.SetGame(game);
        host.StartGame(index, text, 1280, 720, options, &desk, &wnd, nullptr);
        return game;
    }

    QApplication* app = test::BenchApp(); // before the window
    Lcg15 random{3};
    NoSound sounds;
    NoDesk desk;
    CGameHost host;
    CGameWnd wnd;
};

std::u16string Alphabet(int length)
{
    std::u16string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    return text;
}

void BM_GameTickAndRedraw(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    state.SetLabel(FindGame(index)->toolName);
    BenchClock clock;
    BenchField field(clock);
    std::u16string text;
    const char16_t* words[] = {u"fjord ", u"salad ", u"kites ", u"lemon ", u"quilt ", u"wagon ", u"brave ", u"pixel "};
    for (int i = 0; i < 3000; ++i)
        text += words[i % 8];
    CTypingGameBase* game = field.Start(index, text, 2);
    CGameWnd& wnd = field.wnd;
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
    SetPercentiles(state, micros, "");
    SetPercentiles(state, cpuMicros, "cpu_");
    state.counters["objects"] = game->GetObjectCount();
}
void EveryGame(benchmark::internal::Benchmark* b)
{
    for (const GameDescriptor* game : GameList())
        b->Arg(game->id);
}
BENCHMARK(BM_GameTickAndRedraw)
    ->Apply(EveryGame)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The balloon game with twelve balloons in the air, each tick measured with its full redraw.
void BM_BalloonTickAndRedraw(benchmark::State& state)
{
    BenchClock clock;
    BenchField field(clock);
    auto* game = static_cast<CBalloonView*>(field.Start(CBalloonView::kGame.id, Alphabet(2000), 2));
    CGameWnd& wnd = field.wnd;
    // Fill the sky: twelve balloons spread over the field's height.
    for (int i = 0; i < 12; ++i) {
        CBalloonView::Balloon b;
        b.x = (i % 17) * 74;
        b.y = 40 + i * 45;
        b.textIndex = i;
        b.colour = i % 4;
        b.swayPeriod = 100 + i * 7;
        b.birthTime = clock.ms;
        b.lastFrameTime = clock.ms;
        game->AddBalloonForTesting(b);
    }

    std::vector<double> micros;
    micros.reserve(100000);
    int added = 12;
    for (auto _ : state) {
        // Keep twelve balloons in the air: a new one at the top for each that burst or landed.
        int flying = 0;
        for (const auto& b : game->Balloons())
            flying += b.state == CBalloonView::kFlying;
        for (; flying < 12; ++flying, ++added) {
            CBalloonView::Balloon b;
            b.x = (added % 17) * 74;
            b.textIndex = added % 2000;
            b.colour = added % 4;
            b.swayPeriod = 100 + added % 100;
            b.birthTime = clock.ms;
            b.lastFrameTime = clock.ms;
            game->AddBalloonForTesting(b);
        }
        clock.ms += 10;
        // One timer tick and the full redraw it causes (forced, so every tick is measured
        // with its drawing), then the copy to the window.
        const auto start = std::chrono::steady_clock::now();
        game->OnTimer();
        wnd.DrawNow();
        wnd.repaint();
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    SetPercentiles(state, micros, "");
    state.counters["balloons"] = game->GetObjectCount();
}
BENCHMARK(BM_BalloonTickAndRedraw)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The game as the program runs it: the real clock, the window's 10 ms timer in the event loop,
// twelve balloons, for three seconds of wall time. cpu_percent is the processor time the
// process used in that time (100 = one core kept busy).
void BM_BalloonPlayingCpu(benchmark::State& state)
{
    SystemGameClock clock;
    BenchField field(clock);
    CTypingGameBase* game = field.Start(CBalloonView::kGame.id, Alphabet(2000), 3);
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        state.counters["cpu_percent"] = 100.0 * cpuMs / wallMs;
        state.counters["balloons"] = game->GetObjectCount();
    }
}
BENCHMARK(BM_BalloonPlayingCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

// How long a beginner lasts: each game that can be lost, at each level of the game options
// page (the difficulty, with the speed it sets and auto-adjust on, as a new user has them),
// played with no key pressed until it is over, on the virtual clock. game_over_s is the game
// time that took; the fields are a small one, the desk's play field and the reference field.
void BM_GameOverWithoutKeys(benchmark::State& state)
{
    const int index = static_cast<int>(state.range(0));
    const int level = static_cast<int>(state.range(1));
    const int width = static_cast<int>(state.range(2));
    const int height = static_cast<int>(state.range(3));
    state.SetLabel(std::string(FindGame(index)->toolName) + " level " + std::to_string(level) + " " +
                   std::to_string(width) + "x" + std::to_string(height));
    std::u16string text;
    for (int i = 0; i < 5000; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    for (auto _ : state) {
        BenchClock clock;
        Lcg15 random{7};
        NoSound sounds;
        NoDesk desk;
        CGameHost host({clock, random, sounds});
        GameStartOptions options;
        options.difficulty = level;
        options.speedLevel = std::min(level, 2); // as the options page derives it
        options.autoAdjust = true;
        host.StartGame(index, text, width, height, options, &desk, nullptr, nullptr);
        CTypingGameBase* game = host.Game(index);
        const int interval = game->TimerInterval();
        const uint32_t start = clock.ms;
        while (!desk.over && clock.ms - start < 3600000u) {
            clock.ms += static_cast<uint32_t>(interval);
            game->OnTimer();
        }
        state.counters["game_over_s"] = desk.over ? (clock.ms - start) / 1000.0 : -1;
        host.StopGame();
    }
}

void GameOverArguments(benchmark::internal::Benchmark* b)
{
    for (const GameDescriptor* game : GameList())
        for (int level = 0; level <= 4; ++level)
            for (const auto& [w, h] : {std::pair{470, 240}, std::pair{692, 510}, std::pair{800, 480}})
                b->Args({game->id, level, w, h});
}
BENCHMARK(BM_GameOverWithoutKeys)->Apply(GameOverArguments)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
