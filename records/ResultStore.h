#pragma once
// The one module that names, reads, writes and deletes the record files in
// the working directory: "CLASSES.txt", "ELEVES<class>.txt",
// "<pupil>.txt" and "DEFAUT.txt". Text is Windows-1252 with CR LF line ends.

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace quillaro {

// One flag per table 1..9; slots 0 and 10 exist and are never set.
struct TableSelection
{
    std::array<bool, 11> chosen{};
    bool has(int table) const { return table >= 0 && table <= 10 && chosen[size_t(table)]; }
    bool any() const;
};

struct ResultRecord
{
    int level = 0;          // 1..14
    int score = 0;          // 0..100
    QDate date;
    TableSelection tables;  // levels 3..14; levels 1 and 2 write a fixed text
};

struct DefaultPupil
{
    QString className;
    QString pupilName;
};

// Why a name typed for a class or a pupil cannot be used, in French, or an
// empty text when it can. Refused: an empty name, / \ : * ? " < > |, control
// characters, characters Windows-1252 cannot hold, and for pupils the names
// of the store's own files ("CLASSES", "DEFAUT", "ELEVES..."; any case).
// Every operation below that builds a file name from a refused name does
// nothing (empty file name, empty result, false).
QString classNameProblem(const QString &name);
QString pupilNameProblem(const QString &name);

namespace ResultStore {

QString pupilListFileName(const QString &className);  // "ELEVES" + class + ".txt"
QString resultsFileName(const QString &pupilName);    // pupil + ".txt"

// Lists leave out lines that are not usable names. Saving an empty list
// deletes the file; a list holding a refused name is not written. Every
// rewrite replaces the file in one step (the old one stays on failure).
QStringList loadClassNames();
bool saveClassNames(const QStringList &names);
QStringList loadPupilNames(const QString &className);
bool savePupilNames(const QString &className, const QStringList &names);
bool hasPupilList(const QString &className);

QString formatResultLine(const ResultRecord &record);
// Appends the line and an empty line; false (with a reason) on failure.
bool appendResult(const QString &pupilName, const ResultRecord &record, QString *error = nullptr);
bool hasResults(const QString &pupilName);
// The whole file as it is (every line, damaged or not): for tests and
// checks only; the program's readers use forEachResultLine() below.
QString readResultsText(const QString &pupilName);
QStringList readResultLines(const QString &pupilName);
// Calls `visit` with every line of the pupil's results file in file order
// (the empty lines between records included) until it answers false. False
// when there is no results file or the name cannot name one. Every reader
// of results goes through it: the file is read piece by piece, so memory
// stays small and time grows linearly whatever the file's size.
//
// Only whole records are visited: a line that is not a result line as
// formatResultLine() writes it (a line cut short, bytes of a damaged disk,
// NUL bytes, a line far too long) is left out, and so is an empty line that
// does not follow a visited record. The records around a damaged region
// are all visited.
bool forEachResultLine(const QString &pupilName, const std::function<bool(const QString &line)> &visit);

// The latest records of a results file, as forEachResultLine() would visit
// them (each record with the empty line after it), read from the end of the
// file so that the time does not depend on the file's size.
struct LatestResults
{
    QStringList lines;
    bool olderLeftOut = false;  // the file holds older records than these
};
LatestResults latestResultLines(const QString &pupilName, int maxRecords);

// Whether a line is a whole result line (see forEachResultLine()).
bool isResultLine(const QString &line);
// True when no results file is left (deleted, or there was none).
bool deleteResults(const QString &pupilName);

// Rewrites the list without the pupil; answers true when the list file was
// deleted because the class is now empty. A list file is deleted when,
// and only when, nothing would be left in it.
bool removePupilFromClass(const QString &className, const QString &pupilName);
void removeClass(const QString &className);
bool deletePupilList(const QString &className);  // true when no list file is left

// Absent when "DEFAUT.txt" is missing, has fewer than two lines, or names
// a class or pupil that the name check refuses.
std::optional<DefaultPupil> loadDefaultPupil();
bool saveDefaultPupil(const QString &className, const QString &pupilName);
// True when no "DEFAUT.txt" is left (deleted, or there was none).
bool removeDefaultPupil();

// The whole level number at column 4 of a result line ("" when none).
QString levelKey(const QString &line);

} // namespace ResultStore
} // namespace quillaro
