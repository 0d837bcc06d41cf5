#pragma once
// A result line read back into its fields, and what the teacher's overview
// of a class makes of a pupil's results. Everything here reads the results
// files through ResultStore::forEachResultLine and writes nothing.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace quillaro {

constexpr int kLevelCount = 14;
// The score from which a run counts as passed (the celebration's threshold).
constexpr int kPassScore = 90;

// The fields of one result line, as they are written.
struct ResultEntry
{
    int level = 0;       // 1..14
    int score = 0;       // 0..100
    QDate date;
    QString dateText;    // "05/03/2007", as in the file
    QString tables;      // "2 3 7", "Toutes les tables"... (trimmed)
};

// The fields of a result line, or nothing for an empty or damaged line: a
// level from 1 to 14, a score from 0 to 100 and a real day/month/year date,
// separated by blanks, then optionally blanks and the tables.
std::optional<ResultEntry> parseResultLine(const QString &line);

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

// The spreadsheet export of a class: UTF-8 with a byte-order mark, ";"
// between fields, CR LF line ends, a header line, then one line per record
// of every pupil, in list order then file order.
QByteArray classResultsCsv(const QString &className);
// A field as CSV writes it: quoted (inner quotes doubled) when it holds a
// separator, a quote or a line end.
QString csvField(const QString &text);
// "Quillaro-<class>-<yyyyMMdd-HHmmss>.csv"
QString classExportFileName(const QString &className, const QDateTime &when);

} // namespace quillaro
