#pragma once

// Writes a report as a PDF file, one PDF page per report page, on the report's paper. The
// pages are drawn exactly as the printer draws them (reportpainter.h). Used by the preview's
// "Save as PDF" and by kftool; needs a QGuiApplication, not a display or a printer.

#include "reports/ui/reportpainter.h"

#include <QPageLayout>
#include <QString>

namespace kf {

class CPrintReport;
struct PageGeometry;

// The page layout of a report's paper, margins zero (the report keeps its own margins).
QPageLayout PageLayoutOf(const PageGeometry& page);

// Writes the pages from..to (0-based, inclusive; a report without pages writes its one empty
// page) and restores the report's current page. False, with the reason in error, when the
// file cannot be written. The file is written atomically: a failure leaves no half file and
// keeps an older file of that name. A target that exists and is not a regular file (a device,
// a FIFO, a folder) is refused and left as it is.
bool WriteReportPdf(CPrintReport& report, const QString& path, const TrendChartPainter& charts,
                    QString* error = nullptr);

} // namespace kf
