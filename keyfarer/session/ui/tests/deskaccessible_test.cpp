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
#include "session/ui/noticewnd.h"
#include "session/ui/standview.h"
#include "session/ui/typingdeskwnd.h"
#include "session/ui/typinginfownd.h"
#include "testsupport/tempdir.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kf {
namespace {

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
    EXPECT_EQ(m_statistics, 1);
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
}

// F6 leaves the text for the icon bar and comes back, and no key typed meanwhile is judged.
TEST_F(DeskAccessibleTest, F6MovesBetweenTextAndIconBarWithoutJudging)
{
    ASSERT_TRUE(m_desk->Session().StartFreeTyping());
    auto key = [this](int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        m_desk->HandleKey(&press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        m_desk->HandleKey(&release);
        QApplication::processEvents();
    };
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
    CDeskAnnouncer say(*m_env, &view);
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
        say.NextKey(s.ch, true, s.errors);
        EXPECT_EQ(view.accessibleName(), s.said) << int(s.ch);
    }
    EXPECT_FALSE(text(u"IDS_KEYNAME_SPACE").isEmpty());
    say.NextKey(0, false, 1);
    EXPECT_TRUE(say.Spoken().isEmpty());

    QWidget field;
    say.ModeEntered(&field);
    EXPECT_EQ(field.accessibleDescription(), text(u"IDS_ACC_GAMEVISUAL"));
}

// Typing a lesson through the desk, the typing view's name follows the text.
TEST_F(DeskAccessibleTest, TheDeskAnnouncesTheNextKeyAsALessonIsTyped)
{
    CUserProfile& o = m_env->UserOptions();
    o.SetLastCourse(u"Touch Typing: English (US)");
    o.SetLastLesson(u"#32 and #37: middle fingers");
    o.SetPracticeType(0);
    ASSERT_TRUE(m_desk->Session().StartLesson(false));
    m_desk->Session().TypeKey(13); // the phase notice
    QWidget* view = m_desk->StandView();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    auto said = [&] { return iface->text(QAccessible::Name); };
    auto nextKey = [this](char16_t ch) {
        auto text = [this](std::u16string_view key) { return m_env->Text(key); };
        return ToQString(FormatText(m_env->Text(u"IDS_ACC_NEXTKEY"),
                                    {FormatArg(SpokenKeyName(text, ch))}));
    };
    auto expected = [this] {
        char16_t ch = 0;
        m_env->Pump().ExpectedCharacter(ch);
        return ch;
    };
    ASSERT_NE(expected(), 0);
    EXPECT_EQ(said(), nextKey(expected()));
    for (int i = 0; i < 3; ++i) {
        m_desk->Session().TypeKey(expected());
        EXPECT_EQ(said(), nextKey(expected()));
    }
    m_desk->Session().TypeKey(expected() == u'q' ? u'z' : u'q');
    EXPECT_TRUE(said().endsWith(nextKey(expected())));
    EXPECT_NE(said(), nextKey(expected())); // the wrong stroke is said first
}

} // namespace
} // namespace kf
