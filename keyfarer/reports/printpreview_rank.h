#pragma once

// CPrintPreview_Rank: the rank page's entries in their current order, one detail block per
// entry, paginated. Its lines need 1100 page units, so a narrower portrait paper (A4) turns
// to landscape.
//
// Page values: %PAGE_NUM%, %PAGE_COUNT%. Detail values: %RECORD_POS% (the entry's place,
// from 1), %USER_NAME% (the entry's account) and the stroke figures.

#include "reports/printreport.h"
#include "users/rankentry.h"

#include <vector>

namespace kf {

class CPrintPreview_Rank : public CPrintReport
{
public:
    static constexpr std::u16string_view kTemplateFile = u"printtempl_rank.txt";
    static constexpr int32_t kMinimumWidth = 1100;

    CPrintPreview_Rank(ReportContext context, std::vector<CRankEntry> entries);

    bool IsListReport() const override { return true; }
    int32_t RecordCount() const override { return int32_t(m_entries.size()); }
    int32_t MinimumWidth() const override { return kMinimumWidth; }

protected:
    void AddPageValues(PlaceholderValues& values) const override;
    void AddRecordValues(int32_t record, PlaceholderValues& values) const override;

private:
    std::vector<CRankEntry> m_entries;
};

} // namespace kf
