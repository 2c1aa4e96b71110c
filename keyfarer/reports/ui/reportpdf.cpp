/*
 * Writes a report to a PDF file. PageLayoutOf turns the report's paper from page units into a
 * millimetre layout with zero margins. WriteReportPdf writes through a QSaveFile into a QPdfWriter
 * at 1200 dots per inch and draws each report page with RenderReportPage. It then puts the report
 * back on the page it was on, and commits the file only after all pages are drawn.
 */
#include "reports/ui/reportpdf.h"

#include "reports/pagegeometry.h"
#include "reports/printreport.h"

#include <QPainter>
#include <QPdfWriter>
#include <QFile>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>

namespace kf {

QPageLayout PageLayoutOf(const PageGeometry& page)
{
    // 96 page units make an inch of 25.4 mm: a page 794 units wide is 794 × 25.4 / 96 ≈ 210.08 mm.
    const qreal w = page.width * 25.4 / 96.0;
    const qreal h = page.height * 25.4 / 96.0;
    const bool landscape = w > h;
    // The size is given portrait and the orientation is set separately: a wider paper has its
    // sides swapped here and is marked Landscape.
    const QPageSize size(landscape ? QSizeF(h, w) : QSizeF(w, h), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool WriteReportPdf(CPrintReport& report, const QString& path, const TrendChartPainter& charts,
                    QString* error)
{
    // The file is written beside the target and renamed over it: a device, FIFO or folder of
    // that name would be replaced by it, so anything but a regular file is refused.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error)
            *error = QStringLiteral("it exists and is not a regular file");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The loop below moves the report's current page; this value puts it back afterwards.
    const int32_t keep = report.CurrentPage();
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("keyfarer"));
        writer.setTitle(QStringLiteral("Report of typing tutor & test"));
        writer.setPageLayout(PageLayoutOf(report.Page()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // The temporary file is dropped, so an existing file of that name stays as it was.
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("the PDF writer could not start");
            return false;
        }
        // At 1200 dots per inch one page unit is 12.5 device pixels.
        const qreal scale = writer.resolution() / 96.0;
        // A report without pages still gets one PDF page, drawn as the report stands.
        const int32_t pages = std::max(1, report.PageCount());
        for (int32_t page = 0; page < pages; ++page) {
            report.GoToPage(page);
            if (page > 0)
                writer.newPage();
            RenderReportPage(painter, report, scale, charts);
        }
        painter.end();
    }
    // Restored before the commit, so a failed commit also leaves the report on its former page.
    report.GoToPage(keep);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace kf
