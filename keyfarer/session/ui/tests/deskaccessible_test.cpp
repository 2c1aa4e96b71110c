// What a screen reader and a keyboard-only user get of the desk: the tool icons as named
// buttons with their tips, pressed through assistive technology or with the keyboard, and the
// notice and figures read as texts.
#include "session/ui/deskaccessible.h"
#include "kf_testpaths.h"

#include "content/keyname.h"
#include "platform/codes.h"
#include "platform/textformat.h"
#include "users/userprofile.h"
#include "session/paradigmpump.h"
#include "session/ui/localdeskenvironment.h"
#include "platform/qt/qtext.h"
#include "session/ui/deskslideshow.h"
#include "session/ui/noticewnd.h"
#include "session/ui/spokenline.h"
#include "session/ui/standview.h"
#include "session/ui/typingdeskwnd.h"
#include "session/ui/typinginfownd.h"
#include "session/ui/view_extralesson.h"
#include "testsupport/tempdir.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kf {
namespace {

// What the desk's spoken line says, in order.
QStringList Said(const QSignalSpy& spy)
{
    QStringList said;
    for (const QList<QVariant>& call : spy)
        said << call.at(0).toString();
    return said;
}

class DeskAccessibleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallDeskAccessibility();
        ASSERT_TRUE(test::CopyStagedTree(KF_STAGE_DIR, m_dir.path()));
        m_env = std::make_unique<LocalDeskEnvironment>(m_dir.Folder());
        ASSERT_TRUE(m_env->Ready());
        ASSERT_TRUE(m_env->LoadKeyboardLayout(u"US"));
        m_env->UserOptions().SetKeyboardLayoutFile(u"US");
        m_desk = std::make_unique<CTypingDeskWnd>(*m_env);
        m_desk->SetCommandHandler(desk_cmd::kStatistics, [this] { ++m_statistics; });
        m_desk->show();
        QApplication::processEvents();
    }
    void TearDown() override { m_desk.reset(); }

    QAccessibleInterface* Desk() { return QAccessible::queryAccessibleInterface(m_desk.get()); }
    CDeskIconBar& Bar() { return *m_desk->findChild<CDeskIconBar*>(); }
    // A key pressed and released as the frame hands it to the desk.
    void Key(int k, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        m_desk->HandleKey(&press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        m_desk->HandleKey(&release);
        QApplication::processEvents();
    }
    // The slot of a command among the icons shown, -1 when it is not shown.
    int SlotOf(int command)
    {
        for (int slot = 0; slot < Bar().SlotCount(); ++slot)
            if (Bar().CommandAt(slot) == command)
                return slot;
        return -1;
    }

    test::TempDir m_dir;
    std::unique_ptr<LocalDeskEnvironment> m_env;
    std::unique_ptr<CTypingDeskWnd> m_desk;
    int m_statistics = 0;
};

TEST_F(DeskAccessibleTest, ToolIconsAreNamedButtonsWithTheirTips)
{
    QAccessibleInterface* desk = Desk();
    ASSERT_NE(desk, nullptr);
    ASSERT_GE(Bar().SlotCount(), 5);
    ASSERT_GE(desk->childCount(), Bar().SlotCount());
    const struct
    {
        int command;
        const char16_t* label;
        const char16_t* tip;
    } icons[] = {{desk_cmd::kTrain, u"IDS_ICON_TRAIN", u"IDS_ICON_TIPS_TRAIN"},
                 {desk_cmd::kExamine, u"IDS_ICON_EXAMINE", u"IDS_ICON_TIPS_EXAMINE"},
                 {desk_cmd::kStatistics, u"IDS_ICON_STAT", u"IDS_ICON_TIPS_STAT"},
                 {desk_cmd::kExit, u"IDS_ICON_EXIT", u"IDS_ICON_TIPS_EXIT"}};
    for (const auto& icon : icons) {
        const int slot = SlotOf(icon.command);
        ASSERT_GE(slot, 0);
        QAccessibleInterface* button = desk->child(slot);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), ToQString(m_env->Text(icon.label)));
        EXPECT_FALSE(button->text(QAccessible::Name).isEmpty());
        EXPECT_EQ(button->text(QAccessible::Description), ToQString(m_env->Text(icon.tip)));
        EXPECT_EQ(desk->indexOfChild(button), slot);
        EXPECT_EQ(desk->childAt(button->rect().center().x(), button->rect().center().y()), button);
    }
    // Pressed through assistive technology, a tool runs its command.
    QAccessibleInterface* statistics = desk->child(SlotOf(desk_cmd::kStatistics));
    ASSERT_NE(statistics->actionInterface(), nullptr);
    statistics->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The command runs once the press has returned: one that opens a dialog must not keep the
    // assistive technology waiting for an answer until the dialog closes.
    EXPECT_EQ(m_statistics, 0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_statistics == 1; }, 2000));
}

