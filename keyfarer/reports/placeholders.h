#pragma once

// Placeholders of the templates: names between percent signs ("%USER_NAME%") replaced by
// values. Filling is one pass over the text: a value is never searched for further
// placeholders, so a user or content name holding "%PAGE_NUM%" prints as it is. A name the
// values do not hold stays in the text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kf {

class PlaceholderValues
{
public:
    // Sets the value of %name% (name without the percent signs); a later Set of the same
    // name replaces the value.
    void Set(std::u16string_view name, std::u16string value);
    // The value of name, or null.
    const std::u16string* Find(std::u16string_view name) const;

private:
    std::vector<std::pair<std::u16string, std::u16string>> m_values;
};

std::u16string FillPlaceholders(std::u16string_view text, const PlaceholderValues& values);

} // namespace kf
