#include "reports/ui/reportdates.h"

#include "platform/qt/qtext.h"
#include "reports/reportcontext.h"

#include <QDateTime>
#include <QLocale>

namespace kf {

std::u16string LocalShortDateToday()
{
    return FromQString(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

std::u16string LocalDateTimeText(int64_t seconds)
{
    if (seconds == 0)
        return u" - - -";
    const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds);
    const QLocale locale;
    return FromQString(locale.toString(t.date(), QLocale::ShortFormat) + u' ' +
                       locale.toString(t.time(), QLocale::ShortFormat));
}

void UseLocalDates(ReportContext& context)
{
    context.today = LocalShortDateToday();
    context.dateTimeText = &LocalDateTimeText;
}

} // namespace kf
