// In a school of 60 classes of 30 pupils with 300 records each: the pupil
// viewer, one level listed for a whole class, the class report as PDF, the
// class overview table, the class's export for a spreadsheet and the
// deletion of a class, against reading the same bytes from the files.

#include "BenchFiles.h"
#include "BenchTable.h"
#include "BenchWindows.h"
#include "School.h"

#include "app/StartPages.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "records/ResultStore.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using namespace bench;
using namespace quillaro;

constexpr int runs = 5;

// Times a window of the first page's menu item from the trigger to its
// first paint, beside `prepare`'s plain read of the same files.
void benchTeacherWindow(const QString &rowName, const QString &itemName, const QString &windowName,
                        const std::function<double()> &prepare)
{
    QList<double> mine, base;
    bool absent = false;
    for (int run = 0; run < runs && !absent; ++run) {
        base << prepare();
        const std::optional<double> ms = openFromMenu(itemName, windowName);
        absent = !ms;
        if (ms)
            mine << *ms;
    }
    addRow({rowName, unlessAbsent(absent, median(mine)), median(base), QStringLiteral("ms")});
}

// One level listed for a whole class in the class viewer.
void benchClassListing()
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
        forgetPaints();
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
    addRow({QStringLiteral("Lecteur de la classe, un niveau (30 élèves)"), unlessAbsent(absent, median(mine)),
            median(base), QStringLiteral("ms")});
}

// The class report, as a PDF.
void benchClassReport()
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
    addRow({QStringLiteral("Rapport de la classe en PDF (30 élèves)"), unlessAbsent(absent, median(mine)),
            median(base), QStringLiteral("ms")});
}

// The class's export for a spreadsheet, up to the notice.
void benchClassExport()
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
    addRow({QStringLiteral("Export de la classe pour tableur (30 élèves)"), unlessAbsent(absent, median(mine)),
            median(base), QStringLiteral("ms")});
}

// Deleting a class, one class per run.
void benchClassDeletion()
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
    addRow({QStringLiteral("Suppression d'une classe (30 élèves)"), unlessAbsent(absent, median(mine)),
            median(base), QStringLiteral("ms")});
}

void benchSchool()
{
    showFirstStartPage();
    makeSchool();
    benchTeacherWindow(QStringLiteral("Lecteur de l'élève (300 résultats)"), QStringLiteral("mnuLectRésultElève"),
                       QStringLiteral("frmLecRésElCh"), [] {
                           chooseForTeacher(7, 15);
                           Shell::setReadPupilResultsEnabled(true);
                           return plainRead({ResultStore::resultsFileName(schoolPupil(7, 15))});
                       });
    benchClassListing();
    benchClassReport();
    benchTeacherWindow(QStringLiteral("Tableau de la classe (30 élèves)"), QStringLiteral("mnuTableauClasse"),
                       QStringLiteral("frmTableauClasse"), [] {
                           chooseForTeacher(10, 1);
                           return plainRead(classFiles(10));
                       });
    benchClassExport();
    benchClassDeletion();
}

const Section section{"ecole", 30, benchSchool};

} // namespace
