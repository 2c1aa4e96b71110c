#pragma once

// The placeholder values shared by the list reports' detail blocks and the diploma.

#include "reports/placeholders.h"
#include "reports/reportcontext.h"

#include <cstdint>
#include <string>

namespace kf {

class CResultRecord;

// The stroke figures of one detail record (history item or rank entry), speeds already in the
// user's unit as the statistics pages computed them.
struct DetailFigures
{
    uint32_t seconds = 0;
    uint32_t grossStrokes = 0;
    uint32_t netStrokes = 0;
    uint32_t errorStrokes = 0;
    double grossSpeed = 0;
    double netSpeed = 0;
};

// %DURATION%, %GROSS_HITS%, %NET_HITS%, %ERROR_STROKES%, %ERROR_HITS% (factor × errors),
// %ERROR_FACTOR% and the speeds as "%.1f" with a blank and the unit text.
void AddDetailValues(const DetailFigures& figures, const ReportContext& context,
                     PlaceholderValues& values);

// The diploma's values from a result record: the figures (gross G, correct C, errors
// E = G − C, weighted W = factor × E, net N = G − W when W < G else 0, minutes from the
// typing time; speeds G ÷ minutes and N ÷ minutes in the user's unit), %TEST_FILENAME%,
// %TEST_TYPE% (only for the test kinds), %USE_DATE% and %DURATION%. Speeds read "%.1f %s",
// accuracy "%.01f%%"; without strokes, or (net figures) when the weighted errors reach the
// gross strokes, or without a typing time, they read "0 %s" and "0%".
void AddDiplomaValues(const CResultRecord& record, const ReportContext& context,
                      PlaceholderValues& values);

} // namespace kf
