#pragma once

// The rules every option page shares: how a page reads the number in one of its edits, and
// how OK refuses a value. A page's state holds its controls as the user sees them: edits as
// text, lists as their index (-1: nothing chosen), boxes as bool. The pages (users/ui) and
// kftool's "options" subcommand both go through these rules, so a script gets exactly what a
// user typing the same values gets.
//
// The pages themselves: generaloptions.h, typingoptions.h, viewoptions.h and
// lookgameoptions.h (skin and game pages); which sheet holds which pages and when the user
// record is saved after it: optionsheets.h.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kf {

// A refused OK: the message key, the range text it is shown with (through "%s") and the
// control that gets the focus, by its name in the page's control table ("accuracy").
struct OptionRefusal
{
    std::u16string key;
    std::u16string range;
    std::string control;
    bool operator==(const OptionRefusal&) const = default;
};

// The number in an edit: decimal, an optional sign, blanks around it. Text that is not such
// a number reads as 0; a number too large for 32 bits reads as the nearest 32-bit value, so
// it is refused by any range rather than taken for 0.
int32_t ReadEditNumber(std::u16string_view text);

// The edit text of a number as a page writes it ("%d").
std::u16string EditText(int64_t value);

// The first code units of text, at most units of them, cut on whole characters: a surrogate
// pair is kept or dropped as one. Every text a page or the wizard stores into a profile field
// goes through it (a field holds its capacity - 1 code units).
std::u16string_view CutWhole(std::u16string_view text, size_t units);

// " lo -- hi ", the range text of the messages.
std::u16string RangeText(int lo, int hi);

// A refusal with key and the range text when the edit's number is outside lo..hi.
std::optional<OptionRefusal> CheckEditRange(std::u16string_view text, int lo, int hi,
                                            std::u16string_view key, std::string_view control);

} // namespace kf
