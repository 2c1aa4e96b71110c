#pragma once

// ReportPrinter: the printer of the print preview, through Qt's print support (CUPS on
// Linux) in the module "kfprint.so" (printerbackend.h). It starts on the default printer,
// when there is one, with that printer's paper and the report margins of 25 mm (left, top,
// right) and 35 mm (bottom); without a printer (or without the module) the paper is A4. Page
// setup (dlgpagesetup.h) chooses the printer, paper, orientation and margins; printing either
// asks with the print dialog or prints at once.

#include "reports/pagegeometry.h"
#include "reports/ui/printerbackend.h"
#include "reports/ui/reportpainter.h"

#include <memory>

class QWidget;

namespace kf {

class CPrintReport;

class ReportPrinter
{
public:
    // The job name every print job carries.
    static constexpr const char* kJobName = "Report of typing tutor & test";

    // On the module's printer (LoadPrinterBackend), or on the one given; null: no printer.
    ReportPrinter();
    explicit ReportPrinter(std::unique_ptr<PrinterBackend> backend);
    ~ReportPrinter();

    // True when a printer was chosen (the default one, or one chosen in page setup).
    bool HasPrinter() const { return !PrinterName().isEmpty(); }
    // The chosen printer, empty for none.
    QString PrinterName() const;
    // The names of the installed printers.
    QStringList PrinterNames() const;

    // The paper and margins for a report, in page units.
    PageGeometry Page() const { return m_page; }
    // Takes paper, orientation and margins (page setup) and, when printerName is not empty,
    // that printer.
    void SetPage(const PageGeometry& page, const QString& printerName);

    // Prints the report. With askFirst, or without a chosen printer, the print dialog opens
    // first (with a page range when the report has more than one page) and cancelling ends
    // quietly; a job that cannot start ends without a message. A single-record report prints
    // its page, a list report the chosen range (all pages by default); the report's current
    // page is kept. Returns whether pages were sent.
    bool Print(QWidget* parent, CPrintReport& report, bool askFirst, const TrendChartPainter& charts);

    // Sends pages from..to (0-based, inclusive) of the report to the printer as it is set.
    bool PrintPages(CPrintReport& report, int32_t from, int32_t to, const TrendChartPainter& charts);

private:
    std::unique_ptr<PrinterBackend> m_printer;
    PageGeometry m_page = DefaultPageGeometry();
};

} // namespace kf
