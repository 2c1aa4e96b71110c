// The desk session typing a user's book: a page at a time as an untimed test, the position
// kept across sessions (as across restarts of the program), a page left before its end
// coming again.
#include "session/desksession.h"

#include "session/paradigmpump.h"
#include "session/resultevaluation.h"
#include "testsupport/deskfixture.h"
#include "users/bookmarks.h"
#include "users/bookshelf.h"
#include "users/resultrecord.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

class DeskBookTest : public test::DeskSessionFixture
{
protected:
    void SetUp() override
    {
        DeskSessionFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LogIn(u"anna", u"Anna"));
        m_dir.Write("in/novel.txt", "Call me Ishmael.\nSome years ago, never mind\nhow long.\n");
        ASSERT_EQ(Shelf().Add(m_dir.File("in/novel.txt"), {}, false), AddBookResult::Added);
        m_view.pageLength = 17; // the view's pages hold 17 characters
    }
    BookShelf Shelf() { return BookShelf::OfUserFile(UserFile(u"anna")); }
    std::u16string Sample() const
    {
        return std::u16string(m_env->Pump().Sample().substr(0, m_env->Pump().Length()));
    }
    void TypeAll(const std::u16string& text)
    {
        for (char16_t ch : text)
            Type(ch, 700);
    }
};

TEST_F(DeskBookTest, ABookIsTypedAPageAtATimeAndResumedInTheNextSession)
{
    m_dialogs->chooseBook = u"novel";
    ASSERT_TRUE(m_session->StartTest(true));
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
    EXPECT_EQ(Sample(), u"Call me Ishmael. ");
    EXPECT_EQ(m_session->Clock().LimitSeconds(), 0u) << "a book's page is untimed";
    EXPECT_EQ(m_env->CurrentResult().LessonName(), u"novel, page 1");
    TypeAll(Sample());
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_EQ(m_env->CurrentResult().EndReason(), abort_type::kFinished);
    EXPECT_EQ(m_env->CurrentResult().ExerciseKind(), kind::kTest);

    // The next session (the program started again) resumes on the following page.
    m_session = std::make_unique<DeskSession>(m_env->Objects(), m_view, *m_dialogs, m_music);
    ASSERT_TRUE(m_session->StartBook(u"novel"));
    EXPECT_EQ(Sample(), u"Some years ago, n");
    EXPECT_EQ(m_env->CurrentResult().LessonName(), u"novel, page 2");
    // Left before its end: the page comes again.
    TypeAll(u"Some");
    m_session->Abort();
    ASSERT_TRUE(m_session->StartBook(u"novel"));
    EXPECT_EQ(Sample(), u"Some years ago, n");

    // "Once again" after a page typed to its end is the next page; after the last page the
    // book is done and the desk says so.
    m_dialogs->nextChoice.recommendation = recommendation::kOnceAgain;
    TypeAll(Sample());
    EXPECT_EQ(Sample(), u"ever mind how lon");
    TypeAll(Sample());
    EXPECT_EQ(Sample(), u"g.");
    // The last page is typed in less than the half second an exercise needs to count: the
    // page counts all the same.
    Type(u'g', 100);
    Type(u'.', 100);
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages().back().key, u"IDS_MES_BOOKFINISHED");
    BookMarks marks;
    ASSERT_EQ(marks.Load(Shelf().MarksPath()), BookMarks::LoadResult::Loaded);
    EXPECT_EQ(marks.Find(u"novel")->pagesTyped, 4u);
    EXPECT_EQ(marks.Find(u"novel")->position, marks.Find(u"novel")->length); // the last line break passed

    // A test text afterwards is an ordinary timed test again.
    ASSERT_TRUE(m_session->StartFreeTyping());
    EXPECT_EQ(m_session->Book(), nullptr);
}

// An input method commits several characters at once. When one of them ends the page and
// "once again" brings the next page, the rest of that commit belongs to the page it was typed
// on, not to the next one.
TEST_F(DeskBookTest, TheRestOfACommitThatEndedThePageIsNotTypedIntoTheNext)
{
    EXPECT_FALSE(m_session->TakesComposedText()) << "the idle desk";
    m_dialogs->nextChoice.recommendation = recommendation::kOnceAgain;
    ASSERT_TRUE(m_session->StartBook(u"novel"));
    EXPECT_TRUE(m_session->TakesComposedText());
    const std::u16string page = Sample();
    ASSERT_EQ(page, u"Call me Ishmael. ");
    TypeAll(page.substr(0, page.size() - 2));
    m_now += 700;
    m_session->TypeComposedText(u". Some");
    ASSERT_EQ(m_dialogs->results.size(), 1u);
    EXPECT_EQ(Sample(), u"Some years ago, n");
    EXPECT_EQ(m_session->Mode(), desk_mode::kTest);
    EXPECT_EQ(m_env->Pump().Position(), 0u);
    // The next commit is the new page's.
    m_session->TypeComposedText(u"So");
    EXPECT_EQ(m_env->Pump().Position(), 2u);
    EXPECT_EQ(m_env->Pump().Correct(), 2u);
}

TEST_F(DeskBookTest, AChangedOrMissingBookIsToldAndNothingElseIsLost)
{
    ASSERT_TRUE(m_session->StartBook(u"novel"));
    TypeAll(Sample());
    m_dir.Write("Data/Account/anna.books/novel.txt", "An entirely new text.");
    m_env->ClearMessages();
    ASSERT_TRUE(m_session->StartBook(u"novel"));
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages()[0].key, u"IDS_MES_BOOKCHANGED");
    EXPECT_EQ(Sample(), u"An entirely new t");
    m_session->ReturnToIdleDesk();

    ASSERT_TRUE(Shelf().Remove(u"novel"));
    m_env->ClearMessages();
    EXPECT_FALSE(m_session->StartBook(u"novel"));
    ASSERT_EQ(m_env->Messages().size(), 1u);
    EXPECT_EQ(m_env->Messages()[0].key, u"IDS_ERR_LOADBOOK");
    EXPECT_EQ(m_session->Mode(), desk_mode::kIdle);
}

} // namespace
} // namespace kf
