#pragma once
// The interface between the program and its print module (print/), a small
// shared module that holds the printing library (Qt PrintSupport, and
// through it the system's print service). The program does not link it:
// core/Platform loads it with QLibrary at the first print, so that a start,
// which prints nothing, loads no printing library. A PDF written when the
// system has no printer needs only Qt GUI (QPdfWriter) and is made by the
// program itself.

#include <QString>

class QPagedPaintDevice;

namespace quillaro {

// The system's default printer, set up for one job.
class PrinterTarget
{
public:
    virtual ~PrinterTarget() = default;
    // What the job's pages are painted on.
    virtual QPagedPaintDevice *device() = 0;
    // Its resolution, in dots per inch.
    virtual int resolution() const = 0;
    virtual QString name() const = 0;
    // Whether the printer reported an error with the job.
    virtual bool failed() const = 0;
};

// The one function the module exports, by this name: the default printer,
// set up for a job titled `title`, in landscape or portrait; null when the
// system has no printer. Called on the interface thread.
using OpenDefaultPrinter = PrinterTarget *(*)(const QString &title, bool landscape);
inline constexpr const char kOpenDefaultPrinter[] = "quillaroOpenDefaultPrinter";

} // namespace quillaro
