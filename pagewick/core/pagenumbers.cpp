/*
 * Judges page-number text against the converter's highest page number by comparing digit strings
 * instead of parsing them, so no run of digits is too long to judge. It also builds the message
 * for a number past that limit.
 */
#include "core/pagenumbers.h"
#include "core/uitext.h"

#include <cstring>

namespace pw {

bool IsDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

bool IsPageNumberInRange(const std::string& text)
{
    if (!IsDigits(text))
        return false;
    const auto first = text.find_first_not_of('0');
    if (first == std::string::npos)
        return true; // zero: the converter starts at the first page
    // With leading zeros dropped, "007" becomes "7". "0002147483648" keeps ten digits, the limit's
    // length, and compares greater, so it is out of range.
    const std::string value = text.substr(first);
    const std::size_t highest = std::strlen(kHighestPageNumber);
    // Same length: digit strings compare like their numbers.
    return value.size() < highest || (value.size() == highest && value <= kHighestPageNumber);
}

bool IsPageNumberTooLarge(const std::string& text)
{
    return IsDigits(text) && !IsPageNumberInRange(text);
}

std::string PageNumberTooLargeText(const std::string& text)
{
    return Fill(Tr("page %1 is past the highest page number, %2"), {text, kHighestPageNumber});
}

} // namespace pw
