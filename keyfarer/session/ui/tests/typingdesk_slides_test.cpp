// Slide lessons on the typing desk, driven offscreen on a copy of the staged installation:
// the shipped English course's slide lessons shown in the slide view (frames, caption, keys
// of the user's keyboard), paged with the icons while typed keys are ignored, followed by the
// practice (Type 2) or the idle desk (Type 1); the back and next-lesson icons, and leaving and
// returning to the program.
#include "session/ui/typingdeskwnd.h"
#include "kf_testpaths.h"

#include "content/data_extralesson.h"
#include "platform/clock.h"
#include "platform/codes.h"
#include "session/paradigmpump.h"
#include "session/ui/deskslideshow.h"
#include "session/ui/localdeskenvironment.h"
#include "session/ui/noticewnd.h"
#include "session/ui/standview.h"
#include "session/ui/typinginfownd.h"
#include "session/ui/view_extralesson.h"
#include "session/ui/viewwnd.h"
#include "skin/typingaspect.h"
#include "testsupport/deskfixture.h"
#include "users/userprofile.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace kf {
namespace {

constexpr char16_t kWelcome[] = u"Welcome to touch typing";
constexpr char16_t kHomeKeys[] = u"#33 and #36: the home keys";

// The tick stands still: slides count no time.
class DeskSlidesTest : public test::DeskFixture<LocalDeskEnvironment>
{
protected:
    DeskSlidesTest() { m_now = 1000000; }
    void SetUp() override
    {
        DeskFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_slides = std::make_unique<DeskSlideShow>(*m_env);
        m_desk = std::make_unique<CTypingDeskWnd>(*m_env);
        m_desk->SetSlideView(m_slides.get());
        m_desk->StandView()->SetPageTurnAnimation(false);
        m_desk->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_desk.reset();
        m_slides.reset();
        DeskFixture::TearDown();
    }

    bool Start(const char16_t* lesson)
    {
        m_env->UserOptions().SetLastLesson(lesson);
        const bool started = m_desk->Session().StartLesson(false);
        QApplication::processEvents();
        return started;
    }
    CView_ExtraLesson& View() { return *m_slides->SlideView(); }
    QString Words() const
    {
        QString all;
        for (const SlidePartLayout& part : m_slides->SlideView()->Layout().parts)
            for (const SlideTextLine& line : part.lines)
                all += line.text + u' ';
        return all.simplified();
    }
    QRect HostRect() const { return m_desk->ViewHost()->geometry(); }
    QRect Rect(const SkinRect& r) const { return QRect(r.left, r.top, r.Width(), r.Height()); }

    std::unique_ptr<DeskSlideShow> m_slides;
    std::unique_ptr<CTypingDeskWnd> m_desk;
};

TEST_F(DeskSlidesTest, TheHomeKeysSlidesShowOnTheDeskAndThePracticeFollowsTheLastOne)
{
    ASSERT_TRUE(Start(kHomeKeys));
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kSlideShow);
    EXPECT_EQ(m_desk->Session().Caption(), u"F and J: the home keys");

    // The slide view takes the text view's and the panel's place.
    EXPECT_TRUE(View().isVisible());
    EXPECT_FALSE(m_desk->StandView()->isVisible());
    EXPECT_FALSE(m_desk->InfoPanel()->isVisible());
    EXPECT_EQ(HostRect(), Rect(m_env->Look().SlideViewRect()));
    EXPECT_EQ(View().size(), HostRect().size());

    // The first frame as the desk shows it: its words with the user's keys, its picture.
    ASSERT_EQ(View().FrameCount(), 3);
    EXPECT_EQ(View().CurrentFrame(), 0);
    EXPECT_EQ(View().Layout().caption, "Slide 1 of 3");
    EXPECT_TRUE(Words().startsWith("Find F and J Put your left index finger on F"))
        << Words().toStdString();
    const CData_ExtraLesson& show = m_env->Pump().SlideShow();
    const SlidePart* picturePart = nullptr;
    for (int j = 0; j < show.Frame(0)->partCount; ++j)
        if (show.Part(0, j)->type == SlidePart::kPicture)
            picturePart = show.Part(0, j);
    ASSERT_TRUE(picturePart && picturePart->picture);
    const QImage desk = m_desk->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const BmpImage& bmp = *picturePart->picture;
    for (const QPoint at : {QPoint(bmp.Width() / 2, bmp.Height() / 2), QPoint(60, 40)}) {
        const QPoint onDesk =
            View().mapTo(m_desk.get(), QPoint(picturePart->left, picturePart->top) + at);
        EXPECT_EQ(desk.pixel(onDesk) & 0xFFFFFF, bmp.Pixel(at.x(), at.y()) & 0xFFFFFF);
    }

