/*
 * Reads user files of the previous format and translates them into the current profile and
 * result-record layouts. CheckHeader accepts a file only when the magic, version, body length,
 * profile and every record slot look plausible, so that a foreign file carrying the same version
 * number is refused rather than converted. ConvertProfile moves numeric fields by byte table,
 * shifts the speed bytes and re-stores each text field at its current size. ConvertRecord maps one
 * record and gives it the number its caller counts. The offset tables below are shared by the
 * plausibility checks and the converters.
 */
#include "userdata_prev_2.h"

#include "accountname.h"

#include "platform/lasterror.h"

#include <algorithm>
#include <vector>

namespace kf {

namespace {

// A raw copy of bytes bytes from previous-profile offset from to current-profile offset to.
struct Copy
{
    uint16_t from;
    uint16_t to;
    uint16_t bytes;
};

// The numeric fields of the previous profile and where they land.
constexpr Copy kProfileCopies[] = {
    {0, CUserProfile::kAccountFlag, 1},
    {24, CUserProfile::kOtherTypingTime, 4},
    {128, CUserProfile::kCarried168, 4},
    {132, CUserProfile::kAccountCreated, 4},
    {136, CUserProfile::kLoginCount, 4},
    {140, CUserProfile::kTestTypingTime, 4},
    {144, CUserProfile::kSinglePass, 4},
    {148, CUserProfile::kSingleFullmark, 4},
    {152, CUserProfile::kCarried220, 4},
    {156, CUserProfile::kCarried224, 4},
    {160, CUserProfile::kPassAccuracy, 1},
    {161, CUserProfile::kErrorFactor, 1},
    {2242, CUserProfile::kGameSpeedLevel, 5},
    {2248, CUserProfile::kSkinHue, 4},
    {2252, CUserProfile::kSkinSaturation, 4},
    {2256, CUserProfile::kCarried1808, 4},
    {2260, CUserProfile::kScreenSize, 1},
    {5848, CUserProfile::kTrainGenerateSize, 4},
    {5852, CUserProfile::kTrainTime, 1},
    {5860, CUserProfile::kPracticeType, 1},
    {5861, CUserProfile::kTrainViewId, 1},
    {5864, CUserProfile::kReviewGenerateSize, 4},
    {5868, CUserProfile::kReviewDuration, 1},
    {5872, CUserProfile::kStdDisplaySize, 4},
    {5876, CUserProfile::kReviewViewId, 1},
    {5878, CUserProfile::kDataGenerateType, 1},
    {5879, CUserProfile::kCarried3863, 1},
    {5880, CUserProfile::kDataGenerateSize, 4},
    {5884, CUserProfile::kTestTime, 1},
    {5888, CUserProfile::kColorNormalText, 16}, // the four colours
    {6036, CUserProfile::kFontSizes, 4},
    {6040, CUserProfile::kFontBold, 4}, // bold, spacings, word break
};

// A UTF-16 field read with units code units at from and stored with toUnits at to. kProfileFields
// reuses this struct with only from and units filled in.
struct TextCopy
{
    uint16_t from;
    uint16_t to;
    uint16_t units; // read from the previous field, stored into the current one
    uint16_t toUnits;
};

constexpr TextCopy kProfileTexts[] = {
    {32, CUserProfile::kAccountName, 32, CUserProfile::kAccountNameUnits},
    {96, CUserProfile::kPassword, 16, CUserProfile::kPasswordUnits},
    {162, CUserProfile::kLastTestText, 260, CUserProfile::kPathUnits},
    {682, CUserProfile::kKeyboardLayoutFile, 260, CUserProfile::kPathUnits},
    {1202, CUserProfile::kCarriedPath752, 260, CUserProfile::kPathUnits},
    {1722, CUserProfile::kCarriedPath1272, 260, CUserProfile::kPathUnits},
    {2726, CUserProfile::kLastCourse, 130, CUserProfile::kCourseUnits},
    {4286, CUserProfile::kLastTestCategory, 260, CUserProfile::kPathUnits},
    {5904, CUserProfile::kFontName, 65, CUserProfile::kFontNameUnits},
    {6048, CUserProfile::kTabString, 8, CUserProfile::kViewStringUnits},
    {6064, CUserProfile::kSpaceString, 8, CUserProfile::kViewStringUnits},
};

// The byte at 6044 packs two values: the caret choice in its low nibble and the line view in its
// high nibble. The byte at 160 is the pass accuracy, which is also copied through kProfileCopies.
constexpr size_t kPrevCaretAndLines = 6044;
constexpr size_t kPrevPassAccuracy = 160;

// Every text field of the previous profile with its size in code units.
constexpr TextCopy kProfileFields[] = {
    {32, 0, 32, 0},   {96, 0, 16, 0},   {162, 0, 260, 0}, {682, 0, 260, 0},
    {1202, 0, 260, 0}, {1722, 0, 260, 0}, {2726, 0, 130, 0}, {4286, 0, 260, 0},
    {5904, 0, 66, 0}, {6048, 0, 8, 0},  {6064, 0, 8, 0},
};

// True when the text ends within its field.
bool EndsWithinField(const uint8_t* p, size_t units)
{
    // Looks for a zero code unit among the first units: an 8-unit field holding eight non-zero
    // units fails.
    for (size_t i = 0; i < units; ++i)
        if (LoadLe<uint16_t>(p + 2 * i) == 0)
            return true;
    return false;
}

// Accepts the listed lesson-side kinds plus every kind IsTestKind accepts. Any other kind makes a
// status-0 record implausible.
bool IsKnownKind(uint8_t k)
{
    switch (k) {
    case kind::kLesson:
    case kind::kCodeLesson:
    case kind::kKeyDrill:
    case kind::kReview:
    case kind::kCourseReview:
    case kind::kSlideShow:
    case kind::kFreeTyping:
        return true;
    default:
        return IsTestKind(k);
    }
}

// Records checked per read while a file is opened.
constexpr uint32_t kCheckChunk = 64;

} // namespace

// A span that is too short, any text field without its terminator, an account name that
// IsValidAccountName rejects or that holds a control character below 0x20, or a pass-accuracy byte
// above 100 makes the profile implausible. An empty account name passes.
bool CUserData_Prev_2::PlausibleProfile(ByteSpan previous)
{
    if (previous.size() < kProfileSize)
        return false;
    const uint8_t* p = previous.data();
    for (const TextCopy& f : kProfileFields)
        if (!EndsWithinField(p + f.from, f.units))
            return false;
    const std::u16string account = LoadUtf16Field(p + 32, 32);
    if (!account.empty() && !IsValidAccountName(account))
        return false;
    for (const char16_t c : account)
        if (c < 0x20)
            return false;
    return p[kPrevPassAccuracy] <= 100;
}

// A record whose status byte is non-zero passes without further checks. Only status-0 records must
// have a known kind and three terminated names.
bool CUserData_Prev_2::PlausibleRecord(ByteSpan previous)
{
    if (previous.size() < kRecordSize)
        return false;
    const uint8_t* r = previous.data();
    if (r[kStatusOffset] != 0)
        return true;
    return IsKnownKind(r[kRecKind]) && EndsWithinField(r + kRecCourseName, kRecCourseUnits) &&
           EndsWithinField(r + kRecLessonName, kRecLessonUnits) &&
           EndsWithinField(r + kRecExtraName, kRecExtraUnits);
}

CUserData_Prev_2::CUserData_Prev_2() : CMiniDatabase(kHeaderSize, kRecordSize) {}

CMiniDatabase::HeaderCheck CUserData_Prev_2::CheckHeader()
{
    if (Magic() != kMagic) {
        SetError(store_err::WrongMagic, err::InvalidData);
        return HeaderCheck::Reject;
    }
    auto refuse = [this]() {
        SetError(store_err::WrongVersion, err::InvalidData);
        return HeaderCheck::Reject;
    };
    if (Version() != kVersion)
        return refuse();
    // The body must hold whole records. Slots are read 64 at a time, so 130 slots are read as 64,
    // 64 and 2, and every slot is checked, which makes opening cost grow with file length.
    const uint64_t body = FileLength() - DataStart();
    if (body % kRecordSize != 0 || !PlausibleProfile(ProfileBytes()))
        return refuse();
    const uint64_t slots = body / kRecordSize;
    std::vector<uint8_t> buf;
    for (uint64_t from = 0; from < slots; from += kCheckChunk) {
        const uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(kCheckChunk, slots - from));
        if (!ReadChunk(static_cast<int64_t>(from), take, buf))
            return HeaderCheck::Reject;
        for (uint32_t i = 0; i < take; ++i)
            if (!PlausibleRecord(ByteSpan(buf.data() + size_t{i} * kRecordSize, kRecordSize)))
                return refuse();
    }
    return HeaderCheck::Accept;
}