TEST_F(DeskAccessibleTest, KeyboardMovesAmongEnabledIconsAndPressesThem)
{
    CDeskIconBar& bar = Bar();
    EXPECT_FALSE(bar.KeyPress(Qt::Key_Down)); // typing has the keyboard
    bar.SetKeyFocus(true);
    ASSERT_TRUE(bar.HasKeyFocus());
    EXPECT_EQ(bar.FocusSlot(), 0);
    EXPECT_TRUE(Desk()->child(0)->state().focused);
    // Down walks the enabled icons only, and stops at the last one.
    int steps = 0;
    for (int before = -1; before != bar.FocusSlot() && steps < 20; ++steps) {
        before = bar.FocusSlot();
        EXPECT_TRUE(bar.SlotEnabled(bar.FocusSlot()));
        bar.KeyPress(Qt::Key_Down);
    }
    EXPECT_EQ(bar.FocusSlot(), SlotOf(desk_cmd::kExit));
    bar.KeyPress(Qt::Key_Home);
    EXPECT_EQ(bar.FocusSlot(), 0);
    bar.KeyPress(Qt::Key_End);
    EXPECT_EQ(bar.FocusSlot(), SlotOf(desk_cmd::kExit));
    // Enter presses the focused icon as a click does: its command runs after the animation.
    while (bar.FocusSlot() != SlotOf(desk_cmd::kStatistics) && bar.FocusSlot() > 0)
        bar.KeyPress(Qt::Key_Up);
    ASSERT_EQ(bar.FocusSlot(), SlotOf(desk_cmd::kStatistics));
    EXPECT_TRUE(bar.KeyPress(Qt::Key_Return));
    EXPECT_FALSE(bar.HasKeyFocus()); // back to the text
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_statistics == 1; }, 2000));
    EXPECT_FALSE(bar.KeyPress(Qt::Key_Return));
    // The keyboard comes back to the tool pressed last, so that F6 and Enter repeat it.
    bar.SetKeyFocus(true);
    EXPECT_EQ(bar.FocusSlot(), SlotOf(desk_cmd::kStatistics));
}

// F6 leaves the text for the icon bar and comes back, and no key typed meanwhile is judged.
TEST_F(DeskAccessibleTest, F6MovesBetweenTextAndIconBarWithoutJudging)
{
    ASSERT_TRUE(m_desk->Session().StartFreeTyping());
    auto key = [this](int k, const QString& text = {}) { Key(k, text); };
    key(Qt::Key_A, QStringLiteral("a"));
    const uint32_t typed = m_env->Pump().Position();
    EXPECT_GT(typed, 0u);
    const int mode = m_desk->Session().Mode();
    key(Qt::Key_F6);
    EXPECT_TRUE(Bar().HasKeyFocus());
    key(Qt::Key_B, QStringLiteral("b"));
    key(Qt::Key_Down);
    EXPECT_EQ(m_env->Pump().Position(), typed);
    key(Qt::Key_Escape); // back to the text, and not an abort
    EXPECT_FALSE(Bar().HasKeyFocus());
    EXPECT_EQ(m_desk->Session().Mode(), mode);
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    EXPECT_FALSE(Bar().HasKeyFocus());
    key(Qt::Key_C, QStringLiteral("c"));
    EXPECT_EQ(m_env->Pump().Position(), typed + 1);
}

TEST_F(DeskAccessibleTest, NoticeAndPanelReadAsText)
{
    CNoticeWnd* notice = m_desk->Notice();
    ASSERT_NE(notice, nullptr);
    notice->SetTexts(QStringLiteral("Phase 2"), QStringLiteral("Capitals"),
                     QStringLiteral("Press Enter"));
    QAccessibleInterface* n = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->role(), QAccessible::Notification);
    EXPECT_EQ(n->text(QAccessible::Name), QStringLiteral("Phase 2"));
    EXPECT_EQ(n->text(QAccessible::Description), QStringLiteral("Capitals\nPress Enter"));

    CTypingInfoWnd* panel = m_desk->InfoPanel();
    ASSERT_NE(panel, nullptr);
    QAccessibleInterface* p = QAccessible::queryAccessibleInterface(panel);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->role(), QAccessible::StatusBar);
    EXPECT_TRUE(p->text(QAccessible::Name).isEmpty()); // no exercise, no figures
    StatisticsBlock block{};
    block.values[StatisticsBlock::kTotalHits] = 120;
    block.values[StatisticsBlock::kSampleHits] = 120;
    block.values[StatisticsBlock::kCorrectHits] = 114;
    block.values[StatisticsBlock::kElapsedMs] = 60000;
    panel->SetStatistics(block, 1);
    const QString figures = p->text(QAccessible::Name);
    EXPECT_TRUE(figures.contains(panel->GrossText())) << figures.toStdString();
    EXPECT_TRUE(figures.contains(panel->ErrorsText())) << figures.toStdString();
    EXPECT_TRUE(figures.contains(ToQString(m_env->Text(u"IDS_TYPINGINFO_ACCURACY")).trimmed()))
        << figures.toStdString();
}

