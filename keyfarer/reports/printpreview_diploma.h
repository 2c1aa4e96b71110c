#pragma once

// CPrintPreview_Diploma: the diploma of one result, a single-record report whose detail block
// is shown once with the values of reportvalues.h (AddDiplomaValues) in every block.

#include "reports/printreport.h"
#include "users/resultrecord.h"

#include <string_view>

namespace kf {

class CPrintPreview_Diploma : public CPrintReport
{
public:
    CPrintPreview_Diploma(ReportContext context, const CResultRecord& record);

    // "printtempl_testtaw.txt" for free typing (kind 99), else "printtempl_result.txt".
    static std::u16string_view TemplateFile(const CResultRecord& record);

    const CResultRecord& Record() const { return m_record; }

protected:
    void AddPageValues(PlaceholderValues& values) const override;

private:
    CResultRecord m_record;
};

} // namespace kf
