#pragma once
// The one module that names, reads, writes and deletes the record files in
// the data folder: "CLASSES.txt", "ELEVES<class>.txt", "<pupil>.txt" and
// "DEFAUT.txt". Text is Windows-1252 with CR LF line ends.
//
// Several computers may share one data folder (a network share). Every
// change of a file happens while a lock file "<file>.lock" beside it is
// held (QLockFile; a lock left by a crashed program is taken over after a
// few seconds); a list is read again under its lock and changed as it is
// then, so that a name another computer added meanwhile is kept.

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

// The longest class or pupil name that "&Ajouter" takes, so that every file
// built from it ("ELEVES<class>.txt.lock"...) stays well within what file
// systems allow.
constexpr int maxNameLength = 100;
// Why a new name is too long, in French, or an empty text.
QString nameLengthProblem(const QString &name);

namespace ResultStore {

// The data folder, where every record file lives. Empty (the default)
// means the working directory of the process: the files are then named
// relative to it, as bare file names. Every operation below, and every
// other record file of the program (name it with filePath()), uses it.
void setDataFolder(const QString &folder);
QString dataFolder();
// The path of a record file in the data folder: the bare name itself when
// the data folder is the working directory.
QString filePath(const QString &fileName);
// Why a folder cannot be the data folder (missing, or nothing can be
// written in it), in French, or an empty text.
QString dataFolderProblem(const QString &folder);

// How long a change waits for a lock another computer holds, keeping the
// windows painted meanwhile, before it fails changing nothing (tests
// shorten it).
void setLockWait(int milliseconds);
int lockWait();
// A lock file older than this is one a crashed computer left: it is taken over.
constexpr int staleLockMilliseconds = 10000;
// Whether the last operation that changes a file failed because its lock
// stayed held by another computer (nothing was changed then), and the
// reason to show, in French, after "... n'a pas été enregistré : ".
bool lastChangeWasBusy();
QString busyReason();

// The file names, bare (no folder): as the messages show them.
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

// What the dialogs' OK writes: the list as it is now in the file, read
// again under its lock, with these names added (those not already there),
// in alphabetical order. Every line already in the file is kept. False,
// with the file unchanged, when a name is refused or the file cannot be
// written.
bool addClassNames(const QStringList &names);
bool addPupilNames(const QString &className, const QStringList &names);

QString formatResultLine(const ResultRecord &record);
// Appends to the data-folder file `fileName` (a name relative to the data
// folder) the bytes `compose` gives for the file as it is under its lock
// (the size it then has, its last byte or 0), in one write, and has them on
// the disk before it answers true. On failure the file is cut back to that
// size (removed when this append created it); false, with a reason.
bool appendUnderLock(const QString &fileName, const std::function<QByteArray(qint64 size, char lastByte)> &compose,
                     QString *reason);
// Appends the line and an empty line in one write under the file's lock,
// and has them on the disk before it answers true. On failure the file is
// cut back to the size it had under that lock; false, with a reason.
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
