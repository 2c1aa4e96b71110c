/*
 * Fills the history report's placeholders from a list of history items. The page values summarise
 * the whole list. Each detail block takes one item's content name, date and accuracy, and passes
 * its stroke figures through AddDetailValues.
 */
#include "reports/printpreview_history.h"

#include "reports/reportvalues.h"
#include "platform/textformat.h"

#include <algorithm>

namespace kf {

CPrintPreview_History::CPrintPreview_History(ReportContext context, std::vector<CHistoryItem> items,
                                             std::u16string categoryName)
    : CPrintReport(std::move(context)), m_items(std::move(items)), m_category(std::move(categoryName))
{}

void CPrintPreview_History::AddPageValues(PlaceholderValues& values) const
{
    CPrintReport::AddPageValues(values);
    values.Set(u"PAGE_NUM", FormatText(u"%d", {CurrentPage() + 1}));
    // A report without records still shows its one empty page.
    values.Set(u"PAGE_COUNT", FormatText(u"%d", {std::max(1, PageCount())}));
    values.Set(u"DATE_CREATE", Context().DateTime(Context().accountCreated));
    // Uses the front item's date; an empty list leaves it blank.
    values.Set(u"DATE_LASTUSE", m_items.empty() ? std::u16string() : Context().DateTime(m_items.front().DateTime()));
    values.Set(u"TIMES_USAGE", FormatText(u"%ld", {int64_t(m_items.size())}));
    values.Set(u"CATEGORY_USE", m_category);
}

void CPrintPreview_History::AddRecordValues(int32_t record, PlaceholderValues& values) const
{
    if (record < 0 || size_t(record) >= m_items.size())
        return;
    const CHistoryItem& item = m_items[size_t(record)];
    std::u16string content = item.ContentName();
    // Free typing has no content name to look up, so it prints empty; every other name goes
    // through LessonName.
    if (content == u"$FREETYPING$")
        content.clear();
    else
        content = Context().LessonName(content);
    values.Set(u"CONTENT_NAME", content);
    values.Set(u"USE_DATE", Context().DateTime(item.DateTime()));
    // Two decimals, with no percent sign added. The stroke figures then go through DetailFigures,
    // the same path the rank report uses.
    values.Set(u"ACCURACY", FormatText(u"%.2f", {double(item.Accuracy())}));
    DetailFigures f;
    f.seconds = item.Duration();
    f.grossStrokes = item.GrossStrokes();
    f.netStrokes = item.NetStrokes();
    f.errorStrokes = item.ErrorStrokes();
    f.grossSpeed = item.GrossSpeed();
    f.netSpeed = item.NetSpeed();
    AddDetailValues(f, Context(), values);
}

} // namespace kf
