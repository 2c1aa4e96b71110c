// The balloon game through the real typing desk, offscreen on a copy of the staged
// installation: the game chooser picks the game on the user's last lesson, the desk shows the
// play field in mode 5, typed keys burst balloons or count as errors, landed balloons add
// their time to the key delays, and the end (game over, or Escape) saves a result that
// "kftool user dump" reads back with its end reason. "Once again" starts the game over.
#include "games/ui/deskgamehostimpl.h"
#include "kf_testpaths.h"

#include "content/ui/chooserlist.h"
#include "content/ui/dlg_choosegame.h"
#include "games/alienview.h"
#include "games/balloonview.h"
#include "games/cardview.h"
#include "games/gamelist.h"
#include "games/helpmeview.h"
#include "games/hitratview.h"
#include "games/ui/gamewnd.h"
#include "platform/clock.h"
#include "platform/codes.h"
#include "platform/qt/qtext.h"
#include "session/paradigmpump.h"
#include "session/ui/dlgresult.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/resultsheet.h"
#include "session/ui/resultgamefigures.h"
#include "session/ui/resultsheetflow.h"
#include "session/ui/noticewnd.h"
#include "session/ui/preeditbox.h"
#include "session/ui/viewwnd.h"
#include "session/ui/typinginfownd.h"
#include "skin/typingaspect.h"
#include "session/ui/typingdeskwnd.h"
#include "skin/ui/anibutton.h"
#include "skin/ui/kfradiobutton.h"
#include "testsupport/runtool.h"
#include "testsupport/deskfixture.h"
#include "users/userdata.h"
#include "users/userprofile.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kf {
namespace {

constexpr char16_t kLesson[] = u"#32 and #37: middle fingers";

// The output of "kftool user dump" for a user file.
std::string DumpUserFile(const std::string& path)
{
    return test::RunTool(KF_KFTOOL, {"user", "dump", path}).out;
}

class DeskGameTest : public test::DeskFixture<LocalDeskEnvironment>
{
protected:
    DeskGameTest() { m_now = 9000000; }
    void SetUp() override
    {
        DeskFixture::SetUp();
        if (HasFatalFailure())
            return;
        CUserProfile& o = m_env->UserOptions();
        o.SetLastLesson(kLesson);
        o.SetErrorFactor(5);
        o.SetAllowErrorKey(1);
        o.SetGameSpeedLevel(4);
        o.SetDiffiecultyLevel(4);
        o.SetGameTiming(0); // no time limit
        o.SetGameSpeedAutoAdjust(0);
        ASSERT_NO_FATAL_FAILURE(LogIn(u"ann", u"Ann"));

        SetResultSheetHookForTesting([this](CResultSheet& sheet) {
            ++m_sheets;
            m_sheetEndReason = m_desk->Session().LastFinished().abortType;
            CKFRadioButton* choice = m_onceAgain ? sheet.ResultPage()->OnceAgainButton()
                                                 : sheet.ResultPage()->BackToDeskButton();
            choice->setChecked(true);
            QTimer::singleShot(0, &sheet, [&sheet] { sheet.accept(); });
        });
        m_games = std::make_unique<CDeskGameHost>(*m_env, m_dir.Folder());
        m_desk = std::make_unique<CTypingDeskWnd>(*m_env);
        m_desk->SetGameHost(m_games.get());
        m_desk->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_desk.reset();
        m_games.reset();
        SetResultSheetHookForTesting({});
        DeskFixture::TearDown();
    }