// Writes the magic one little-endian UTF-16 unit at a time, then the version, before the base
// fills in the rest, in the same way as the current format.
void CUserData_Prev_2::InitHeader(uint8_t* header)
{
    for (size_t i = 0; i < kMagicUnits; ++i)
        StoreLe<uint16_t>(header + kMagicOffset + 2 * i, static_cast<uint16_t>(kMagic[i]));
    StoreLe<uint32_t>(header + kVersionOffset, kVersion);
    CMiniDatabase::InitHeader(header);
}

// Input shorter than a previous profile yields the default profile unchanged.
CUserProfile CUserData_Prev_2::ConvertProfile(ByteSpan previous)
{
    CUserProfile p;
    if (previous.size() < kProfileSize)
        return p;
    const uint8_t* src = previous.data();
    uint8_t* dst = p.data();
    for (const Copy& c : kProfileCopies)
        std::copy_n(src + c.from, c.bytes, dst + c.to);
    // Previous bytes 1 to 20, except 15, fill 19 consecutive bytes from kSpeedUnitWpm: byte 3 goes
    // to offset 2, and byte 16 goes to offset 14.
    for (size_t i = 1; i <= 20; ++i) {
        if (i == 15)
            continue;
        dst[CUserProfile::kSpeedUnitWpm + (i <= 14 ? i - 1 : i - 2)] = src[i];
    }
    for (const TextCopy& t : kProfileTexts)
        p.SetText(t.to, t.toUnits, LoadUtf16Field(src + t.from, t.units));
    // For example, 0x21 gives caret 1 and line view 2.
    p.SetUseBitCaret(src[kPrevCaretAndLines] & 0x0F);
    p.SetDoubleLineView(src[kPrevCaretAndLines] >> 4);
    return p;
}

