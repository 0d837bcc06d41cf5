/*
 * Reads pupils' results through ResultStore::forEachResultEntry and summarises them: raw entries,
 * per-level standings (runs, best, last score and date), a class's standings in pupil-list order,
 * pass counts per level, and the CSV export. Every callback returns true, so each entry of each
 * file is visited. Nothing here writes.
 */
#include "records/ClassResults.h"

#include "records/CsvText.h"
#include "records/NameLists.h"
#include "records/ResultsFile.h"

namespace quillaro {

QList<ResultEntry> readPupilEntries(const QString &pupilName)
{
    QList<ResultEntry> entries;
    ResultStore::forEachResultEntry(pupilName, [&entries](const ResultEntry &entry) {
        entries << entry;
        return true;
    });
    return entries;
}

PupilStanding readPupilStanding(const QString &pupilName)
{
    PupilStanding pupil;
    pupil.name = pupilName;
    ResultStore::forEachResultEntry(pupilName, [&pupil](const ResultEntry &entry) {
        LevelStanding &level = pupil.levels[size_t(entry.level)];
        // The first run sets best to its own score, so the default 0 is never compared. For
        // example, scores 40, 70, 55 give runs 3, best 70, lastScore 55.
        level.best = level.runs ? std::max(level.best, entry.score) : entry.score;
        ++level.runs;
        level.lastScore = entry.score;
        level.lastDateText = entry.dateText;
        // Overwritten by each entry, so this is the date of the last record in file order, not
        // necessarily the latest date.
        pupil.lastDate = entry.date;
        pupil.lastDateText = entry.dateText;
        ++pupil.records;
        return true;
    });
    return pupil;
}

QList<PupilStanding> readClassStanding(const QString &className)
{
    QList<PupilStanding> pupils;
    const QStringList names = ResultStore::loadPupilNames(className);
    pupils.reserve(names.size());
    for (const QString &name : names)
        pupils << readPupilStanding(name);
    return pupils;
}

std::array<int, kLevelCount + 1> passedCounts(const QList<PupilStanding> &pupils)
{
    std::array<int, kLevelCount + 1> counts{};
    for (const PupilStanding &pupil : pupils)
        for (int level = 1; level <= kLevelCount; ++level)
            if (pupil.level(level).runs && pupil.level(level).best >= kPassScore)
                ++counts[size_t(level)];
    return counts;
}

QByteArray classResultsCsv(const QString &className)
{
    // The header's six fields match the six values of each record line below.
    QString text = csvLine({QStringLiteral("Classe"), QStringLiteral("Élève"), QStringLiteral("Niveau"),
                            QStringLiteral("Score"), QStringLiteral("Date"), QStringLiteral("Tables")});
    const QStringList names = ResultStore::loadPupilNames(className);
    for (const QString &name : names) {
        ResultStore::forEachResultEntry(name, [&](const ResultEntry &entry) {
            text += csvLine({className, name, QString::number(entry.level), QString::number(entry.score),
                             entry.dateText, entry.tables});
            return true;
        });
    }
    return csvBytes(text);
}

// Same stem as the archive's fileName, with ".csv", so an export inside an archive carries that
// archive's date.
QString classExportFileName(const QString &className, const QDateTime &when)
{
    return QStringLiteral("Quillaro-") + className + QLatin1Char('-')
           + when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".csv");
}

} // namespace quillaro
