/*
 * Parses CSV in one pass of a small state machine over the bytes, tracking whether the scanner is
 * inside quotes and whether the current field began with one. CsvField and CsvLine write records
 * back, quoting only the fields that need it, so ParseCsv reads them back as they were.
 */
#include "csv.h"

namespace kf {

bool ParseCsv(std::string_view text, std::vector<CsvRow>& rows, std::string& error)
{
    rows.clear();
    error.clear();
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    CsvRow row;
    std::string field;
    bool quoted = false;     // inside quotes
    bool wasQuoted = false;  // the field began with a quote
    bool anything = false;   // the record has content
    int line = 1;
    // endField moves the field into the row and resets wasQuoted, so the next field may open with
    // its own quote.
    const auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        wasQuoted = false;
    };
    const auto endRecord = [&] {
        // A record is kept only when it has content or a comma, so a blank line is skipped. For
        // "a," the final endField adds the empty text after the comma, giving two fields.
        if (anything || row.size() > 0) {
            endField();
            rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        anything = false;
        wasQuoted = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one quote: "a""b" gives a"b.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // After a closing quote only a comma or a line end may follow, so "ab"c fails here.
        if (wasQuoted && c != ',' && c != '\r' && c != '\n') {
            error = "line " + std::to_string(line) + ": text after a closing quote";
            return false;
        }
        if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = anything = true;
        } else if (c == ',') {
            anything = true;
            endField();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue; // the LF ends the record
        } else if (c == '\n' || c == '\r') {
            endRecord();
            ++line;
        } else {
            anything = true;
            field += c;
        }
    }
    if (quoted) {
        error = "line " + std::to_string(line) + ": a quote is never closed";
        return false;
    }
    endRecord();
    return true;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvLine(const CsvRow& fields)
{
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        out += CsvField(fields[i]);
    }
    return out + "\r\n";
}

} // namespace kf