    // Opens the game chooser from the game icon and starts the balloon game (or the game of
    // the given list row) on the last lesson.
    // The chooser lists every game in the game list's order, so a game's row is its index.
    bool StartBalloons(int row = CBalloonView::kGame.id)
    {
        QString dataLine;
        QTimer::singleShot(0, [&dataLine, row] {
            auto* chooser = qobject_cast<CDlg_ChooseGame*>(QApplication::activeModalWidget());
            if (!chooser)
                return;
            if (row >= 0)
                chooser->List()->setCurrentRow(row);
            dataLine = chooser->DataLine();
            chooser->OnStart();
        });
        const bool started = m_desk->RunCommand(desk_cmd::kGame);
        m_chooserLine = dataLine;
        return started;
    }
    CBalloonView* Game() { return static_cast<CBalloonView*>(m_games->Games().Game(CBalloonView::kGame.id)); }
    // Runs the game's timer for ms, letting the desk's queued work happen.
    void Run(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms && m_desk->Session().Mode() == desk_mode::kGame; t += 10) {
            m_now += 10;
            m_games->Window()->TickNow();
            QApplication::processEvents();
        }
    }
    // The character of the first flying balloon, 0 when none flies.
    char16_t FlyingChar()
    {
        for (const auto& b : Game()->Balloons())
            if (b.state == CBalloonView::kFlying)
                return Game()->CharOf(b);
        return 0;
    }
    std::vector<CResultRecord> StoredResults()
    {
        CUserData file;
        EXPECT_TRUE(file.Open(m_env->Supplier().Store().UserFilePath(u"ann"), true));
        std::vector<CResultRecord> out;
        file.ScanForward([&](ByteSpan bytes, int64_t) {
            out.emplace_back();
            out.back().Assign(bytes);
            return true;
        });
        return out;
    }

    std::unique_ptr<CDeskGameHost> m_games;
    std::unique_ptr<CTypingDeskWnd> m_desk;
    QString m_chooserLine;
    int m_sheets = 0;
    int m_sheetEndReason = 0;
    bool m_onceAgain = false;
};

TEST_F(DeskGameTest, ABalloonGameIsPlayedLostAndSavedWithEndReasonSix)
{
    ASSERT_TRUE(m_desk->IconEnabled(desk_cmd::kGame));
    ASSERT_TRUE(StartBalloons());
    EXPECT_TRUE(m_chooserLine.contains("\"D and K: middle fingers\" of the course \"Touch Typing: English (US)\""))
        << m_chooserLine.toStdString();
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kGame);
    CGameWnd* field = m_games->Window();
    ASSERT_TRUE(field && field->isVisible());
    EXPECT_EQ(field->Game(), Game());
    EXPECT_EQ(Game()->GameState(), CTypingGameBase::kRunning);
    EXPECT_EQ(Game()->SpeedLevel(), 4);
    EXPECT_EQ(Game()->Material(), m_env->Pump().Sample());
    EXPECT_FALSE(m_env->Pump().Sample().empty());

    // Burst ten balloons, then type one key nobody carries while balloons fly.
    int hits = 0;
    for (int i = 0; i < 400 && hits < 10; ++i) {
        Run(30);
        if (const char16_t ch = FlyingChar()) {
            m_desk->Session().TypeKey(ch);
            ++hits;
        }
    }
    ASSERT_EQ(hits, 10);
    Run(30);
    ASSERT_NE(FlyingChar(), 0);
    m_desk->Session().TypeKey(u'~');
    EXPECT_EQ(m_env->Pump().Position(), 11u);
    EXPECT_EQ(m_env->Pump().Correct(), 10u);
    EXPECT_EQ(Game()->Hits(), 10);

    // Then the player stops: six balloons land and the game is over.
    Run(30000);
    EXPECT_EQ(Game()->Misses(), 6);
    ASSERT_EQ(m_sheets, 1);
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kIdle);
    EXPECT_EQ(Game()->GameState(), CTypingGameBase::kStopped);
    EXPECT_EQ(m_sheetEndReason, abort_type::kGameOver);

    const std::vector<CResultRecord> stored = StoredResults();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].CharsTyped(), 11u);
    EXPECT_EQ(stored[0].CharsCorrect(), 10u);
    const std::string dump = DumpUserFile(m_dir.Native("Data/Account/ann.dat"));
    for (const char* part : {"  DeskMode: 5", "  EndReason: 6", "  CharsTyped: 11", "  CharsCorrect: 10",
                             "  LessonName: #32 and #37: middle fingers"})
        EXPECT_NE(dump.find(part), std::string::npos) << part << "\n" << dump;
}

