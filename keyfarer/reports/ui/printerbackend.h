#pragma once

// PrinterBackend: the printer behind the print preview. It lives in the module "kfprint.so"
// of the installation folder (printmodule.cpp), the one piece that links Qt's print support,
// so a start and a lesson never load that library. Without the module there is no printer;
// Save as PDF needs none.

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <string_view>

class QPagedPaintDevice;
class QWidget;

namespace kf {

class PrinterBackend
{
public:
    virtual ~PrinterBackend() = default;

    // The chosen printer, empty for none; a new backend starts on the default printer.
    virtual QString PrinterName() const = 0;
    virtual void SetPrinterName(const QString& name) = 0;
    // The names of the installed printers.
    virtual QStringList PrinterNames() const = 0;
    // The paper of the printer's page layout in millimetres, as the page is turned.
    virtual QSizeF PaperMm() const = 0;
    // The device a job named `job` is painted on, the whole paper addressable, and its
    // resolution in dots per inch.
    virtual QPagedPaintDevice& StartJob(const QString& job) = 0;
    virtual int Resolution() const = 0;
    // The print dialog, offering the pages 1..pages when there are more than one. False when
    // it is cancelled; a range the user chose comes back in from and to (1-based).
    virtual bool Ask(QWidget* parent, int pages, int& from, int& to) = 0;
};

// The backend of the module "kfprint.so" in `folder` (stored form, trailing separator; by
// default the installation's module folder), loaded at the first call; null without it.
std::unique_ptr<PrinterBackend> LoadPrinterBackend(std::u16string_view folder = {});

} // namespace kf
