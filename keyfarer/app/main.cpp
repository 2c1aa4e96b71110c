// keyfarer: the touch-typing tutor.
#include "app/traintypingapp.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// --version and --help answer on stdout before any window or display is touched.
bool AnswerCommandLine(int argc, char** argv, int& exitCode)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("keyfarer %s\n", KF_PACKAGE_VERSION);
            exitCode = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: keyfarer [--version] [--help]\n\n"
                        "A touch-typing tutor: graded courses above an on-screen keyboard, timed\n"
                        "tests, reviews of the slowest keys, games, statistics and reports.\n\n"
                        "Accounts and added texts:  $XDG_DATA_HOME/keyfarer (~/.local/share/keyfarer)\n"
                        "Login settings:            $XDG_CONFIG_HOME/keyfarer (~/.config/keyfarer)\n"
                        "Administrator's settings:  /etc/keyfarer\n"
                        "A portable tree keeps everything beside the program.\n\n"
                        "kftool(1) works on the same files from the command line; see keyfarer(6).\n");
            exitCode = 0;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    int answered = 0;
    if (AnswerCommandLine(argc, argv, answered))
        return answered;
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keyfarer"));
    // The login dialogs close before the main frame is shown; only the frame ends the program
    // (its exit command or an accepted close).
    QApplication::setQuitOnLastWindowClosed(false);
    kf::CTrainTypingApp app;
    if (!app.InitInstance()) {
        app.ExitInstance();
        return app.AnotherCopyRuns() ? 0 : 1;
    }
    QApplication::exec();
    return app.ExitInstance();
}
