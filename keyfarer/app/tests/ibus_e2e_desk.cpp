// The typing desk in the main frame on an X display, typed through a real IBus input method:
// ibus_e2e.py starts the display, a session bus, the daemon and its small pinyin engine, then
// this program, which strikes keys with XTest (xdotool). Letters compose and show at the caret,
// never judged; space commits the characters, which are judged against the book's text; Escape
// cancels a composition. Without KF_IBUS_E2E (run on its own) the test is skipped.
#include "app/mainframe.h"
#include "kf_testpaths.h"

#include "session/paradigmpump.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/standview.h"
#include "session/ui/typingdeskwnd.h"
#include "testsupport/deskfixture.h"
#include "users/bookshelf.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kf {
namespace {

class IbusDeskTest : public test::DeskFixture<LocalDeskEnvironment>
{
protected:
    void SetUp() override
    {
        if (!std::getenv("KF_IBUS_E2E"))
            GTEST_SKIP() << "started by ibus_e2e.py, which provides the input method";
        DeskFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The real clock: IBus answers in its own time.
        SetTickSourceForTesting({});
        ASSERT_NO_FATAL_FAILURE(LogIn(u"mei", u"Mei"));
        m_dir.Write("in/greeting.txt", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE3\x80\x82\n");
        ASSERT_EQ(BookShelf::OfUserFile(UserFile(u"mei")).Add(m_dir.File("in/greeting.txt"), {}, false),
                  AddBookResult::Added);
        m_frame = std::make_unique<CMainFrame>(m_env->Look(), m_env->UserOptions(), m_env->Privileges());
        auto desk = std::make_unique<CTypingDeskWnd>(*m_env);
        m_desk = desk.get();
        m_desk->StandView()->SetPageTurnAnimation(false);
        m_frame->SetDesk(std::move(desk));
        m_frame->SetLoginPending(false);
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get(), 10000));
        m_frame->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override
    {
        m_frame.reset();
        DeskFixture::TearDown();
    }

    // Keys struck on the X server, as a keyboard strikes them.
    static void Strike(const QStringList& args)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0) << args.join(' ').toStdString();
    }
    static void TypeLetters(const QString& letters)
    {
        Strike({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), letters});
    }
    static void Key(const QString& key) { Strike({QStringLiteral("key"), key}); }
    QString Preedit() const { return m_desk->StandView()->Preedit(); }

    std::unique_ptr<CMainFrame> m_frame;
    CTypingDeskWnd* m_desk = nullptr;
};

TEST_F(IbusDeskTest, PinyinComposesAtTheCaretAndCommittedCharactersAreJudged)
{
    ASSERT_TRUE(m_desk->Session().StartBook(u"greeting"));
    CParadigmPump& pump = m_env->Pump();
    ASSERT_EQ(pump.Sample().substr(0, 4), std::u16string(u"\u4F60\u597D\u4E16\u754C"));
    ASSERT_TRUE(m_desk->InputMethodQuery(Qt::ImEnabled).toBool());

    TypeLetters(QStringLiteral("ni"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Preedit() == QStringLiteral("ni"); }, 10000))
        << "composition: " << Preedit().toStdString() << ", judged: " << pump.Position();
    TypeLetters(QStringLiteral("hao"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Preedit() == QStringLiteral("nihao"); }, 10000));
    EXPECT_EQ(pump.Position(), 0u) << "a composition is not judged";

    Key(QStringLiteral("space"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pump.Position() == 2; }, 10000));
    EXPECT_EQ(pump.Correct(), 2u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Preedit().isEmpty(); }, 10000));

    // Escape ends a composition in the input method: nothing judged, no abort question.
    TypeLetters(QStringLiteral("hao"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Preedit() == QStringLiteral("hao"); }, 10000));
    Key(QStringLiteral("Escape"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Preedit().isEmpty(); }, 10000));
    EXPECT_EQ(pump.Position(), 2u);
    EXPECT_TRUE(m_env->Messages().empty());

    // The next character right, then one wrong: judged once each.
    TypeLetters(QStringLiteral("shi"));
    Key(QStringLiteral("space"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pump.Position() == 3; }, 10000));
    TypeLetters(QStringLiteral("ni"));
    Key(QStringLiteral("space"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pump.Position() == 4; }, 10000));
    EXPECT_EQ(pump.Correct(), 3u);
    QTest::qWait(300);
    EXPECT_EQ(pump.Position(), 4u) << "nothing judged twice";
}

} // namespace
} // namespace kf
