// The typing desk and input methods, offscreen on a copy of the staged installation: the events
// an input method sends (a composition, commits of one and of several characters, a commit
// that replaces text, a cancel) given to the real desk as the frame hands them on; what is
// judged, what the standard view shows at the caret, and where input methods may compose.
#include "session/ui/typingdeskwnd.h"
#include "kf_testpaths.h"

#include "platform/utf.h"
#include "session/paradigmpump.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/noticewnd.h"
#include "session/ui/resultsheet.h"
#include "session/ui/resultsheetflow.h"
#include "session/ui/standview.h"
#include "session/ui/viewwnd.h"
#include "skin/ui/kfcheckbox.h"
#include "skin/ui/kfradiobutton.h"
#include "testsupport/deskfixture.h"
#include "users/bookshelf.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace kf {
namespace {

class DeskInputMethodTest : public test::DeskFixture<LocalDeskEnvironment>
{
protected:
    void SetUp() override
    {
        DeskFixture::SetUp();
        if (HasFatalFailure())
            return;
        CUserProfile& o = m_env->UserOptions();
        o.SetLastLesson(u"#32 and #37: middle fingers");
        o.SetLastTestCategory(u"Everyday Prose");
        o.SetLastTestText(u"The Corner Bakery");
        o.SetAllowErrorKey(1);
        SetResultSheetHookForTesting([](CResultSheet& sheet) {
            sheet.ResultPage()->SaveBox()->setChecked(false);
            sheet.ResultPage()->BackToDeskButton()->setChecked(true);
            QTimer::singleShot(0, &sheet, [&sheet] { sheet.accept(); });
        });
        m_desk = std::make_unique<CTypingDeskWnd>(*m_env);
        m_desk->StandView()->SetPageTurnAnimation(false);
        m_desk->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_desk.reset();
        SetResultSheetHookForTesting({});
        DeskFixture::TearDown();
    }

    CParadigmPump& Pump() { return m_env->Pump(); }
    CStandView* View() { return m_desk->StandView(); }
    // An input method's event as the frame hands it to the desk.
    void Send(const QString& commit, const QString& preedit = {}, int cursor = -1,
              int replaceFrom = 0, int replaceLength = 0)
    {
        QList<QInputMethodEvent::Attribute> attributes;
        if (!preedit.isEmpty())
            attributes.append({QInputMethodEvent::Cursor, std::max(cursor, 0), cursor >= 0 ? 1 : 0});
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit, replaceFrom, replaceLength);
        m_now += 300;
        m_desk->InputMethodEvent(&event);
    }
    bool Enabled() const { return m_desk->InputMethodQuery(Qt::ImEnabled).toBool(); }
    // The sample's next n characters, or n characters that differ from them.
    QString Next(int n, bool right)
    {
        const std::u16string_view sample = Pump().Sample();
        QString out;
        for (uint32_t i = Pump().Position(); i < Pump().Position() + uint32_t(n); ++i)
            out += right ? QChar(sample[i]) : QChar(sample[i] == u'#' ? u'~' : u'#');
        return out;
    }

    std::unique_ptr<CTypingDeskWnd> m_desk;
};

