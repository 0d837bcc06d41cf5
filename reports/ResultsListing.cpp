/*
 * Picks out a pupil's result lines of one level and builds the class listing from them.
 * classListing walks the class's pupil list and calls pupilLinesForLevel for each pupil, which
 * streams the results file, tests each line with hasLevelKey and keeps only the latest matches
 * under a cap held in one file-level value.
 */
#include "reports/ResultsListing.h"

#include "records/ResultStore.h"

#include <algorithm>

namespace quillaro {

namespace {
constexpr int kLatestRecordsShown = 10000;
int g_latestRecordsShown = kLatestRecordsShown;

// Whether ResultStore::levelKey(line) equals `level` (without building the
// key: this runs for every line of every file read).
bool hasLevelKey(const QString &line, const QString &level)
{
    // The key starts at the fourth character and runs over the digits that follow: a line with
    // "12" from its fourth character has key "12", which level "1" does not match; a line of three
    // characters or fewer has an empty key.
    const qsizetype from = std::min<qsizetype>(3, line.size());
    qsizetype to = from;
    while (to < line.size() && line.at(to) >= QLatin1Char('0') && line.at(to) <= QLatin1Char('9'))
        ++to;
    return QStringView(line).sliced(from, to - from) == level;
}
} // namespace

int latestRecordsShown()
{
    return g_latestRecordsShown;
}

void setLatestRecordsShown(int count)
{
    // Zero or a negative count brings back the default of 10,000.
    g_latestRecordsShown = count > 0 ? count : kLatestRecordsShown;
}

QString olderResultsNote()
{
    return QStringLiteral("(Les résultats plus anciens ne sont pas affichés.)");
}

QStringList pupilLinesForLevel(const QString &pupilName, const QString &level)
{
    QStringList lines;
    if (!pupilNameProblem(pupilName).isEmpty())
        return lines;
    const qsizetype shown = latestRecordsShown();
    bool olderLeftOut = false;
    ResultStore::forEachResultLine(pupilName, [&](const QString &line) {
        if (!hasLevelKey(line, level))
            return true;
        lines.append(line);
        // Keep the latest lines only, dropping the older half at once.
        if (lines.size() == 2 * shown) {
            lines.remove(0, shown);
            olderLeftOut = true;
        }
        return true;
    });
    if (lines.size() > shown) {
        lines.remove(0, lines.size() - shown);
        olderLeftOut = true;
    }
    if (olderLeftOut)
        lines.prepend(olderResultsNote());
    return lines;
}

QStringList classListing(const QString &className, const QString &level)
{
    QStringList entries;
    if (!classNameProblem(className).isEmpty() || !ResultStore::hasPupilList(className))
        return entries;
    const QStringList pupils = ResultStore::loadPupilNames(className);
    for (const QString &pupil : pupils) {
        entries << pupil;
        entries << pupilLinesForLevel(pupil, level);
        entries << QString();
    }
    return entries;
}

} // namespace quillaro
