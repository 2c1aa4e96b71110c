// What a screen reader and a keyboard-only user get of the desk: the tool icons as named
// buttons with their tips, pressed through assistive technology or with the keyboard, and the
// notice and figures read as texts.
#include "session/ui/deskaccessible.h"
#include "kf_testpaths.h"

#include "platform/codes.h"
#include "session/ui/localdeskenvironment.h"
#include "platform/qt/qtext.h"
#include "session/ui/noticewnd.h"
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
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_statistics == 1; }, 2000));
    bar.SetKeyFocus(false);
    EXPECT_EQ(bar.FocusSlot(), -1);
    EXPECT_FALSE(bar.KeyPress(Qt::Key_Return));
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

} // namespace
} // namespace kf
