#pragma once

// The fields of one line of a plain settings or source file: runs of characters between
// blanks and tabs, as views into the line.

#include <string_view>
#include <vector>

namespace kf {

inline std::vector<std::string_view> BlankSeparatedFields(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t')
            ++j;
        if (j > i)
            out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

} // namespace kf
