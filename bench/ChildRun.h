#pragma once
// What a probe program started by the benchmark reports: its time and its
// peak resident memory.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bench {

struct ChildRun
{
    double ms = 0;
    double peakMiB = 0;
};

// Runs a probe of the build (beside the benchmark) in `workDir` until it
// ends, and reads its one line "<milliseconds> <peak KiB>"; nothing when it
// fails or says something else.
std::optional<ChildRun> runProbe(const QString &probe, const QStringList &arguments, const QString &workDir,
                                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// What the starts of one program gave, start by start.
struct Starts
{
    QList<double> ms;
    QList<double> peakMiB;
};

// Starts `programs` programs in turn, one start of each per round, so that
// a slow moment of a shared machine falls on them alike; the first round
// only warms the caches and is not kept. `start(i)` starts program i once;
// a start that reports nothing is left out (and said on the error output).
QList<Starts> startInTurn(int programs, int rounds, const std::function<std::optional<ChildRun>(int)> &start);

} // namespace bench
