#include "reports/ResultsListing.h"

#include "records/ResultStore.h"

namespace quillaro {

QStringList pupilLinesForLevel(const QString &pupilName, const QString &level)
{
    QStringList lines;
    if (!pupilNameProblem(pupilName).isEmpty() || !ResultStore::hasResults(pupilName))
        return lines;
    const QStringList all = ResultStore::readResultLines(pupilName);
    for (const QString &line : all)
        if (ResultStore::levelKey(line) == level)
            lines << line;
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
