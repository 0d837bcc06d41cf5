#pragma once
// What the teacher's views make of the results files: one pupil's records,
// a class's standing level by level, and the spreadsheet export. Everything
// here reads the results files through ResultStore::forEachResultEntry and
// writes nothing.

#include "records/ResultLine.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

namespace quillaro {

// Every readable record of a pupil, in file order (nothing without a file).
QList<ResultEntry> readPupilEntries(const QString &pupilName);

// One pupil's standing on one level.
struct LevelStanding
{
    int runs = 0;
    int best = 0;
    int lastScore = 0;       // of the last record in file order
    QString lastDateText;
};

// One pupil's standing on every level; levels[0] is unused.
struct PupilStanding
{
    QString name;
    std::array<LevelStanding, kLevelCount + 1> levels{};
    QDate lastDate;          // date of the pupil's last record in file order
    QString lastDateText;
    int records = 0;

    const LevelStanding &level(int level) const { return levels[size_t(level)]; }
};

PupilStanding readPupilStanding(const QString &pupilName);
// One entry per name of the class's pupil list, in list order.
QList<PupilStanding> readClassStanding(const QString &className);
// For each level 1..14 (index 0 unused), how many pupils have a best score
// of kPassScore or more.
std::array<int, kLevelCount + 1> passedCounts(const QList<PupilStanding> &pupils);

// The spreadsheet export of a class (records/CsvText.h: UTF-8 with a
// byte-order mark, ";" between fields, CR LF line ends, names kept to one
// cell and never read as formulas): a header line, then one line per
// record of every pupil, in list order then file order.
QByteArray classResultsCsv(const QString &className);
// "Quillaro-<class>-<yyyyMMdd-HHmmss>.csv"
QString classExportFileName(const QString &className, const QDateTime &when);

} // namespace quillaro