// Each event of a composition, in a test on a test text: what it judged (hits and correct
// hits added), the sounds of the judged characters, and the composition left on show.
TEST_F(DeskInputMethodTest, EventsOfAnInputMethodAreJudgedAsTypedCharacters)
{
    ASSERT_TRUE(m_desk->Session().StartTest(false));
    ASSERT_TRUE(Enabled());
    struct Step
    {
        const char* what;
        QString preedit;
        int right, wrong;      // the commit: that many right characters, or wrong ones
        int replaceLength;     // the commit replaces that much text before the cursor
        uint32_t hits, correct; // added to the engine's counters
    };
    const Step steps[] = {
        {"pre-edit only", QStringLiteral("ni"), 0, 0, 0, 0, 0},
        {"a longer pre-edit", QStringLiteral("nih"), 0, 0, 0, 0, 0},
        {"one character committed", {}, 1, 0, 0, 1, 1},
        {"several characters committed", {}, 3, 0, 0, 3, 3},
        {"commit replacing earlier text", {}, 1, 0, 2, 1, 1},
        {"commit followed by a new composition", QStringLiteral("k"), 1, 0, 0, 1, 1},
        {"cancel", {}, 0, 0, 0, 0, 0},
        {"wrong commit, one error per character", {}, 0, 2, 0, 2, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const uint32_t position = Pump().Position();
        const uint32_t correct = Pump().Correct();
        const std::u16string typedBefore(Pump().Typed().substr(0, position));
        m_env->ClearSounds();
        Send(s.right ? Next(s.right, true) : Next(s.wrong, false), s.preedit,
             int(s.preedit.size()), -s.replaceLength, s.replaceLength);
        EXPECT_EQ(Pump().Position() - position, s.hits);
        EXPECT_EQ(Pump().Correct() - correct, s.correct);
        // What was judged before stays as it was, whatever the commit said it replaces.
        EXPECT_EQ(std::u16string(Pump().Typed().substr(0, position)), typedBefore);
        std::vector<int> sounds;
        for (uint32_t i = 0; i < s.hits; ++i)
            sounds.push_back(i < s.correct ? 8 : 9);
        EXPECT_EQ(m_env->Sounds(), sounds);
        EXPECT_EQ(View()->Preedit(), s.preedit);
        EXPECT_EQ(View()->CaretPosition(), Pump().Position());
    }
    EXPECT_EQ(m_env->CurrentResult().CharsTyped(), 0u) << "nothing is stored before the end";
}

// The composition is drawn at the caret: below the line of the next character, in the view's
// font, and nothing else of the page changes; the input method's candidates open there.
TEST_F(DeskInputMethodTest, TheCompositionShowsAtTheCaretAndIsNeverPartOfTheText)
{
    ASSERT_TRUE(m_desk->Session().StartTest(false));
    Send(Next(5, true));
    QApplication::processEvents();
    const QImage before = View()->grab().toImage();
    Send({}, QStringLiteral("nihao"), 2);
    QApplication::processEvents();
    const QImage after = View()->grab().toImage();
    ASSERT_EQ(before.size(), after.size());

    const CStandViewLayout& layout = View()->Layout();
    const StandCaret caret =
        layout.CaretAt(View()->CurrentPage(), layout.CaretOffset(View()->CaretPosition()));
    ASSERT_TRUE(caret.visible);
    const QRect box = View()->PreeditRect();
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.top(), caret.y + caret.height) << "below the caret's line";
    EXPECT_LE(box.top(), caret.y + caret.height + 4);
    EXPECT_LE(std::abs(box.left() - caret.x), 4);
    EXPECT_GT(box.width(), QFontMetrics(View()->TextFont()).horizontalAdvance(QStringLiteral("nihao")));
    int changedInside = 0;
    int changedOutside = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                ++(box.contains(x, y) ? changedInside : changedOutside);
    EXPECT_GT(changedInside, 30);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(Pump().Position(), 5u);

    // The input method's view of the desk: the box is its cursor (on the desk), the view's
    // font, hints that suit an exercise, no surrounding text.
    const QRect onDesk = box.translated(View()->mapTo(m_desk.get(), QPoint(0, 0)));
    EXPECT_EQ(m_desk->InputMethodQuery(Qt::ImCursorRectangle).toRect(), onDesk);
    EXPECT_EQ(m_desk->InputMethodQuery(Qt::ImFont).value<QFont>().family(), View()->TextFont().family());
    const int hints = m_desk->InputMethodQuery(Qt::ImHints).toInt();
    EXPECT_TRUE(hints & Qt::ImhNoPredictiveText);
    EXPECT_TRUE(hints & Qt::ImhNoAutoUppercase);
    EXPECT_EQ(m_desk->InputMethodQuery(Qt::ImSurroundingText).toString(), QString());

    // The commit ends the composition: the page shows the judged characters and no box.
    Send(Next(2, true));
    QApplication::processEvents();
    EXPECT_TRUE(View()->Preedit().isEmpty());
    EXPECT_EQ(Pump().Position(), 7u);
    EXPECT_EQ(View()->Layout().StateAt(6), StandCharState::Correct);
}

