/*
 * Reads and writes the two settings files. ReadLines loads at most kSettingsReadLimit bytes and
 * drops a line that the limit cuts through. SplitLines breaks those bytes into lines, and
 * ReadQuotedField takes one field from a line; ReadSetupFile and ReadOptionsFile each pick their
 * line from the result. The writers build the whole text first and hand it to WriteFileAtomically.
 */
#include "core/settingsfiles.h"

#include "platform/filesystem.h"

#include <algorithm>

namespace pw {

std::vector<std::string> SplitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // A CR followed directly by LF ends one line, not two: "a\r\nb" gives "a", "b", while
        // "a\r\rb" gives "a", "", "b".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string ReadQuotedField(std::string_view line)
{
    const auto first = line.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::string();
    line.remove_prefix(first);
    if (line.front() == '"') {
        auto close = line.find('"', 1);
        const auto last = line.find_last_not_of(' ');
        // The last non-space byte is a quote after the first closing one, so the field takes the
        // inner quotes too: the line "a"b" gives a"b, not a.
        if (close != std::string_view::npos && line[last] == '"' && last > close)
            close = last;
        // With no closing quote, the field runs to the end of the line, trailing spaces included.
        if (close == std::string_view::npos)
            return std::string(line.substr(1));
        return std::string(line.substr(1, close - 1));
    }
    const auto comma = line.find(',');
    std::string_view field = line.substr(0, comma);
    const auto end = field.find_last_not_of(' ');
    // Leading spaces are already gone, so this is empty only when the line starts with a comma:
    // ",x" gives empty text.
    return std::string(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

namespace {

std::optional<std::vector<std::string>> ReadLines(const std::string& path)
{
    std::string bytes;
    // One byte more than the limit tells a file that is cut off from one that just fits.
    if (!ReadFileHead(path, kSettingsReadLimit + 1, bytes))
        return std::nullopt;
    // A read that returns limit+1 bytes marks the content as cut. Exactly the limit, or less,
    // counts as the whole file.
    const bool cut = bytes.size() > kSettingsReadLimit;
    bytes.resize(std::min(bytes.size(), kSettingsReadLimit));
    auto lines = SplitLines(bytes);
    // A line the limit cuts off is not read at all.
    if (cut && !lines.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        lines.pop_back();
    return lines;
}

} // namespace

std::optional<std::string> ReadSetupFile(const std::string& path)
{
    const auto lines = ReadLines(path);
    if (!lines || lines->size() < 4)
        return std::nullopt;
    // Whatever bytes it holds: the caller tells a usable folder from garbage.
    return ReadQuotedField((*lines)[3]);
}

bool UsableFolderName(const std::string& folder)
{
    return std::none_of(folder.begin(), folder.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

std::string SetupFileContents(const std::string& outputFolder)
{
    return "\"\"\r\n\"\"\r\n\"\"\r\n\"" + outputFolder + "\"\r\n\"2\"\r\n";
}

bool WriteSetupFile(const std::string& path, const std::string& outputFolder)
{
    // The view has length 3 so that it includes the NUL; a plain literal would stop before it.
    if (outputFolder.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
        return false;
    return WriteFileAtomically(path, SetupFileContents(outputFolder));
}

std::optional<int> ReadOptionsFile(const std::string& path)
{
    const auto lines = ReadLines(path);
    if (!lines)
        return std::nullopt;
    const std::string field = lines->empty() ? std::string() : ReadQuotedField(lines->front());
    // The leading number: an optional sign, then digits; anything else ends it.
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    long value = 0;
    // The loop stops once the value reaches 10, which keeps a long digit run from overflowing.
    // "123" stops at 12, which ends up as 0 like any value other than 1.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9' && value < 10; ++i)
        value = value * 10 + (field[i] - '0');
    if (negative)
        value = -value;
    // "-1" gives -1 and so 0. "+1" and "01" give 1, and " 1 ,x" gives 1 once the field rule trims
    // it.
    return value == 1 ? 1 : 0;
}

std::string OptionsFileContents(int reminderIndex)
{
    return std::to_string(reminderIndex) + "\r\n";
}

bool WriteOptionsFile(const std::string& path, int reminderIndex)
{
    return WriteFileAtomically(path, OptionsFileContents(reminderIndex));
}

} // namespace pw
