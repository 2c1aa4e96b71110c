/*
 * Supplies the class report's placeholder values from its own copy of the pupil summaries.
 * AddPageValues adds page-wide counts. AddRecordValues adds one pupil's figures for each detail
 * block, and the base rendering calls it with the absolute record index.
 */
#include "reports/printpreview_class.h"

#include "platform/localeform.h"
#include "platform/textformat.h"

#include <algorithm>

namespace kf {

CPrintPreview_Class::CPrintPreview_Class(ReportContext context,
                                         const std::vector<PupilSummary>& pupils)
    : CPrintReport(std::move(context)), m_pupils(pupils)
{
}

void CPrintPreview_Class::AddPageValues(PlaceholderValues& values) const
{
    CPrintReport::AddPageValues(values);
    // CurrentPage counts from 0, and the printed number starts at 1.
    values.Set(u"PAGE_NUM", FormatText(u"%d", {CurrentPage() + 1}));
    // A report without records still shows its one empty page.
    values.Set(u"PAGE_COUNT", FormatText(u"%d", {std::max(1, PageCount())}));
    values.Set(u"SPEED_UNIT", Context().UnitText());
    values.Set(u"PUPIL_COUNT", FormatText(u"%d", {int(m_pupils.size())}));
}

void CPrintPreview_Class::AddRecordValues(int32_t record, PlaceholderValues& values) const
{
    // An index outside the list adds nothing, so those names stay in the text unfilled.
    if (record < 0 || size_t(record) >= m_pupils.size())
        return;
    const PupilSummary& p = m_pupils[size_t(record)];
    values.Set(u"RECORD_POS", FormatText(u"%d", {record + 1}));
    values.Set(u"USER_NAME", p.account);
    values.Set(u"FULL_NAME", p.fullName);
    values.Set(u"RESULT_COUNT", FormatText(u"%d", {p.results}));
    values.Set(u"LESSONS_FINISHED", FormatText(u"%d", {p.lessonsFinished}));
    values.Set(u"LAST_LESSON", Context().LessonName(p.lastLesson));
    // Hours do not wrap at a day: 3725000 ms is 3725 s, printed "1:02:05".
    const uint64_t s = p.typingMs / 1000;
    values.Set(u"TIME_TYPED", FormatText(u"%d:%02d:%02d", {int64_t(s / 3600), int64_t(s / 60 % 60),
                                                           int64_t(s % 60)}));
    // A pupil without results has no figures rather than zeros.
    const bool any = p.results > 0;
    const auto speed = [&](double cpm) {
        return any ? FormatText(u"%.1f", {Context().Speed(cpm)}) : std::u16string();
    };
    values.Set(u"BEST_SPEED", speed(p.bestNet));
    values.Set(u"AVERAGE_SPEED", speed(p.AverageNet()));
    values.Set(u"LATEST_SPEED", speed(p.latestNet));
    // The percentage as the language writes it ("93.5%", "93,5 %").
    std::u16string percent = Context().Text(u"IDS_TYPINGINFO_ACCURACYVALUE");
    // When the text lookup returns empty, a fixed "%.1f%%" format is used.
    if (percent.empty())
        percent = u"%.1f%%";
    values.Set(u"ACCURACY", any ? FormatText(percent, {p.AverageAccuracy()}) : std::u16string());
    const std::optional<LocalDateTime>& t = p.lastUse;
    // A pupil with no recorded use gets an empty date instead of the placeholder left in the text.
    values.Set(u"LAST_USE", t ? LocaleDateTimeText(t->year, t->month, t->day, t->hour, t->minute)
                              : std::u16string());
}

} // namespace kf
