// The print module: the system's default printer, for a print job of the
// program (see core/PrintModule.h).

#include "core/PrintModule.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Each instance owns one high-resolution QPrinter, opened on the printer described by the
// QPrinterInfo it receives. device() is what pages are painted on.
class DefaultPrinter : public quillaro::PrinterTarget
{
public:
    DefaultPrinter(const QPrinterInfo &info, const QString &title, bool landscape)
        : m_printer(info, QPrinter::HighResolution)
    {
        m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_printer.setDocName(title);
    }

    QPagedPaintDevice *device() override { return &m_printer; }
    int resolution() const override { return m_printer.resolution(); }
    QString name() const override { return m_printer.printerName(); }
    // Only QPrinter's Error state counts as a failure; every other state reports false.
    bool failed() const override { return m_printer.printerState() == QPrinter::Error; }

private:
    QPrinter m_printer;
};

} // namespace

// Exported with C linkage so the symbol keeps an unmangled name. Returns nullptr when the system
// has no default printer; otherwise the caller owns the new object.
extern "C" Q_DECL_EXPORT quillaro::PrinterTarget *quillaroOpenDefaultPrinter(const QString &title, bool landscape)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return new DefaultPrinter(info, title, landscape);
}
