#pragma once

// The class results: one line of figures per pupil of an account folder, as the teacher's
// export and class report show them. Each account's results are read as a stream and only
// their sums are kept, so a folder of many pupils with thousands of results each costs no
// more memory than one record.

#include "platform/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kf {

struct ClassFilter
{
    std::optional<uint8_t> type;       // one exercise kind; every kind when absent
    std::optional<LocalDateTime> since; // results started on or after this day
};

struct PupilSummary
{
    std::u16string account;
    std::u16string fullName;
    uint32_t results = 0;
    uint32_t lessonsFinished = 0; // lessons, key drills and slide shows typed to their end
    std::u16string lastLesson;    // "course: lesson" of the newest of those results
    uint64_t typingMs = 0;
    double bestNet = 0;           // characters per minute
    double latestNet = 0;
    uint64_t netHits = 0;
    uint64_t grossHits = 0;
    std::optional<LocalDateTime> lastUse; // start of the newest result

    double AverageNet() const { return typingMs ? netHits * 60000.0 / typingMs : 0; }
    double AverageAccuracy() const { return grossHits ? netHits * 100.0 / grossHits : 0; }
};

// One summary per account file of accountFolder that opens, in name order (ignoring case,
// as the lists show them); errorFactor weighs errors as the defaults do. False (last error
// set) when the folder cannot be listed.
bool SummarizeClass(std::u16string_view accountFolder, const ClassFilter& filter,
                    uint32_t errorFactor, std::vector<PupilSummary>& out);

// The table the export writes and the class report prints: a header row, then one row per
// pupil; speeds in words per minute when wpm, else in characters per minute.
std::vector<std::vector<std::string>> ClassTable(const std::vector<PupilSummary>& pupils,
                                                 bool wpm);

// "YYYY-MM-DD" read strictly; false for anything else or a day that does not exist.
bool ParseDay(std::string_view text, LocalDateTime& out);

} // namespace kf
