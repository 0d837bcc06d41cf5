// Quillaro's benchmarks. Every figure is measured in the same run as a
// baseline that does the plain part of the same work, and is printed with
// the ratio of the two, since absolute times drift on a shared machine:
//
// - start-up to the first paint of the first start page (the fastest of
//   20 starts), and its peak resident memory (the median), against a Qt
//   Widgets program with one window and a menu bar (both started as child
//   processes, in turn);
// - opening each level page and the drill, from the click on its button to
//   its first paint, against showing a plain window with as many plain
//   labels;
// - in a school of 60 classes of 30 pupils with 300 records each: the pupil
//   viewer, one level listed for a whole class, the class report as PDF,
//   the class overview table, the class's export for a spreadsheet and the
//   deletion of a class, against reading the same bytes from the files;
// - appending one result to a file of 10,000 records (and of one record),
//   against appending the same bytes with a plain file write;
// - one change under the file's lock (a result appended and flushed to
//   disk, a pupil added to a list of 30 read again under the lock) against
//   the same change made without a lock, as the store made it before it
//   locked (an unbuffered append; a list rewritten with QSaveFile);
// - checking a password against the slowest digest the program accepts,
//   against one of the digests it writes.
// - the scaling of the results readers: the pupil viewer and the class
//   viewer's listing over one results file of 1,000, 100,000 and 4,000,000
//   records (about 200 MB), each in a process of its own, with its time
//   against reading the same file in pieces and its peak memory against a
//   process showing the first start page only.
// - the mistakes views over records of 10,000 lines (one pupil, and a class
//   of 30), against reading the same bytes; appending one line to such a
//   record, against a plain file write.
//
// Each row prints its goal, when it has one, and whether it holds. A row
// whose window does not exist yet in this build prints "absent".
//
// Sections can be run alone by naming them: demarrage, pages, ecole, ajout,
// motdepasse, echelle, difficultes (e.g. `./tools/bench.sh pages`).

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"
#include "app/Startup.h"
#include "core/TeacherLock.h"
#include "core/TeacherPassword.h"
#include "records/Mistakes.h"
#include "records/ResultStore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QSaveFile>
#include <QSet>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

using namespace quillaro;

namespace {

// A goal: the ratio to the baseline at most `value`, or the figure itself
// below `value` (in the row's unit).
struct Goal
{
    enum Kind { None, RatioAtMost, Below } kind = None;
    double value = 0;
};

struct Row
{
    QString name;
    std::optional<double> measured;  // absent: not built yet
    double baseline = 0;
    QString unit;
    Goal goal = {};
};

constexpr Goal startGoal{Goal::RatioAtMost, 1.1};
constexpr Goal pageGoal{Goal::RatioAtMost, 1.3};

QList<Row> rows;

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Remembers which windows have painted since the last reset.
class PaintWatch : public QObject
{
public:
    QSet<QWidget *> painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.insert(static_cast<QWidget *>(watched)->window());
        return false;
    }
};

PaintWatch *paintWatch = nullptr;

// Lets events run until the window has painted (or 10 s have passed).
bool waitPainted(QWidget *window)
{
    QElapsedTimer timeout;
    timeout.start();
    while (!paintWatch->painted.contains(window)) {
        if (timeout.elapsed() > 10000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void closeWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Answers every modal box shown while action runs: OK to message boxes,
// `typed` to input boxes.
void answeringBoxes(const std::function<void()> &action, const QString &typed = {})
{
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->accept();
        } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            input->setTextValue(typed);
            input->accept();
        }
    });
    timer.start();
    action();
    timer.stop();
}

// Shows a plain window holding that many plain labels; answers the time to
// its first paint.
double plainWindowWithLabels(int labels)
{
    QElapsedTimer timer;
    timer.start();
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Référence"));
    for (int i = 0; i < labels; ++i) {
        auto *label = new QLabel(QStringLiteral("Étiquette %1").arg(i), window);
        label->setGeometry(8 + (i % 8) * 90, 8 + (i / 8 % 30) * 20, 86, 18);
    }
    window->resize(760, 640);
    window->show();
    waitPainted(window);
    const double ms = msSince(timer);
    delete window;
    QCoreApplication::processEvents();
    return ms;
}

