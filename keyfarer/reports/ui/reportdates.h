#pragma once

// The local date texts of the printed reports and the statistics, in the locale of the
// interface language: today's date in the short date format (its year always in four
// digits), and a moment as that date, one blank and the short time.

#include <cstdint>
#include <string>

namespace kf {

struct ReportContext;

std::u16string LocalShortDateToday();
// " - - -" for 0, as the statistics grid shows a missing date.
std::u16string LocalDateTimeText(int64_t seconds);

// Sets the context's today and date-time texts to the local ones above.
void UseLocalDates(ReportContext& context);

} // namespace kf
