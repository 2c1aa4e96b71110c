/*
 * Derives net strokes, speeds and accuracy from a result's stored totals with the user's error
 * factor and unit; ChartSpeed converts a progress point's speed on its own.
 */
#include "reports/statfigures.h"

#include "reports/statdatatypes.h"

#include <algorithm>

namespace kf {

StatFigures ComputeStatFigures(uint32_t grossStrokes, uint32_t errorStrokes, uint32_t seconds,
                               int32_t errorFactor, bool wordsPerMinute)
{
    StatFigures f;
    const int64_t gross = grossStrokes;
    // A negative factor counts as 0. Example: G 300, E 4, F 5 and T 120 s give W 20, N 280, speeds
    // 150 and 140, and accuracy 93.3, or speeds of 30 and 28 words per minute.
    f.weightedErrors = int64_t{std::max(errorFactor, 0)} * int64_t{errorStrokes};
    const bool someNet = f.weightedErrors < gross;
    f.netStrokes = someNet ? static_cast<uint32_t>(gross - f.weightedErrors) : 0;
    if (seconds > 0) {
        f.grossSpeed = static_cast<float>(static_cast<double>(gross) * 60.0 / seconds);
        f.netSpeed = static_cast<float>(static_cast<double>(f.netStrokes) * 60.0 / seconds);
    }
    if (someNet && gross > 0)
        f.accuracy = static_cast<float>(static_cast<double>(f.netStrokes) * 100.0 /
                                        static_cast<double>(gross));
    if (wordsPerMinute) {
        f.grossSpeed /= 5.0f;
        f.netSpeed /= 5.0f;
    }
    return f;
}

int ChartSpeed(uint32_t charactersPerMinute, bool wordsPerMinute)
{
    if (!wordsPerMinute)
        return static_cast<int>(charactersPerMinute);
    // Adding 0.5 before truncating rounds the result: 312 gives 62 and 313 gives 63.
    return static_cast<int>(static_cast<double>(charactersPerMinute) / stat::kCharactersPerWord +
                            0.5);
}

} // namespace kf