QByteArray readFiles(const QStringList &names)
{
    QByteArray all;
    for (const QString &name : names) {
        QFile file(name);
        if (file.open(QIODevice::ReadOnly))
            all += file.readAll();
    }
    return all;
}

// --- Start-up -------------------------------------------------------------

// What a child process reports: its time and its peak memory.
struct ChildRun
{
    double ms = 0;
    double peakMiB = 0;
};

std::optional<ChildRun> startChild(const QString &program, const QString &workDir)
{
    QProcess child;
    child.setWorkingDirectory(workDir);
    child.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    child.start(program, {});
    QByteArray out;
    while (!out.contains('\n') && child.waitForReadyRead(30000))
        out += child.readAll();
    const double ms = msSince(timer);
    child.waitForFinished(10000);
    if (!out.startsWith("painted "))
        return std::nullopt;
    return ChildRun{ms, out.mid(8).trimmed().toDouble() / 1024.0};
}

void benchStartUp(const QString &workDir)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString quillaro = dir + QStringLiteral("/bench_quillaro");
    const QString minimal = dir + QStringLiteral("/bench_minimal_app");
    QList<double> ms[2], mib[2];
    bool failed = false;
    for (int run = 0; run < 21; ++run) {
        for (int which = 0; which < 2; ++which) {
            const std::optional<ChildRun> start = startChild(which == 0 ? quillaro : minimal, workDir);
            if (!start) {
                failed = true;
                continue;
            }
            // The first run of each warms the disk cache only.
            if (run > 0) {
                ms[which] << start->ms;
                mib[which] << start->peakMiB;
            }
        }
    }
    if (failed)
        std::fprintf(stderr, "a start-up run did not report its first paint\n");
    // The fastest start of each: on a shared machine a start now and then
    // waits some 15 ms for the processor, either program alike, and the
    // medians of 20 starts fell on one side or the other from run to run.
    const auto fastest = [](const QList<double> &values) {
        return values.isEmpty() ? 0.0 : *std::min_element(values.begin(), values.end());
    };
    rows << Row{QStringLiteral("Démarrage jusqu'au premier affichage (min.)"), fastest(ms[0]),
                fastest(ms[1]), QStringLiteral("ms"), startGoal};
    rows << Row{QStringLiteral("Mémoire résidente maximale au démarrage"), median(mib[0]), median(mib[1]),
                QStringLiteral("Mio"), startGoal};
}

// --- Pages ------------------------------------------------------------------

void benchPage(const QString &name, const QString &windowName, const std::function<void()> &click)
{
    // Many short runs: the median stands firm on a busy machine.
    constexpr int runs = 11;
    QList<double> mine, base;
    for (int run = 0; run < runs; ++run) {
        paintWatch->painted.clear();
        QElapsedTimer timer;
        timer.start();
        click();
        QWidget *page = Shell::findWindow(windowName);
        if (!page || !waitPainted(page)) {
            if (page)
                closeWindow(page);
            rows << Row{name, std::nullopt, 0, QStringLiteral("ms"), pageGoal};
            return;
        }
        mine << msSince(timer);
        const int widgets = int(page->findChildren<QWidget *>().size());
        closeWindow(page);
        base << plainWindowWithLabels(widgets);
    }
    rows << Row{name, median(mine), median(base), QStringLiteral("ms"), pageGoal};
}

