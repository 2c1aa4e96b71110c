#include "reports/printpreview_class.h"

#include "platform/textformat.h"
#include "platform/utf.h"

#include <algorithm>

namespace kf {

CPrintPreview_Class::CPrintPreview_Class(ReportContext context,
                                         const std::vector<PupilSummary>& pupils)
    : CPrintReport(std::move(context))
{
    m_rows = ClassTable(pupils, Context().wordsPerMinute);
    m_rows.erase(m_rows.begin());
}

void CPrintPreview_Class::AddPageValues(PlaceholderValues& values) const
{
    CPrintReport::AddPageValues(values);
    values.Set(u"PAGE_NUM", FormatText(u"%d", {CurrentPage() + 1}));
    // A report without records still shows its one empty page.
    values.Set(u"PAGE_COUNT", FormatText(u"%d", {std::max(1, PageCount())}));
    values.Set(u"SPEED_UNIT", Context().UnitText());
    values.Set(u"PUPIL_COUNT", FormatText(u"%d", {int(m_rows.size())}));
}

void CPrintPreview_Class::AddRecordValues(int32_t record, PlaceholderValues& values) const
{
    if (record < 0 || size_t(record) >= m_rows.size())
        return;
    const std::vector<std::string>& row = m_rows[size_t(record)];
    static constexpr std::u16string_view kNames[] = {
        u"USER_NAME",  u"FULL_NAME",  u"RESULT_COUNT",  u"LESSONS_FINISHED",
        u"LAST_LESSON", u"TIME_TYPED", u"BEST_SPEED",    u"AVERAGE_SPEED",
        u"LATEST_SPEED", u"ACCURACY", u"LAST_USE"};
    values.Set(u"RECORD_POS", FormatText(u"%d", {record + 1}));
    for (size_t i = 0; i < std::size(kNames) && i < row.size(); ++i)
        values.Set(kNames[i], FromUtf8(row[i]));
}

} // namespace kf
