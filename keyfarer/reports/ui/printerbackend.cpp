#include "reports/ui/printerbackend.h"

#include "platform/installlayout.h"
#include "platform/path.h"

#include <QLibrary>

namespace kf {

std::unique_ptr<PrinterBackend> LoadPrinterBackend(std::u16string_view folder)
{
    const std::u16string file = (folder.empty() ? ModuleFolder() : std::u16string(folder)) + u"kfprint.so";
    if (!FileExists(file))
        return nullptr;
    // The module stays loaded (a QLibrary going out of scope does not unload it).
    QLibrary module(QString::fromStdString(NativePath(file)));
    auto create = reinterpret_cast<PrinterBackend* (*)()>(module.resolve("kfprint_create"));
    return std::unique_ptr<PrinterBackend>(create ? create() : nullptr);
}

} // namespace kf