void benchPages()
{
    StartPage *first = Shell::firstPage();
    StartPage *second = Shell::secondPage();
    first->setLevelButtonsEnabled(true);
    second->setLevelButtonsEnabled(true);
    for (int level = 1; level <= 14; ++level) {
        StartPage *start = level <= 7 ? first : second;
        auto *button = start->findChild<QPushButton *>(QStringLiteral("cmd%1").arg(level));
        const QString page = QString::fromUtf8(levelPageName(level));
        benchPage(QStringLiteral("Ouverture du niveau %1 (%2)").arg(level).arg(page), page,
                  [button] { button->click(); });
    }
    QAction *drill = first->item(QStringLiteral("mnuTable7"));
    benchPage(QStringLiteral("Ouverture de l'entraînement (table de 7)"), QStringLiteral("frmTable"),
              [drill] { drill->trigger(); });
}

// --- A large school -------------------------------------------------------

constexpr int schoolClasses = 60;
constexpr int classPupils = 30;
constexpr int pupilRecords = 300;

QString schoolClass(int c)
{
    return QStringLiteral("Classe %1").arg(c, 2, 10, QLatin1Char('0'));
}

QString schoolPupil(int c, int p)
{
    return QStringLiteral("Élève %1-%2").arg(c, 2, 10, QLatin1Char('0')).arg(p, 2, 10, QLatin1Char('0'));
}

QByteArray records(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        ResultRecord record;
        record.level = 1 + i % 14;
        record.score = (i * 37) % 6 * 20;
        record.date = QDate(2007, 1, 1).addDays(i % 365);
        record.tables.chosen[size_t(2 + i % 8)] = true;
        record.tables.chosen[7] = true;
        QStringEncoder encoder("windows-1252");
        bytes += QByteArray(encoder.encode(ResultStore::formatResultLine(record))) + "\r\n\r\n";
    }
    return bytes;
}

// The record the append rows add: level 9, 84, tables 4 and 9.
ResultRecord appendedRecord()
{
    ResultRecord record;
    record.level = 9;
    record.score = 84;
    record.date = QDate(2008, 6, 12);
    record.tables.chosen[3] = record.tables.chosen[8] = true;
    return record;
}

void writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Makes the school in the working directory.
void generateSchool()
{
    const QByteArray results = records(pupilRecords);
    QStringList classes;
    for (int c = 1; c <= schoolClasses; ++c) {
        classes << schoolClass(c);
        QStringList pupils;
        for (int p = 1; p <= classPupils; ++p) {
            pupils << schoolPupil(c, p);
            writeBytes(ResultStore::resultsFileName(pupils.last()), results);
        }
        ResultStore::savePupilNames(classes.last(), pupils);
    }
    ResultStore::saveClassNames(classes);
}

// The files a class operation reads: its list and its pupils' results.
QStringList classFiles(int c)
{
    QStringList files{ResultStore::pupilListFileName(schoolClass(c))};
    for (int p = 1; p <= classPupils; ++p)
        files << ResultStore::resultsFileName(schoolPupil(c, p));
    return files;
}

double plainRead(const QStringList &files)
{
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = readFiles(files);
    const double ms = msSince(timer);
    if (bytes.isEmpty())
        std::fprintf(stderr, "nothing read\n");
    return ms;
}

void chooseForTeacher(int c, int p)
{
    Shell::firstPage()->classLabel()->setText(schoolClass(c));
    Shell::firstPage()->pupilLabel()->setText(schoolPupil(c, p));
    TeacherLock::unlock();
}

// Times a window of the first page's menu item from the trigger to its
// first paint, beside `prepare`'s plain read of the same files; closes it
// through its "&Fermer" after each run.
void benchTeacherWindow(const QString &rowName, const QString &itemName, const QString &windowName, int runs,
                        const std::function<double()> &prepare)
{
    QList<double> mine, base;
    bool absent = false;
    for (int run = 0; run < runs && !absent; ++run) {
        base << prepare();
        paintWatch->painted.clear();
        QElapsedTimer timer;
        timer.start();
        if (QAction *item = Shell::firstPage()->item(itemName))
            item->trigger();
        QWidget *window = Shell::findWindow(windowName);
        absent = !window || !waitPainted(window);
        if (absent)
            break;
        mine << msSince(timer);
        if (auto *close = window->findChild<QPushButton *>(QStringLiteral("cmdFermer")))
            close->click();
        closeWindow(window);
    }
    rows << Row{rowName, absent ? std::nullopt : std::optional<double>(median(mine)), median(base),
                QStringLiteral("ms")};
}

