#include "reports/ui/reportprinter.h"

#include "reports/printreport.h"
#include "reports/ui/reportpdf.h"
#include "skin/ui/tavrobasedialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace kf {

namespace {

// The paper of a printer's layout in hundredths of a millimetre, as the page is turned.
QSize PaperOf(const QPrinter& printer)
{
    const QRectF full = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return QSize(int(std::lround(full.width() * 100)), int(std::lround(full.height() * 100)));
}

} // namespace

ReportPrinter::ReportPrinter() : m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        m_printer->setPrinterName(info.printerName());
        const QSize paper = PaperOf(*m_printer);
        if (paper.width() > 0 && paper.height() > 0) {
            const PageGeometry a4 = DefaultPageGeometry();
            m_page = PageGeometryFromMm(paper.width(), paper.height(), 2500, 2500, 2500, 3500);
            if (m_page.width <= a4.left + a4.right || m_page.height <= a4.top + a4.bottom)
                m_page = a4;
        }
    } else {
        m_printer->setPrinterName(QString());
    }
    m_printer->setDocName(QString::fromLatin1(kJobName));
}

ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::SetPage(const PageGeometry& page, const QString& printerName)
{
    m_page = page;
    if (!printerName.isEmpty())
        m_printer->setPrinterName(printerName);
}

bool ReportPrinter::PrintPages(CPrintReport& report, int32_t from, int32_t to,
                               const TrendChartPainter& charts)
{
    QPrinter& printer = *m_printer;
    printer.setDocName(QString::fromLatin1(kJobName));
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutOf(report.Page()));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const int32_t keep = report.CurrentPage();
    // 96 page units make one inch at the printer's resolution.
    const qreal scale = printer.resolution() / 96.0;
    bool first = true;
    for (int32_t page = from; page <= to; ++page) {
        if (report.IsListReport() && !report.GoToPage(page) && report.PageCount() > 0)
            continue;
        if (!first && !printer.newPage())
            break;
        first = false;
        RenderReportPage(painter, report, scale, charts);
        if (!report.IsListReport())
            break;
    }
    painter.end();
    report.GoToPage(keep);
    return !first;
}

bool ReportPrinter::Print(QWidget* parent, CPrintReport& report, bool askFirst,
                          const TrendChartPainter& charts)
{
    const int32_t pages = report.IsListReport() ? std::max(1, report.PageCount()) : 1;
    int32_t from = 0;
    int32_t to = pages - 1;
    if (askFirst || !HasPrinter()) {
        QPrintDialog dialog(m_printer.get(), parent);
        dialog.setWindowTitle(QString());
        if (pages > 1) {
            dialog.setMinMax(1, pages);
            dialog.setFromTo(1, pages);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        } else {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        }
        int answer = 0;
        {
            CTavroBaseDialog::ModalScope dim;
            answer = dialog.exec();
        }
        if (answer != QDialog::Accepted)
            return false;
        if (m_printer->printRange() == QPrinter::PageRange && pages > 1) {
            from = std::clamp(m_printer->fromPage(), 1, pages) - 1;
            to = std::clamp(m_printer->toPage(), from + 1, pages) - 1;
        }
    }
    return PrintPages(report, from, to, charts);
}

} // namespace kf
