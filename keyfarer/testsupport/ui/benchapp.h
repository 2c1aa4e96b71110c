#pragma once

// The application object of the benchmarks that draw or lay out text: one for the whole run,
// made on first use, on Qt's offscreen platform unless QT_QPA_PLATFORM names another (a
// benchmark watched under xvfb-run). A benchmark linked with the widgets gets a QApplication,
// one with the GUI module alone a QGuiApplication.

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#else
#include <QGuiApplication>
#endif

#include <benchmark/benchmark.h>

namespace kf::test {

#ifdef QT_WIDGETS_LIB
using BenchApplication = QApplication;
#else
using BenchApplication = QGuiApplication;
#endif

inline BenchApplication* BenchApp()
{
    static int argc = 1;
    static char name[] = "kf_bench";
    static char* argv[] = {name, nullptr};
    static BenchApplication* app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new BenchApplication(argc, argv);
    }();
    return app;
}

// A benchmark program's main: the application first, then every benchmark the command line
// selects.
inline int RunBenchmarks(int argc, char** argv)
{
    BenchApp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kf::test