void benchSchool()
{
    generateSchool();
    constexpr int runs = 5;

    // The pupil viewer of one pupil.
    benchTeacherWindow(QStringLiteral("Lecteur de l'élève (300 résultats)"), QStringLiteral("mnuLectRésultElève"),
                       QStringLiteral("frmLecRésElCh"), runs, [] {
                           chooseForTeacher(7, 15);
                           Shell::setReadPupilResultsEnabled(true);
                           return plainRead({ResultStore::resultsFileName(schoolPupil(7, 15))});
                       });

    // One level listed for a whole class in the class viewer.
    {
        QList<double> mine, base;
        chooseForTeacher(8, 1);
        Shell::firstPage()->item(QStringLiteral("mnuLectRésultElèves"))->trigger();
        QWidget *viewer = Shell::findWindow(QStringLiteral("frmLectRésultElèves"));
        auto *level = viewer ? viewer->findChild<QLineEdit *>(QStringLiteral("txtNiveau")) : nullptr;
        auto *show = viewer ? viewer->findChild<QPushButton *>(QStringLiteral("cmdAfficher")) : nullptr;
        auto *clear = viewer ? viewer->findChild<QPushButton *>(QStringLiteral("cmdEffacer")) : nullptr;
        const bool absent = !level || !show || !clear;
        for (int run = 0; run < runs; ++run)
            base << plainRead(classFiles(8));
        for (int run = 0; run < runs && !absent; ++run) {
            level->setText(QStringLiteral("4"));
            paintWatch->painted.clear();
            QElapsedTimer timer;
            timer.start();
            show->click();
            waitPainted(viewer);
            mine << msSince(timer);
            clear->click();
        }
        if (viewer) {
            if (auto *close = viewer->findChild<QPushButton *>(QStringLiteral("cmdFermer")))
                close->click();
            closeWindow(viewer);
        }
        rows << Row{QStringLiteral("Lecteur de la classe, un niveau (30 élèves)"),
                    absent ? std::nullopt : std::optional<double>(median(mine)), median(base),
                    QStringLiteral("ms")};
    }

    // The class report, as a PDF.
    {
        QList<double> mine, base;
        bool absent = false;
        PrintDocument::setForcePdf(true);
        for (int run = 0; run < runs && !absent; ++run) {
            const QString pdf = QDir::current().filePath(QStringLiteral("rapport-%1.pdf").arg(run));
            PrintDocument::setPdfFileName(pdf);
            chooseForTeacher(9, 1);
            QElapsedTimer timer;
            timer.start();
            answeringBoxes([] { Shell::firstPage()->item(QStringLiteral("mnuImpRésultatsElèves"))->trigger(); },
                           QStringLiteral("4"));
            const double ms = msSince(timer);
            absent = !QFileInfo(pdf).isFile();
            mine << ms;
            base << plainRead(classFiles(9));
        }
        PrintDocument::setPdfFileName({});
        rows << Row{QStringLiteral("Rapport de la classe en PDF (30 élèves)"),
                    absent ? std::nullopt : std::optional<double>(median(mine)), median(base),
                    QStringLiteral("ms")};
    }

    // The class overview, from the menu item to its first paint.
    benchTeacherWindow(QStringLiteral("Tableau de la classe (30 élèves)"), QStringLiteral("mnuTableauClasse"),
                       QStringLiteral("frmTableauClasse"), runs, [] {
                           chooseForTeacher(10, 1);
                           return plainRead(classFiles(10));
                       });

    // The class's export for a spreadsheet, up to the notice.
    {
        QList<double> mine, base;
        bool absent = false;
        for (int run = 0; run < runs && !absent; ++run) {
            base << plainRead(classFiles(11));
            chooseForTeacher(11, 1);
            QAction *item = Shell::firstPage()->item(QStringLiteral("mnuExporterClasse"));
            absent = !item;
            if (absent)
                break;
            QElapsedTimer timer;
            timer.start();
            answeringBoxes([item] { item->trigger(); });
            mine << msSince(timer);
        }
        rows << Row{QStringLiteral("Export de la classe pour tableur (30 élèves)"),
                    absent ? std::nullopt : std::optional<double>(median(mine)), median(base),
                    QStringLiteral("ms")};
    }

    // Deleting a class, one class per run.
    {
        QList<double> mine, base;
        bool absent = false;
        for (int run = 0; run < runs && !absent; ++run) {
            const int c = 20 + run;
            base << plainRead(classFiles(c + 20));  // the same sizes, in a class kept
            chooseForTeacher(c, 1);
            QElapsedTimer timer;
            timer.start();
            answeringBoxes([] { Shell::firstPage()->item(QStringLiteral("mnuSuppRésultatsElèves"))->trigger(); });
            mine << msSince(timer);
            absent = ResultStore::hasPupilList(schoolClass(c));
        }
        rows << Row{QStringLiteral("Suppression d'une classe (30 élèves)"),
                    absent ? std::nullopt : std::optional<double>(median(mine)), median(base),
                    QStringLiteral("ms")};
    }
}

