/*
 * Keeps one form for the whole process, chosen by SetLocaleForm and read by the separator and date
 * functions. Until the first call, the English defaults of Form apply.
 */
#include "localeform.h"

#include "platform/textformat.h"

namespace kf {

namespace {

enum class DateForm { YearMonthDay, DayDotMonth, DaySlashMonth };

struct Form
{
    char16_t decimal = u'.';
    DateForm date = DateForm::YearMonthDay;
};

Form g_form;

} // namespace

void SetLocaleForm(std::u16string_view language)
{
    // The match is exact, so "DE" or "de-AT" get the English form. Each call replaces the previous
    // choice.
    if (language == u"de")
        g_form = {u',', DateForm::DayDotMonth};
    else if (language == u"fr")
        g_form = {u',', DateForm::DaySlashMonth};
    else
        g_form = {};
}

char16_t DecimalSeparator()
{
    return g_form.decimal;
}

std::u16string LocaleDateText(int year, int month, int day)
{
    switch (g_form.date) {
    case DateForm::DayDotMonth:
        // For example, 2026, 12, 13 gives "13.12.2026", and year 987 is padded to "0987".
        return FormatText(u"%02d.%02d.%04d", {day, month, year});
    case DateForm::DaySlashMonth:
        return FormatText(u"%02d/%02d/%04d", {day, month, year});
    default:
        // For example, 2026, 12, 13 gives "2026-12-13"; here the year is not padded.
        return FormatText(u"%d-%02d-%02d", {year, month, day});
    }
}

std::u16string LocaleDateTimeText(int year, int month, int day, int hour, int minute)
{
    return LocaleDateText(year, month, day) + FormatText(u" %02d:%02d", {hour, minute});
}

} // namespace kf