// The start time's 16 bytes are copied as they are.
CResultRecord CUserData_Prev_2::ConvertRecord(ByteSpan previous, uint32_t number)
{
    CResultRecord r;
    if (previous.size() < kRecordSize)
        return r;
    const uint8_t* src = previous.data();
    r.SetRecordNumber(number);
    std::copy_n(src + kRecStartTime, 16, r.data() + CResultRecord::kStartTime);
    r.SetTypingTime(LoadLe<uint32_t>(src + kRecTypingTime));
    r.SetCharsTyped(LoadLe<uint32_t>(src + kRecCharsTyped));
    r.SetCharsCorrect(LoadLe<uint32_t>(src + kRecCharsCorrect));
    r.SetCourseName(LoadUtf16Field(src + kRecCourseName, kRecCourseUnits));
    r.SetLessonName(LoadUtf16Field(src + kRecLessonName, kRecLessonUnits));
    r.SetExtraName(LoadUtf16Field(src + kRecExtraName, kRecExtraUnits));
    const uint8_t kind = src[kRecKind];
    r.SetExerciseKind(kind);
    r.SetEndReason(src[kRecEndReason]);
    r.SetLessonIndex(src[kRecLessonIndex]);
    r.SetDisplaySize(src[kRecDisplaySize]);
    // Test kinds map to the test desk and kReview to the review desk; every other kind,
    // kCourseReview included, maps to the lesson desk.
    r.SetDeskMode(IsTestKind(kind)          ? desk_mode::kTest
                  : kind == kind::kReview ? desk_mode::kReview
                                          : desk_mode::kLesson);
    return r;
}

} // namespace kf
