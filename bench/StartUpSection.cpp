// Start-up to the first paint of the first start page (the fastest of 20
// starts), and its peak resident memory (the median), against a Qt Widgets
// program with one window and a menu bar: both started as child processes,
// in turn, on the platform the benchmark runs on (off screen without a
// display), each ending itself at its first paint.

#include "BenchTable.h"
#include "ChildRun.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

using namespace bench;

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

void benchStartUp()
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QStringList programs{dir + QStringLiteral("/bench_quillaro"), dir + QStringLiteral("/bench_minimal_app")};
    const QList<Starts> starts =
        startInTurn(2, 21, [&](int which) { return startChild(programs[which], workFolder()); });
    // The fastest start of each: on a shared machine a start now and then
    // waits some 15 ms for the processor, either program alike, and the
    // medians of 20 starts fell on one side or the other from run to run.
    addRow({QStringLiteral("Démarrage jusqu'au premier affichage (min.)"), fastest(starts[0].ms),
            fastest(starts[1].ms), QStringLiteral("ms"), startGoal});
    addRow({QStringLiteral("Mémoire résidente maximale au démarrage"), median(starts[0].peakMiB),
            median(starts[1].peakMiB), QStringLiteral("Mio"), startGoal});
}

const Section section{"demarrage", 10, benchStartUp};

} // namespace
