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
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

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

Rng::Rng(quint32 seed)
    : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull)
{
}

Rng Rng::forPage()
{
    Rng rng(g_pageSeed ? *g_pageSeed : quint32(QDateTime::currentMSecsSinceEpoch()));
    rng.m_script = g_pageScript;
    return rng;
}

double Rng::next()
{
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
    g_triedLoading = true;
    if (auto create = reinterpret_cast<CreateSoundPlayer>(
            Modules::resolve(QStringLiteral("quillaro_sound"), kCreateSoundPlayer)))
        g_player = create();
}

bool Sound::isLoaded() { return g_player != nullptr; }

void Sound::play(Clip clip)
{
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
    if (buttons & QMessageBox::Cancel) {
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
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
    return runBox(parent, QMessageBox::NoIcon, QStringLiteral("Confirmation"), text,
                  QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

// --------------------------------------------------------------- printer

namespace {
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
QString g_pdfName;
} // namespace

namespace {
std::function<bool(const QString &)> g_folderOpener;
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
        if (dir.mkpath(name))
            return dir.absoluteFilePath(name);
    }
    return QDir::currentPath();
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
    const QString message = text.contains(whole) ? text : text + QLatin1Char('\n') + whole;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillaro"), message, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton *open = box.addButton(QStringLiteral("&Ouvrir le dossier"), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("cmdOuvrirDossier"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() != open)
        return;
    const QString folder = file.absolutePath();
    const bool opened = g_folderOpener ? g_folderOpener(folder) : QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    if (!opened)
        Msg::error(parent, QStringLiteral("Aucun gestionnaire de fichiers n'a pu être lancé pour ouvrir le dossier :\n")
                               + QDir::toNativeSeparators(folder)
                               + QStringLiteral("\nOuvrez-le vous-même pour y trouver le document."));
}

struct PrintJob::Impl
{
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QString pdfPath;  // where the finished PDF goes
    QString partPath; // the PDF being written, moved to pdfPath once whole
    QString failure;  // why the job could not start, for finish()
    bool landscape = true;
    bool started = false;

    void removePart()
    {
        if (!partPath.isEmpty())
            QFile::remove(partPath);
        partPath.clear();
    }
};

namespace {

// Whether the file is a whole PDF: it ends with its trailer, and the
// cross-reference table sits where the trailer says (a write lost on the
// way, on a full disk for instance, moves it).
bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    const qint64 size = file.size();
    const qint64 tailStart = std::max<qint64>(0, size - 1024);
    file.seek(tailStart);
    const QByteArray tail = file.read(size - tailStart);
    if (!tail.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    const QByteArray number = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed();
    bool ok = false;
    const qint64 offset = number.toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size)
        return false;
    file.seek(offset);
    return file.read(4) == "xref";
}

QString pdfFailure(const QString &path, const QString &reason)
{
    return QStringLiteral("Le document n'a pas pu être enregistré dans le fichier « %1 » : %2")
        .arg(QDir::toNativeSeparators(path), reason);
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
    d->removePart();
    delete d;
}

void PrintJob::setForcePdf(bool on) { g_forcePdf = on; }
void PrintJob::setPdfFileName(const QString &name) { g_pdfName = name; }

bool PrintJob::begin()
{
    if (d->started)
        return d->painter.isActive();
    d->started = true;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (g_forcePdf || info.isNull()) {
        QString name = g_pdfName;
        if (name.isEmpty())
            name = QStringLiteral("Quillaro-impression-%1.pdf")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        const QDir folder(Documents::folder());
        d->pdfPath = folder.absoluteFilePath(name);
        // The pages go to a hidden file beside it first: the PDF appears
        // under its name only once it is whole.
        QTemporaryFile part(folder.absoluteFilePath(QStringLiteral(".quillaro-XXXXXX.pdf.part")));
        part.setAutoRemove(false);
        if (!part.open()) {
            d->failure = pdfFailure(d->pdfPath, QStringLiteral("il ne peut pas être créé dans ce dossier "
                                                               "(dossier protégé, absent ou disque plein ?)."));
            return false;
        }
        d->partPath = part.fileName();
        part.close();
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setOutputFileName(d->partPath);
    } else {
        d->printer.setPrinterName(info.printerName());
    }
    d->printer.setPageOrientation(d->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    d->printer.setDocName(QStringLiteral("Quillaro"));
    if (d->painter.begin(&d->printer))
        return true;
    if (d->pdfPath.isEmpty()) {
        d->failure = QStringLiteral("Le document n'a pas pu être imprimé : l'imprimante « %1 » refuse le travail.")
                         .arg(info.printerName());
    } else {
        d->failure = pdfFailure(d->pdfPath, QStringLiteral("il ne peut pas être écrit "
                                                           "(dossier protégé ou disque plein ?)."));
        d->removePart();
    }
    return false;
}

QPainter &PrintJob::painter() { return d->painter; }
QPrinter &PrintJob::printer() { return d->printer; }

QRectF PrintJob::pageRect() const
{
    const QRectF page = d->printer.pageLayout().paintRectPixels(d->printer.resolution());
    return QRectF(0, 0, page.width(), page.height());
}

void PrintJob::newPage()
{
    d->printer.newPage();
}

QString PrintJob::finish(QWidget *noticeParent)
{
    if (!begin()) {
        Msg::error(noticeParent, d->failure);
        return QString();
    }
    const bool ended = d->painter.end();
    if (d->pdfPath.isEmpty()) {
        if (!ended || d->printer.printerState() == QPrinter::Error)
            Msg::error(noticeParent,
                       QStringLiteral("Le document n'a pas pu être imprimé : l'imprimante « %1 » a refusé le travail.")
                           .arg(d->printer.printerName()));
        return QString();
    }
    if (!ended || !isWholePdf(d->partPath)) {
        d->removePart();
        Msg::error(noticeParent, pdfFailure(d->pdfPath, QStringLiteral("il n'a pas pu être écrit en entier "
                                                                       "(disque plein ?). Aucun fichier n'a été laissé.")));
        return QString();
    }
    if (QFileInfo::exists(d->pdfPath))
        QFile::remove(d->pdfPath);
    QFile part(d->partPath);
    if (!part.rename(d->pdfPath)) {
        const QString reason = part.errorString();
        d->removePart();
        Msg::error(noticeParent, pdfFailure(d->pdfPath, QStringLiteral("il n'a pas pu être mis en place (%1).")
                                                            .arg(reason)));
        return QString();
    }
    d->partPath.clear();
    Documents::announce(noticeParent,
                        QStringLiteral("Aucune imprimante n'est installée : le document a été enregistré dans le fichier %1")
                            .arg(QDir::toNativeSeparators(d->pdfPath)),
                        d->pdfPath);
    return d->pdfPath;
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
        QPrinter &printer = job.printer();
        const int dpi = printer.resolution();
        const QPageLayout layout = printer.pageLayout();
        const QRectF paper = layout.fullRectPixels(dpi);
        const QRectF paint = layout.paintRectPixels(dpi);
        const double margin = 15.0 / 25.4 * dpi;
        const QRectF inside = paper.adjusted(margin, margin, -margin, -margin).intersected(paint);
        return inside.translated(-paint.topLeft());
    }

    QFont currentFont() const
    {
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
    if (!d->job.begin())
        return;
    QPainter &p = d->job.painter();
    if (d->area.isNull()) {
        d->area = d->textArea();
        d->x = d->area.left();
        d->y = d->area.top();
    }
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
    d->lineHeight = std::max(d->lineHeight, height);
    if (!text.isEmpty()) {
        p.drawText(QPointF(d->x, d->y + fm.ascent()), text);
        d->x += fm.horizontalAdvance(text);
    }
    if (endLine) {
        d->y += d->lineHeight;
        d->x = d->area.left();
        d->lineHeight = 0;
    }
}

QString PrintDocument::endDocument(QWidget *noticeParent)
{
    return d->job.finish(noticeParent);
}

} // namespace quillaro