TEST_F(DeskAccessibleTest, TheTypingViewSaysTheNextKeyWrongStrokesAndNewPages)
{
    QWidget view;
    CSpokenLine line(&view);
    QSignalSpy spoken(&line, &CSpokenLine::spoken);
    CDeskAnnouncer say(*m_env, &view, &line);
    auto text = [this](const char16_t* key) { return ToQString(m_env->Text(key)); };
    const QString next = text(u"IDS_ACC_NEXTKEY");
    ASSERT_TRUE(next.contains(QStringLiteral("%s")));
    auto nextKey = [&](const QString& name) { return QString(next).replace("%s", name); };
    const struct
    {
        char16_t ch;
        uint32_t errors;
        bool newPage;
        QString said;
    } strokes[] = {
        {u'd', 0, false, nextKey(QStringLiteral("d"))},
        {u' ', 0, false, nextKey(text(u"IDS_KEYNAME_SPACE"))},
        {u'\r', 0, false, nextKey(text(u"IDS_KEYNAME_ENTER"))},
        {u';', 0, false, nextKey(text(u"IDS_KEYNAME_SEMICOLON"))},
        {u'x', 1, false,
         QString(text(u"IDS_ACC_WRONGKEY")).replace("%s", nextKey(QStringLiteral("x")))},
        {u'y', 1, false, nextKey(QStringLiteral("y"))}, // the same error count: a right stroke
        {u'z', 1, true, text(u"IDS_ACC_NEWPAGE") + QStringLiteral(". ") + nextKey("z")},
    };
    for (const auto& s : strokes) {
        if (s.newPage)
            say.NewPage();
        spoken.clear();
        say.NextKey(s.ch, true, s.errors);
        QApplication::processEvents(); // said once the keystroke's work is done
        EXPECT_EQ(view.accessibleName(), s.said) << int(s.ch);
        // Said at once on the spoken line, once a keystroke.
        EXPECT_EQ(Said(spoken), QStringList{s.said}) << int(s.ch);
        EXPECT_EQ(line.Message()->Text(), s.said);
    }
    // The same key twice: the name does not change, the line says it again.
    spoken.clear();
    for (int i = 0; i < 2; ++i) {
        say.NextKey(u'y', true, 1);
        QApplication::processEvents();
    }
    EXPECT_EQ(Said(spoken), QStringList(2, nextKey(QStringLiteral("y"))));
    // Keys judged together (held while a page turned) are said once, a wrong one among them
    // included.
    spoken.clear();
    say.NewPage();
    say.NextKey(u'a', true, 2);
    say.NextKey(u'b', true, 2);
    QApplication::processEvents();
    EXPECT_EQ(Said(spoken), QStringList{QString(text(u"IDS_ACC_WRONGKEY"))
                                            .replace("%s", text(u"IDS_ACC_NEWPAGE") + ". " +
                                                               nextKey(QStringLiteral("b")))});
    EXPECT_EQ(view.accessibleName(), nextKey(QStringLiteral("b")));
    EXPECT_FALSE(text(u"IDS_KEYNAME_SPACE").isEmpty());
    say.NextKey(0, false, 1);
    EXPECT_TRUE(say.Spoken().isEmpty());

    QWidget field;
    spoken.clear();
    say.ModeEntered(&field);
    EXPECT_EQ(field.accessibleDescription(), text(u"IDS_ACC_GAMEVISUAL"));
    EXPECT_EQ(Said(spoken), QStringList{text(u"IDS_ACC_GAMEVISUAL")});
    // The spoken line is a notification in a status line, so that it is spoken as it appears
    // and not announced as a window of its own.
    QAccessibleInterface* message = QAccessible::queryAccessibleInterface(line.Message());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->role(), QAccessible::Notification);
    EXPECT_EQ(message->text(QAccessible::Name), text(u"IDS_ACC_GAMEVISUAL"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&line)->role(), QAccessible::StatusBar);
}