// --- Appending a result --------------------------------------------------

void benchAppend()
{
    const ResultRecord record = appendedRecord();
    const QByteArray pair = records(1);
    writeBytes(QStringLiteral("Gros.txt"), records(10000));
    writeBytes(QStringLiteral("Brut.txt"), records(10000));
    writeBytes(QStringLiteral("Petit.txt"), pair);
    constexpr int runs = 201;
    QList<double> big, small, plain;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ResultStore::appendResult(QStringLiteral("Gros"), record);
        big << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        ResultStore::appendResult(QStringLiteral("Petit"), record);
        small << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QFile file(QStringLiteral("Brut.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(pair);
        file.close();
        plain << double(timer.nsecsElapsed()) / 1e3;
    }
    rows << Row{QStringLiteral("Ajout d'un résultat, fichier de 10 000"), median(big), median(plain),
                QStringLiteral("µs")};
    rows << Row{QStringLiteral("Ajout d'un résultat, fichier de 1"), median(small), median(plain),
                QStringLiteral("µs")};
}

// --- Changes under a lock ------------------------------------------------

void benchLockedChanges()
{
    const ResultRecord record = appendedRecord();
    const QByteArray pair = records(1);
    writeBytes(QStringLiteral("Verrou.txt"), pair);
    writeBytes(QStringLiteral("Libre.txt"), pair);
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0'));
    const auto encodeList = [](const QStringList &names) {
        QStringEncoder encoder("windows-1252");
        QByteArray bytes;
        for (const QString &name : names) {
            bytes += QByteArray(encoder.encode(name));
            bytes += "\r\n";
        }
        return bytes;
    };
    constexpr int runs = 101;
    QList<double> lockedAppend, plainAppend, lockedList, plainList;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        ResultStore::appendResult(QStringLiteral("Verrou"), record);
        lockedAppend << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QFile file(QStringLiteral("Libre.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            file.write(pair);
        file.close();
        plainAppend << double(timer.nsecsElapsed()) / 1e3;

        const QString added = QStringLiteral("Nouvel élève %1").arg(run);
        writeBytes(QStringLiteral("ELEVESVerrou.txt"), encodeList(thirty));
        timer.restart();
        ResultStore::addPupilNames(QStringLiteral("Verrou"), {added});
        lockedList << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QSaveFile list(QStringLiteral("ELEVESLibre.txt"));
        if (list.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            list.write(encodeList(QStringList(thirty) << added));
            list.commit();
        }
        plainList << double(timer.nsecsElapsed()) / 1e3;
    }
    rows << Row{QStringLiteral("Ajout d'un résultat sous verrou, sur disque"), median(lockedAppend),
                median(plainAppend), QStringLiteral("µs")};
    rows << Row{QStringLiteral("Ajout d'un élève à une liste sous verrou"), median(lockedList), median(plainList),
                QStringLiteral("µs")};
}

// --- Checking a password ------------------------------------------------

void benchPassword()
{
    const QByteArray salt("0123456789abcdef");
    QList<double> slowest, written;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        TeacherPassword::pbkdf2Sha256("Craie-2026", salt, TeacherPassword::maxIterations, 32);
        slowest << msSince(timer);
        timer.restart();
        TeacherPassword::pbkdf2Sha256("Craie-2026", salt, TeacherPassword::iterations, 32);
        written << msSince(timer);
    }
    rows << Row{QStringLiteral("Mot de passe, empreinte la plus lente admise"), median(slowest), median(written),
                QStringLiteral("ms")};
}

// --- Scaling of the results readers ---------------------------------------

// Runs bench_viewer in that folder; nothing when it fails.
std::optional<ChildRun> runViewer(const QString &mode, const QString &workDir)
{
    QProcess child;
    child.setWorkingDirectory(workDir);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_viewer"), {mode});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 2)
        return std::nullopt;
    return ChildRun{out[0].toDouble(), out[1].toDouble() / 1024.0};
}

// Reads the file in pieces, keeping nothing: the least a reader must do.
double readInPieces(const QString &name)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (qint64 got; (got = file.read(piece.data(), piece.size())) > 0;)
        total += got;
    if (total != file.size())
        std::fprintf(stderr, "%s not read whole\n", qPrintable(name));
    return msSince(timer);
}

