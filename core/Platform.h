#pragma once
// Services of the desktop that many windows use: random draws, today's
// date, the three sound clips, message boxes and the printer.

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;
class QRectF;
class QWidget;

namespace quillaro {

// Uniform draws on [0, 1), used as Int(Rnd * k) + c everywhere.
class Rng
{
public:
    explicit Rng(quint32 seed);
    // The generator a page makes when it loads: seeded from the clock,
    // unless a test has fixed the seed or the draws (see below).
    static Rng forPage();

    double next();
    // Int(Rnd * k) + c
    int draw(int k, int c) { return int(next() * k) + c; }

    // Test hooks: every generator made by forPage() afterwards uses this
    // seed, or first returns these values in order.
    static void setPageSeed(std::optional<quint32> seed);
    static void setPageScript(const QList<double> &values);

private:
    quint64 m_state;
    QList<double> m_script;
};

namespace Clock {
QDate today();
void setToday(std::optional<QDate> date); // for tests
// The local date and time, to the second (the fixed one in tests).
QDateTime now();
void setNow(std::optional<QDateTime> moment); // for tests
}

enum class Clip { Success, Bravo, Fin };

// The clips live in a sound module (sound/, with the audio back end) that
// is loaded on first need: the sound switch calls load() when it is first
// turned on, so that the first clip then plays at once.
// The program's own shared modules (the sounds, the charts), loaded when
// first needed so that a start loads none of their libraries.
namespace Modules {
// The function `symbol` of module `name` ("quillaro_sound"), the module
// then staying loaded; null when the module cannot be found or loaded.
QFunctionPointer resolve(const QString &name, const char *symbol);
}

namespace Sound {
// Loads the module and starts decoding the clips (once; nothing when the
// module cannot be found or loaded).
void load();
bool isLoaded();
// Starts the clip and returns at once, loading the module first if needed.
// Callers check the sound switch.
void play(Clip clip);
// Clips asked for since the start, and those handed to the loaded module
// (tests check the switch).
int playCount();
int startedCount();
}

// Message boxes of the program.
namespace Msg {
void error(QWidget *parent, const QString &text);      // critical, "Erreur", OK
void notice(QWidget *parent, const QString &text);     // no icon, "Quillaro", OK
bool confirm(QWidget *parent, const QString &text);    // no icon, "Confirmation", OK / Cancel
bool ask(QWidget *parent, const QString &text);        // no icon, "Confirmation", Oui / Non (Non the default)
}

// Where the documents written for the teacher go (PDF reports, exports),
// and how the teacher is told where one went.
namespace Documents {
// The folder of the teacher's documents: "Quillaro" in the user's documents
// folder, created when needed; the data folder when the user has no
// documents folder or that one cannot be made.
QString folder();
// The data folder, where documents go without a documents folder: empty
// (the default) for the working directory. The program start and the
// teacher's choice of the data folder set it.
void setDataFolder(const QString &dataFolder);
// A notice telling where the document `path` was written: `text`, then the
// whole path when `text` does not already give it, and a button
// "&Ouvrir le dossier" that opens the document's folder in the desktop's
// file manager (or says that none could be started).
void announce(QWidget *parent, const QString &text, const QString &path);
// The same with the sentence "Le document a été enregistré dans le fichier :".
void announce(QWidget *parent, const QString &path);
// What "&Ouvrir le dossier" does with the folder (tests record it instead):
// false when no file manager could be started, which an error box then
// says, naming the folder. An empty function restores the desktop's file
// manager.
void setFolderOpener(std::function<bool(const QString &folder)> opener);
} // namespace Documents

// One print job on the default printer or, with no printer on the system,
// a PDF file in the documents folder. Paint on painter() when begin() says
// the job started, then call finish() in any case: it tells the teacher
// which PDF file was written, or why nothing was printed or written (an
// error box naming the printer or the file, and the reason). The PDF is
// written to a hidden file beside its place, every write checked, and moved
// there only once it is whole on the disk: a job that fails or is left
// unfinished leaves no PDF behind. The printer is reached through the print
// module (core/PrintModule.h), loaded at the first print.
class PrintJob
{
public:
    explicit PrintJob(bool landscape = true);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    // Starts the job (once); false when it cannot start.
    bool begin();
    QPainter &painter();
    // The area to paint in, in the painter's coordinates.
    QRectF pageRect() const;
    // The whole sheet, in the same coordinates (it starts left of and above
    // the area to paint in).
    QRectF paperRect() const;
    // Dots per inch of the painter's coordinates.
    int resolution() const;
    void newPage();
    // Ends the job; returns the PDF file written, if any (empty on failure).
    QString finish(QWidget *noticeParent);

    // Tests send every job to a PDF in the documents folder.
    static void setForcePdf(bool on);
    // The file name the next PDF gets (tests); empty restores the default.
    static void setPdfFileName(const QString &name);

private:
    struct Impl;
    Impl *d;
};

// A printed document on the default printer, written line by line. The
// font settings stay in force until changed, also from one document to
// the next. It is a PrintJob: with no printer on the system the pages go to
// a PDF file, and endDocument() tells which file in a notice.
class PrintDocument
{
public:
    PrintDocument();
    ~PrintDocument();
    PrintDocument(const PrintDocument &) = delete;
    PrintDocument &operator=(const PrintDocument &) = delete;

    static void setFontName(const QString &name);
    static void setFontSize(double points);
    static void setBold(bool on);
    static void setItalic(bool on);
    static void setUnderline(bool on);

    // Prints text; endLine moves to the next line afterwards.
    void print(const QString &text, bool endLine = true);
    // Sends the document; returns the PDF file written, if any.
    QString endDocument(QWidget *noticeParent);

    // Tests send every document to a PDF in the working directory.
    static void setForcePdf(bool on) { PrintJob::setForcePdf(on); }
    // The file name the next PDF gets (tests); empty restores the default.
    static void setPdfFileName(const QString &name) { PrintJob::setPdfFileName(name); }

private:
    struct Impl;
    Impl *d;
};

} // namespace quillaro
