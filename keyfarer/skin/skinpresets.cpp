/*
 * Reads the preset colour themes of the installation's themes file into a list of names and a
 * parallel table of values, and finds the row that matches a given adjustment. LoadSkinPresets
 * first gathers valid theme numbers from the file's section names, then reads each named theme in
 * number order. Each table row is kept at the same index as its name.
 */
#include "skin/skinpresets.h"

#include "content/profilesettings.h"
#include "platform/profile.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {
namespace {

constexpr size_t kNameCapacity = 260;

// A missing key reads as 0, and the stored value is narrowed to 32 bits.
int32_t ReadNumber(std::u16string_view file, std::u16string_view section, std::u16string_view key)
{
    return int32_t(ReadProfileNumber(file, section, key, 0));
}

} // namespace

std::u16string SkinThemeFilePath(std::u16string_view installFolder)
{
    // The folder must already end in a backslash, since the subfolder is appended directly.
    std::u16string path(installFolder);
    path += u"sysdat\\";
    path += kSkinThemeFile;
    return path;
}

int LoadSkinPresets(std::u16string_view installFolder, std::vector<std::u16string>& names,
                    std::vector<SkinPreset>& table)
{
    const std::u16string file = SkinThemeFilePath(installFolder);
    const int32_t count = ReadNumber(file, u"General", u"Present_Count");
    // Only the "Theme_%d" sections that exist are visited, in number order: a huge count in a
    // damaged file then costs nothing and adds no empty sections to it.
    std::vector<int32_t> numbers;
    // Accepted names are "theme_" in any case followed by 1 to 10 digits. Ten digits cannot
    // overflow int64, and a number is kept only within 1..count, so a count of 0 or below loads
    // nothing.
    for (const std::u16string& section : GetPrivateProfileSectionNames(file)) {
        const std::u16string_view prefix = u"theme_";
        if (section.size() <= prefix.size() || section.size() > prefix.size() + 10 ||
            !EqualsNoCase(std::u16string_view(section).substr(0, prefix.size()), prefix))
            continue;
        const std::u16string_view digits = std::u16string_view(section).substr(prefix.size());
        if (digits[0] == u'0')
            continue; // "Theme_%d" never has a leading zero
        int64_t n = 0;
        bool ok = true;
        for (char16_t c : digits) {
            if (c < u'0' || c > u'9') {
                ok = false;
                break;
            }
            n = n * 10 + (c - u'0');
        }
        if (ok && n >= 1 && n <= count)
            numbers.push_back(int32_t(n));
    }
    std::sort(numbers.begin(), numbers.end());
    // "Theme_3" and "THEME_3" both yield 3. Dropping the duplicate keeps that theme from being
    // read twice.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    int added = 0;
    for (int32_t i : numbers) {
        const std::u16string section = u"Theme_" + FromUtf8(std::to_string(i));
        std::u16string name = ReadProfileText(file, section, u"Name", u"", kNameCapacity);
        // An unnamed theme adds neither a name nor a row, so the list stays free of blank entries.
        if (name.empty())
            continue;
        names.push_back(std::move(name));
        SkinPreset row;
        row.hue = ReadNumber(file, section, u"Hue");
        row.saturation = ReadNumber(file, section, u"Saturation");
        row.light = ReadNumber(file, section, u"Light");
        row.highContrast = GetPrivateProfileInt(section, u"Contrast", 0, file) != 0;
        // One table row per list entry: the new entry's row sits at its list index.
        table.resize(names.size() - 1);
        table.push_back(row);
        ++added;
        // Starting from an empty list, the loop stops once names holds 31 entries (index 30, plus
        // 2, is 32), which leaves row 31 free.
        if (int(names.size()) - 1 + 2 >= kMaxSkinPresetRows)
            break;
    }
    return added;
}

int FindSkinPreset(const std::vector<SkinPreset>& table, int hue, int saturation, int light)
{
    // A linear scan: the first equal row wins, so duplicate presets resolve to the lower index.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].hue == hue && table[i].saturation == saturation && table[i].light == light)
            return int(i);
    return -1;
}

} // namespace kf