void benchScaling(const QString &root)
{
    const QByteArray cycle = records(1000);  // 1,000 records, all levels
    // The baseline memory: the same program showing its first start page.
    QList<double> baseMiB;
    QList<std::pair<int, QString>> folders;
    for (int count : {1000, 100000, 4000000}) {
        const QString folder = QDir(root).filePath(QStringLiteral("echelle-%1").arg(count));
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
        ResultStore::saveClassNames({QStringLiteral("CM1")});
        ResultStore::savePupilNames(QStringLiteral("CM1"), {QStringLiteral("Léa")});
        ResultStore::saveDefaultPupil(QStringLiteral("CM1"), QStringLiteral("Léa"));
        QFile file(ResultStore::resultsFileName(QStringLiteral("Léa")));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (int written = 0; written < count; written += 1000)
                file.write(cycle);
        file.close();
        folders << std::pair{count, folder};
    }
    QDir::setCurrent(root);
    for (int run = 0; run < 3; ++run)
        if (const auto none = runViewer(QStringLiteral("none"), folders.first().second))
            baseMiB << none->peakMiB;

    struct Reader
    {
        QString mode, name;
        double maxMs;
    };
    const Reader readers[] = {{QStringLiteral("pupil"), QStringLiteral("Lecteur de l'élève"), 1000},
                              {QStringLiteral("class"), QStringLiteral("Liste de la classe, niveau 4"), 3000}};
    for (const Reader &reader : readers) {
        for (const auto &[count, folder] : std::as_const(folders)) {
            QList<double> ms, mib, base;
            for (int run = 0; run < 3; ++run) {
                base << readInPieces(QDir(folder).filePath(ResultStore::resultsFileName(QStringLiteral("Léa"))));
                if (const auto child = runViewer(reader.mode, folder)) {
                    ms << child->ms;
                    mib << child->peakMiB;
                }
            }
            const QString size = QLocale(QLocale::French).toString(count);
            const bool absent = ms.isEmpty();
            rows << Row{QStringLiteral("%1, %2 résultats").arg(reader.name, size),
                        absent ? std::nullopt : std::optional<double>(median(ms)), median(base),
                        QStringLiteral("ms"), Goal{Goal::Below, reader.maxMs}};
            rows << Row{QStringLiteral("  mémoire maximale"),
                        absent ? std::nullopt : std::optional<double>(median(mib)), median(baseMiB),
                        QStringLiteral("Mio"), Goal{Goal::Below, 100}};
        }
    }
}

