/*
 * Starts probe programs that sit beside the benchmark executable and collects the time and peak
 * memory they report. runProbe() runs one probe to its end and parses its single line of output.
 * startInTurn() alternates starts across programs round by round and keeps every result except
 * those from round 0.
 */
#include "ChildRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

namespace bench {

std::optional<ChildRun> runProbe(const QString &probe, const QStringList &arguments, const QString &workDir,
                                 const QProcessEnvironment &environment)
{
    QProcess child;
    child.setWorkingDirectory(workDir);
    child.setProcessEnvironment(environment);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + probe, arguments);
    // A probe that runs past 300 s, crashes or exits with a non-zero code gives nothing; kill and
    // wait then reap it.
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    // An output of "12.5 40960" gives 12.5 ms and 40960 KiB, which is 40 MiB.
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    bool timeOk = false, memoryOk = false;
    const double ms = out.value(0).toDouble(&timeOk);
    const double kib = out.value(1).toDouble(&memoryOk);
    if (out.size() != 2 || !timeOk || !memoryOk)
        return std::nullopt;
    return ChildRun{ms, kib / 1024.0};
}

QList<Starts> startInTurn(int programs, int rounds, const std::function<std::optional<ChildRun>(int)> &start)
{
    QList<Starts> starts(programs);
    bool failed = false;
    for (int round = 0; round < rounds; ++round) {
        for (int which = 0; which < programs; ++which) {
            const std::optional<ChildRun> run = start(which);
            failed = failed || !run;
            // Failed starts leave no entry, so a program's lists can hold fewer than rounds − 1
            // values.
            if (run && round > 0) {
                starts[which].ms << run->ms;
                starts[which].peakMiB << run->peakMiB;
            }
        }
    }
    if (failed)
        std::fprintf(stderr, "a start did not report its first frame\n");
    return starts;
}

} // namespace bench
