/*
 * Extracts printf-style placeholders from texts and compares them key by key between the English
 * table and a translation. CheckTranslation walks the English entries in file order and reports a
 * key that the translation cannot look up as Missing. For every other key it compares the two
 * placeholder lists exactly.
 */
#include "stringcheck.h"

#include "content/resstring.h"

namespace kf {

namespace {

bool IsConversion(char16_t c)
{
    return std::u16string_view(u"diuxXcsfeEgGp").find(c) != std::u16string_view::npos;
}

bool IsSpecPart(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u' ' ||
           c == u'#' || c == u'l' || c == u'h' || c == u'I';
}

std::u16string Joined(const std::vector<std::u16string>& parts)
{
    std::u16string out;
    for (const std::u16string& p : parts) {
        if (!out.empty())
            out += u' ';
        out += p;
    }
    return out;
}

} // namespace

std::vector<std::u16string> Placeholders(std::u16string_view text)
{
    std::vector<std::u16string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && IsSpecPart(text[j]))
            ++j;
        // Otherwise only "%" is recorded and i stays where it is, so "%q" gives "%" and the q is
        // then read as plain text.
        if (j < text.size() && IsConversion(text[j])) {
            out.emplace_back(text.substr(i, j - i + 1));
            i = j;
        } else {
            out.emplace_back(u"%");
        }
    }
    return out;
}

std::vector<StringCheckIssue> CheckTranslation(const CResString& english,
                                               const CResString& translation)
{
    std::vector<StringCheckIssue> issues;
    for (const auto& [key, text] : english.Entries()) {
        std::u16string translated;
        if (!translation.LookupString(translated, key)) {
            issues.push_back({StringCheckIssue::Kind::Missing, key, Joined(Placeholders(text)), {}});
            continue;
        }
        const std::vector<std::u16string> want = Placeholders(text);
        const std::vector<std::u16string> got = Placeholders(translated);
        // The lists compare as strings, so "%d" against "%i" or "%5d" counts as a difference.
        if (want != got)
            issues.push_back(
                {StringCheckIssue::Kind::Placeholders, key, Joined(want), Joined(got)});
    }
    return issues;
}

} // namespace kf
