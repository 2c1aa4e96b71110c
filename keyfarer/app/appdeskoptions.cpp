#include "app/appdeskoptions.h"

#include "app/apploginhost.h"
#include "app/traintypingapp.h"
#include "platform/codes.h"
#include "session/paradigmpump.h"
#include "session/ui/typingdeskwnd.h"
#include "users/ui/optionsheet.h"

namespace kf {

namespace {

OptionSheetSetup SetupFor(CTrainTypingApp& app, CTypingDeskWnd& desk, OptionSheetKind kind)
{
    OptionSheetSetup setup;
    setup.kind = kind;
    const int mode = desk.Session().Mode();
    const bool running = IsExerciseMode(mode);
    const int exerciseKind = running ? app.CurrentResult().ExerciseKind() : 0;
    switch (kind) {
    case OptionSheetKind::Lesson:
        setup.typing.mode = TypingPageMode::Lesson;
        setup.typing.trainLocked = IsLessonMode(mode);
        // A lesson with a width of its own leaves the user's width alone.
        setup.typing.displaySizeAllowed =
            !IsLessonMode(mode) || desk.Session().LessonDisplaySize() == 255;
        break;
    case OptionSheetKind::Test:
        setup.typing.mode = TypingPageMode::Test;
        setup.typing.testLocked = mode == desk_mode::kTest;
        break;
    case OptionSheetKind::Review:
        setup.typing.mode = TypingPageMode::Review;
        setup.typing.reviewLocked = mode == desk_mode::kReview;
        break;
    default:
        break;
    }
    setup.typing.exerciseKind = exerciseKind;
    setup.view.exerciseKind = exerciseKind;
    // A lesson whose course names its font keeps that font.
    setup.view.fontLocked =
        mode == desk_mode::kLesson && !app.Pump().Course().Header().FontName().empty();
    setup.gameViewActive = mode == desk_mode::kGame;
    return setup;
}

} // namespace

bool RunDeskOptions(CTrainTypingApp& app, CTypingDeskWnd& desk, OptionSheetKind kind,
                    QWidget* parent)
{
    CUserProfile& options = app.UserOptions();
    const CUserProfile before = options;
    const OptionSheetSetup setup = SetupFor(app, desk, kind);
    // The lesson, test, review and game options pause the exercise they belong to (a game
    // would otherwise go on behind the sheet and count what escapes meanwhile).
    const bool pause = kind != OptionSheetKind::Options && IsExerciseMode(desk.Session().Mode());
    if (pause)
        desk.Activate(false);
    AppLoginHost host(app);
    const bool accepted = RunOptionSheet(host, options, setup, parent ? parent : &desk);
    if (pause)
        desk.Activate(true);
    if (!accepted)
        return false;

    if (SavesUserRecord(kind, app.Privileges())) {
        app.Supplier().SetErrorKey(u"IDS_ERR_SAVEUSERCONFIG");
        app.Supplier().SaveProfile(options);
    }
    if (kind == OptionSheetKind::Options)
        app.SaveLoginSettings(); // the direct-login box
    const OptionChanges changes = CompareOptions(before, options, app.Privileges(), kind);
    // Another language shows at once: the table changes under every later lookup, and the
    // desk redraws its texts.
    if (before.InterfaceLanguage() != options.InterfaceLanguage())
        app.UseInterfaceLanguage();
    if (changes.sound)
        app.SetSoundOn(options.SoundOn() != 0);
    app.ApplyUserLookAndScreen(changes.look, changes.screenSize);
    if (changes.layout && !options.KeyboardLayoutFile().empty())
        app.LoadKeyboardLayout(options.KeyboardLayoutFile());
    desk.ApplyChangedOptions();
    return true;
}

void RegisterDeskOptionCommands(CTrainTypingApp& app, CTypingDeskWnd& desk)
{
    const std::pair<int, OptionSheetKind> commands[] = {
        {desk_cmd::kConfig, OptionSheetKind::Options},
        {desk_cmd::kTrainConfig, OptionSheetKind::Lesson},
        {desk_cmd::kTestConfig, OptionSheetKind::Test},
        {desk_cmd::kReviewConfig, OptionSheetKind::Review},
        {desk_cmd::kGameConfig, OptionSheetKind::Game},
    };
    for (const auto& [command, kind] : commands)
        desk.SetCommandHandler(command,
                               [&app, &desk, kind = kind] { RunDeskOptions(app, desk, kind); });
}

} // namespace kf
