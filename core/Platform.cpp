/*
 * Holds the program's process-wide services behind static functions: a seedable random source and
 * a clock that can be pinned, sound and printing loaded from optional modules, message boxes and
 * the documents folder. Their settings live in file-scope globals, so a seed, script, font or PDF
 * choice holds for every later page, job or document. A print job paints either to the print
 * module's default printer or, when there is none or PDF is forced, to an A4 PDF in the documents
 * folder, which finish() keeps or discards. PrintDocument lays text out line by line on one job
 * and turns pages itself.
 */
#include "core/Platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLibrary>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

#include "core/DocumentFile.h"
#include "core/PrintModule.h"
#include "core/SoundModule.h"
#include "core/Ui.h"

namespace quillaro {

// ---------------------------------------------------------------- random

namespace {
std::optional<quint32> g_pageSeed;
QList<double> g_pageScript;
std::optional<QDate> g_today;
std::optional<QDateTime> g_now;
} // namespace

// The 32-bit seed alone fixes the 64-bit state, so two generators made with the same seed give the
// same sequence.
Rng::Rng(quint32 seed)
    : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
{
}

// Seeded from the pinned page seed, or else from the current time in milliseconds; the script is
// copied in, so each page's generator replays the whole script from its start.
Rng Rng::forPage()
{
    Rng rng(g_pageSeed ? *g_pageSeed : quint32(QDateTime::currentMSecsSinceEpoch()));
    rng.m_script = g_pageScript;
    return rng;
}

double Rng::next()
{
    // Scripted values come out first, in order and as given, without being limited to [0, 1); once
    // they are used up, the generator goes on from its seeded state, which the script never
    // advanced.
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    // splitmix64: 53 random bits on [0, 1)
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

void Rng::setPageSeed(std::optional<quint32> seed) { g_pageSeed = seed; }
void Rng::setPageScript(const QList<double> &values) { g_pageScript = values; }

QDate Clock::today() { return g_today ? *g_today : QDate::currentDate(); }
void Clock::setToday(std::optional<QDate> date) { g_today = date; }
QDateTime Clock::now()
{
    if (g_now)
        return *g_now;
    const QDateTime current = QDateTime::currentDateTime();
    // Milliseconds are dropped: a current time of 10:15:30.742 reads as 10:15:30.
    return QDateTime(current.date(), QTime(current.time().hour(), current.time().minute(), current.time().second()));
}
void Clock::setNow(std::optional<QDateTime> moment) { g_now = moment; }

// ----------------------------------------------------------------- sound

namespace {
int g_playCount = 0;
int g_startedCount = 0;
bool g_triedLoading = false;
SoundPlayer *g_player = nullptr;  // kept to the end, as its module
} // namespace

// Where a module may be: beside the program (the build tree), in the
// library folder's quillaro/ beside its bin/ (the installed program), then
// the build tree the program came from (tests and benchmarks run elsewhere).
QFunctionPointer Modules::resolve(const QString &name, const char *symbol)
{
    const QString dir = QCoreApplication::applicationDirPath();
    QStringList candidates{dir + QLatin1Char('/') + name};
#ifdef QUILLARO_MODULE_DIR
    candidates << dir + QStringLiteral("/../" QUILLARO_MODULE_DIR "/") + name;
#endif
#ifdef QUILLARO_BUILD_DIR
    candidates << QStringLiteral(QUILLARO_BUILD_DIR "/") + name;
#endif
    // Candidates are tried in order; a file that loads but lacks the symbol is unloaded and the
    // next one is tried, and nullptr means that no candidate had it.
    for (const QString &candidate : std::as_const(candidates)) {
        QLibrary module(candidate);
        if (!module.load())
            continue;
        // Kept loaded to the end: what it made lives as long.
        if (QFunctionPointer function = module.resolve(symbol))
            return function;
        module.unload();
    }
    return nullptr;
}

void Sound::load()
{
    if (g_triedLoading)
        return;
    // Set before the search, so a missing module is looked for only once per run.
    g_triedLoading = true;
    if (auto create = reinterpret_cast<CreateSoundPlayer>(
            Modules::resolve(QStringLiteral("quillaro_sound"), kCreateSoundPlayer)))
        g_player = create();
}

bool Sound::isLoaded() { return g_player != nullptr; }

void Sound::play(Clip clip)
{
    // Every request counts in playCount, even with no module; startedCount counts only those
    // handed to a player, so the two differ by the clips that stayed silent.
    ++g_playCount;
    load();
    if (!g_player)
        return; // no sound module: nothing else changes
    ++g_startedCount;
    g_player->play(int(clip));
}

int Sound::startedCount() { return g_startedCount; }

int Sound::playCount() { return g_playCount; }

// ---------------------------------------------------------- message boxes

namespace {
int runBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
           QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    // Ok/Cancel boxes: Return accepts with Ok, and Escape or closing the box answers Cancel.
    if (buttons & QMessageBox::Cancel) {
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    if (buttons & QMessageBox::No) {
        // The answer that changes nothing is the default.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    return box.exec();
}
} // namespace

void Msg::error(QWidget *parent, const QString &text)
{
    runBox(parent, QMessageBox::Critical, QStringLiteral("Erreur"), text, QMessageBox::Ok);
}

void Msg::notice(QWidget *parent, const QString &text)
{
    runBox(parent, QMessageBox::NoIcon, QStringLiteral("Quillaro"), text, QMessageBox::Ok);
}

bool Msg::confirm(QWidget *parent, const QString &text)
{
    // True only for Ok: Escape, closing the box or Cancel all give false.
    return runBox(parent, QMessageBox::NoIcon, QStringLiteral("Confirmation"), text,
                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool Msg::ask(QWidget *parent, const QString &text)
{
    // No is both the default and the escape button, so Return, Escape or closing the box answers
    // false; only Yes gives true.
    return runBox(parent, QMessageBox::NoIcon, QStringLiteral("Confirmation"), text,
                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// --------------------------------------------------------------- printer

namespace {
// Process-wide print font, shared by every PrintDocument and kept from one document to the next
// until changed.
struct PrintFont
{
    QString name = QStringLiteral("Times New Roman");
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
PrintFont g_font;
bool g_forcePdf = false;
// A fixed PDF name from setPdfFileName; when empty, each job makes a time-stamped name.
QString g_pdfName;
} // namespace

namespace {
// When no opener is set, announce() asks the desktop to open the folder's URL.
std::function<bool(const QString &)> g_folderOpener;
QString g_dataFolder;
} // namespace

QString Documents::folder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents folder of its own (an empty answer, or the home
    // folder itself on a desktop without one), the data folder serves.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()
        && QDir(documents) != QDir(QDir::homePath())) {
        QDir dir(documents);
        const QString name = QStringLiteral("Quillaro");
        // mkpath also succeeds when the folder already exists, so an existing Quillaro folder is
        // reused.
        if (dir.mkpath(name))
            return dir.absoluteFilePath(name);
    }
    // Reached when there is no usable documents folder or the subfolder cannot be made; with no
    // data folder set, the current working directory is used.
    return g_dataFolder.isEmpty() ? QDir::currentPath() : QDir(g_dataFolder).absolutePath();
}

void Documents::setDataFolder(const QString &dataFolder)
{
    g_dataFolder = dataFolder;
}

void Documents::setFolderOpener(std::function<bool(const QString &)> opener)
{
    g_folderOpener = std::move(opener);
}

void Documents::announce(QWidget *parent, const QString &path)
{
    announce(parent, QStringLiteral("Le document a été enregistré dans le fichier :"), path);
}

void Documents::announce(QWidget *parent, const QString &text, const QString &path)
{
    const QFileInfo file(path);
    const QString whole = QDir::toNativeSeparators(file.absoluteFilePath());
    // The path is added on a new line only when the text lacks it: finish() builds its text with
    // the native path already in it, so that message shows the path once.
    const QString message = text.contains(whole) ? text : text + QLatin1Char('\n') + whole;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillaro"), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton *open = box.addButton(QStringLiteral("&Ouvrir le dossier"), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("cmdOuvrirDossier"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Ok, Return or closing the box ends here; only the open-folder button goes on.
    if (box.clickedButton() != open)
        return;
    const QString folder = file.absolutePath();
    // A false answer from the opener or from the desktop means no file manager took the folder,
    // and the user is told where it is.
    const bool opened = g_folderOpener ? g_folderOpener(folder) : QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        Msg::error(parent, QStringLiteral("Aucun gestionnaire de fichiers n'a pu être lancé pour ouvrir le dossier :\n")
                               + QDir::toNativeSeparators(folder)
                               + QStringLiteral("\nOuvrez-le vous-même pour y trouver le document."));
}

struct PrintJob::Impl
{
    std::unique_ptr<PrinterTarget> printer; // the default printer, or
    std::unique_ptr<DocumentFile> file;     // the PDF file being written
    std::unique_ptr<QPdfWriter> pdf;        // and what paints it
    QString failure; // why the job could not start, for finish()
    bool landscape = true;
    bool started = false;
    QPainter painter; // last: ended before the rest goes

    QPagedPaintDevice *device() const
    {
        return printer ? printer->device() : static_cast<QPagedPaintDevice *>(pdf.get());
    }
    int resolution() const { return printer ? printer->resolution() : pdf->resolution(); }
};

namespace {

QString pdfFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Le document n'a pas pu être enregistré dans le fichier « %1 » : %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

// The default printer, from the print module; null when the system has
// none, or when the module cannot be loaded (the job then goes to a PDF).
PrinterTarget *openDefaultPrinter(bool landscape)
{
    // Resolved once per process, on the first job; later jobs reuse the result, a failed search
    // included.
    static const auto open = reinterpret_cast<OpenDefaultPrinter>(
        Modules::resolve(QStringLiteral("quillaro_print"), kOpenDefaultPrinter));
    return open ? open(QStringLiteral("Quillaro"), landscape) : nullptr;
}

} // namespace

PrintJob::PrintJob(bool landscape) : d(new Impl)
{
    d->landscape = landscape;
}

PrintJob::~PrintJob()
{
    if (d->painter.isActive())
        d->painter.end();
    // A job left unfinished leaves no part of a document behind.
    delete d;
}

void PrintJob::setForcePdf(bool on) { g_forcePdf = on; }
void PrintJob::setPdfFileName(const QString &name) { g_pdfName = name; }

bool PrintJob::begin()
{
    // Only the first call does the work; later calls report whether that start succeeded, so
    // print() and finish() may both call it.
    if (d->started)
        return d->painter.isActive();
    d->started = true;
    if (!g_forcePdf)
        d->printer.reset(openDefaultPrinter(d->landscape));
    // A printer that refuses the painter fails the job; it does not fall back to a PDF.
    if (d->printer) {
        if (d->painter.begin(d->printer->device()))
            return true;
        d->failure = QStringLiteral("Le document n'a pas pu être imprimé : l'imprimante « %1 » refuse le travail.")
                         .arg(d->printer->name());
        return false;
    }
    // Without a fixed name, the local time to the second is put into the name in yyyyMMdd-HHmmss
    // form.
    QString name = g_pdfName;
    if (name.isEmpty())
        name = QStringLiteral("Quillaro-impression-%1.pdf")
                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    d->file = std::make_unique<DocumentFile>(QDir(Documents::folder()).absoluteFilePath(name));
    // The file's own reason is kept in failure, which finish() shows.
    if (!d->file->open()) {
        d->failure = pdfFailure(d->file->path(), d->file->reason());
        return false;
    }
    // A4 at 1200 dots per inch, within margins of 10 points: the PDF a
    // printer of the system would have written.
    d->pdf = std::make_unique<QPdfWriter>(d->file.get());
    d->pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                      d->landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    d->pdf->setResolution(1200);
    d->pdf->setTitle(QStringLiteral("Quillaro"));
    d->pdf->setCreator(QString());
    if (d->painter.begin(d->pdf.get()))
        return true;
    d->file->cancel();
    d->failure = pdfFailure(d->file->path(), QStringLiteral("il ne peut pas être écrit."));
    return false;
}

QPainter &PrintJob::painter() { return d->painter; }

QRectF PrintJob::pageRect() const
{
    const QRectF page = d->device()->pageLayout().paintRectPixels(d->resolution());
    // The painter's origin is the top-left corner of the printable area, so the page rectangle is
    // moved to start at (0, 0) and keeps only its size.
    return QRectF(0, 0, page.width(), page.height());
}

QRectF PrintJob::paperRect() const
{
    const QPageLayout layout = d->device()->pageLayout();
    const int dpi = d->resolution();
    // Shifted by the printable area's corner, so the paper starts left of and above the origin:
    // with the PDF's 10-point margins at 1200 dpi that corner is about 167 pixels in, and the
    // paper starts near (-167, -167).
    return layout.fullRectPixels(dpi).translated(-layout.paintRectPixels(dpi).topLeft());
}

int PrintJob::resolution() const { return d->resolution(); }

void PrintJob::newPage()
{
    d->device()->newPage();
}

QString PrintJob::finish(QWidget *noticeParent)
{
    // A job that was never started is started here too; when starting fails, the stored reason is
    // shown and no path is returned.
    if (!begin()) {
        Msg::error(noticeParent, d->failure);
        return QString();
    }
    const bool ended = d->painter.end();
    if (d->printer) {
        if (!ended || d->printer->failed())
            Msg::error(noticeParent,
                       QStringLiteral("Le document n'a pas pu être imprimé : l'imprimante « %1 » a refusé le travail.")
                           .arg(d->printer->name()));
        // A printer job returns an empty path whether or not the printer accepted it; only a PDF
        // job returns its file.
        return QString();
    }
    // Every page is out once the painter ends: the file is now made whole
    // on the disk and named, or it goes.
    d->pdf.reset();
    const QString path = d->file->path();
    // An unfinished painter or a failed commit both discard the file; an empty reason from the
    // file is replaced by a general one.
    if (!ended || !d->file->commit()) {
        d->file->cancel();
        const QString reason = d->file->reason().isEmpty() ? QStringLiteral("il n'a pas pu être écrit en entier.")
                                                            : d->file->reason();
        Msg::error(noticeParent, pdfFailure(path, reason + QStringLiteral(" Aucun fichier n'a été laissé.")));
        return QString();
    }
    Documents::announce(noticeParent,
                        QStringLiteral("Aucune imprimante n'est installée : le document a été enregistré dans le fichier %1")
                            .arg(QDir::toNativeSeparators(path)),
                        path);
    return path;
}

struct PrintDocument::Impl
{
    PrintJob job;
    QRectF area;           // where lines go, in the painter's coordinates
    double x = 0;          // where the next text goes on the current line
    double lineHeight = 0; // tallest font used on the current line
    double y = 0;          // top of the current line

    // The page inside margins of 15 mm from every edge of the paper (or
    // the printer's own, when wider), in the painter's coordinates.
    QRectF textArea()
    {
        const QRectF paper = job.paperRect();
        // 15 mm in device pixels: at the PDF's 1200 dpi, 15 / 25.4 × 1200 ≈ 708.7 pixels.
        const double margin = 15.0 / 25.4 * job.resolution();
        return paper.adjusted(margin, margin, -margin, -margin).intersected(job.pageRect());
    }

    QFont currentFont() const
    {
        // Built from the shared settings at each call, so a setting changed between two print()
        // calls applies to the next text.
        QFont f = ui::font(g_font.name, g_font.size, g_font.bold, g_font.italic);
        f.setUnderline(g_font.underline);
        return f;
    }
};

PrintDocument::PrintDocument() : d(new Impl) {}

PrintDocument::~PrintDocument()
{
    delete d;
}

void PrintDocument::setFontName(const QString &name) { g_font.name = name; }
void PrintDocument::setFontSize(double points) { g_font.size = points; }
void PrintDocument::setBold(bool on) { g_font.bold = on; }
void PrintDocument::setItalic(bool on) { g_font.italic = on; }
void PrintDocument::setUnderline(bool on) { g_font.underline = on; }

void PrintDocument::print(const QString &text, bool endLine)
{
    // Nothing is drawn when the job could not start; the error is shown by endDocument().
    if (!d->job.begin())
        return;
    QPainter &p = d->job.painter();
    // The text area is fixed at the first print, once the job's device exists to measure it; a
    // null rectangle marks it as unset.
    if (d->area.isNull()) {
        d->area = d->textArea();
        d->x = d->area.left();
        d->y = d->area.top();
    }
    // Bound to the painter's device, so the metrics are in device pixels, the same units as the
    // area.
    const QFont f(d->currentFont(), p.device());
    p.setFont(f);
    const QFontMetricsF fm(f);
    const double height = fm.lineSpacing();
    // A new page when this line does not fit any more.
    if (d->y + std::max(d->lineHeight, height) > d->area.bottom() && d->y > d->area.top()) {
        d->job.newPage();
        d->y = d->area.top();
        d->x = d->area.left();
        d->lineHeight = 0;
    }
    // The line grows to its tallest font, so a larger word later on the line pushes the next line
    // further down.
    d->lineHeight = std::max(d->lineHeight, height);
    if (!text.isEmpty()) {
        p.drawText(QPointF(d->x, d->y + fm.ascent()), text);
        d->x += fm.horizontalAdvance(text);
    }
    // With empty text and endLine, a blank line as tall as the current font is added.
    if (endLine) {
        d->y += d->lineHeight;
        d->x = d->area.left();
        d->lineHeight = 0;
    }
}

QString PrintDocument::endDocument(QWidget *noticeParent)
{
    // For a PDF, the file's path; for a printer or a failure, an empty string.
    return d->job.finish(noticeParent);
}

} // namespace quillaro
