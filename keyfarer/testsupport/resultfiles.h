#pragma once

// Results and user files for tests, made through the record store as the program makes them.

#include "users/resultrecord.h"
#include "users/userdata.h"

#include <string>
#include <string_view>
#include <vector>

namespace kf::test {

// A result of the given kind and figures, started on the given day of March at noon.
inline CResultRecord MakeResult(uint8_t kind, uint32_t ms, uint32_t typed, uint32_t correct,
                                std::u16string_view lesson = u"L", uint16_t day = 1,
                                uint16_t year = 2024)
{
    CResultRecord r;
    r.SetExerciseKind(kind);
    r.SetDeskMode(IsTestKind(kind) ? 3 : 2);
    r.SetEndReason(5);
    r.SetTypingTime(ms);
    r.SetCharsTyped(typed);
    r.SetCharsCorrect(correct);
    r.SetCourseName(u"Course");
    r.SetLessonName(lesson);
    LocalDateTime t;
    t.year = year;
    t.month = 3;
    t.day = day;
    t.hour = 12;
    r.SetStartTime(t);
    return r;
}

// A current-format user file holding the profile and the records (written in one append).
inline bool MakeUserFile(std::u16string_view path, const CUserProfile& profile,
                         const std::vector<CResultRecord>& records)
{
    CUserData file;
    file.SetProfile(profile);
    if (!file.Create(path))
        return false;
    Bytes all;
    for (const CResultRecord& r : records)
        all.insert(all.end(), r.data(), r.data() + r.size());
    if (!all.empty() && !file.AppendMany(all))
        return false;
    return file.Close();
}

} // namespace kf::test
