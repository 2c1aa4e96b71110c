#include "reports/reportcontext.h"

#include "content/durationtext.h"
#include "content/resstring.h"
#include "platform/clock.h"
#include "platform/textformat.h"
#include "users/userprofile.h"

namespace kf {

void ReportContext::TakeProfile(const CUserProfile& profile)
{
    wordsPerMinute = profile.SpeedUnitWpm() != 0;
    errorFactor = profile.ErrorFactor();
    userName = profile.FullName();
    if (userName.empty())
        userName = profile.AccountName();
    accountCreated = profile.AccountCreated();
    usageCount = profile.LoginCount();
    testTimeMs = profile.TestTypingTime();
    practiceTimeMs = profile.OtherTypingTime();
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
    if (seconds == 0)
        return u" - - -";
    const LocalDateTime t = LocalFromSeconds(seconds);
    return FormatText(u"%04d-%02d-%02d %02d:%02d",
                      {int(t.year), int(t.month), int(t.day), int(t.hour), int(t.minute)});
}

} // namespace kf
