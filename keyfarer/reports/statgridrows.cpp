/*
 * Builds the column sets of the history and rank grids and fills one row per list entry, with
 * cells formatted through StatCellTexts. Each Fill call first copies the caller's StatCellTexts
 * and wraps its lookup in a remembering one. As a result, every column title and cell text in that
 * fill shares one cache, and that cache is dropped when the fill returns. The grid's columns are
 * set and its rows cleared before any rows are added.
 */
#include "reports/statgridrows.h"

#include "content/durationtext.h"
#include "platform/clock.h"
#include "platform/textformat.h"

#include <map>
#include <memory>

namespace kf {

namespace {

GridColumn Column(const TextLookup& texts, std::u16string_view key, int width, GridAlign align)
{
    GridColumn c;
    // An empty key gives a single blank title instead of a lookup, as the rank page's position
    // column has.
    c.title = key.empty() ? std::u16string(u" ") : LookupText(texts, key);
    c.width = width;
    c.align = align;
    return c;
}

GridCell DateCell(uint32_t seconds)
{
    // A stored time of 0 shows the dashes instead of converting it to a date.
    if (seconds == 0)
        return GridCell::Text(u" - - -");
    const LocalDateTime t = LocalFromSeconds(seconds);
    return GridCell::DateTime({t.year, t.month, t.day, t.hour, t.minute});
}

// The lookup with its answers kept: a list of a thousand rows asks for the same few unit and
// format texts thousands of times, and a string table is not made for that.
TextLookup Remembering(const TextLookup& texts)
{
    // The map is shared by every copy of the returned lookup, and the transparent comparator lets
    // it be searched with a string_view without building a key. Each key is looked up once and its
    // answer kept, even when that answer equals the key.
    auto kept = std::make_shared<std::map<std::u16string, std::u16string, std::less<>>>();
    return [texts, kept](std::u16string_view key) {
        const auto it = kept->find(key);
        if (it != kept->end())
            return it->second;
        std::u16string text = LookupText(texts, key);
        kept->emplace(std::u16string(key), text);
        return text;
    };
}

} // namespace

std::u16string StatCellTexts::Unit() const
{
    return LookupText(texts, wordsPerMinute ? u"IDS_UNITABBR_WPM" : u"IDS_UNITABBR_CPM");
}

// Decimals as the learner writes them ("69,0" in German): FormatText takes the locale's form.
std::u16string StatCellTexts::Speed(float v) const
{
    // A speed of 69 reads "69.0 " followed by the unit text.
    return FormatText(u"%.1f ", {static_cast<double>(v)}) + Unit();
}

// The percentage in the language's form ("96.53%", "96,53 %"), with two decimals.
std::u16string StatCellTexts::Accuracy(float v) const
{
    constexpr std::u16string_view kKey = u"IDS_TYPINGINFO_ACCURACYVALUE";
    std::u16string pattern = LookupText(texts, kKey);
    // The language's one-decimal pattern gets two decimals: "%.1f%%" becomes "%.2f%%", so 96.527
    // reads "96.53%" with a trailing blank. When the lookup answers with the key itself, or the
    // pattern holds no "%.1f", "%.2f%%" is used instead.
    const size_t at = pattern.find(u"%.1f");
    if (pattern == kKey || at == std::u16string::npos)
        pattern = u"%.2f%%";
    else
        pattern.replace(at, 4, u"%.2f");
    return FormatText(pattern, {static_cast<double>(v)}) + u" ";
}

std::u16string StatCellTexts::Duration(uint32_t seconds) const
{
    return DurationText(seconds, [this](std::u16string_view key) { return LookupText(texts, key); });
}

std::u16string StatCellTexts::Errors(uint32_t errorStrokes) const
{
    // Widened before multiplying; a factor of 5 and 3 error strokes fill the format with 15, 3 and
    // 5, in that order.
    const long long weighted = static_cast<long long>(errorFactor) * errorStrokes;
    return FormatText(LookupText(texts, u"IDS_FORMAT_ERRHITS"),
                      {weighted, static_cast<long long>(errorStrokes),
                       static_cast<long long>(errorFactor)});
}

std::vector<GridColumn> RankColumns(const TextLookup& t)
{
    return {Column(t, {}, 20, GridAlign::Center),
            Column(t, u"IDS_RANKTITLE_NAME", 110, GridAlign::Left),
            Column(t, u"IDS_RANKTITLE_CROSSSPEED", 89, GridAlign::Right),
            Column(t, u"IDS_RANKTITLE_NETSPEED", 76, GridAlign::Right),
            Column(t, u"IDS_RANKTITLE_DURATION", 95, GridAlign::Right),
            Column(t, u"IDS_RANKTITLE_STROKECOUNT", 79, GridAlign::Right),
            Column(t, u"IDS_RANKTITLE_NETCOUNT", 79, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_STROKEERRCOUNT", 140, GridAlign::Right)};
}

std::vector<GridColumn> HistoryColumns(const TextLookup& t)
{
    return {Column(t, u"IDS_HISTORYTITLE_DATE", 140, GridAlign::Left),
            Column(t, u"IDS_HISTORYTITLE_DURATION", 100, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_SPEED", 89, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_NETSPEED", 89, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_ACCURACY", 76, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_STROKECOUNT", 85, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_NETCOUNT", 85, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_STROKEERRCOUNT", 140, GridAlign::Right),
            Column(t, u"IDS_HISTORYTITLE_CONTENT", 200, GridAlign::Left)};
}

void FillRankGrid(CSimpleGridData& grid, const CStatRankList& list, const StatCellTexts& texts)
{
    // The rank grid keeps the caller's error factor as it is, 0 included.
    StatCellTexts cells = texts;
    cells.texts = Remembering(texts.texts);
    grid.SetColumns(RankColumns(cells.texts));
    grid.Clear();
    for (const CRankEntry& e : list.Entries())
        grid.AddRow({GridCell::Text(FormatText(u"%ld", {e.Position()})),
                     GridCell::Text(e.AccountName()), GridCell::Text(cells.Speed(e.GrossSpeed())),
                     GridCell::Text(cells.Speed(e.NetSpeed())),
                     GridCell::Text(cells.Duration(e.Duration())),
                     GridCell::Integer(e.GrossStrokes()), GridCell::Integer(e.NetStrokes()),
                     GridCell::Text(cells.Errors(e.ErrorStrokes()))});
}

void FillHistoryGrid(CSimpleGridData& grid, const CStatHistoryList& list,
                     const StatCellTexts& cells)
{
    StatCellTexts c = cells;
    c.texts = Remembering(cells.texts);
    // A factor of 0 becomes the list's default of 5, so the error cells match the factor
    // CStatHistoryList::Load computed the net strokes with.
    if (c.errorFactor == 0)
        c.errorFactor = CStatHistoryList::kDefaultErrorFactor;
    grid.SetColumns(HistoryColumns(c.texts));
    grid.Clear();
    // Rows follow the list's order; the content cell goes through contentName when one is set, and
    // otherwise shows the stored name.
    for (const CHistoryItem& i : list.Items())
        grid.AddRow({DateCell(i.DateTime()), GridCell::Text(c.Duration(i.Duration())),
                     GridCell::Text(c.Speed(i.GrossSpeed())),
                     GridCell::Text(c.Speed(i.NetSpeed())),
                     GridCell::Text(c.Accuracy(i.Accuracy())), GridCell::Integer(i.GrossStrokes()),
                     GridCell::Integer(i.NetStrokes()), GridCell::Text(c.Errors(i.ErrorStrokes())),
                     GridCell::Text(c.contentName ? c.contentName(i.ContentName()) : i.ContentName())});
}

} // namespace kf
