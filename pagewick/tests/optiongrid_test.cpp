/*
 * Checks OptionGrid, the four-row model behind the options grid: first page, last page, page
 * breaks and password. Each row has a fixed label, a default value and an editor kind, either a
 * text box or a yes/no choice. TextChanged checks typed text row by row and keeps the last
 * acceptable value, while Refuses decides beforehand which text the box may not take at all.
 * Choose only applies to the choice row. Options() hands the values on as ConversionOptions, and
 * Fill puts the defaults back.
 */
#include "core/optiongrid.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

TEST(OptionGridTest, RowsAndDefaults)
{
    OptionGrid grid;
    const char* labels[] = {"First Page to Convert", "Last Page to Convert", "Page Breaks", "Password"};
    // The password's default is a single space, which EditorText shows as an empty box.
    const char* values[] = {"1", "ALL PAGES", "YES", " "};
    for (int row = 0; row < OptionGrid::kRows; ++row) {
        EXPECT_EQ(OptionGrid::Label(row), labels[row]);
        EXPECT_EQ(grid.Value(row), values[row]);
    }
    EXPECT_EQ(OptionGrid::EditorFor(OptionGrid::PageBreaks), OptionGrid::Editor::Choice);
    for (int row : {0, 1, 3})
        EXPECT_EQ(OptionGrid::EditorFor(row), OptionGrid::Editor::Text);
    EXPECT_EQ(grid.EditorText(OptionGrid::Password), "");
    EXPECT_EQ(grid.EditorText(OptionGrid::LastPage), "ALL PAGES");
}

TEST(OptionGridTest, TypedTextIsCheckedAsItIsTyped)
{
    struct Case
    {
        int row;
        const char* typed;
        const char* value;
    };
    // Page rows take only digits and give a rejected text no effect, so the value stays at the
    // default; an empty text is taken, and there is no lower bound. Values up to 2147483647 pass,
    // and leading zeros do not count against that limit. The password row takes any text as typed.
    const Case cases[] = {
        {OptionGrid::FirstPage, "12", "12"},
        {OptionGrid::FirstPage, "1x", "1"},
        {OptionGrid::FirstPage, "x", "1"},
        {OptionGrid::FirstPage, " 3", "1"}, // a space is not a digit
        {OptionGrid::FirstPage, "", ""},    // nothing to reject
        {OptionGrid::FirstPage, "0", "0"},  // no range check
        {OptionGrid::LastPage, "abc", "ALL PAGES"},
        {OptionGrid::LastPage, "7", "7"},
        {OptionGrid::LastPage, "", ""},
        {OptionGrid::LastPage, "-1", "ALL PAGES"},
        {OptionGrid::FirstPage, "2147483647", "2147483647"},
        {OptionGrid::FirstPage, "4294967298", "1"}, // would wrap round to page 2
        {OptionGrid::LastPage, "2147483648", "ALL PAGES"},
        {OptionGrid::LastPage, "0002147483647", "0002147483647"},
        {OptionGrid::Password, "  a b\"c ", "  a b\"c "},
        {OptionGrid::Password, "NO", "NO"},
    };
    for (const Case& c : cases) {
        OptionGrid grid;
        grid.TextChanged(c.row, c.typed);
        EXPECT_EQ(grid.Value(c.row), c.value) << c.row << " '" << c.typed << "'";
    }
}

TEST(OptionGridTest, TheTextBoxRefusesPageNumbersTheConverterCannotTake)
{
    // Digit strings past 2147483647 are refused outright, whereas non-digit text is taken into the
    // box and only the value is set back. The password row never refuses anything.
    EXPECT_TRUE(OptionGrid::Refuses(OptionGrid::FirstPage, "2147483648"));
    EXPECT_TRUE(OptionGrid::Refuses(OptionGrid::LastPage, "99999999999999999999"));
    EXPECT_FALSE(OptionGrid::Refuses(OptionGrid::LastPage, "2147483647"));
    EXPECT_FALSE(OptionGrid::Refuses(OptionGrid::FirstPage, "12x")); // set back, not refused
    EXPECT_FALSE(OptionGrid::Refuses(OptionGrid::Password, "99999999999999999999"));
}

TEST(OptionGridTest, ChoicesAndOptions)
{
    OptionGrid grid;
    // NO is a valid choice; the next three calls give an invalid choice, a row with no choices and
    // a row with no text box, and each must leave the values unchanged.
    grid.Choose(OptionGrid::PageBreaks, "NO");
    grid.Choose(OptionGrid::PageBreaks, "maybe"); // not a choice
    grid.Choose(OptionGrid::Password, "YES");     // not a choice row
    grid.TextChanged(OptionGrid::PageBreaks, "X"); // the page-breaks row has no text box
    grid.TextChanged(OptionGrid::FirstPage, "2");
    grid.TextChanged(OptionGrid::LastPage, "4");
    grid.TextChanged(OptionGrid::Password, "pw");
    const ConversionOptions options = grid.Options();
    EXPECT_EQ(options.firstPage, "2");
    EXPECT_EQ(options.lastPage, "4");
    EXPECT_EQ(options.pageBreaks, "NO");
    EXPECT_EQ(options.password, "pw");
    // A password that reads "NO" still opens the text box.
    EXPECT_EQ(OptionGrid::EditorFor(OptionGrid::Password), OptionGrid::Editor::Text);
    // Fill restores the defaults of the rows that were changed, including the one-space password.
    grid.Fill();
    EXPECT_EQ(grid.Value(OptionGrid::PageBreaks), "YES");
    EXPECT_EQ(grid.Value(OptionGrid::Password), " ");
}

} // namespace
} // namespace pw
