#pragma once

// Comma-separated values as RFC 4180 has them: fields in double quotes may hold commas, line
// breaks and doubled quotes; records end with CRLF or LF. Used for class lists in and class
// results out.

#include <string>
#include <string_view>
#include <vector>

namespace kf {

using CsvRow = std::vector<std::string>;

// Splits UTF-8 text (a leading byte order mark is dropped) into records of fields. Empty
// lines are skipped. False with a description (naming the line) for a quote left open or
// text after a closing quote.
bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error);

// The field as written: quoted when it holds a comma, a quote, CR or LF (quotes doubled).
std::string CsvField(std::string_view text);
// The fields joined with commas, ended with CRLF.
std::string CsvLine(const CsvRow& fields);

} // namespace kf
