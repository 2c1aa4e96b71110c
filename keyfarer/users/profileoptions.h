#pragma once

// The user profile's fields and options in one table (profileoptions.cpp). A row gives a
// field of the 6112-byte profile (its offset in userprofile.h) its name, kind and width; an
// option's row adds its key and rule in "DefConfig.ini" (defaultprofile.h) and the options
// page that edits it. Everything else is read from here: the profile's field list for the
// tools (CUserProfile::Fields), the defaults of a new account, the pages' field lists and the
// names "kftool options get" prints.
//
// The rows come in the order of the defaults file: its keys are read in this order and a key
// the file lacks is appended to its section in this order (the file an administrator edits
// keeps its shape). The fields without a default follow in offset order.
//
// Adding an option: its offset constant with a typed getter and setter in userprofile.h, its
// row in the table, and its control on the page that edits it.

#include "users/optionsheets.h"
#include "users/recordfield.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kf {

inline constexpr uint32_t kAnyOptionValue = 0xFFFFFFFFu;

// An option's key in "DefConfig.ini" and how the value read is taken: a number outside
// [lo, hi] (compared as unsigned) takes the default, then only the bits of mask are kept; a
// text is read up to capacity characters with its NUL. The key is the field's name unless
// Named gives another.
struct OptionDefault
{
    const char16_t* section = nullptr; // null: no key in the defaults file
    uint32_t value = 0;
    uint32_t lo = 0;
    uint32_t hi = kAnyOptionValue;
    uint32_t mask = kAnyOptionValue;
    const char16_t* text = nullptr; // texts: the default
    uint32_t capacity = 0;          // texts: characters read, with the NUL
    const char16_t* key = nullptr;

    constexpr OptionDefault Named(const char16_t* name) const
    {
        OptionDefault d = *this;
        d.key = name;
        return d;
    }
    constexpr OptionDefault Masked(uint32_t bits) const
    {
        OptionDefault d = *this;
        d.mask = bits;
        return d;
    }
};

// The page that edits an option, and the option's place among that page's fields (the order
// "kftool options get" lists them; 0: the page edits it, kftool leaves it out).
struct OptionPlace
{
    std::optional<OptionPageKind> page;
    uint8_t place = 0;
};

struct OptionDescriptor
{
    RecordField field; // name null: a second key of a field that has its own row
    OptionDefault def;
    OptionPlace onPage;
};

// The bytes a field covers (both halves of a shared value cover the whole of it).
constexpr size_t FieldBytes(const RecordField& f)
{
    switch (f.kind) {
    case FieldKind::U8:
    case FieldKind::LowNibble:
    case FieldKind::HighNibble:
        return 1;
    case FieldKind::U16:
        return 2;
    case FieldKind::Text:
        return 2 * size_t{f.size};
    case FieldKind::Bytes:
        return f.size;
    case FieldKind::DateTime:
        return 16;
    default:
        return 4;
    }
}

// Every row, in the table's order.
std::span<const OptionDescriptor> ProfileOptions();

// The rows of the fields a page edits, by their place (the ones kftool leaves out last).
std::vector<const OptionDescriptor*> OptionPageRows(OptionPageKind page);

} // namespace kf
