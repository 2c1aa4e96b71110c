/*
 * Checks the typing figures: gross and net speed, words per minute, accuracy weighted by an error
 * factor, and the speed in the last second. It also checks how ShownValue and ShownAccuracy cut
 * values for display, and how the panel turns a StatisticsBlock into figures and bar fills.
 */
#include "session/typingfigures.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

TEST(TypingFigures, SpeedsAndAccuracyFromTheCounters)
{
    // p typed, c correct, factor weighing each error, t in milliseconds; the other fields are the
    // expected shown results.
    struct Case
    {
        int64_t p, c, factor, t;
        int64_t gross, net, grossWpm, netWpm;
        double accuracy;
    };
    // First case: 100 characters in 60000 ms make 100 per minute. 10 errors times 5 leave net 50,
    // words are characters over 5 (20 and 10), and accuracy is net over gross, 50.
    const Case cases[] = {
        {100, 90, 5, 60000, 100, 50, 20, 10, 50.0},
        {10, 7, 5, 60000, 10, 0, 2, 0, 0.0},     // 10 - 3 * 5 is not positive
        {10, 7, 5, 0, 0, 0, 0, 0, 0.0},          // no time: no speed, accuracy still 0
        {0, 0, 5, 60000, 0, 0, 0, 0, 0.0},       // nothing typed
        {90, 90, 5, 45000, 120, 120, 24, 24, 100.0},
        {7, 6, 1, 1000, 420, 360, 84, 72, 6 * 100.0 / 7},
        {50, 49, 0, 60000, 50, 50, 10, 10, 100.0}, // factor 0 weighs no error
        {3, 3, 5, 7000, 25, 25, 5, 5, 100.0},      // 25.71... is shown as 25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << "/" << c.c << " f" << c.factor << " t" << c.t);
        EXPECT_EQ(ShownValue(GrossSpeed(c.p, c.t)), c.gross);
        EXPECT_EQ(ShownValue(NetSpeed(c.p, c.c, c.factor, c.t)), c.net);
        EXPECT_EQ(ShownValue(WordsPerMinute(GrossSpeed(c.p, c.t))), c.grossWpm);
        EXPECT_EQ(ShownValue(WordsPerMinute(NetSpeed(c.p, c.c, c.factor, c.t))), c.netWpm);
        EXPECT_DOUBLE_EQ(Accuracy(c.p, c.c, c.factor), c.accuracy);
    }
}

TEST(TypingFigures, WinkSpeedAndErrorsFigure)
{
    // The difference of the first two counts times 60: 4 keys give 240. Equal counts, a first
    // count below the second, or a zero third argument give 0.
    EXPECT_EQ(WinkSpeed(12, 8, 5000), 240.0);
    EXPECT_EQ(WinkSpeed(8, 8, 5000), 0.0);  // no key in the last second
    EXPECT_EQ(WinkSpeed(3, 20, 5000), 0.0); // the sample is from an earlier exercise
    EXPECT_EQ(WinkSpeed(12, 8, 0), 0.0);

    // Weighted errors, raw errors and factor: 3 errors at factor 5 give 15. Factor 0 is shown and
    // weighed as 1 here, unlike in Accuracy.
    EXPECT_EQ(PanelErrorFigures(10, 7, 5), (ErrorFigures{15, 3, 5}));
    EXPECT_EQ(PanelErrorFigures(10, 7, 0), (ErrorFigures{3, 3, 1}));
    EXPECT_EQ(PanelErrorFigures(4, 4, 20), (ErrorFigures{0, 0, 20}));
}

// Accuracy is truncated to a tenth wherever it is shown, like every other figure.
TEST(TypingFigures, ShownAccuracyIsTruncatedToATenth)
{
    EXPECT_DOUBLE_EQ(ShownAccuracy(Accuracy(3, 2, 1)), 66.6);  // 66.67 is not rounded up
    EXPECT_DOUBLE_EQ(ShownAccuracy(Accuracy(7, 6, 1)), 85.7);  // 85.714...
    EXPECT_DOUBLE_EQ(ShownAccuracy(Accuracy(1000, 999, 1)), 99.9); // never 100.0 with an error
    EXPECT_DOUBLE_EQ(ShownAccuracy(70.0 - 1e-12), 70.0); // left of the division, not a real loss
    EXPECT_DOUBLE_EQ(ShownAccuracy(0), 0.0);

    StatisticsBlock b;
    // With factor 1, 3 hits at index 4 and 2 correct at index 6 give 66.66, shown as 66.6.
    b.values = {60, 180, 0, 0, 3, 0, 2, 60000};
    EXPECT_DOUBLE_EQ(ComputePanelFigures(b, 1).accuracy, 66.6);
}

TEST(TypingFigures, BarsAreFullAtTheFullMark)
{
    // Speed over the full mark, capped at 1; a zero full mark counts as full.
    EXPECT_DOUBLE_EQ(SpeedBarFill(90, 180), 0.5);
    EXPECT_DOUBLE_EQ(SpeedBarFill(180, 180), 1.0);
    EXPECT_DOUBLE_EQ(SpeedBarFill(400, 180), 1.0);
    EXPECT_DOUBLE_EQ(SpeedBarFill(0, 180), 0.0);
    EXPECT_DOUBLE_EQ(SpeedBarFill(10, 0), 1.0);
    // The second argument is taken as a percentage of the width, 37 giving 74, capped at the full
    // 200.
    EXPECT_EQ(WinkBarWidth(200, 100), 200);
    EXPECT_EQ(WinkBarWidth(200, 37), 74);
    EXPECT_EQ(WinkBarWidth(200, 0), 0);
    EXPECT_EQ(WinkBarWidth(200, 150), 200);
}

TEST(TypingFigures, PanelShowsWordsButFillsBarsByCharacters)
{
    StatisticsBlock b;
    // Index 1 (180) is the full mark, index 4 the hits (100), 5 the count the wink subtracts from
    // the hits (96), 6 the correct ones (90) and 7 the time.
    b.values = {60, 180, 0, static_cast<int32_t>(SpeedUnit::WordsPerMinute), 100, 96, 90, 60000};
    const PanelFigures f = ComputePanelFigures(b, 5);
    EXPECT_EQ(f.gross, 20);
    EXPECT_EQ(f.net, 10);
    EXPECT_EQ(f.wink, 48); // (100 - 96) * 60 characters = 48 words
    // The bars are filled from characters per minute, 100 and 50 of 180, although the figures are
    // shown in words.
    EXPECT_DOUBLE_EQ(f.grossBar, 100.0 / 180);
    EXPECT_DOUBLE_EQ(f.netBar, 50.0 / 180);
    EXPECT_DOUBLE_EQ(f.accuracy, 50.0);
    EXPECT_EQ(f.totalHits, 100);
    EXPECT_EQ(f.errors, (ErrorFigures{50, 10, 5}));

    // Switching to characters changes the shown figures but not the bars.
    b.values[StatisticsBlock::kSpeedUnit] = static_cast<int32_t>(SpeedUnit::CharactersPerMinute);
    const PanelFigures c = ComputePanelFigures(b, 5);
    EXPECT_EQ(c.gross, 100);
    EXPECT_EQ(c.net, 50);
    EXPECT_DOUBLE_EQ(c.grossBar, f.grossBar);
}

} // namespace
} // namespace kf