// A learner of Chinese types his book through an input method: each committed character is
// judged against the book's character, right or wrong, once.
TEST_F(DeskInputMethodTest, CommittedChineseCharactersAreJudgedAgainstTheText)
{
    ASSERT_NO_FATAL_FAILURE(LogIn(u"lin", u"Lin"));
    m_dir.Write("in/poem.txt", "\xE5\xBA\x8A\xE5\x89\x8D\xE6\x98\x8E\xE6\x9C\x88\xE5\x85\x89\xEF\xBC\x8C"
                               "\xE7\x96\x91\xE6\x98\xAF\xE5\x9C\xB0\xE4\xB8\x8A\xE9\x9C\x9C\xE3\x80\x82\n");
    ASSERT_EQ(BookShelf::OfUserFile(UserFile(u"lin")).Add(m_dir.File("in/poem.txt"), {}, false),
              AddBookResult::Added);
    ASSERT_TRUE(m_desk->Session().StartBook(u"poem"));
    ASSERT_EQ(Pump().Sample().substr(0, 3), std::u16string(u"\u5E8A\u524D\u660E"));
    ASSERT_TRUE(Enabled());

    Send({}, QStringLiteral("chuang"), 6);
    EXPECT_EQ(Pump().Position(), 0u);
    Send(QStringLiteral("\u5E8A"));
    EXPECT_EQ(Pump().Position(), 1u);
    EXPECT_EQ(Pump().Correct(), 1u);
    Send({}, QStringLiteral("qianming"), 8);
    Send(QStringLiteral("\u524D\u660E"));
    EXPECT_EQ(Pump().Position(), 3u);
    EXPECT_EQ(Pump().Correct(), 3u);
    // The wrong characters of a homophone: two errors, one a character.
    m_env->ClearSounds();
    Send(QStringLiteral("\u76EE\u5149"), QString(), -1);
    EXPECT_EQ(Pump().Position(), 5u);
    EXPECT_EQ(Pump().Correct(), 4u); // the second is the book's own character
    EXPECT_EQ(m_env->Sounds(), (std::vector<int>{9, 8}));
    const CStandViewLayout& layout = View()->Layout();
    EXPECT_EQ(layout.StateAt(2), StandCharState::Correct);
    EXPECT_EQ(layout.StateAt(3), StandCharState::Wrong);
    EXPECT_EQ(layout.StateAt(4), StandCharState::Correct);
}

