#pragma once

// The Qt locale that matches an interface language, for the dates Qt writes (the report and
// statistics windows, the printed reports): Germany's for "de", France's for "fr", and the
// system's own for English or anything else, so an English user keeps his short date form.

#include <QLocale>

#include <string_view>

namespace kf {

QLocale LocaleOfLanguage(std::u16string_view code);

} // namespace kf
