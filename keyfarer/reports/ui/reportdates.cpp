#include "reports/ui/reportdates.h"

#include "platform/qt/qtext.h"
#include "reports/reportcontext.h"

#include <QDateTime>
#include <QLocale>

namespace kf {

namespace {

// The locale's short date form with the year in four digits ("13.12.2026", not "13.12.26"),
// as the program writes its own dates everywhere else.
QString ShortDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

} // namespace

std::u16string LocalShortDateToday()
{
    const QLocale locale;
    return FromQString(locale.toString(QDate::currentDate(), ShortDateFormat(locale)));
}

std::u16string LocalDateTimeText(int64_t seconds)
{
    if (seconds == 0)
        return u" - - -";
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds);
    const QLocale locale;
    return FromQString(locale.toString(t.date(), ShortDateFormat(locale)) + u' ' +
                       locale.toString(t.time(), QLocale::ShortFormat));
}

void UseLocalDates(ReportContext& context)
{
    context.today = LocalShortDateToday();
    context.dateTimeText = &LocalDateTimeText;
}

} // namespace kf
