#pragma once

// How numbers and dates read for the learner, set once for the interface language: English
// keeps the decimal point and the year-month-day dates the program always showed; German
// writes "98,5" and "13.12.2026", French "98,5" and "13/12/2026". Texts that are stored or
// read by scripts (settings files, kftool's output) never pass through here.

#include <string>
#include <string_view>

namespace kf {

// "de" and "fr" choose their forms; anything else the English one.
void SetLocaleForm(std::u16string_view language);

// The decimal separator of the form: '.' or ','. FormatText writes "%f" with it.
char16_t DecimalSeparator();

// A date, and a date with hours and minutes, in the form.
std::u16string LocaleDateText(int year, int month, int day);
std::u16string LocaleDateTimeText(int year, int month, int day, int hour, int minute);

} // namespace kf
