/*
 * Fills and reads the context that reports take from the program. TakeProfile copies the options,
 * name and totals from a profile. UseLayoutOf installs a lessonName hook that keeps the keyboard
 * layout alive. The text helpers fall back to plain forms when strings, lessonName or dateTimeText
 * are not set, so a bare context still yields text.
 */
#include "reports/reportcontext.h"

#include "content/durationtext.h"
#include "content/keyboardlayout.h"
#include "content/keyreferencemodel.h"
#include "content/layoutkeyreferences.h"
#include "content/locallayouts.h"
#include "content/resstring.h"
#include "platform/clock.h"
#include "platform/textformat.h"
#include "users/userprofile.h"

#include <memory>

namespace kf {

void ReportContext::TakeProfile(const CUserProfile& profile)
{
    // Any nonzero unit setting counts as words per minute.
    wordsPerMinute = profile.SpeedUnitWpm() != 0;
    errorFactor = profile.ErrorFactor();
    userName = profile.FullName();
    // An empty full name falls back to the account name, which may itself be empty.
    if (userName.empty())
        userName = profile.AccountName();
    accountCreated = profile.AccountCreated();
    usageCount = profile.LoginCount();
    testTimeMs = profile.TestTypingTime();
    practiceTimeMs = profile.OtherTypingTime();
}

void ReportContext::UseLayoutOf(const CUserProfile& profile, std::u16string_view dataFolder)
{
    Bytes image;
    auto layout = std::make_shared<CKeyboardLayout>();
    // Either failure returns before lessonName is assigned, so any earlier hook stays in force.
    if (!LocalLoadKeyboardLayout(dataFolder, profile.KeyboardLayoutFile(), profile.WhichHand(), image) ||
        !layout->LoadLayoutImage(image, true))
        return;
    // The lambda holds the shared_ptr, so the layout lives as long as any copy of this function.
    lessonName = [layout](std::u16string_view name) {
        return ExpandKeyReferences(name, layout->LayoutType(), LayoutKeyReferences(*layout));
    };
}

std::u16string ReportContext::LessonName(std::u16string_view stored) const
{
    return lessonName ? lessonName(stored) : std::u16string(stored);
}

std::u16string ReportContext::Text(std::u16string_view key) const
{
    return strings ? strings->Get(key) : std::u16string();
}

std::u16string ReportContext::UnitText() const
{
    return Text(wordsPerMinute ? u"IDS_UNITABBR_WPM" : u"IDS_UNITABBR_CPM");
}

std::u16string ReportContext::Duration(int64_t seconds) const
{
    // Without strings, the seconds are printed as a bare number, e.g. 90 gives "90".
    if (!strings)
        return FormatText(u"%d", {int64_t(seconds)});
    return DurationText(seconds, *strings);
}

std::u16string ReportContext::DateTime(int64_t seconds) const
{
    return dateTimeText ? dateTimeText(seconds) : IsoDateTimeText(seconds);
}

std::u16string IsoDateTimeText(int64_t seconds)
{
    // Zero prints the placeholder instead of a 1970 date.
    if (seconds == 0)
        return u" - - -";
    const LocalDateTime t = LocalFromSeconds(seconds);
    return FormatText(u"%04d-%02d-%02d %02d:%02d",
                      {int(t.year), int(t.month), int(t.day), int(t.hour), int(t.minute)});
}

} // namespace kf
