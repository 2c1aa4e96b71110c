#pragma once

// The figures the statistics pages derive from stored totals, with the user's own rating
// options. With gross strokes G, error strokes E, duration T seconds and error factor F:
//   weighted errors W = F x E; net strokes N = G - W when W < G, else 0;
//   gross speed G x 60 / T and net speed N x 60 / T characters per minute (both 0 when T
//   is 0 or less); accuracy N x 100 / G percent when W < G, else 0;
//   in words-per-minute mode both speeds are then divided by 5.
// Every product is taken in 64 bits, so no stored total can overflow it.

#include <cstdint>

namespace kf {

struct StatFigures
{
    int64_t weightedErrors = 0;
    uint32_t netStrokes = 0;
    float grossSpeed = 0;
    float netSpeed = 0;
    float accuracy = 0;
};

// The counts are unsigned, as stored.
StatFigures ComputeStatFigures(uint32_t grossStrokes, uint32_t errorStrokes, uint32_t seconds,
                               int32_t errorFactor, bool wordsPerMinute);

// A progress point's gross speed (characters per minute) as the chart shows it: in
// words-per-minute mode speed / 5 rounded to the nearest whole word (halves up).
int ChartSpeed(uint32_t charactersPerMinute, bool wordsPerMinute);

} // namespace kf
