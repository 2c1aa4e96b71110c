/*
 * Builds the typing options page's per-control enables from the privileges and the page context,
 * loads the page state from a profile, checks the three durations and stores the state back. The
 * caller computes the enables once with TypingPageEnabled and passes the same value to
 * CheckTypingPage and StoreTypingPage, so a disabled lesson or review duration is neither checked
 * nor written. Lists whose stored value fits no entry carry -1 from LoadTypingPage through to
 * StoreTypingPage, which then leaves that profile value alone. Without EditTypingOptions every
 * enable stays false and StoreTypingPage writes nothing.
 */
#include "typingoptions.h"

#include "content/privileges.h"
#include "platform/codes.h"
#include "users/userprofile.h"

namespace kf {

namespace {

// Maps a stored value to a list row. With 3 entries, 2 gives row 2, while 3 or 4096 give the
// fallback. The comparison is unsigned, so no value can produce a negative row.
int ListIndex(uint32_t value, int entries, int otherwise)
{
    return value < uint32_t(entries) ? int(value) : otherwise;
}

} // namespace

TypingPageEnables TypingPageEnabled(const CPrivileges& privileges, const TypingPageContext& c)
{
    TypingPageEnables e;
    if (!privileges.EditTypingOptions())
        return e;
    // Everything starts enabled, and the mode and lock rules below only ever switch controls off,
    // so their order does not change the result. The backspace box is never switched off.
    e = {true, true, true, true, true, true, true, true, true, true, true, true, true, true};
    switch (c.mode) {
    case TypingPageMode::Options:
        break;
    case TypingPageMode::Lesson:
        e.testTime = e.testType = e.allowAbort = false;
        e.reviewTime = e.reviewSize = false;
        e.practiceType = e.twoSpace = false;
        break;
    case TypingPageMode::Test:
        e.trainTime = e.trainSize = e.displaySize = false;
        e.reviewTime = e.reviewSize = false;
        // Free typing turns off errorKey, advanceKb and allowAbort instead of keyTips, advanceKb
        // and twoSpace; advanceKb is off either way.
        if (c.exerciseKind == kind::kFreeTyping)
            e.errorKey = e.advanceKb = e.allowAbort = false;
        else
            e.keyTips = e.advanceKb = e.twoSpace = false;
        break;
    case TypingPageMode::Review:
        e.testTime = e.testType = false;
        e.trainTime = e.trainSize = e.displaySize = false;
        e.keyTips = e.advanceKb = e.twoSpace = false;
        break;
    }
    // Locks apply on top of the mode. For example, test mode with trainLocked also disables
    // practiceType, which test mode alone leaves on.
    if (c.trainLocked)
        e.trainTime = e.trainSize = e.displaySize = e.practiceType = false;
    if (c.testLocked)
        e.testTime = e.testType = false;
    if (c.reviewLocked)
        e.reviewTime = e.reviewSize = false;
    if (!c.displaySizeAllowed)
        e.displaySize = false;
    return e;
}

TypingPageState LoadTypingPage(const CUserProfile& p)
{
    TypingPageState s;
    // Profile flags are numeric, and any nonzero value shows as checked.
    s.keyTips = p.AllowKeyboardTips() != 0;
    s.errorKey = p.AllowErrorKey() != 0;
    s.advanceKb = p.KeyboardAdvanceView() != 0;
    s.backspace = p.AllowBackspace() != 0;
    s.twoSpace = p.TwoSpaceSentence() != 0;
    // Durations reach the page as edit text and are range-checked only on OK.
    s.trainTime = EditText(p.TrainTime());
    // A stored value that matches no entry (the shipped text length of 4096) shows no entry
    // and is kept unless the user picks one.
    s.trainSize = ListIndex(p.TrainGenerateSize(), kContentSizeEntries, -1);
    s.displaySize = ListIndex(p.StdDisplaySize(), kDisplaySizeEntries, -1);
    s.practiceType = ListIndex(p.PracticeType(), kPracticeTypeEntries, -1);
    s.testTime = EditText(p.TestTime());
    s.testType = ListIndex(p.DataGenerateType(), kTestTypeEntries, -1);
    s.allowAbort = p.AllowAbort() != 0;
    s.reviewTime = EditText(p.ReviewDuration());
    s.reviewSize = ListIndex(p.ReviewGenerateSize(), kContentSizeEntries, -1);
    return s;
}

std::optional<OptionRefusal> CheckTypingPage(const TypingPageState& s, const TypingPageEnables& e)
{
    // The checks stop at the first failing field, so a bad lesson time is reported before the test
    // and review times.
    constexpr std::u16string_view key = u"IDS_ERR_TIMINGVALUERANGE";
    if (e.trainTime)
        if (auto r = CheckEditRange(s.trainTime, 1, 60, key, "traintime"))
            return r;
    if (e.testTime)
        if (auto r = CheckEditRange(s.testTime, 1, 60, key, "testtime"))
            return r;
    if (e.reviewTime)
        if (auto r = CheckEditRange(s.reviewTime, 1, 60, key, "reviewtime"))
            return r;
    return std::nullopt;
}

void StoreTypingPage(const TypingPageState& s, const TypingPageEnables& e,
                     const CPrivileges& privileges, CUserProfile& p)
{
    if (!privileges.EditTypingOptions())
        return;
    // A list showing no entry keeps the stored value.
    if (e.trainSize) {
        // TypingPageEnabled always switches trainTime and trainSize together, so gating on the
        // length list also covers the lesson time edit.
        p.SetTrainTime(uint8_t(ReadEditNumber(s.trainTime)));
        if (s.trainSize >= 0)
            p.SetTrainGenerateSize(uint32_t(s.trainSize));
    }
    // The practice plan can be chosen in test and review mode, where the length list is
    // locked; it is stored whenever it could be chosen.
    if ((e.trainSize || e.practiceType) && s.practiceType >= 0)
        p.SetPracticeType(uint8_t(s.practiceType));
    // The test time and text are stored regardless of the enables, unlike the lesson and review
    // groups. A page with them disabled writes back what it loaded.
    p.SetTestTime(uint8_t(ReadEditNumber(s.testTime)));
    if (s.testType >= 0)
        p.SetDataGenerateType(uint8_t(s.testType));
    // reviewTime and reviewSize are likewise always switched together, so this gate covers the
    // review time as well.
    if (e.reviewSize) {
        p.SetReviewDuration(uint8_t(ReadEditNumber(s.reviewTime)));
        if (s.reviewSize >= 0)
            p.SetReviewGenerateSize(uint32_t(s.reviewSize));
    }
    if (e.displaySize && s.displaySize >= 0)
        p.SetStdDisplaySize(uint32_t(s.displaySize));
    // The six boxes are stored unconditionally, as 1 or 0.
    p.SetAllowKeyboardTips(s.keyTips ? 1 : 0);
    p.SetAllowErrorKey(s.errorKey ? 1 : 0);
    p.SetKeyboardAdvanceView(s.advanceKb ? 1 : 0);
    p.SetAllowBackspace(s.backspace ? 1 : 0);
    p.SetTwoSpaceSentence(s.twoSpace ? 1 : 0);
    p.SetAllowAbort(s.allowAbort ? 1 : 0);
}

} // namespace kf