// A learner who types through an input method plays as he types a lesson: his composition
// shows at the foot of the play field, never counted, and what he commits bursts balloons or
// counts as errors, one a character.
TEST_F(DeskGameTest, CommittedTextPlaysTheGameAndTheCompositionShowsOverTheField)
{
    ASSERT_TRUE(StartBalloons());
    EXPECT_TRUE(m_desk->InputMethodQuery(Qt::ImEnabled).toBool());
    auto send = [&](const QString& commit, const QString& preedit) {
        QList<QInputMethodEvent::Attribute> attributes;
        if (!preedit.isEmpty())
            attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 1});
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit);
        m_desk->InputMethodEvent(&event);
    };
    char16_t ch = 0;
    for (int i = 0; i < 400 && !(ch = FlyingChar()); ++i)
        Run(30);
    ASSERT_NE(ch, 0);
    send({}, QStringLiteral("ka"));
    auto* box = m_desk->ViewHost()->findChild<CPreeditBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->Text(), QStringLiteral("ka"));
    const QRect field = m_games->Window()->geometry();
    EXPECT_TRUE(field.contains(box->geometry()));
    EXPECT_GT(box->geometry().top(), field.center().y()) << "at the foot of the field";
    EXPECT_EQ(m_desk->InputMethodQuery(Qt::ImCursorRectangle).toRect(),
              box->geometry().translated(m_desk->ViewHost()->pos()));
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    EXPECT_EQ(Game()->Hits(), 0);

    // Two characters no balloon carries, then the flying balloon's own.
    send(QStringLiteral("~~") + QChar(ch), {});
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Game()->Hits(), 1);
    EXPECT_EQ(m_env->Pump().Position(), 3u);
    EXPECT_EQ(m_env->Pump().Correct(), 1u);
}

// A game on the desk gets the room of the text, panel and keyboard cards; its options stay
// at hand while it runs; it ends with a result page of its own (score, hits, misses, level,
// time, no typing grade); and the idle desk does not take it for a lesson.
TEST_F(DeskGameTest, AGameHasTheRoomItNeedsAndItsResultIsShownAsAGame)
{
    int optionRuns = 0;
    m_desk->SetCommandHandler(desk_cmd::kGameConfig, [&] { ++optionRuns; });
    struct Seen
    {
        bool game = false;
        QString score, hits, wrong, missed, level, comment;
        bool judgedShown = true;
    } seen;
    SetResultSheetHookForTesting([&](CResultSheet& sheet) {
        ++m_sheets;
        CDlgResult* page = sheet.ResultPage();
        if (CResultGameFigures* figures = page->GameFigures()) {
            seen.game = true;
            seen.score = figures->Value(0)->text();
            seen.hits = figures->Value(1)->text();
            seen.wrong = figures->Value(2)->text();
            seen.missed = figures->Value(3)->text();
            seen.level = figures->Value(4)->text();
        }
        seen.comment = page->CommentLabel()->text();
        seen.judgedShown = !page->JudgedLabel()->isHidden();
        page->BackToDeskButton()->setChecked(true);
        QTimer::singleShot(0, &sheet, [&sheet] { sheet.accept(); });
    });
    m_env->UserOptions().SetGameSpeedLevel(2);
    m_env->UserOptions().SetDiffiecultyLevel(2);
    ASSERT_TRUE(StartBalloons());
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kGame);
    const SkinRect room = m_env->Look().GameViewRect();
    EXPECT_EQ(m_games->Window()->size(), QSize(room.right - room.left, room.bottom - room.top));
    EXPECT_EQ(Game()->Width(), room.right - room.left);
    EXPECT_FALSE(m_desk->KeyboardCardShown());
    EXPECT_FALSE(m_desk->InfoPanel()->isVisible());

    for (int i = 0; i < 400 && Game()->Hits() < 3; ++i) {
        Run(30);
        if (const char16_t ch = FlyingChar())
            m_desk->Session().TypeKey(ch);
    }
    ASSERT_EQ(Game()->Hits(), 3);
    // Typing has begun, and the level can still be changed.
    EXPECT_TRUE(m_desk->IconEnabled(desk_cmd::kGameConfig));
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kGameConfig));
    EXPECT_EQ(optionRuns, 1);

    Run(120000);
    ASSERT_EQ(m_sheets, 1);
    EXPECT_TRUE(seen.game);
    EXPECT_EQ(seen.score, QString::number(Game()->Score()));
    EXPECT_EQ(seen.hits, "3");
    EXPECT_EQ(seen.wrong, "0");
    EXPECT_EQ(seen.missed, "6");
    EXPECT_FALSE(seen.level.isEmpty());
    EXPECT_TRUE(seen.comment.contains(QString::number(Game()->Score()))) << seen.comment.toStdString();
    EXPECT_FALSE(seen.judgedShown);

    // Stored as the lesson's text with the game's desk mode; the idle desk still waits for a
    // first lesson.
    const std::vector<CResultRecord> stored = StoredResults();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].IsGame());
    EXPECT_EQ(stored[0].ExerciseKind(), kind::kLesson);
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kIdle);
    EXPECT_TRUE(m_desk->Notice()->Description().startsWith(ToQString(m_env->Text(u"IDS_MES_IDLE_FIRSTLESSON"))))
        << m_desk->Notice()->Description().toStdString();
}

