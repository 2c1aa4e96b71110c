/*
 * Turns a statistics block's raw counts into the figures the panel shows. The small functions each
 * compute one figure and are chained: ErrorHits feeds NetHits, and NetHits feeds NetSpeed and
 * Accuracy. ComputePanelFigures reads the block once, works every speed out in characters per
 * minute, and fills the bars from those values. Only then does it convert to the block's unit and
 * truncate for display.
 */
#include "session/typingfigures.h"

#include <algorithm>
#include <cmath>

namespace kf {

int64_t ErrorHits(int64_t total, int64_t correct)
{
    return total > correct ? total - correct : 0;
}

int64_t NetHits(int64_t total, int64_t correct, int64_t factor)
{
    // Example: P=10, C=7, F=3 gives E=3 and N=10-9=1; with F=4 the result 10-12 is negative, so 0
    // is returned.
    const int64_t net = total - ErrorHits(total, correct) * factor;
    return net > 0 ? net : 0;
}

double GrossSpeed(int64_t total, int64_t elapsedMs)
{
    if (elapsedMs <= 0)
        return 0;
    return static_cast<double>(total) * 60000.0 / static_cast<double>(elapsedMs);
}

double NetSpeed(int64_t total, int64_t correct, int64_t factor, int64_t elapsedMs)
{
    const int64_t net = NetHits(total, correct, factor);
    if (elapsedMs <= 0 || net == 0)
        return 0;
    return static_cast<double>(net) * 60000.0 / static_cast<double>(elapsedMs);
}

double WinkSpeed(int64_t total, int64_t sampleHits, int64_t elapsedMs)
{
    if (elapsedMs <= 0 || total <= sampleHits)
        return 0;
    // The sample hits are the total one second earlier, so the difference is hits per second, and
    // times 60 gives per minute; elapsedMs is only checked for being positive. Example: P=12, Ps=9
    // gives 180.
    return static_cast<double>(total - sampleHits) * 60.0;
}

double WordsPerMinute(double charactersPerMinute)
{
    return charactersPerMinute / kCharactersPerWord;
}

double Accuracy(int64_t total, int64_t correct, int64_t factor)
{
    if (total <= 0)
        return 0;
    return static_cast<double>(NetHits(total, correct, factor)) * 100.0 / static_cast<double>(total);
}

ErrorFigures PanelErrorFigures(int64_t total, int64_t correct, int64_t factor)
{
    ErrorFigures f;
    // Only the shown figure is changed; NetHits and Accuracy in ComputePanelFigures still get the
    // raw factor. Example: P=10, C=7, F=0 gives weighted 3, errors 3, factor 1.
    f.factor = factor == 0 ? 1 : factor;
    f.errors = ErrorHits(total, correct);
    f.weighted = f.errors * f.factor;
    return f;
}

int64_t ShownValue(double value)
{
    return static_cast<int64_t>(std::trunc(value));
}

double ShownAccuracy(double percent)
{
    // Example: P=10, C=7, F=2 gives N=4 and 40 percent, shown as 40.0.
    return std::trunc(percent * 10 + 1e-9) / 10;
}

double SpeedBarFill(double charactersPerMinute, int64_t fullmark)
{
    // A zero or negative speed is checked first, so it leaves the bar empty even when the full
    // mark is 0.
    if (charactersPerMinute <= 0)
        return 0;
    if (fullmark <= 0 || charactersPerMinute >= static_cast<double>(fullmark))
        return 1;
    return charactersPerMinute / static_cast<double>(fullmark);
}

int WinkBarWidth(int fullWidth, int level)
{
    // Integer arithmetic: width 300 at level 1 gives 3; a level of 150 is clamped to 100 and gives
    // 300.
    return fullWidth * std::clamp(level, 0, 100) / 100;
}

PanelFigures ComputePanelFigures(const StatisticsBlock& block, int64_t errorFactor)
{
    const int64_t p = block.TotalHits();
    const int64_t c = block.CorrectHits();
    const int64_t t = block.ElapsedMs();
    PanelFigures f;
    f.grossCpm = GrossSpeed(p, t);
    f.netCpm = NetSpeed(p, c, errorFactor, t);
    f.winkCpm = WinkSpeed(p, block.SampleHits(), t);
    const bool wpm = block.Unit() == SpeedUnit::WordsPerMinute;
    // The unit change and truncation happen last, so the bars keep the exact cpm. Example: 100
    // hits in 60000 ms is gross 100 cpm, shown as 20 when the unit is words per minute.
    const auto shown = [wpm](double cpm) { return ShownValue(wpm ? WordsPerMinute(cpm) : cpm); };
    f.gross = shown(f.grossCpm);
    f.net = shown(f.netCpm);
    f.wink = shown(f.winkCpm);
    f.grossBar = SpeedBarFill(f.grossCpm, block.Fullmark());
    f.netBar = SpeedBarFill(f.netCpm, block.Fullmark());
    f.accuracy = ShownAccuracy(Accuracy(p, c, errorFactor));
    f.totalHits = p;
    f.errors = PanelErrorFigures(p, c, errorFactor);
    return f;
}

} // namespace kf
