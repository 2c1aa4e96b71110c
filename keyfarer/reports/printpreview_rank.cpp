/*
 * Fills the rank report's placeholders: the page number and page count on each page, and for each
 * entry its position, account name and stroke figures through AddDetailValues.
 */
#include "reports/printpreview_rank.h"

#include "reports/reportvalues.h"
#include "platform/textformat.h"

#include <algorithm>

namespace kf {

CPrintPreview_Rank::CPrintPreview_Rank(ReportContext context, std::vector<CRankEntry> entries)
    : CPrintReport(std::move(context)), m_entries(std::move(entries))
{}

void CPrintPreview_Rank::AddPageValues(PlaceholderValues& values) const
{
    CPrintReport::AddPageValues(values);
    values.Set(u"PAGE_NUM", FormatText(u"%d", {CurrentPage() + 1}));
    // A report without records still shows its one empty page.
    values.Set(u"PAGE_COUNT", FormatText(u"%d", {std::max(1, PageCount())}));
}

void CPrintPreview_Rank::AddRecordValues(int32_t record, PlaceholderValues& values) const
{
    if (record < 0 || size_t(record) >= m_entries.size())
        return;
    const CRankEntry& entry = m_entries[size_t(record)];
    // The position is the list index plus one, so it follows the entries' given order across
    // pages: record 25 prints 26.
    values.Set(u"RECORD_POS", FormatText(u"%d", {record + 1}));
    values.Set(u"USER_NAME", entry.AccountName());
    DetailFigures f;
    f.seconds = entry.Duration();
    f.grossStrokes = entry.GrossStrokes();
    f.netStrokes = entry.NetStrokes();
    f.errorStrokes = entry.ErrorStrokes();
    f.grossSpeed = entry.GrossSpeed();
    f.netSpeed = entry.NetSpeed();
    AddDetailValues(f, Context(), values);
}

} // namespace kf
