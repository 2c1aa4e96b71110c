// One timer tick of the balloon game plus the redraw it causes, at 1280 x 720 with twelve
// balloons in the air (difficulty 4): the game's rules on the virtual clock, the painter
// drawing the whole field into the off-screen picture, and the copy to the window. The
// counters give the median, the 99th percentile and the worst tick in microseconds; the
// game's timer fires every 10 ms, so a tick must stay well below that (goal: p99 < 2 ms).
//
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/kf_balloon_bench

#include "games/balloonview.h"
#include "games/gamehost.h"
#include "games/systemgameclock.h"
#include "games/ui/gamewnd.h"
#include "platform/path.h"
#include "platform/utf.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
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
    static char name[] = "kf_balloon_bench";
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
    int64_t NowSeconds() const override { return 1700000000; }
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
    void GameOver() override {}
};

void BM_BalloonTickAndRedraw(benchmark::State& state)
{
    App();
    BenchClock clock;
    Lcg15 random(3);
    NoSound sounds;
    NoDesk desk;
    CGameHost host({clock, random, sounds});
    CGameWnd wnd(WithTrailingSeparator(FromUtf8(KF_STAGE_DIR)));
    wnd.resize(1280, 720);
    wnd.show();
    std::u16string text;
    for (int i = 0; i < 2000; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    GameStartOptions options;
    options.speedLevel = 2;
    options.difficulty = 4;
    options.autoAdjust = false;
    auto* game = static_cast<CBalloonView*>(host.Game(3));
    wnd.SetGame(game);
    host.StartGame(3, text, 1280, 720, options, &desk, &wnd, nullptr);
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
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
        state.counters["worst_us"] = micros.back();
        state.counters["balloons"] = game->GetObjectCount();
    }
    host.StopGame();
}
BENCHMARK(BM_BalloonTickAndRedraw)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// The game as the program runs it: the real clock, the window's 10 ms timer in the event loop,
// twelve balloons, for three seconds of wall time. cpu_percent is the processor time the
// process used in that time (100 = one core kept busy).
void BM_BalloonPlayingCpu(benchmark::State& state)
{
    App();
    SystemGameClock clock;
    Lcg15 random(3);
    NoSound sounds;
    NoDesk desk;
    CGameHost host({clock, random, sounds});
    CGameWnd wnd(WithTrailingSeparator(FromUtf8(KF_STAGE_DIR)));
    wnd.resize(1280, 720);
    wnd.show();
    std::u16string text;
    for (int i = 0; i < 2000; ++i)
        text += static_cast<char16_t>(u'a' + i % 26);
    GameStartOptions options;
    options.speedLevel = 3;
    options.difficulty = 4;
    options.autoAdjust = false;
    wnd.SetGame(host.Game(3));
    host.StartGame(3, text, 1280, 720, options, &desk, &wnd, nullptr);
    for (auto _ : state) {
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        state.counters["cpu_percent"] = 100.0 * cpuMs / wallMs;
        state.counters["balloons"] = host.Game(3)->GetObjectCount();
    }
    host.StopGame();
}
BENCHMARK(BM_BalloonPlayingCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
