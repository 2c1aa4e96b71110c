/*
 * A one-record report whose page values are the base ones plus the diploma values of its stored
 * result; that result's exercise kind also picks the template file.
 */
#include "reports/printpreview_diploma.h"

#include "platform/codes.h"
#include "reports/reportvalues.h"

namespace kf {

CPrintPreview_Diploma::CPrintPreview_Diploma(ReportContext context, const CResultRecord& record)
    : CPrintReport(std::move(context)), m_record(record)
{}

std::u16string_view CPrintPreview_Diploma::TemplateFile(const CResultRecord& record)
{
    return record.ExerciseKind() == kind::kFreeTyping ? u"printtempl_testtaw.txt"
                                                     : u"printtempl_result.txt";
}

void CPrintPreview_Diploma::AddPageValues(PlaceholderValues& values) const
{
    CPrintReport::AddPageValues(values);
    AddDiplomaValues(m_record, Context(), values);
}

} // namespace kf
