#pragma once

// The default options of every new account: "DefConfig.ini" in the "Account" folder of the
// data folder, an INI file with the tag "KFDEFCFG" (section "General", key "Tag"). Every key
// is read with the settings convention (profilesettings.h): a missing key is written back
// with its default, so the file fills itself on first use and can then be edited by hand.
// A file that cannot be written (a read-only folder) is still read; the write-back then
// fails silently.
//
// The keys, their sections, defaults and range rules are the rows of the options table
// (users/profileoptions.cpp), read in its order: a value outside an option's range, compared as
// unsigned, takes the default; one-byte options take the low 8 bits of the value read; when
// the pass speed is not below the full mark it becomes half the full mark. The three flags at
// profile offsets 198 to 200 are set to 1.

#include "userprofile.h"

#include <string_view>

namespace kf {

// The font of the text view for new users: a family every Debian desktop has
// (fonts-dejavu-core), so that the options page lists it and OK keeps it.
inline constexpr char16_t kDefaultViewFont[] = u"DejaVu Sans";

constexpr char16_t kDefConfigTag[] = u"KFDEFCFG";
constexpr char16_t kDefConfigFileName[] = u"DefConfig.ini";

// Reads the file into a new profile image (every other field zero). False with InvalidData
// when the tag is not "KFDEFCFG"; the profile is then unchanged.
bool LoadDefaultProfile(std::u16string_view path, CUserProfile& profile);

} // namespace kf
