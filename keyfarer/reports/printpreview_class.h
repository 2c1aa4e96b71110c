#pragma once

// CPrintPreview_Class: the class results, one detail block per pupil in name order, the same
// figures as the class export (classsummary.h), paginated. Its columns want a page wider than
// A4 portrait, so A4 turns to landscape. The figures are written as the reader expects them
// (decimal comma and day-first dates in German and French, localeform.h); the export keeps
// its own fixed form.
//
// Page values: %PAGE_NUM%, %PAGE_COUNT%, %SPEED_UNIT%, %PUPIL_COUNT%. Detail values:
// %RECORD_POS% (from 1), %USER_NAME% (the pupil's account), %FULL_NAME%, %RESULT_COUNT%,
// %LESSONS_FINISHED%, %LAST_LESSON%, %TIME_TYPED%, %BEST_SPEED%, %AVERAGE_SPEED%,
// %LATEST_SPEED%, %ACCURACY% (with its percent sign) and %LAST_USE% (empty figures
// for a pupil without results).

#include "reports/classsummary.h"
#include "reports/printreport.h"

#include <vector>

namespace kf {

class CPrintPreview_Class : public CPrintReport
{
public:
    static constexpr std::u16string_view kTemplateFile = u"printtempl_class.txt";
    static constexpr int32_t kMinimumWidth = 1100;

    // context.wordsPerMinute chooses the unit of the speeds.
    CPrintPreview_Class(ReportContext context, const std::vector<PupilSummary>& pupils);

    bool IsListReport() const override { return true; }
    int32_t RecordCount() const override { return int32_t(m_pupils.size()); }
    int32_t MinimumWidth() const override { return kMinimumWidth; }

protected:
    void AddPageValues(PlaceholderValues& values) const override;
    void AddRecordValues(int32_t record, PlaceholderValues& values) const override;

private:
    std::vector<PupilSummary> m_pupils;
};

} // namespace kf
