// Opens one results reader of the program in the working directory, which
// holds one class of one pupil, and writes "<milliseconds> <peak resident
// memory in KiB>" on the standard output:
//   bench_viewer pupil   the pupil viewer, from its menu item to its first paint
//   bench_viewer class   the class viewer's listing of level 4, from the click
//                        on "Afficher" to the list's next paint
//   bench_viewer none    nothing but the first start page (the baseline)

#include "PeakMemory.h"

#include "app/StartPages.h"
#include "app/Startup.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

using namespace quillaro;

namespace {

class PaintWatch : public QObject
{
public:
    QWidget *window = nullptr;
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && window
            && static_cast<QWidget *>(watched)->window() == window)
            painted = true;
        return false;
    }
};

bool waitPainted(PaintWatch &watch)
{
    QElapsedTimer timeout;
    timeout.start();
    while (!watch.painted) {
        if (timeout.elapsed() > 120000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    PaintWatch watch;
    app.installEventFilter(&watch);
    openFirstStartPage();
    watch.window = Shell::firstPage();
    waitPainted(watch);
    watch.painted = false;

    QElapsedTimer timer;
    if (mode == QLatin1String("pupil")) {
        Shell::setReadPupilResultsEnabled(true);
        timer.start();
        Shell::firstPage()->item(QStringLiteral("mnuLectRésultElève"))->trigger();
        watch.window = Shell::findWindow(QStringLiteral("frmLecRésElCh"));
    } else if (mode == QLatin1String("class")) {
        TeacherLock::unlock();
        Shell::firstPage()->item(QStringLiteral("mnuLectRésultElèves"))->trigger();
        QWidget *viewer = Shell::findWindow(QStringLiteral("frmLectRésultElèves"));
        if (!viewer)
            return 1;
        watch.window = viewer;
        waitPainted(watch);
        watch.painted = false;
        auto *level = viewer->findChild<QLineEdit *>(QStringLiteral("txtNiveau"));
        auto *show = viewer->findChild<QPushButton *>(QStringLiteral("cmdAfficher"));
        if (!level || !show)
            return 1;
        level->setText(QStringLiteral("4"));
        timer.start();
        show->click();
    } else {
        timer.start();
        watch.painted = true;
    }
    if (!watch.window || !waitPainted(watch))
        return 1;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%.3f %lld\n", ms, peakResidentKiB());
    std::fflush(stdout);
    std::_Exit(0);
}
