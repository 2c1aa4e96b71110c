/*
 * Turns stored result records into the byte records of the statistics answers. The Make functions
 * build one history item or progress point from a parsed CResultRecord. The List functions walk an
 * open user file or every account file, filter by the exercise-kind byte read straight from the
 * raw record, and append each built record to reply through Put. ErrorStrokes is the error rule
 * that ComputeResultFigures, MakeHistoryItem and MakeProgressPoint share; ListRankEntries reads
 * its fields in place and repeats the same rule inline.
 */
#include "userstatistics.h"

#include "accountfiles.h"
#include "accountname.h"

#include "platform/lasterror.h"
#include "platform/textformat.h"
#include "platform/utf.h"

#include <algorithm>
#include <limits>

namespace kf {

namespace {

void Put(Bytes& reply, ByteSpan record)
{
    reply.insert(reply.end(), record.begin(), record.end());
}

// A sum over many records kept in the unsigned 32 bits of the answer, stopping at its top.
uint32_t ClampU32(int64_t v)
{
    return static_cast<uint32_t>(
        std::clamp<int64_t>(v, 0, std::numeric_limits<uint32_t>::max()));
}

int64_t ErrorStrokes(const CResultRecord& r)
{
    const int64_t gross = r.CharsTyped();
    const int64_t correct = r.CharsCorrect();
    // If correct exceeds typed, the result is 0 and never negative: typed 100 and correct 103 give
    // 0, while typed 100 and correct 93 give 7.
    return gross > correct ? gross - correct : 0;
}

} // namespace

ResultFigures ComputeResultFigures(const CResultRecord& r, uint32_t errorFactor)
{
    ResultFigures f;
    const int64_t hits = r.CharsTyped();
    const int64_t errors = ErrorStrokes(r);
    // This is worked in 64 bits so that E x F cannot wrap. Typed 200, correct 190 and factor 2
    // give E 10 and net 180.
    const int64_t net = hits - errors * int64_t{errorFactor};
    f.errors = static_cast<uint32_t>(errors);
    f.netHits = net > 0 ? static_cast<uint32_t>(net) : 0;
    const double ms = r.TypingTime();
    // TypingTime is in milliseconds, so 200 hits and 180 net over 60000 ms give speeds of 200 and
    // 180 per minute. A zero time leaves both speeds at 0.
    if (ms > 0) {
        f.grossSpeed = static_cast<double>(hits) * 60000.0 / ms;
        f.netSpeed = static_cast<double>(f.netHits) * 60000.0 / ms;
    }
    // The same numbers give 180 x 100 / 200 = 90.
    if (hits > 0)
        f.accuracy = static_cast<double>(f.netHits) * 100.0 / static_cast<double>(hits);
    return f;
}

std::u16string HistoryContentName(const CResultRecord& r, std::u16string_view freeTypingText,
                                  std::u16string_view gameFormat)
{
    const uint8_t kind = r.ExerciseKind();
    // Free typing is tested first, so its name never comes from the stored title.
    if (kind == kind::kFreeTyping)
        return std::u16string(freeTypingText);
    std::u16string title = r.LessonName();
    // A game's title is wrapped only when gameFormat is not empty. Without a format, a game falls
    // through to the plain title unless its kind is a test kind.
    if (r.IsGame() && !gameFormat.empty())
        return FormatText(gameFormat, {FormatArg(title)});
    if (!IsTestKind(kind))
        return title;
    // The title is cut at the last back or forward slash, then a trailing .txt is dropped, so
    // "tests\Story.TXT" becomes "Story". The size check keeps substr in range for titles shorter
    // than four units.
    const size_t sep = title.find_last_of(u"\\/");
    if (sep != std::u16string::npos)
        title.erase(0, sep + 1);
    if (title.size() >= 4 &&
        EqualsNoCase(std::u16string_view(title).substr(title.size() - 4), u".txt"))
        title.resize(title.size() - 4);
    return title;
}

CHistoryItem MakeHistoryItem(const CResultRecord& r, int32_t recordNumber,
                             std::u16string_view freeTypingText, std::u16string_view gameFormat)
{
    CHistoryItem item;
    item.SetRecordNumber(recordNumber);
    item.SetContentName(HistoryContentName(r, freeTypingText, gameFormat));
    item.SetDateTime(StartTimeSeconds(r.StartTime()));
    // Milliseconds are truncated to whole seconds, so 59999 ms gives 59.
    item.SetDuration(r.TypingTime() / 1000);
    item.SetGrossStrokes(r.CharsTyped());
    item.SetErrorStrokes(static_cast<uint32_t>(ErrorStrokes(r)));
    item.SetDataType(r.ExerciseKind());
    return item;
}

CProgressPoint MakeProgressPoint(const CResultRecord& r, uint32_t errorFactor)
{
    CProgressPoint p;
    const uint32_t seconds = r.TypingTime() / 1000;
    const uint64_t gross = r.CharsTyped();
    const uint64_t penalty = uint64_t{errorFactor} * static_cast<uint64_t>(ErrorStrokes(r));
    p.SetDuration(seconds);
    p.SetDataType(r.ExerciseKind());
    // Gross 300, correct 290 and factor 3 give penalty 30 and accuracy 270 x 100 / 300 = 90. The
    // result never exceeds 100, so it fits the byte, and 64 bits keep gross x 100 from wrapping.
    p.SetAccuracy(penalty < gross ? static_cast<uint8_t>((gross - penalty) * 100 / gross) : 0);
    const uint64_t speed = seconds == 0 ? 0 : gross * 60 / seconds;
    // 300 strokes in 60 s give 300 per minute. A speed above 65535 is held at 65535 instead of
    // wrapping in the 16-bit field.
    p.SetGrossSpeed(static_cast<uint16_t>(std::min<uint64_t>(speed, 0xFFFF)));
    return p;
}

bool ListHistoryItems(CUserData& file, uint32_t types, uint32_t maximum,
                      std::u16string_view freeTypingText, Bytes& reply,
                      std::u16string_view gameFormat)
{
    const uint8_t first = static_cast<uint8_t>(types & 0xFF);
    const uint8_t second = static_cast<uint8_t>((types >> 8) & 0xFF);
    uint64_t count = 0;
    const bool ok = file.ScanBackward([&](ByteSpan bytes, int64_t index) {
        // Other kinds are rejected from the raw byte, before any record is parsed.
        const uint8_t kind = bytes[CResultRecord::kExerciseKind];
        if (kind != first && kind != second)
            return true;
        CResultRecord r;
        r.Assign(bytes);
        Put(reply, MakeHistoryItem(r, static_cast<int32_t>(index), freeTypingText, gameFormat).bytes());
        return ++count <= maximum;
    });
    if (ok)
        SetLastError(err::Success);
    return ok;
}

bool ListProgressPoints(CUserData& file, uint32_t errorFactor, uint32_t type, uint32_t maximum,
                        Bytes& reply)
{
    uint64_t count = 0;
    // This early return is needed because the callback counts before it compares: with maximum 0
    // it would still append one point before stopping.
    if (maximum == 0) {
        SetLastError(err::Success);
        return true;
    }
    const bool ok = file.ScanForward([&](ByteSpan bytes, int64_t) {
        if (bytes[CResultRecord::kExerciseKind] != type)
            return true;
        CResultRecord r;
        r.Assign(bytes);
        Put(reply, MakeProgressPoint(r, errorFactor).bytes());
        // The scan stops right after the point that reaches maximum, so maximum 3 stops after the
        // third point.
        return ++count < maximum;
    });
    if (ok)
        SetLastError(err::Success);
    return ok;
}

bool ListRankEntries(std::u16string_view accountFolder, uint32_t method, uint32_t type,
                     Bytes& reply)
{
    if (method != 0) {
        SetLastError(err::InvalidParameter);
        return false;
    }
    std::vector<AccountFile> files;
    if (!ListAccountFiles(accountFolder, files))
        return false;
    size_t entries = 0;
    for (const AccountFile& f : files) {
        // The cap is checked before each file. A file that fails to read is skipped without
        // counting, so all kMaxRankEntries entries can come from files that read.
        if (entries == kMaxRankEntries)
            break;
        int64_t seconds = 0, gross = 0, errors = 0;
        CUserProfile profile;
        // Only four fields of each record count; they are read in place.
        const bool read = ReadAccountFile(f.path, &profile, [&](ByteSpan r) {
            if (r[CResultRecord::kExerciseKind] != type)
                return true;
            const int64_t typed = LoadLe<uint32_t>(r.data() + CResultRecord::kCharsTyped);
            const int64_t correct = LoadLe<uint32_t>(r.data() + CResultRecord::kCharsCorrect);
            // Each result is truncated to whole seconds before it is added, so two results of 1500
            // ms add 2 s and not 3.
            seconds += LoadLe<uint32_t>(r.data() + CResultRecord::kTypingTime) / 1000;
            gross += typed;
            errors += typed > correct ? typed - correct : 0;
            return true;
        });
        if (!read)
            continue;
        CRankEntry e;
        e.SetAccountName(std::u16string_view(f.account).substr(0, kMaxAccountNameLength));
        e.SetAccountNumber(profile.AccountNumber());
        e.SetDuration(ClampU32(seconds));
        e.SetGrossStrokes(ClampU32(gross));
        e.SetErrorStrokes(ClampU32(errors));
        Put(reply, e.bytes());
        ++entries;
    }
    // Success is set even when some files were skipped or no result matched.
    SetLastError(err::Success);
    return true;
}

} // namespace kf
