#include "session/bookpage.h"

#include <gtest/gtest.h>

#include <string>

namespace kf {
namespace {

// Every character 10 pixels wide, lines 20 high.
class FixedMetrics : public StandViewMetrics
{
public:
    int CharWidth(char16_t) const override { return 10; }
    int LineHeight() const override { return 20; }
    int AverageCharWidth() const override { return 10; }
    int LabelWidth(std::u16string_view label) const override
    {
        return 6 * static_cast<int>(label.size());
    }
};

TEST(BookPage, ABookReadsAsRunningTextWithParagraphs)
{
    const struct
    {
        const char16_t* book;
        const char16_t* typed;
    } cases[] = {
        {u"one\ntwo", u"one two"},
        {u"one\r\ntwo\r\n\r\nthree", u"one two\rthree"},
        {u"one \n  two", u"one two"},
        {u"one\n\n\n\nthree", u"one\rthree"},
        {u"end of page\n\fnext page", u"end of page next page"},
        {u"para\n\n\fnext", u"para\rnext"},
        {u"a\t\tb  c", u"a b c"},
        {u"\n\n  start\n\n", u"start"},
        {u"x\x01y\U0001F600z", u"xy\U0001F600z"},
        {u"old\rmac\r\rlines", u"old mac\rlines"},
    };
    for (const auto& c : cases) {
        const BookChunk chunk = BookChunkAt(c.book, 0, 1000);
        EXPECT_EQ(chunk.text, c.typed) << std::u16string(c.book).size();
        ASSERT_EQ(chunk.source.size(), chunk.text.size() + 1);
        // Every typed character stands for the same character of the book, blanks and
        // paragraph ends for the white space they replace.
        for (size_t i = 0; i < chunk.text.size(); ++i) {
            const char16_t at = c.book[chunk.source[i]];
            if (chunk.text[i] == u' ' || chunk.text[i] == u'\r')
                EXPECT_NE(std::u16string_view(u" \t\r\n\f").find(at), std::u16string_view::npos);
            else
                EXPECT_EQ(at, chunk.text[i]);
        }
    }
}

TEST(BookPage, TypingAChunkMovesThePositionToWhereTheNextPageStarts)
{
    const std::u16string book = u"Call me Ishmael.\nSome years ago,\n\nnever mind how long.";
    const BookChunk first = BookChunkAt(book, 0, 16);
    EXPECT_EQ(first.text, u"Call me Ishmael.");
    const uint32_t next = first.PositionAfter(first.text.size());
    EXPECT_EQ(next, 16u);
    const BookChunk second = BookChunkAt(book, next, 1000);
    EXPECT_EQ(second.text, u"Some years ago,\rnever mind how long.");
    EXPECT_EQ(second.PositionAfter(second.text.size()), book.size());
    EXPECT_TRUE(BookFinishedAt(book, static_cast<uint32_t>(book.size())));
    EXPECT_TRUE(BookFinishedAt(u"words\n\n  \f", 5));
    EXPECT_FALSE(BookFinishedAt(book, next));
    // Part of a chunk typed: the position stops after the last character typed.
    EXPECT_EQ(book.substr(second.PositionAfter(4)), u" years ago,\n\nnever mind how long.");
    // A surrogate pair is never cut at the chunk's end.
    EXPECT_EQ(BookChunkAt(u"ab\U0001F600", 0, 3).text, u"ab");
}

// The page of a book is the first page the view lays out: the same width, height and
// options give the same lines, and what is left starts the next page.
TEST(BookPage, ThePageIsTheFirstPageTheViewShows)
{
    FixedMetrics metrics;
    CStandViewLayout view;
    view.SetClientSize(220, 100); // 20 characters a line, 2 lines of 20 + 10 spacing
    view.SetMargins(10, 10, 10, 10);
    view.SetSpacing(0, 10);
    view.SetLabels(u"", u"");
    view.SetMetrics(&metrics);
    ASSERT_EQ(view.LinesPerPage(), 2);

    const std::u16string book =
        u"The quick brown fox jumps over the lazy dog and runs far away into the woods.";
    uint32_t position = 0;
    std::u16string pages;
    int count = 0;
    while (!BookFinishedAt(book, position)) {
        const BookChunk chunk = BookChunkAt(book, position, 4096);
        const uint32_t length = FirstPageLength(view, chunk.text);
        ASSERT_GT(length, 0u);
        // The same text in the view itself shows exactly this on its first page.
        CStandViewLayout shown = view;
        shown.SetText(chunk.text.data(), static_cast<uint32_t>(chunk.text.size()), nullptr, 0);
        EXPECT_EQ(shown.PageEnd(0), length);
        pages += chunk.text.substr(0, length) + u"|";
        position = chunk.PositionAfter(length);
        ASSERT_LT(++count, 10);
    }
    EXPECT_EQ(pages, u"The quick brown fox jumps over the lazy |dog and runs far away into the woods.|");
    EXPECT_EQ(FirstPageLength(view, u""), 0u);
}

} // namespace
} // namespace kf
