/*
 * Fills a template's placeholder table with the figures of one result, either from figures already
 * derived (a history or rank row) or from a raw result record for the diploma. Both functions
 * write the same stroke, error and speed keys, so the detail blocks and the diploma read alike.
 * The context supplies the error factor, the unit text, the speed conversion, the language texts
 * and the date and duration forms.
 */
#include "reports/reportvalues.h"

#include "platform/codes.h"
#include "platform/textformat.h"
#include "users/resultrecord.h"
#include "users/userstatistics.h"

namespace kf {

namespace {

std::u16string Count(int64_t v)
{
    return FormatText(u"%ld", {v});
}

} // namespace

void AddDetailValues(const DetailFigures& f, const ReportContext& context, PlaceholderValues& values)
{
    const uint32_t factor = context.Factor();
    const std::u16string unit = context.UnitText();
    values.Set(u"DURATION", context.Duration(f.seconds));
    values.Set(u"GROSS_HITS", Count(f.grossStrokes));
    values.Set(u"NET_HITS", Count(f.netStrokes));
    values.Set(u"ERROR_STROKES", Count(f.errorStrokes));
    // Multiplied in 64 bits, so a factor of 5 and 4 error strokes give 20 without overflowing the
    // 32-bit stored counts.
    values.Set(u"ERROR_HITS", Count(int64_t(factor) * f.errorStrokes));
    values.Set(u"ERROR_FACTOR", FormatText(u"%d", {factor}));
    values.Set(u"GROSS_SPEED", FormatText(u"%.1f %s", {f.grossSpeed, unit}));
    values.Set(u"NET_SPEED", FormatText(u"%.1f %s", {f.netSpeed, unit}));
}

void AddDiplomaValues(const CResultRecord& r, const ReportContext& context, PlaceholderValues& values)
{
    const uint32_t factor = context.Factor();
    const std::u16string unit = context.UnitText();
    const int64_t gross = r.CharsTyped();
    // Correct strokes are capped at the gross strokes so errors never go negative; with 300 typed,
    // 290 correct and factor 5 this gives E 10, W 50 and N 250.
    const int64_t correct = std::min<int64_t>(r.CharsCorrect(), gross);
    const int64_t errors = gross - correct;
    const int64_t weighted = errors * factor;
    const int64_t net = weighted < gross ? gross - weighted : 0;
    // The typing time is in milliseconds: 90000 gives 1.5 minutes here and 90 seconds for the
    // duration below.
    const double minutes = r.TypingTime() / 60000.0;

    values.Set(u"GROSS_HITS", Count(gross));
    values.Set(u"NET_HITS", Count(net));
    values.Set(u"ERROR_STROKES", Count(errors));
    values.Set(u"ERROR_HITS", Count(weighted));
    values.Set(u"ERROR_FACTOR", FormatText(u"%d", {factor}));
    const std::u16string zeroSpeed = FormatText(u"0 %s", {unit});
    // Without strokes or without time the speed reads as a zero in the unit rather than dividing
    // by zero minutes.
    if (gross > 0 && minutes > 0) {
        values.Set(u"GROSS_SPEED", FormatText(u"%.1f %s", {context.Speed(gross / minutes), unit}));
    } else {
        values.Set(u"GROSS_SPEED", zeroSpeed);
    }
    if (net > 0 && minutes > 0) {
        values.Set(u"NET_SPEED", FormatText(u"%.1f %s", {context.Speed(net / minutes), unit}));
    } else {
        values.Set(u"NET_SPEED", zeroSpeed);
    }
    // The percentage as the language writes it ("95.7%", "95,7 %").
    std::u16string percent = context.Text(u"IDS_TYPINGINFO_ACCURACYVALUE");
    if (percent.empty())
        percent = u"%.1f%%";
    if (net > 0) {
        values.Set(u"ACCURACY", FormatText(percent, {double(net) * 100.0 / double(gross)}));
    } else {
        // The zero case puts a literal 0 in place of the number in the pattern, so the default
        // "%.1f%%" becomes "0%%" and formats to "0%".
        std::u16string zero = percent;
        if (const size_t at = zero.find(u"%.1f"); at != std::u16string::npos)
            zero.replace(at, 4, u"0");
        values.Set(u"ACCURACY", FormatText(zero, {}));
    }

    const int exerciseKind = r.ExerciseKind();
    values.Set(u"TEST_FILENAME", context.LessonName(HistoryContentName(r, context.Text(u"IDS_USEDATATYPE_FREETYPE"))));
    // Kinds that IsTestKind rejects leave %TEST_TYPE% unset.
    if (exerciseKind == kind::kOriginalCopyTest || exerciseKind == kind::kTest37)
        values.Set(u"TEST_TYPE", context.Text(u"IDS_USEDATATYPE_OTEST"));
    else if (IsTestKind(exerciseKind))
        values.Set(u"TEST_TYPE", context.Text(u"IDS_USEDATATYPE_TEST"));
    values.Set(u"USE_DATE", context.DateTime(StartTimeSeconds(r.StartTime())));
    values.Set(u"DURATION", context.Duration(r.TypingTime() / 1000));
}

} // namespace kf