// Typing a lesson through the desk, the typing view's name follows the text and the spoken
// line says it at each keystroke, also where the keyboard marks no key (tips off, as in a
// test); the phase notice is said as it appears, and no key is said while it covers the text.
TEST_F(DeskAccessibleTest, TheDeskAnnouncesTheNextKeyAsALessonIsTyped)
{
    CUserProfile& o = m_env->UserOptions();
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"#32 and #37: middle fingers");
    o.SetPracticeType(0);
    o.SetAllowKeyboardTips(0);
    QSignalSpy spoken(m_desk->SpokenLine(), &CSpokenLine::spoken);
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    QApplication::processEvents();
    // The notice covers the text (and is itself a notification a screen reader speaks).
    ASSERT_FALSE(m_desk->Notice()->isHidden());
    EXPECT_TRUE(spoken.isEmpty()) << Said(spoken).join(u'|').toStdString();
    m_desk->Session().TypeKey(13); // the phase notice
    QApplication::processEvents();
    QWidget* view = m_desk->StandView();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    auto said = [&] { return iface->text(QAccessible::Name); };
    auto nextKey = [this](char16_t ch) {
        auto text = [this](std::u16string_view key) { return m_env->Text(key); };
        return ToQString(
            FormatText(m_env->Text(u"IDS_ACC_NEXTKEY"), {FormatArg(SpokenKeyName(text, ch))}));
    };
    auto expected = [this] {
        char16_t ch = 0;
        m_env->Pump().ExpectedCharacter(ch);
        return ch;
    };
    ASSERT_NE(expected(), 0);
    EXPECT_EQ(said(), nextKey(expected()));
    QStringList heard{said()};
    for (int i = 0; i < 3; ++i) {
        m_desk->Session().TypeKey(expected());
        QApplication::processEvents();
        EXPECT_EQ(said(), nextKey(expected()));
        heard << said();
    }
    m_desk->Session().TypeKey(expected() == u'q' ? u'z' : u'q');
    QApplication::processEvents();
    EXPECT_TRUE(said().endsWith(nextKey(expected())));
    EXPECT_NE(said(), nextKey(expected())); // the wrong stroke is said first
    heard << said();
    EXPECT_EQ(Said(spoken), heard);
}

// A slide show is read frame by frame: the slide view is a text named by its caption, and
// each frame is said on the spoken line as it is shown; the page icons are named buttons.
TEST_F(DeskAccessibleTest, SlidesAreReadAndSaidFrameByFrame)
{
    DeskSlideShow slides(*m_env);
    m_desk->SetSlideView(&slides);
    CUserProfile& o = m_env->UserOptions();
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"#33 and #36: the home keys");
    QSignalSpy spoken(m_desk->SpokenLine(), &CSpokenLine::spoken);
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kSlideShow);
    CView_ExtraLesson& view = *slides.SlideView();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    for (int frame = 1; frame <= view.FrameCount(); ++frame) {
        const QString caption = QStringLiteral("Slide %1 of %2").arg(frame).arg(view.FrameCount());
        EXPECT_EQ(iface->text(QAccessible::Name), caption);
        const QString text = iface->text(QAccessible::Description);
        EXPECT_FALSE(text.isEmpty()) << frame;
        EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), text);
        // Every word of the frame is in the text read, key references as the user's keys.
        for (const SlidePartLayout& part : view.Layout().parts)
            for (const SlideTextLine& shown : part.lines)
                EXPECT_TRUE(text.simplified().contains(shown.text.simplified()))
                    << shown.text.toStdString();
        EXPECT_EQ(Said(spoken), QStringList{caption + ".\n" + text});
        spoken.clear();
        if (frame == 1) {
            // With the keyboard: F6 to the tools, down to Next, Enter.
            Key(Qt::Key_F6);
            for (int step = 0; step < 20 && Bar().FocusSlot() != SlotOf(desk_cmd::kPageNext);
                 ++step)
                Bar().KeyPress(Qt::Key_Down);
            ASSERT_EQ(Bar().FocusSlot(), SlotOf(desk_cmd::kPageNext));
            Key(Qt::Key_Return);
        } else if (frame < view.FrameCount()) {
            // The next time F6 lands on Next at once.
            Key(Qt::Key_F6);
            Key(Qt::Key_Return);
        }
        if (frame < view.FrameCount())
            ASSERT_TRUE(QTest::qWaitFor([&] { return view.CurrentFrame() == frame; }, 3000));
    }
    QAccessibleInterface* desk = Desk();
    for (const auto& [command, label] : {std::pair{desk_cmd::kPageNext, u"IDS_ICON_PAGENEXT"},
                                         std::pair{desk_cmd::kPagePrev, u"IDS_ICON_PAGEPREV"}}) {
        ASSERT_GE(SlotOf(command), 0);
        EXPECT_EQ(desk->child(SlotOf(command))->text(QAccessible::Name),
                  ToQString(m_env->Text(label)));
    }
    m_desk->SetSlideView(nullptr);
}

} // namespace
} // namespace kf
