// kfprint: the printer of the print preview through Qt's print support (CUPS on Linux), in a
// module of its own that the program loads when a report is first previewed
// (printerbackend.cpp). Linked into the program, the print support library would be loaded,
// and stay resident, at every start.

#include "reports/ui/printerbackend.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class QtPrinterBackend final : public kf::PrinterBackend
{
public:
    QtPrinterBackend() : m_printer(QPrinter::HighResolution)
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        m_printer.setPrinterName(info.isNull() ? QString() : info.printerName());
    }

    QString PrinterName() const override { return m_printer.printerName(); }
    void SetPrinterName(const QString& name) override { m_printer.setPrinterName(name); }
    QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QSizeF PaperMm() const override
    {
        return m_printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    }
    QPagedPaintDevice& StartJob(const QString& job) override
    {
        m_printer.setDocName(job);
        m_printer.setFullPage(true);
        return m_printer;
    }
    int Resolution() const override { return m_printer.resolution(); }
    bool Ask(QWidget* parent, int pages, int& from, int& to) override
    {
        QPrintDialog dialog(&m_printer, parent);
        dialog.setWindowTitle(QString());
        if (pages > 1) {
            dialog.setMinMax(1, pages);
            dialog.setFromTo(1, pages);
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        } else {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        if (m_printer.printRange() == QPrinter::PageRange && pages > 1) {
            from = m_printer.fromPage();
            to = m_printer.toPage();
        }
        return true;
    }

private:
    QPrinter m_printer;
};

} // namespace

// The module's whole interface: the program deletes what it gets through the virtual
// destructor.
extern "C" Q_DECL_EXPORT kf::PrinterBackend* kfprint_create()
{
    return new QtPrinterBackend;
}