// --- The mistakes record ---------------------------------------------------

QByteArray mistakeLines(int count)
{
    QByteArray bytes = MistakeStore::header().toUtf8() + "\r\n";
    for (int i = 0; i < count; ++i) {
        MistakeEntry e;
        e.when = QDateTime::currentDateTime().addSecs(-60 * i);
        e.level = QString::number(3 + i % 12);
        e.product = e.level == QLatin1String("14") ? QStringLiteral("32,54x947") : QStringLiteral("347x86");
        e.attempt = 1 + i % 2;
        e.right = i % 3 != 0;
        if (!e.right)
            e.codes = QStringList{QStringLiteral("table:7x8"), QStringLiteral("retenue:centaines"),
                                  QStringLiteral("partiel:2")};
        bytes += MistakeStore::formatLine(e).toUtf8() + "\r\n";
    }
    return bytes;
}

// Opens a difficulties view from its menu item; the time to its first paint.
std::optional<double> openView(const QString &itemName, const QString &windowName)
{
    QAction *item = Shell::firstPage()->item(itemName);
    if (!item)
        return std::nullopt;
    paintWatch->painted.clear();
    QElapsedTimer timer;
    timer.start();
    item->trigger();
    QWidget *view = Shell::findWindow(windowName);
    if (!view || !waitPainted(view))
        return std::nullopt;
    const double ms = msSince(timer);
    if (auto *close = view->findChild<QPushButton *>(QStringLiteral("cmdFermer")))
        close->click();
    closeWindow(view);
    return ms;
}

