/*
 * Builds per-pupil figures for a class from an account folder and turns them into table rows.
 * SummarizeClass streams each account file's raw result records through one reused CResultRecord.
 * It skips the records the filter rejects and adds the rest into a PupilSummary. ClassTable then
 * formats those sums into text cells, and the small helpers here write the numbers, durations and
 * moments. ParseDay reads the day a filter starts on.
 */
#include "classsummary.h"

#include "platform/bytes.h"
#include "platform/lasterror.h"
#include "platform/utf.h"
#include "users/accountfiles.h"
#include "users/resultrecord.h"
#include "users/userstatistics.h"

#include <cstdio>

namespace kf {

namespace {

// A day or moment as one comparable number.
uint64_t DayKey(const LocalDateTime& t)
{
    // Year, month and day as decimal digits, so 2024-03-05 gives 20240305 and numeric order is
    // calendar order; hours and minutes are not part of it.
    return (uint64_t{t.year} * 100 + t.month) * 100 + t.day;
}

std::string Fixed1(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Hours are not bounded: 3723456 ms gives "1:02:03".
std::string Duration(uint64_t ms)
{
    const uint64_t s = ms / 1000;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%llu:%02u:%02u", static_cast<unsigned long long>(s / 3600),
                  static_cast<unsigned>(s / 60 % 60), static_cast<unsigned>(s % 60));
    return buf;
}

std::string Moment(const LocalDateTime& t)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u", unsigned{t.year}, unsigned{t.month},
                  unsigned{t.day}, unsigned{t.hour}, unsigned{t.minute});
    return buf;
}

} // namespace

bool ParseDay(std::string_view text, LocalDateTime& out)
{
    // Exactly ten characters with dashes at offsets 4 and 7; every other character must be a
    // digit, so signs and spaces fail.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    unsigned v[3] = {};
    const size_t at[3] = {0, 5, 8}, len[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (size_t i = 0; i < len[k]; ++i) {
            const char c = text[at[k] + i];
            if (c < '0' || c > '9')
                return false;
            v[k] = v[k] * 10 + unsigned(c - '0');
        }
    // February allows 29 here. The leap rule below then rejects 29 February of common years, such
    // as 1900 (divisible by 100) but not 2000 (divisible by 400).
    static const unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (v[0] < 1601 || v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > kDays[v[1] - 1])
        return false;
    const bool leap = (v[0] % 4 == 0 && v[0] % 100 != 0) || v[0] % 400 == 0;
    if (v[1] == 2 && v[2] == 29 && !leap)
        return false;
    // Only the date is set; every time field keeps the LocalDateTime default.
    out = LocalDateTime();
    out.year = static_cast<uint16_t>(v[0]);
    out.month = static_cast<uint16_t>(v[1]);
    out.day = static_cast<uint16_t>(v[2]);
    return true;
}

bool SummarizeClass(std::u16string_view accountFolder, const ClassFilter& filter,
                    uint32_t errorFactor, std::vector<PupilSummary>& out)
{
    out.clear();
    std::vector<AccountFile> files;
    if (!ListAccountFiles(accountFolder, files))
        return false;
    // 0 means no day filter.
    const uint64_t since = filter.since ? DayKey(*filter.since) : 0;
    CResultRecord r;
    for (const AccountFile& f : files) {
        PupilSummary s;
        s.account = f.account;
        CUserProfile profile;
        const bool read = ReadAccountFile(f.path, &profile, [&](ByteSpan bytes) {
            // The kind is checked in the raw bytes before Assign, so records of other kinds are
            // never decoded.
            if (filter.type && bytes[CResultRecord::kExerciseKind] != *filter.type)
                return true;
            r.Assign(bytes);
            const LocalDateTime start = r.StartTime();
            if (since && DayKey(start) < since)
                return true;
            const ResultFigures fig = ComputeResultFigures(r, errorFactor);
            ++s.results;
            s.typingMs += r.TypingTime();
            s.netHits += fig.netHits;
            s.grossHits += r.CharsTyped();
            s.bestNet = std::max(s.bestNet, fig.netSpeed);
            s.latestNet = fig.netSpeed; // the file holds its results oldest first
            // Like latestNet, each accepted record overwrites this, so the last one read is kept.
            s.lastUse = start;
            // Only finished lesson-text kinds count, and lastLesson names the last such result
            // read; when the course name is empty, the lesson name stands alone.
            if (IsLessonTextKind(r.ExerciseKind()) && r.EndReason() == abort_type::kFinished) {
                ++s.lessonsFinished;
                const std::u16string course = r.CourseName(), lesson = r.LessonName();
                s.lastLesson = course.empty() ? lesson : course + u": " + lesson;
            }
            return true;
        });
        if (!read)
            continue; // not a user file (or unreadable): the lists leave it out as well
        s.fullName = profile.FullName();
        out.push_back(std::move(s));
    }
    // Reading the files may have set the last error; success is stored so that a true return
    // carries no error from them.
    SetLastError(err::Success);
    return true;
}

std::vector<std::vector<std::string>> ClassTable(const std::vector<PupilSummary>& pupils, bool wpm)
{
    const std::string unit = wpm ? "wpm" : "cpm";
    // Words per minute divide by five characters per word, so a best of 250 cpm prints as 50.0.
    const double div = wpm ? 5.0 : 1.0;
    std::vector<std::vector<std::string>> rows;
    rows.push_back({"name", "full_name", "results", "lessons_finished", "last_lesson",
                    "time_typed", "best_net_" + unit, "average_net_" + unit,
                    "latest_net_" + unit, "average_accuracy", "last_use"});
    for (const PupilSummary& p : pupils) {
        // A pupil with no accepted result gets empty speed and accuracy cells rather than zeros.
        const bool any = p.results > 0;
        rows.push_back({ToUtf8(p.account), ToUtf8(p.fullName), std::to_string(p.results),
                        std::to_string(p.lessonsFinished), ToUtf8(p.lastLesson),
                        Duration(p.typingMs), any ? Fixed1(p.bestNet / div) : "",
                        any ? Fixed1(p.AverageNet() / div) : "",
                        any ? Fixed1(p.latestNet / div) : "",
                        any ? Fixed1(p.AverageAccuracy()) : "",
                        p.lastUse ? Moment(*p.lastUse) : ""});
    }
    return rows;
}

} // namespace kf
