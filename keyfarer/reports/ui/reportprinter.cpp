/*
 * Prints reports through a PrinterBackend. The constructor derives the report paper from the
 * backend's printer. Print works out the page range, asking through the backend's dialog when told
 * to or when no printer is chosen. PrintPages starts the job, draws each page with
 * RenderReportPage at the printer's resolution, and returns the report to its current page. With a
 * null backend both printing calls return false.
 */
#include "reports/ui/reportprinter.h"

#include "reports/printreport.h"
#include "reports/ui/reportpdf.h"
#include "skin/ui/tavrobasedialog.h"

#include <QPainter>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>

namespace kf {

ReportPrinter::ReportPrinter() : ReportPrinter(LoadPrinterBackend()) {}

ReportPrinter::ReportPrinter(std::unique_ptr<PrinterBackend> backend) : m_printer(std::move(backend))
{
    // Without a backend or a printer name, m_page keeps DefaultPageGeometry.
    if (!m_printer || m_printer->PrinterName().isEmpty())
        return;
    // The paper of the printer's layout in hundredths of a millimetre, as the page is turned.
    const QSizeF mm = m_printer->PaperMm();
    // Example: a paper of 210 by 297 mm becomes 21000 by 29700 hundredths.
    const QSize paper(int(std::lround(mm.width() * 100)), int(std::lround(mm.height() * 100)));
    if (paper.width() > 0 && paper.height() > 0) {
        const PageGeometry a4 = DefaultPageGeometry();
        // The margins are 2500 and 3500 hundredths, that is 25 and 35 mm.
        m_page = PageGeometryFromMm(paper.width(), paper.height(), 2500, 2500, 2500, 3500);
        // A paper too narrow or too short to hold the default page's margins is replaced by the
        // default page.
        if (m_page.width <= a4.left + a4.right || m_page.height <= a4.top + a4.bottom)
            m_page = a4;
    }
}

ReportPrinter::~ReportPrinter() = default;

QString ReportPrinter::PrinterName() const
{
    return m_printer ? m_printer->PrinterName() : QString();
}

QStringList ReportPrinter::PrinterNames() const
{
    return m_printer ? m_printer->PrinterNames() : QStringList();
}

void ReportPrinter::SetPage(const PageGeometry& page, const QString& printerName)
{
    m_page = page;
    if (!printerName.isEmpty() && m_printer)
        m_printer->SetPrinterName(printerName);
}

bool ReportPrinter::PrintPages(CPrintReport& report, int32_t from, int32_t to,
                               const TrendChartPainter& charts)
{
    if (!m_printer)
        return false;
    QPagedPaintDevice& printer = m_printer->StartJob(QString::fromLatin1(kJobName));
    // The job takes its layout from the report's own paper, not from m_page.
    printer.setPageLayout(PageLayoutOf(report.Page()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int32_t keep = report.CurrentPage();
    // 96 page units make one inch at the printer's resolution.
    const qreal scale = m_printer->Resolution() / 96.0;
    bool first = true;
    for (int32_t page = from; page <= to; ++page) {
        // A list report skips any page GoToPage refuses; when the report has no pages at all, its
        // one page is drawn as it stands.
        if (report.IsListReport() && !report.GoToPage(page) && report.PageCount() > 0)
            continue;
        // newPage comes before every page but the first; a refused newPage ends the job with the
        // pages already sent.
        if (!first && !printer.newPage())
            break;
        first = false;
        RenderReportPage(painter, report, scale, charts);
        // A single-record report draws its current page once, whatever the range.
        if (!report.IsListReport())
            break;
    }
    painter.end();
    report.GoToPage(keep);
    // True only when at least one page was drawn.
    return !first;
}

bool ReportPrinter::Print(QWidget* parent, CPrintReport& report, bool askFirst,
                          const TrendChartPainter& charts)
{
    // Without the print support module no job can start.
    if (!m_printer)
        return false;
    // A single-record report counts as one page, and so does a list report without pages.
    const int32_t pages = report.IsListReport() ? std::max(1, report.PageCount()) : 1;
    int32_t from = 0;
    int32_t to = pages - 1;
    if (askFirst || !HasPrinter()) {
        int first = 0;
        int last = 0;
        bool accepted = false;
        {
            CTavroBaseDialog::ModalScope dim;
            accepted = m_printer->Ask(parent, pages, first, last);
        }
        if (!accepted)
            return false;
        // The dialog's range is 1-based, and a first of 0 keeps all pages. Example: with 5 pages,
        // first 2 and last 9 give from 1 and to 4; a last below first prints only the first page.
        if (first > 0 && pages > 1) {
            from = std::clamp(first, 1, pages) - 1;
            to = std::clamp(last, from + 1, pages) - 1;
        }
    }
    return PrintPages(report, from, to, charts);
}

} // namespace kf
