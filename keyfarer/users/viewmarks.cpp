/*
 * Maps a user's space and tab marks between their stored and shown forms. Shown replaces a stored
 * shipped default with the language's text, and Stored turns that text back into the shipped
 * default, so the pair round-trips an untouched mark.
 */
#include "users/viewmarks.h"

namespace kf {

namespace {

constexpr std::u16string_view kSpaceKey = u"IDS_VIEWMARK_SPACE";
constexpr std::u16string_view kTabKey = u"IDS_VIEWMARK_TAB";

// The language's text of a shipped mark; the shipped mark itself without one.
std::u16string Translated(std::u16string_view shipped, std::u16string_view key,
                          const ViewMarkTexts& text)
{
    // A missing text function, an empty text or the key echoed back all fall back to the shipped
    // mark.
    std::u16string t = text ? text(key) : std::u16string();
    return t.empty() || t == key ? std::u16string(shipped) : t;
}

std::u16string Shown(std::u16string_view stored, std::u16string_view shipped,
                     std::u16string_view key, const ViewMarkTexts& text)
{
    return stored == shipped ? Translated(shipped, key, text) : std::u16string(stored);
}

std::u16string Stored(std::u16string_view shown, std::u16string_view shipped,
                      std::u16string_view key, const ViewMarkTexts& text)
{
    // Typing the shipped "SP" itself under German also stores "SP", which then shows as the
    // language's mark.
    return shown == Translated(shipped, key, text) ? std::u16string(shipped)
                                                   : std::u16string(shown);
}

} // namespace

std::u16string ShownSpaceMark(std::u16string_view stored, const ViewMarkTexts& text)
{
    return Shown(stored, kDefaultSpaceMark, kSpaceKey, text);
}

std::u16string ShownTabMark(std::u16string_view stored, const ViewMarkTexts& text)
{
    return Shown(stored, kDefaultTabMark, kTabKey, text);
}

std::u16string StoredSpaceMark(std::u16string_view shown, const ViewMarkTexts& text)
{
    return Stored(shown, kDefaultSpaceMark, kSpaceKey, text);
}

std::u16string StoredTabMark(std::u16string_view shown, const ViewMarkTexts& text)
{
    return Stored(shown, kDefaultTabMark, kTabKey, text);
}

} // namespace kf