// The character a player types next: in an ordered game the first waiting object's; in the
// alien game the locked ship's next one, or the first flying ship's; else the first object's.
char16_t NextKey(const CTypingGameBase& game)
{
    if (const auto* alien = dynamic_cast<const CAlienView*>(&game)) {
        const auto& ships = alien->Ships();
        for (size_t i = 0; i < ships.size(); ++i)
            if (ships[i].number == alien->Target())
                return alien->GetObjectChar(int(i));
    }
    for (int i = 0; i < game.GetObjectCount(); ++i)
        if (const char16_t ch = game.GetObjectChar(i))
            return ch;
    return 0;
}

TEST_F(DeskGameTest, EveryOtherGameIsChosenPlayedAndSaved)
{
    int played = 0;
    for (const int index : {CHitRatView::kGame.id, CAlienView::kGame.id, CHelpMeView::kGame.id, CCardView::kGame.id}) {
        SCOPED_TRACE(FindGame(index)->toolName);
        ASSERT_TRUE(StartBalloons(index)); // the chooser's row of the game
        ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kGame);
        CTypingGameBase* game = m_games->Games().Game(index);
        ASSERT_EQ(m_games->Window()->Game(), game);
        EXPECT_EQ(game->GameState(), CTypingGameBase::kRunning);
        const size_t correctBefore = m_env->Pump().Correct();
        int typed = 0;
        for (int i = 0; i < 2000 && typed < 8; ++i) {
            Run(30);
            if (const char16_t ch = NextKey(*game)) {
                m_desk->Session().TypeKey(ch);
                ++typed;
            }
        }
        ASSERT_EQ(typed, 8);
        EXPECT_EQ(m_env->Pump().Correct() - correctBefore, 8u);
        m_now += 1000;
        m_env->Answers().push_back(6); // yes, abort
        m_desk->Session().TypeKey(27);
        ++played;
        ASSERT_EQ(m_sheets, played);
        EXPECT_EQ(m_sheetEndReason, abort_type::kGameAborted);
        EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kIdle);
        EXPECT_EQ(game->GameState(), CTypingGameBase::kStopped);
        const std::vector<CResultRecord> stored = StoredResults();
        ASSERT_EQ(stored.size(), size_t(played));
        EXPECT_EQ(stored.back().CharsCorrect(), 8u);
    }
    const std::string dump = DumpUserFile(m_dir.Native("Data/Account/ann.dat"));
    size_t games = 0;
    for (size_t at = dump.find("  DeskMode: 5"); at != std::string::npos; at = dump.find("  DeskMode: 5", at + 1))
        ++games;
    EXPECT_EQ(games, 4u) << dump;
}

