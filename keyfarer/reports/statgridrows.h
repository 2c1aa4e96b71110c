#pragma once

// The grid columns and rows of the history and rank pages: titles, widths and the cells as
// the pages show them. Speeds read "%.1f " with the unit text ("IDS_UNITABBR_WPM" in
// words-per-minute mode, else "IDS_UNITABBR_CPM"), the accuracy "%.2f% ", durations by the
// duration text, errors by "IDS_FORMAT_ERRHITS" filled with F x E, E and F, dates as the
// local date and time (0 shows " - - -").

#include "skin/simplegriddata.h"
#include "skin/textlookup.h"

#include "reports/stathistorylist.h"
#include "reports/statranklist.h"

#include <functional>
#include <string>
#include <vector>

namespace kf {

// The texts and options the cells are written with.
struct StatCellTexts
{
    TextLookup texts;
    bool wordsPerMinute = false;
    int32_t errorFactor = 5;
    // The history's content names as the user reads them (a lesson's key references spelled
    // out for his keyboard); unset: as stored.
    std::function<std::u16string(std::u16string_view)> contentName;

    std::u16string Unit() const;
    std::u16string Speed(float v) const;
    std::u16string Accuracy(float v) const;
    std::u16string Duration(uint32_t seconds) const;
    std::u16string Errors(uint32_t errorStrokes) const;
};

std::vector<GridColumn> RankColumns(const TextLookup& texts);
std::vector<GridColumn> HistoryColumns(const TextLookup& texts);

// One row per entry, in the list's order.
void FillRankGrid(CSimpleGridData& grid, const CStatRankList& list, const StatCellTexts& cells);
// The history's error cells use the factor the list was computed with (5 for an option of 0).
void FillHistoryGrid(CSimpleGridData& grid, const CStatHistoryList& list,
                     const StatCellTexts& cells);

} // namespace kf
