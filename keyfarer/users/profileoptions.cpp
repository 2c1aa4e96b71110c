#include "users/profileoptions.h"

#include "users/userprofile.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kf {

namespace {

using options_table::kRows;

// Two fields may share bytes only as the two halves of one value.
constexpr int BitRank(FieldKind kind)
{
    return kind == FieldKind::HighHalf16 || kind == FieldKind::HighNibble ? 1 : 0;
}

constexpr size_t Width(const RecordField& f)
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

constexpr size_t kNamedRows = [] {
    size_t n = 0;
    for (const OptionDescriptor& row : kRows)
        n += row.field.name ? 1 : 0;
    return n;
}();

// The named rows in offset order, the low half of a shared value first.
constexpr std::array<RecordField, kNamedRows> kFieldsByOffset = [] {
    std::array<RecordField, kNamedRows> fields{};
    size_t n = 0;
    for (const OptionDescriptor& row : kRows)
        if (row.field.name)
            fields[n++] = row.field;
    std::sort(fields.begin(), fields.end(), [](const RecordField& a, const RecordField& b) {
        return std::pair(a.offset, BitRank(a.kind)) < std::pair(b.offset, BitRank(b.kind));
    });
    return fields;
}();

// No field runs into the next one or past the profile, and a field that has no row of its own
// (a second key) names the offset of one that has.
constexpr bool TableFitsTheProfile()
{
    for (size_t i = 0; i < kNamedRows; ++i) {
        const RecordField& f = kFieldsByOffset[i];
        if (f.offset + Width(f) > CUserProfile::kSize)
            return false;
        if (i + 1 == kNamedRows)
            break;
        const RecordField& next = kFieldsByOffset[i + 1];
        const bool halves = next.offset == f.offset && BitRank(f.kind) == 0 &&
                            BitRank(next.kind) == 1 && Width(f) == Width(next);
        if (!halves && f.offset + Width(f) > next.offset)
            return false;
    }
    for (const OptionDescriptor& row : kRows) {
        if (row.field.name)
            continue;
        bool owned = false;
        for (const RecordField& f : kFieldsByOffset)
            owned = owned || (f.offset == row.field.offset && f.kind == row.field.kind);
        if (!owned)
            return false;
    }
    return true;
}
static_assert(TableFitsTheProfile(), "the profile's fields overlap or leave the profile");

} // namespace

std::span<const OptionDescriptor> ProfileOptions()
{
    return kRows;
}

std::vector<const OptionDescriptor*> OptionPageRows(OptionPageKind page)
{
    std::vector<const OptionDescriptor*> rows;
    for (const OptionDescriptor& row : kRows)
        if (row.field.name && row.onPage.page == page)
            rows.push_back(&row);
    // Place 0 wraps round to the largest place.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return uint8_t(a->onPage.place - 1) < uint8_t(b->onPage.place - 1);
    });
    return rows;
}

std::span<const RecordField> CUserProfile::Fields()
{
    return kFieldsByOffset;
}

} // namespace kf
