/*
 * Holds the four option values as strings indexed by Row, starting from a default
 * ConversionOptions. Typed text passes through TextChanged, which stores it and sets bad page
 * numbers back. The page-breaks row changes only through Choose. Options hands the values on in
 * row order.
 */
#include "core/optiongrid.h"

#include "core/pagenumbers.h"

namespace pw {

namespace {

// Kept in Row order, because Label indexes it by row.
const std::array<std::string, OptionGrid::kRows> kLabels = {
    "First Page to Convert", "Last Page to Convert", "Page Breaks", "Password"};

bool ValidRow(int row)
{
    return row >= 0 && row < OptionGrid::kRows;
}

} // namespace

OptionGrid::OptionGrid()
{
    Fill();
}

void OptionGrid::Fill()
{
    const ConversionOptions defaults;
    m_values = {defaults.firstPage, defaults.lastPage, defaults.pageBreaks, defaults.password};
}

const std::string& OptionGrid::Label(int row)
{
    // A row out of range gets this empty label.
    static const std::string none;
    return ValidRow(row) ? kLabels[std::size_t(row)] : none;
}

const std::vector<std::string>& OptionGrid::Choices()
{
    static const std::vector<std::string> choices = {"YES", "NO"};
    return choices;
}

OptionGrid::Editor OptionGrid::EditorFor(int row)
{
    // Chosen by row, not by value: a password that happens to read "NO" stays editable.
    return row == PageBreaks ? Editor::Choice : Editor::Text;
}

std::string OptionGrid::EditorText(int row) const
{
    if (!ValidRow(row))
        return std::string();
    const std::string& value = Value(row);
    // Only spaces are trimmed, so the default password of one space opens an empty text box.
    const auto first = value.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return value.substr(first, value.find_last_not_of(' ') - first + 1);
}

void OptionGrid::TextChanged(int row, const std::string& text)
{
    if (!ValidRow(row) || row == PageBreaks)
        return;
    std::string& value = m_values[std::size_t(row)];
    value = text;
    if (row == Password)
        return;
    // The digit loop finds nothing wrong in an empty value. "12a" on the last-page row becomes
    // "ALL PAGES", and on the first-page row it becomes "1".
    bool refused = IsPageNumberTooLarge(value);
    for (char c : value)
        refused = refused || c < '0' || c > '9';
    if (refused)
        value = row == LastPage ? std::string(kAllPages) : std::string("1");
}

bool OptionGrid::Refuses(int row, const std::string& text)
{
    return (row == FirstPage || row == LastPage) && IsPageNumberTooLarge(text);
}

void OptionGrid::Choose(int row, const std::string& choice)
{
    if (row != PageBreaks || (choice != "YES" && choice != "NO"))
        return;
    m_values[std::size_t(row)] = choice;
}

ConversionOptions OptionGrid::Options() const
{
    return {m_values[FirstPage], m_values[LastPage], m_values[PageBreaks], m_values[Password]};
}

} // namespace pw
