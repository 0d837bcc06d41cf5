/*
 * Holds the benchmark's process-wide state: the rows added so far, the sections that registered
 * themselves, and the work folder. Each Section adds itself from its constructor, so sections
 * defined at namespace scope are listed before main runs, and all() returns a copy sorted by rank.
 * printTable() prints rows in the order addRow received them. It works out each ratio, goal text
 * and verdict from the row's measured value, baseline and goal.
 */
#include "BenchTable.h"

#include <algorithm>
#include <cstdio>

namespace bench {

namespace {
// Function-local statics are built on first use, so sections constructed during static
// initialization in other files can append to them whatever the initialization order.
QList<Row> &rows()
{
    static QList<Row> list;
    return list;
}

QList<const Section *> &sections()
{
    static QList<const Section *> list;
    return list;
}
} // namespace

void addRow(const Row &row)
{
    rows() << row;
}

Section::Section(const char *name, int rank, void (*run)())
    : name(name), rank(rank), run(run)
{
    sections() << this;
}

QList<const Section *> Section::all()
{
    QList<const Section *> list = sections();
    // stable_sort keeps sections of equal rank in their registration order.
    std::stable_sort(list.begin(), list.end(), [](const Section *a, const Section *b) { return a->rank < b->rank; });
    return list;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // For the sorted list {1, 2, 3, 9}, n = 4 gives (2 + 3) / 2 = 2.5; an odd count gives the
    // middle value.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double fastest(const QList<double> &values)
{
    return values.isEmpty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

namespace {
QString g_workFolder;
} // namespace

QString workFolder()
{
    return g_workFolder;
}

void setWorkFolder(const QString &folder)
{
    g_workFolder = folder;
}

void printTable()
{
    const auto pad = [](const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' ')); };
    // Three decimals below 1, two below 10, one otherwise: 0.4567 prints 0.457 and 12.34 prints
    // 12.3.
    const auto number = [](double value) { return QString::number(value, 'f', value < 1 ? 3 : value < 10 ? 2 : 1); };
    QString out = pad(QStringLiteral("Mesure"), 46)
                  + QStringLiteral("   Quillaro   Référence   Rapport   Objectif     Tenu\n");
    int held = 0, missed = 0;
    for (Row row : std::as_const(rows())) {
        // Short times read better in microseconds.
        double scale = 1;
        // The row is a copy, so the stored rows keep their ms. For example, 0.4 ms measured
        // against a 0.8 ms baseline prints as 400 and 800 µs, and a Below goal is scaled the same
        // way. An absent measurement counts as 0 in this test.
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
        // The ratio is 0 when there is no measurement or the baseline is not positive.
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
        // Rows without a goal or a measurement count toward neither total.
        if (holds)
            ++(*holds ? held : missed);
        const QString verdict = holds ? (*holds ? QStringLiteral("oui") : QStringLiteral("NON")) : QString();
        // Rows with no measurement print "absent" and show no ratio or verdict.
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

} // namespace bench