// A code course teaches the codes an input method takes for each character (the code table
// shows them as hints); its key drill is typed through that input method, so the characters it
// commits are judged against the drill as any typed character is.
TEST_F(DeskInputMethodTest, AKeyDrillOfACodeCourseTakesTheCommittedCharacters)
{
    m_dir.Write("Data/Tutorial/Wubi/wubi.btf",
                test::Utf16Bytes(u"[Header]\r\nTag=KBTRAIN\r\nName=Wubi Basics\r\nLessonCount=1\r\n"
                                 u"TrainType=3\r\nKeyboardLayoutType=255\r\nForHand=255\r\n"
                                 u"KeyboardLayout_File=wubi.ikbl\r\nCode_File=wubi.txt\r\n"
                                 u"[Lesson_0]\r\nName=First keys\r\nTrainChars=\u5DE5\u4E86\u4EE5\r\n"
                                 u"ContentSize=0\r\n",
                                 true));
    m_dir.Write("Data/Tutorial/Wubi/wubi.txt",
                test::Utf16Bytes(u"[TUTORIALCOD][Wubi]\u5DE5a \u4E86b \u4EE5c", true));
    m_dir.Write("Data/Tutorial/Wubi/wubi.ikbl",
                test::Utf16Bytes(u"[General]\r\nTag=IMEKEYBOARDLAYOUT\r\n", true));
    m_env->UserOptions().SetLastCourse(u"Wubi Basics");
    m_env->UserOptions().SetLastLesson(u"First keys");
    ASSERT_TRUE(m_desk->Session().StartLesson(false))
        << (m_env->Messages().empty() ? std::string("no message")
                                      : ToUtf8(m_env->Messages().back().key));
    ASSERT_EQ(Pump().Kind(), kind::kKeyDrill);
    ASSERT_TRUE(Pump().CourseHasCodeTable());
    std::string code;
    ASSERT_TRUE(Pump().CodeTips().CodeOf(u'\u5DE5', code));
    EXPECT_EQ(code, "a");
    EXPECT_TRUE(m_env->KeyboardLayout().IsInputMethodKeyboard());
    if (m_desk->Session().AwaitedKey() != 0)
        m_desk->Session().TypeKey(13); // past the lesson's notice
    ASSERT_TRUE(Enabled());

    Send({}, QStringLiteral("a"), 1);
    EXPECT_EQ(Pump().Position(), 0u);
    Send(Next(3, true));
    EXPECT_EQ(Pump().Position(), 3u);
    EXPECT_EQ(Pump().Correct(), 3u);
    Send(Next(1, false));
    EXPECT_EQ(Pump().Position(), 4u);
    EXPECT_EQ(Pump().Correct(), 3u);
    EXPECT_EQ(View()->Layout().StateAt(3), StandCharState::Wrong);
}

// Input methods compose only where characters are judged: not on the idle desk, not while a
// notice waits for its key, not while the icon bar has the keys, not while the program is
// left. A composition under way when that changes is dropped, never judged.
TEST_F(DeskInputMethodTest, InputMethodsComposeOnlyWhereCharactersAreJudged)
{
    EXPECT_FALSE(Enabled()) << "the idle desk";
    EXPECT_FALSE(View()->testAttribute(Qt::WA_InputMethodEnabled));
    Send(QStringLiteral("a"));
    EXPECT_TRUE(m_env->Messages().empty());

    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    EXPECT_EQ(m_desk->Session().AwaitedKey(), 13);
    EXPECT_FALSE(Enabled()) << "the phase notice waits for Enter";
    m_desk->Session().TypeKey(13);
    EXPECT_TRUE(Enabled());
    EXPECT_TRUE(View()->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(View()->inputMethodQuery(Qt::ImEnabled).toBool());

    Send({}, QStringLiteral("ni"), 2);
    EXPECT_EQ(View()->Preedit(), QStringLiteral("ni"));
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    m_desk->HandleKey(&f6);
    EXPECT_FALSE(Enabled()) << "the icon bar has the keys";
    EXPECT_TRUE(View()->Preedit().isEmpty());
    Send(QStringLiteral("d"));
    EXPECT_EQ(Pump().Position(), 0u) << "a late commit is not judged";
    m_desk->HandleKey(&f6);
    EXPECT_TRUE(Enabled());

    m_desk->Activate(false);
    EXPECT_FALSE(Enabled());
    m_desk->Activate(true);
    EXPECT_TRUE(Enabled());

    // The end of the lesson's first phase comes in the middle of a commit: its notice waits,
    // and the rest of the commit is not judged.
    const uint32_t phase0 = Pump().PhaseLength(0);
    ASSERT_GT(phase0, 3u);
    Send(Next(int(phase0), true) + QStringLiteral("abc"));
    EXPECT_EQ(Pump().Position(), phase0);
    EXPECT_EQ(m_desk->Session().AwaitedKey(), 13);
    EXPECT_TRUE(m_desk->Notice()->isVisible());
    EXPECT_FALSE(Enabled());
}

} // namespace
} // namespace kf
