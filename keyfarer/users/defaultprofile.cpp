/*
 * Builds a new account's profile image from the default-settings file. It checks the file's tag,
 * then walks the options table in order, reads each row's key from its section as text or as a
 * number, checks the number's range and stores it into the field's bytes through Store. Rows with
 * no section are skipped. All work is done on a local image, copied to the caller only on success,
 * so a wrong tag leaves the caller's profile as it was.
 */
#include "defaultprofile.h"

#include "content/profilesettings.h"
#include "users/profileoptions.h"
#include "platform/lasterror.h"

#include <cstdint>

namespace kf {

namespace {

using P = CUserProfile;
using K = FieldKind;

// Writes v into the field by its kind. The half and nibble kinds read the current bytes and keep
// the other part, so two rows sharing one offset can be stored in either order. Example: with
// 0x12345678 stored, LowHalf16 with v = 0xABCD gives 0x1234ABCD.
void Store(CUserProfile& p, const RecordField& f, uint32_t v)
{
    switch (f.kind) {
    case K::U8:
        p.SetU8(f.offset, static_cast<uint8_t>(v));
        break;
    case K::U32:
        p.SetU32(f.offset, v);
        break;
    case K::I32:
        p.SetI32(f.offset, static_cast<int32_t>(v));
        break;
    case K::LowHalf16:
        p.SetU32(f.offset, (p.U32(f.offset) & 0xFFFF0000u) | (v & 0xFFFFu));
        break;
    case K::HighHalf16:
        // The shift drops v's upper bits: v = 0x1ABCD puts 0xABCD in the high half.
        p.SetU32(f.offset, (p.U32(f.offset) & 0xFFFFu) | (v << 16));
        break;
    case K::LowNibble:
        p.SetU8(f.offset, static_cast<uint8_t>((p.U8(f.offset) & 0xF0) | (v & 0x0F)));
        break;
    case K::HighNibble:
        p.SetU8(f.offset, static_cast<uint8_t>((p.U8(f.offset) & 0x0F) | ((v & 0x0F) << 4)));
        break;
    default:
        break;
    }
}

// The key of a row: the field's name unless the row names another.
std::u16string KeyOf(const OptionDescriptor& row)
{
    // With no key of its own, the row's char field name is copied unit by unit into a UTF-16 key.
    if (row.def.key)
        return row.def.key;
    return std::u16string(row.field.name, row.field.name + std::char_traits<char>::length(row.field.name));
}

} // namespace

bool LoadDefaultProfile(std::u16string_view path, CUserProfile& profile)
{
    const std::u16string tag = ReadProfileText(path, u"General", u"Tag", u"", 260);
    if (tag != kDefConfigTag) {
        SetLastError(err::InvalidData);
        return false;
    }
    CUserProfile p;
    for (const OptionDescriptor& row : ProfileOptions()) {
        const OptionDefault& d = row.def;
        if (!d.section)
            continue;
        const std::u16string key = KeyOf(row);
        if (row.field.kind == K::Text) {
            p.SetText(row.field.offset, row.field.size,
                      ReadProfileText(path, d.section, key, d.text, d.capacity));
            continue;
        }
        uint32_t v = ReadProfileNumber(path, d.section, key, d.value);
        // Example: with lo 1 and hi 20, a stored 0 or 25 becomes the row's default.
        if (v < d.lo || v > d.hi)
            v = d.value;
        Store(p, row.field, v & d.mask);
        // The check runs right after the full-mark row is stored, so it sees only a pass speed
        // stored by an earlier row. Example: full mark 300 and pass 300 make the pass 150.
        if (row.field.offset == P::kSingleFullmark && p.SinglePass() >= p.SingleFullmark())
            p.SetSinglePass(p.SingleFullmark() / 2);
    }
    // These flags are set after all rows, so no table row can change them.
    for (size_t i = 0; i < 3; ++i)
        p.SetNewUserFlag(i, 1);
    profile = p;
    SetLastError(err::Success);
    return true;
}

} // namespace kf
