/*
 * Checks the arithmetic behind statistics and rankings. ComputeStatFigures derives the net
 * strokes, speeds, accuracy and weighted errors from gross strokes, errors, seconds and an error
 * factor, and ChartSpeed converts a CPM value for the chart. SortRankEntries orders CRankEntry
 * lists in descending order by the column of the chosen rank method and numbers their positions
 * from 1. The Entries helper fills only that method's column, so each sort sees nothing but its
 * own key.
 */
#include "reports/statfigures.h"
#include "reports/statranklist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kf {
namespace {

struct FigureCase
{
    const char* name;
    uint32_t gross, errors, seconds;
    int32_t factor;
    bool wpm;
    uint32_t net;
    float grossSpeed, netSpeed, accuracy;
};

TEST(StatFigures, DerivedValues)
{
    // Net strokes are gross minus factor times errors, floored at 0. For example, 100 - 2 x 5 = 90
    // with no time, which gives speeds of 0 but an accuracy of 90. Factor 0 takes nothing off
    // here. Speed is strokes per minute, so 10 strokes in 10 s is 60.
    const FigureCase cases[] = {
        {"duration 0 keeps counts, speeds 0", 100, 2, 0, 5, false, 90, 0.f, 0.f, 90.f},
        {"weighted errors equal gross", 100, 20, 60, 5, false, 0, 100.f, 0.f, 0.f},
        {"one error fewer leaves 5", 100, 19, 60, 5, false, 5, 100.f, 5.f, 5.f},
        {"plain minute", 300, 10, 60, 1, false, 290, 300.f, 290.f, 96.666664f},
        {"words per minute divide by 5", 300, 10, 60, 1, true, 290, 60.f, 58.f, 96.666664f},
        {"factor 0 counts no penalty", 120, 30, 30, 0, false, 120, 240.f, 240.f, 100.f},
        {"no strokes at all", 0, 0, 10, 5, false, 0, 0.f, 0.f, 0.f},
        {"errors beyond gross", 10, 50, 10, 20, false, 0, 60.f, 0.f, 0.f},
        {"huge totals do not overflow", 2000000000, 200000000, 1000000, 20, false, 0,
         120000.f, 0.f, 0.f},
    };
    for (const FigureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StatFigures f = ComputeStatFigures(c.gross, c.errors, c.seconds, c.factor, c.wpm);
        EXPECT_EQ(f.netStrokes, c.net);
        EXPECT_FLOAT_EQ(f.grossSpeed, c.grossSpeed);
        EXPECT_FLOAT_EQ(f.netSpeed, c.netSpeed);
        EXPECT_FLOAT_EQ(f.accuracy, c.accuracy);
        // The weighted errors are kept as a 64-bit product, so they are exact even in the huge
        // case.
        EXPECT_EQ(f.weightedErrors, int64_t{c.factor} * c.errors);
    }
}

TEST(StatFigures, ChartSpeedRoundsWordsHalfUp)
{
    // Words are CPM divided by 5 and rounded to the nearest whole: 62 gives 12.4, so 12, and 63
    // gives 12.6, so 13.
    const std::pair<uint32_t, int> cases[] = {{62, 12}, {63, 13}, {67, 13}, {0, 0}, {2, 0},
                                              {3, 1},   {65535, 13107}};
    for (const auto& [cpm, words] : cases)
        EXPECT_EQ(ChartSpeed(cpm, true), words) << cpm;
    EXPECT_EQ(ChartSpeed(62, false), 62);
}

// Entries named by their order of arrival, with one key set for the method.
std::vector<CRankEntry> Entries(const std::vector<int>& keys, int method)
{
    std::vector<CRankEntry> out;
    for (size_t i = 0; i < keys.size(); ++i) {
        CRankEntry e;
        e.SetAccountName(std::u16string(1, char16_t(u'a' + i)));
        switch (method) {
        // Speeds are set to half the key, so fractional values are possible. Negative keys given
        // to the count setters are stored as large unsigned numbers.
        case rank_method::kNetSpeed: e.SetNetSpeed(float(keys[i]) / 2); break;
        case rank_method::kGrossSpeed: e.SetGrossSpeed(float(keys[i]) / 2); break;
        case rank_method::kDuration: e.SetDuration(keys[i]); break;
        case rank_method::kGrossStrokes: e.SetGrossStrokes(keys[i]); break;
        case rank_method::kNetStrokes: e.SetNetStrokes(keys[i]); break;
        }
        out.push_back(e);
    }
    return out;
}

std::u16string Order(const std::vector<CRankEntry>& entries)
{
    std::u16string s;
    for (size_t i = 0; i < entries.size(); ++i) {
        s += entries[i].AccountName();
        // Each entry's position must equal its place after the sort, counting from 1.
        EXPECT_EQ(entries[i].Position(), int32_t(i + 1));
    }
    return s;
}

TEST(RankSort, SelectionSortOrdersDescendingAndKeepsTheWrittenTieOrder)
{
    struct Case
    {
        std::vector<int> keys;
        std::u16string order;
    };
    // Equal keys do not keep their arrival order in general: with {5, 5, 7}, the first 5 ends up
    // behind the second. When all keys are equal, as in {3, 3, 3}, the order stays unchanged.
    const Case cases[] = {
        {{5, 5, 7}, u"cba"}, // the swap moves the first 5 behind the second
        {{5, 7, 5}, u"bac"},
        {{1, 2, 3, 4}, u"dcba"},
        {{3, 3, 3}, u"abc"},
        {{}, u""},
    };
    for (int method = rank_method::kFirst; method <= rank_method::kLast; ++method)
        for (const Case& c : cases) {
            std::vector<CRankEntry> e = Entries(c.keys, method);
            SortRankEntries(e, method);
            EXPECT_EQ(Order(e), c.order) << "method " << method;
        }
    // Speeds compare as floats; counts as the unsigned numbers stored, so the top of their
    // range ranks first rather than as a negative number last.
    const std::vector<int> keys = {-4, 0, -1};
    for (int method = rank_method::kFirst; method <= rank_method::kLast; ++method) {
        // As counts, -1 becomes the largest value, ahead of -4 and then 0, giving "cab". As
        // speeds, the keys are 0, -0.5 and -2, giving "bca".
        std::vector<CRankEntry> e = Entries(keys, method);
        SortRankEntries(e, method);
        const bool speed = method == rank_method::kNetSpeed || method == rank_method::kGrossSpeed;
        EXPECT_EQ(Order(e), speed ? u"bca" : u"cab") << "method " << method;
    }
}

TEST(RankSort, EachMethodSortsByItsOwnColumn)
{
    CRankEntry a, b;
    a.SetAccountName(u"a");
    a.SetNetSpeed(10);
    a.SetGrossSpeed(50);
    a.SetDuration(5);
    a.SetGrossStrokes(900);
    a.SetNetStrokes(10);
    b.SetAccountName(u"b");
    b.SetNetSpeed(20);
    b.SetGrossSpeed(40);
    b.SetDuration(6);
    b.SetGrossStrokes(800);
    b.SetNetStrokes(20);
    // Entry a leads only in gross speed and gross strokes, so only those two methods put it first.
    const std::pair<int, std::u16string> expected[] = {
        {rank_method::kNetSpeed, u"ba"},     {rank_method::kGrossSpeed, u"ab"},
        {rank_method::kDuration, u"ba"},     {rank_method::kGrossStrokes, u"ab"},
        {rank_method::kNetStrokes, u"ba"},
    };
    for (const auto& [method, order] : expected) {
        std::vector<CRankEntry> e = {a, b};
        SortRankEntries(e, method);
        EXPECT_EQ(Order(e), order) << method;
    }
}

} // namespace
} // namespace kf
