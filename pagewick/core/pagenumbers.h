#pragma once

#include <string>

// Page numbers as the converter takes them: it reads them into signed 32-bit integers, so a
// larger number wraps round to some other page (4294967298 becomes page 2) and the wrong
// pages would be converted without a word.

namespace pw {

/// The highest page number the converter takes, as text.
inline constexpr const char* kHighestPageNumber = "2147483647";

/// True when `text` is one or more decimal digits.
bool IsDigits(const std::string& text);

/// True when `text` is digits only and its value does not pass `kHighestPageNumber` (leading
/// zeros do not count).
bool IsPageNumberInRange(const std::string& text);

/// True when `text` is digits only but its value passes `kHighestPageNumber`.
bool IsPageNumberTooLarge(const std::string& text);

/// What the user is told about a page number above `kHighestPageNumber`.
std::string PageNumberTooLargeText(const std::string& text);

} // namespace pw
