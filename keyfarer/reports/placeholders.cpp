/*
 * Keeps placeholder values as name/value pairs in the order they were first set, with linear
 * lookups, and fills "%NAME%" occurrences in one left-to-right pass.
 */
#include "reports/placeholders.h"

namespace kf {

void PlaceholderValues::Set(std::u16string_view name, std::u16string value)
{
    for (auto& entry : m_values) {
        if (entry.first == name) {
            entry.second = std::move(value);
            return;
        }
    }
    m_values.emplace_back(std::u16string(name), std::move(value));
}

const std::u16string* PlaceholderValues::Find(std::u16string_view name) const
{
    for (const auto& entry : m_values) {
        if (entry.first == name)
            return &entry.second;
    }
    return nullptr;
}

std::u16string FillPlaceholders(std::u16string_view text, const PlaceholderValues& values)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find(u'%', i);
        if (open == std::u16string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, open - i));
        const size_t close = text.find(u'%', open + 1);
        if (close != std::u16string_view::npos) {
            // Only a name found in the values uses up both percent signs. For "100% of %X%", the
            // name " of " is unknown, so the first "%" stays as text and the scan resumes just
            // after it, which lets "%X%" still be replaced.
            if (const std::u16string* value = values.Find(text.substr(open + 1, close - open - 1))) {
                out += *value;
                i = close + 1;
                continue;
            }
        }
        // Not a placeholder: the percent sign is text and the next one may open a name.
        out += u'%';
        i = open + 1;
    }
    return out;
}

} // namespace kf