TEST_F(DeskGameTest, EscapeAbortsTheGameWithEndReasonFourAndOnceAgainRestartsIt)
{
    m_onceAgain = true;
    ASSERT_TRUE(StartBalloons());
    for (int i = 0; i < 400 && Game()->Hits() < 3; ++i) {
        Run(30);
        if (const char16_t ch = FlyingChar())
            m_desk->Session().TypeKey(ch);
    }
    ASSERT_EQ(Game()->Hits(), 3);
    m_now += 2000;
    m_env->Answers().push_back(6); // yes, abort
    m_desk->Session().TypeKey(27);
    ASSERT_EQ(m_sheets, 1);
    EXPECT_EQ(m_sheetEndReason, abort_type::kGameAborted);
    // Once again: the same game on the same lesson, a clear sky, no chooser.
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kGame);
    EXPECT_EQ(Game()->GameState(), CTypingGameBase::kRunning);
    EXPECT_EQ(Game()->Hits(), 0);
    EXPECT_TRUE(Game()->Balloons().empty());

    const std::string dump = DumpUserFile(m_dir.Native("Data/Account/ann.dat"));
    EXPECT_NE(dump.find("  EndReason: 4"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  CharsCorrect: 3"), std::string::npos) << dump;
}

TEST_F(DeskGameTest, GameOptionsFromTheChooserAndWhileTheGameWaitsTakeEffectAtOnce)
{
    // The chooser's options button runs what the program gives it, on the chooser.
    QWidget* parentSeen = nullptr;
    m_games->SetOptionsHandler([&](QWidget* chooser) {
        parentSeen = chooser;
        m_env->UserOptions().SetGameSpeedLevel(0);
        m_env->UserOptions().SetDiffiecultyLevel(0);
    });
    bool hadButton = false;
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<CDlg_ChooseGame*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        if (CAniButton* options = chooser->OptionsButton()) {
            hadButton = options->isVisible();
            options->click();
        }
        EXPECT_EQ(parentSeen, chooser);
        chooser->List()->setCurrentRow(CBalloonView::kGame.id);
        chooser->OnStart();
    });
    ASSERT_TRUE(m_desk->RunCommand(desk_cmd::kGame));
    EXPECT_TRUE(hadButton);
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kGame);
    EXPECT_EQ(Game()->SpeedLevel(), 0);
    EXPECT_EQ(Game()->Difficulty(), 0);

    // Accepted while the game waits for its first key, the options reach the game at once.
    m_env->UserOptions().SetGameSpeedLevel(2);
    m_env->UserOptions().SetDiffiecultyLevel(3);
    m_env->UserOptions().SetGameSpeedAutoAdjust(1);
    m_desk->ApplyChangedOptions();
    EXPECT_EQ(Game()->SpeedLevel(), 2);
    EXPECT_EQ(Game()->Difficulty(), 3);
    EXPECT_TRUE(Game()->AutoAdjust());
    EXPECT_EQ(Game()->GameState(), CTypingGameBase::kRunning);
}

TEST_F(DeskGameTest, APausedGameWaitsWhileTheProgramIsLeft)
{
    ASSERT_TRUE(StartBalloons());
    Run(500);
    const auto before = Game()->Balloons();
    ASSERT_FALSE(before.empty());
    m_desk->Activate(false);
    EXPECT_TRUE(Game()->Paused());
    Run(3000);
    EXPECT_EQ(Game()->Balloons().size(), before.size());
    EXPECT_EQ(Game()->Balloons()[0].y, before[0].y);
    m_desk->Activate(true);
    EXPECT_FALSE(Game()->Paused());
    Run(200);
    EXPECT_NE(Game()->Balloons()[0].y, before[0].y);
}

} // namespace
} // namespace kf
