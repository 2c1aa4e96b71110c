#pragma once

// The translator's check of a string file against the English one: every English key must
// be there, and each text must carry the same placeholders ("%d", "%s", "%.1f"; "%%" is a
// plain percent sign) in the same order, since the program fills them in that order.

#include <string>
#include <string_view>
#include <vector>

namespace kf {

class CResString;

struct StringCheckIssue
{
    enum class Kind { Missing, Placeholders };
    Kind kind;
    std::u16string key;
    std::u16string english;    // the placeholders of the English text, blank-separated
    std::u16string translated; // those of the translation (empty for a missing key)
};

// The placeholders of a text in order ("%d", "%.1f", ...); a lone "%" that starts no
// conversion counts as "%" so that it shows as a difference.
std::vector<std::u16string> Placeholders(std::u16string_view text);

// The issues of translation against english, in the English file's key order.
std::vector<StringCheckIssue> CheckTranslation(const CResString& english,
                                               const CResString& translation);

} // namespace kf
