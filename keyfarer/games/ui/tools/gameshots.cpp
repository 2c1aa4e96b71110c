// kf_game_shots: a picture of every game this build has, after a few seconds of play on the
// text of a shipped lesson, drawn with the pictures of an installation tree.
//
//   kf_game_shots INSTALL_DIR OUT_DIR [SECONDS]   (14 seconds of play by default)
//
// The game runs on a virtual clock at its own timer interval; every so often the "player"
// types the character of the newest object on the field, and now and then a wrong key, so
// the picture shows objects flying, hit and escaping, a score and lives lost. Run it under a
// display (xvfb-run) or offscreen; every picture is OUT_DIR/game_NAME.png.

#include "content/keyboardlayout.h"
#include "content/resstring.h"
#include "games/gamehost.h"
#include "games/gamelist.h"
#include "games/ui/gamewnd.h"
#include "platform/path.h"
#include "platform/utf.h"
#include "session/localexercisedata.h"
#include "session/paradigmpump.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace kf;

namespace {

class ToolClock : public GameClock
{
public:
    uint32_t NowMs() const override { return ms; }
    int64_t NowSeconds() const override { return 1700000000 + ms / 1000; }
    uint32_t ms = 5000;
};

class NoSound : public GameSoundPlayer
{
public:
    void PlayGameSound(std::u16string_view) override {}
};

class Desk : public GameListener
{
public:
    void ReportMiss(int32_t, uint32_t) override {}
    void GameOver() override { over = true; }
    bool over = false;
};

// The first lesson of the shipped English course, as the desk makes a game's text.
std::u16string LessonText(const std::u16string& install)
{
    LocalExerciseData supplier(install + u"Data\\");
    CParadigmPump engine(&supplier);
    CKeyboardLayout layout;
    layout.ResetToDefaultLayout();
    engine.SetKeyTables(layout);
    bool standard = true;
    std::u16string courseLayout;
    for (const char16_t* course : {u"English\\TouchTyping.btf"}) {
        if (!engine.LoadCourse(course, standard, courseLayout))
            continue;
        for (int32_t i = 0; i < static_cast<int32_t>(engine.LessonCount()); ++i) {
            const LessonRecord* lesson = engine.Course().Lesson(i);
            if (lesson && lesson->Type() != 1 && engine.MakePhaseText(i, 24000))
                return std::u16string(engine.Sample());
        }
    }
    return u"asdf jkl; fjdk slaf ";
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: kf_game_shots INSTALL_DIR OUT_DIR [SECONDS]\n");
        return 2;
    }
    const std::u16string install = WithTrailingSeparator(FromUtf8(argv[1]));
    const QString out = QString::fromLocal8Bit(argv[2]);
    const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 14;
    QDir().mkpath(out);
    CResString strings;
    if (strings.LoadStringFile(install + u"SysDat\\StringRes.txt"))
        SetStringTable(&strings);

    const std::u16string text = LessonText(install);
    ToolClock clock;
    Lcg15 random(7);
    NoSound sounds;
    CGameHost host({clock, random, sounds});
    int failures = 0;
    for (const GameChoice& choice : host.Choices()) {
        CGameWnd wnd(install);
        wnd.resize(800, 480);
        Desk desk;
        GameStartOptions options;
        options.tabLabel = u"Tab";
        options.spaceLabel = u"Space";
        options.difficulty = 3; // a busy sky
        CTypingGameBase* game = host.Game(choice.id);
        wnd.SetGame(game);
        host.StartGame(choice.id, text, 800, 480, options, &desk, &wnd, nullptr);
        const int interval = game->TimerInterval();
        int step = 0;
        for (int t = 0; t < seconds * 1000 && !desk.over; t += interval, ++step) {
            clock.ms += static_cast<uint32_t>(interval);
            wnd.TickNow();
            // A key every 1.3 s: mostly the character of the newest object (so the oldest
            // ones escape; in an ordered game the first one's), sometimes a wrong one.
            const int count = game->GetObjectCount();
            if (step % (1300 / interval) == 0 && count > 0) {
                int32_t index = 0;
                const bool wrong = step % (6500 / interval) == 0;
                char16_t key = 0;
                for (int k = 0; k < count && key == 0; ++k)
                    key = game->GetObjectChar(game->Ordered() ? k : count - 1 - k);
                if (key != 0 || wrong)
                    game->HandleKey(wrong ? u'~' : key, index);
            }
        }
        wnd.DrawNow();
        const QString name = QString::fromLatin1(FindGame(choice.id)->toolName);
        const QString path = out + "/game_" + name + ".png";
        if (!wnd.Picture().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(path));
        }
        host.StopGame();
        wnd.SetGame(nullptr);
    }
    SetStringTable(nullptr);
    return failures ? 1 : 0;
}
