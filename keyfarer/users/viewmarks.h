#pragma once

// The marks that stand for a blank and a tab in the typing view, on the key-delay page and in
// the games: the user's "Space_String" and "Tab_String". The shipped defaults ("SP", "TAB")
// are English abbreviations, so while a user keeps one it is shown in the interface language
// instead ("IDS_VIEWMARK_SPACE", "IDS_VIEWMARK_TAB": "LZ" in German). The option page shows
// the same and stores the language's mark back as the shipped default, so an untouched mark
// keeps following the language; a mark the user typed himself is his, in any language.

#include <functional>
#include <string>
#include <string_view>

namespace kf {

inline constexpr std::u16string_view kDefaultSpaceMark = u"SP";
inline constexpr std::u16string_view kDefaultTabMark = u"TAB";

// Interface texts by key; a key it does not know gives an empty text or the key itself.
using ViewMarkTexts = std::function<std::u16string(std::u16string_view key)>;

// The stored mark as it is shown.
std::u16string ShownSpaceMark(std::u16string_view stored, const ViewMarkTexts& text);
std::u16string ShownTabMark(std::u16string_view stored, const ViewMarkTexts& text);

// The mark to store for one the option page shows.
std::u16string StoredSpaceMark(std::u16string_view shown, const ViewMarkTexts& text);
std::u16string StoredTabMark(std::u16string_view shown, const ViewMarkTexts& text);

} // namespace kf
