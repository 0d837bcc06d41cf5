#include "core/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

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

QSoundEffect *effectFor(Clip clip)
{
    // Made on first use, so that a start without sound never loads the
    // audio back end.
    static QSoundEffect *effects[3] = {nullptr, nullptr, nullptr};
    static const char *const files[3] = {"qrc:/sounds/succes.wav", "qrc:/sounds/bravo.wav",
                                         "qrc:/sounds/fin.wav"};
    const int i = int(clip);
    if (!effects[i]) {
        effects[i] = new QSoundEffect;
        effects[i]->setSource(QUrl(QString::fromLatin1(files[i])));
    }
    return effects[i];
}
} // namespace

void Sound::play(Clip clip)
{
    ++g_playCount;
    QSoundEffect *effect = effectFor(clip);
    if (effect->status() == QSoundEffect::Error)
        return; // no audio device: nothing else changes
    effect->play();
}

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

QString Documents::folder()
{
    return QDir::currentPath();
}

void Documents::announce(QWidget *parent, const QString &text, const QString &path)
{
    Q_UNUSED(path);
    Msg::notice(parent, text);
}

struct PrintJob::Impl
{
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QString pdfPath;
    bool landscape = true;
    bool started = false;
};

PrintJob::PrintJob(bool landscape) : d(new Impl)
{
    d->landscape = landscape;
}

PrintJob::~PrintJob()
{
    if (d->painter.isActive())
        d->painter.end();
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
        d->pdfPath = QDir(Documents::folder()).absoluteFilePath(name);
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setOutputFileName(d->pdfPath);
    } else {
        d->printer.setPrinterName(info.printerName());
    }
    d->printer.setPageOrientation(d->landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    d->printer.setDocName(QStringLiteral("Quillaro"));
    return d->painter.begin(&d->printer);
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
    if (!begin())
        return QString();
    d->painter.end();
    if (d->pdfPath.isEmpty())
        return QString();
    Documents::announce(noticeParent,
                        QStringLiteral("Aucune imprimante n'est installée : le document a été enregistré dans le fichier %1")
                            .arg(QFileInfo(d->pdfPath).fileName()),
                        d->pdfPath);
    return d->pdfPath;
}

struct PrintDocument::Impl
{
    PrintJob job;
    double x = 0;          // where the next text goes on the current line
    double lineHeight = 0; // tallest font used on the current line
    double y = 0;          // top of the current line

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
    const QFont f(d->currentFont(), p.device());
    p.setFont(f);
    const QFontMetricsF fm(f);
    const QRectF page = d->job.pageRect();
    const double height = fm.lineSpacing();
    // A new page when this line does not fit any more.
    if (d->y + std::max(d->lineHeight, height) > page.height() && d->y > 0) {
        d->job.newPage();
        d->y = 0;
        d->x = 0;
        d->lineHeight = 0;
    }
    d->lineHeight = std::max(d->lineHeight, height);
    if (!text.isEmpty()) {
        p.drawText(QPointF(d->x, d->y + fm.ascent()), text);
        d->x += fm.horizontalAdvance(text);
    }
    if (endLine) {
        d->y += d->lineHeight;
        d->x = 0;
        d->lineHeight = 0;
    }
}

QString PrintDocument::endDocument(QWidget *noticeParent)
{
    return d->job.finish(noticeParent);
}

} // namespace quillaro
