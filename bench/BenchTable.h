#pragma once
// The benchmark's table and its sections.
//
// Every figure is measured in the same run as a baseline that does the
// plain part of the same work, and is printed with the ratio of the two,
// since absolute times drift on a shared machine. Each row prints its goal,
// when it has one, and whether it holds; a row whose window does not exist
// yet in this build prints "absent".
//
// A section is one file of bench/ named *Section.cpp that measures a group
// of rows and registers itself with a name (what `./tools/bench.sh NAME`
// runs alone) and a rank (where its rows stand in the table):
//
//     namespace {
//     void benchImport() { ... bench::addRow({...}); }
//     const bench::Section section{"import", 75, benchImport};
//     }
//
// The build picks up every such file; nothing else needs to change.

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <optional>

namespace bench {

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

inline constexpr Goal startGoal{Goal::RatioAtMost, 1.1};
inline constexpr Goal pageGoal{Goal::RatioAtMost, 1.3};

void addRow(const Row &row);
// The rows measured so far, in a table on the standard output, with the
// number of goals held.
void printTable();

// A group of rows, run in the order of the ranks.
class Section
{
public:
    Section(const char *name, int rank, void (*run)());
    const char *name;
    int rank;
    void (*run)();

    // Every section, by rank.
    static QList<const Section *> all();
};

double median(QList<double> values);
double fastest(const QList<double> &values);
double msSince(const QElapsedTimer &timer);
inline std::optional<double> unlessAbsent(bool absent, double value)
{
    return absent ? std::nullopt : std::optional<double>(value);
}

// The folder the benchmark works in (a temporary one), set at start.
QString workFolder();
void setWorkFolder(const QString &folder);

} // namespace bench
