#pragma once

// CPrintPreview_History: the history page's list, one detail block per item, paginated.
// The items are the page's rows: net strokes, speeds (in the user's unit) and accuracy
// already computed.
//
// Page values: %PAGE_NUM%, %PAGE_COUNT%, %DATE_CREATE% (the account's creation),
// %DATE_LASTUSE% (the newest item's date), %TIMES_USAGE% (the item count), %CATEGORY_USE%
// (the chosen data type's name). Detail values: %CONTENT_NAME% ("$FREETYPING$" prints
// empty), %USE_DATE%, %ACCURACY% ("%.2f") and the stroke figures.

#include "reports/printreport.h"
#include "users/historyitem.h"

#include <string>
#include <vector>

namespace kf {

class CPrintPreview_History : public CPrintReport
{
public:
    static constexpr std::u16string_view kTemplateFile = u"printtempl_history.txt";

    CPrintPreview_History(ReportContext context, std::vector<CHistoryItem> items,
                          std::u16string categoryName);

    bool IsListReport() const override { return true; }
    int32_t RecordCount() const override { return int32_t(m_items.size()); }

protected:
    void AddPageValues(PlaceholderValues& values) const override;
    void AddRecordValues(int32_t record, PlaceholderValues& values) const override;

private:
    std::vector<CHistoryItem> m_items;
    std::u16string m_category;
};

} // namespace kf