    // Keys are ignored while slides show; the page icons page; none goes before the first.
    m_desk->Session().TypeKey(u'f');
    m_desk->Session().TypeKey(13);
    m_desk->Session().TypeKey(27);
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kSlideShow);
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    EXPECT_FALSE(m_desk->RunCommand(desk_cmd::kPagePrev));
    EXPECT_EQ(View().CurrentFrame(), 0);
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));
    EXPECT_EQ(View().CurrentFrame(), 2);
    EXPECT_EQ(View().Layout().caption, "Slide 3 of 3");
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPagePrev));
    EXPECT_EQ(View().CurrentFrame(), 1);
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));

    // After the last frame: the lesson's practice, its phase notice first.
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));
    QApplication::processEvents();
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kLesson);
    EXPECT_EQ(m_env->Pump().Kind(), kind::kLesson);
    EXPECT_GT(m_env->Pump().Length(), 0u);
    EXPECT_EQ(m_desk->Session().AwaitedKey(), 13);
    EXPECT_TRUE(m_desk->Notice()->isVisible());
    EXPECT_FALSE(View().isVisible());
    EXPECT_TRUE(m_desk->InfoPanel()->isVisible());
    EXPECT_EQ(HostRect(), Rect(m_env->Look().TextViewRect()));
    m_desk->Session().TypeKey(13);
    char16_t expected = 0;
    ASSERT_TRUE(m_env->Pump().ExpectedCharacter(expected));
    m_desk->Session().TypeKey(expected);
    EXPECT_EQ(m_env->Pump().Position(), 1u);
}

TEST_F(DeskSlidesTest, TheWelcomeSlidesAreTheWholeLessonAndEndAtTheDesk)
{
    ASSERT_TRUE(Start(kWelcome));
    ASSERT_EQ(m_desk->Session().Mode(), desk_mode::kSlideShow);
    ASSERT_EQ(View().FrameCount(), 5);
    for (int f = 1; f < 5; ++f) {
        EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));
        EXPECT_EQ(View().CurrentFrame(), f);
        if (f == 2) { // the home row, with the keys of the user's keyboard
            EXPECT_TRUE(Words().contains("Left hand: A S D F Right hand: J K L ;"))
                << Words().toStdString();
        }
    }
    EXPECT_TRUE(Words().contains("Next lesson: F and J, the home keys.")) << Words().toStdString();
    EXPECT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));
    QApplication::processEvents();
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kIdle);
    EXPECT_TRUE(m_env->Messages().empty());
    EXPECT_FALSE(View().isVisible());
    // Back at the idle desk, which tells the user where he stands in place of a text.
    EXPECT_TRUE(m_desk->Notice()->isVisible());
    EXPECT_TRUE(m_desk->InfoPanel()->isVisible());
    EXPECT_EQ(HostRect(), Rect(m_env->Look().TextViewRect()));
    // The next start goes on with the lesson after the slides, not the slides again.
    EXPECT_EQ(m_env->UserOptions().LastLesson(), kHomeKeys);
}

TEST_F(DeskSlidesTest, BackNextLessonAndReturningToTheProgram)
{
    ASSERT_TRUE(Start(kWelcome));
    ASSERT_TRUE(m_desk->RunCommand(desk_cmd::kPageNext));

    // Leaving the program and coming back keeps the slide where it was, drawn again.
    m_desk->Activate(false);
    m_desk->Activate(true);
    QApplication::processEvents();
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kSlideShow);
    EXPECT_EQ(View().CurrentFrame(), 1);
    EXPECT_TRUE(View().isVisible());
    EXPECT_EQ(View().Layout().caption, "Slide 2 of 5");

    // The next lesson of the course is the home keys lesson, slides first.
    ASSERT_TRUE(m_desk->RunCommand(desk_cmd::kNextLesson));
    QApplication::processEvents();
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kSlideShow);
    EXPECT_EQ(View().FrameCount(), 3);
    EXPECT_EQ(View().CurrentFrame(), 0);
    EXPECT_EQ(m_env->UserOptions().LastLesson(), kHomeKeys);

    // Back leaves the slides for the idle desk without a result.
    ASSERT_TRUE(m_desk->RunCommand(desk_cmd::kBack));
    QApplication::processEvents();
    EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kIdle);
    EXPECT_FALSE(View().isVisible());
    EXPECT_TRUE(m_env->Messages().empty());
}

TEST_F(DeskSlidesTest, AShowThatCannotBeShownIsReportedOnceAndThePracticeGoesOn)
{
    const std::filesystem::path file =
        m_dir.path() / "Data" / "Tutorial" / "English" / "TouchTyping" / "homekeys.sld";
    const struct
    {
        const char* what;
        bool remove;
        const char16_t* key;
    } cases[] = {
        {"missing", true, u"IDS_ERR_FILENOTFOUND"},
        {"no slide show", false, u"IDS_ERR_LOADTUTORIALDATA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.remove)
            std::filesystem::remove(file);
        else
            m_dir.Write("Data/Tutorial/English/TouchTyping/homekeys.sld",
                        test::Utf16Bytes(u"[Header]\r\nTAG=NOT_A_SHOW\r\n", true));
        m_env->ClearMessages();
        ASSERT_TRUE(Start(kHomeKeys));
        ASSERT_EQ(m_env->Messages().size(), 1u);
        EXPECT_EQ(m_env->Messages()[0].key, c.key);
        EXPECT_NE(m_env->Messages()[0].text.find(u"homekeys.sld"), std::u16string::npos);
        EXPECT_EQ(m_desk->Session().Mode(), desk_mode::kLesson);
        EXPECT_FALSE(View().isVisible());
        m_desk->Session().ReturnToIdleDesk();
    }
}

} // namespace
} // namespace kf
