#pragma once

// What every report takes from the program besides its records: the interface texts, the
// user's rating options, names and totals, and the local date formats (which the painter's
// side supplies; the core only knows a plain ISO form).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kf {

class CResString;
class CUserProfile;

struct ReportContext
{
    const CResString* strings = nullptr; // interface texts; null: every text is empty
    bool wordsPerMinute = false;         // "SpeedUnit_WPM": speeds ÷ 5 with the WPM unit
    uint32_t errorFactor = 5;            // "Error_Factor" (0 counts as 5)
    std::u16string userName;
    std::u16string today;                // today's date in the user's short date format

    // Totals of the user's profile.
    uint32_t accountCreated = 0; // seconds since 1970
    uint32_t usageCount = 0;
    uint32_t testTimeMs = 0;
    uint32_t practiceTimeMs = 0;

    // Local date, one blank and local time of a moment (seconds since 1970); empty: the core's
    // own "2024-03-09 14:05" form.
    std::function<std::u16string(int64_t seconds)> dateTimeText;

    // Lesson names as the user reads them: key references such as "#33" spelled out with his
    // keyboard layout; empty: names as stored.
    std::function<std::u16string(std::u16string_view name)> lessonName;

    // Fills the options, name and totals from a user's profile (the display name, else the
    // account name).
    void TakeProfile(const CUserProfile& profile);
    // Sets lessonName from the keyboard layout the profile names, read from dataFolder; a layout
    // that cannot be read leaves names as stored.
    void UseLayoutOf(const CUserProfile& profile, std::u16string_view dataFolder);
    // A stored lesson or text name as the report prints it.
    std::u16string LessonName(std::u16string_view stored) const;

    std::u16string Text(std::u16string_view key) const;
    // "IDS_UNITABBR_WPM" or "IDS_UNITABBR_CPM".
    std::u16string UnitText() const;
    uint32_t Factor() const { return errorFactor == 0 ? 5 : errorFactor; }
    // A speed in characters per minute in the user's unit.
    double Speed(double charsPerMinute) const { return wordsPerMinute ? charsPerMinute / 5.0 : charsPerMinute; }
    std::u16string Duration(int64_t seconds) const;
    std::u16string DateTime(int64_t seconds) const;
};

// The core's date form: "2024-03-09 14:05" in local time; " - - -" for 0.
std::u16string IsoDateTimeText(int64_t seconds);

} // namespace kf