void benchMistakes()
{
    constexpr int runs = 5;
    constexpr int c = 12; // a class of the school
    const QByteArray lines = mistakeLines(10000);
    QDir().mkpath(MistakeStore::folderName());
    QStringList files;
    for (int p = 1; p <= classPupils; ++p) {
        files << MistakeStore::fileName(schoolPupil(c, p));
        writeBytes(files.last(), lines);
    }

    QList<double> pupil, pupilBase, klass, classBase;
    bool absent = false;
    for (int run = 0; run < runs && !absent; ++run) {
        chooseForTeacher(c, 1);
        pupilBase << plainRead({files.first()});
        const auto one = openView(QStringLiteral("mnuDifficultésElève"), QStringLiteral("frmDifficultés"));
        chooseForTeacher(c, 1);
        classBase << plainRead(files);
        const auto all = openView(QStringLiteral("mnuDifficultésClasse"), QStringLiteral("frmDifficultésClasse"));
        absent = !one || !all;
        if (!absent) {
            pupil << *one;
            klass << *all;
        }
    }
    rows << Row{QStringLiteral("Difficultés de l'élève (10 000 lignes)"),
                absent ? std::nullopt : std::optional<double>(median(pupil)), median(pupilBase),
                QStringLiteral("ms")};
    rows << Row{QStringLiteral("Difficultés de la classe (30 x 10 000 lignes)"),
                absent ? std::nullopt : std::optional<double>(median(klass)), median(classBase),
                QStringLiteral("ms")};

    MistakeEntry e;
    e.when = QDateTime::currentDateTime();
    e.level = QStringLiteral("9");
    e.product = QStringLiteral("347x6");
    e.right = false;
    e.codes = QStringList{QStringLiteral("retenue:dizaines")};
    const QByteArray line = MistakeStore::formatLine(e).toUtf8() + "\r\n";
    writeBytes(QStringLiteral("Brut.csv"), lines);
    constexpr int appends = 201;
    QList<double> mine, plain;
    for (int run = 0; run < appends; ++run) {
        QElapsedTimer timer;
        timer.start();
        MistakeStore::append(schoolPupil(c, 2), e);
        mine << double(timer.nsecsElapsed()) / 1e3;
        timer.restart();
        QFile file(QStringLiteral("Brut.csv"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line);
        file.close();
        plain << double(timer.nsecsElapsed()) / 1e3;
    }
    rows << Row{QStringLiteral("Ajout d'une ligne de difficultés, fichier de 10 000"), median(mine), median(plain),
                QStringLiteral("µs")};
}

void printTable()
{
    const auto pad = [](const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' ')); };
    const auto number = [](double value) { return QString::number(value, 'f', value < 1 ? 3 : value < 10 ? 2 : 1); };
    QString out = pad(QStringLiteral("Mesure"), 46)
                  + QStringLiteral("   Quillaro   Référence   Rapport   Objectif     Tenu\n");
    int held = 0, missed = 0;
    for (Row row : std::as_const(rows)) {
        // Short times read better in microseconds.
        double scale = 1;
        if (row.unit == QLatin1String("ms") && std::max(row.measured.value_or(0), row.baseline) < 1) {
            row.unit = QStringLiteral("µs");
            scale = 1000;
            row.baseline *= scale;
            if (row.measured)
                *row.measured *= scale;
        }
        out += pad(row.name, 46);
        QString goal;
        std::optional<bool> holds;
        const double ratio = row.measured && row.baseline > 0 ? *row.measured / row.baseline : 0;
        if (row.goal.kind == Goal::RatioAtMost) {
            goal = QStringLiteral("≤ %1×").arg(row.goal.value, 0, 'f', 1);
            if (row.measured)
                holds = ratio <= row.goal.value;
        } else if (row.goal.kind == Goal::Below) {
            goal = QStringLiteral("< %1 %2").arg(row.goal.value * scale).arg(row.unit);
            if (row.measured)
                holds = *row.measured < row.goal.value * scale;
        }
        if (holds)
            ++(*holds ? held : missed);
        const QString verdict = holds ? (*holds ? QStringLiteral("oui") : QStringLiteral("NON")) : QString();
        if (!row.measured) {
            out += QStringLiteral(" %1      %2 %3           %4\n")
                       .arg(QStringLiteral("absent"), 8)
                       .arg(number(row.baseline), 8)
                       .arg(row.unit, -4)
                       .arg(goal, -12);
            continue;
        }
        out += QStringLiteral(" %1 %2 %3 %4   %5   %6 %7\n")
                   .arg(number(*row.measured), 8)
                   .arg(row.unit, -4)
                   .arg(number(row.baseline), 8)
                   .arg(row.unit, -4)
                   .arg(number(ratio), 6)
                   .arg(goal, -12)
                   .arg(verdict);
    }
    out += QStringLiteral("\nObjectifs tenus : %1 sur %2.\n").arg(held).arg(held + missed);
    std::fputs(out.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

// Keeps the table readable: the platform's notes on what an off-screen
// window cannot do are left out.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && (message.contains(QLatin1String("This plugin does not support"))
                                 || message.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    paintWatch = new PaintWatch;
    app.installEventFilter(paintWatch);

    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    // A default pupil, so that the level buttons are enabled at start.
    ResultStore::saveClassNames({QStringLiteral("CM1")});
    ResultStore::savePupilNames(QStringLiteral("CM1"), {QStringLiteral("Léa")});
    ResultStore::saveDefaultPupil(QStringLiteral("CM1"), QStringLiteral("Léa"));

    // Sections named on the command line run alone (all of them otherwise).
    const QStringList wanted = QCoreApplication::arguments().mid(1);
    const auto wants = [&wanted](const char *section) {
        return wanted.isEmpty() || wanted.contains(QLatin1String(section));
    };
    if (wants("demarrage"))
        benchStartUp(dir.path());
    openFirstStartPage();
    waitPainted(Shell::firstPage());
    if (wants("pages"))
        benchPages();
    if (wants("ecole"))
        benchSchool();
    if (wants("ajout")) {
        benchAppend();
        benchLockedChanges();
    }
    if (wants("motdepasse"))
        benchPassword();
    if (wants("echelle"))
        benchScaling(dir.path());
    if (wants("difficultes"))
        benchMistakes();
    printTable();
    QDir::setCurrent(QDir::rootPath());
    return 0;
}
