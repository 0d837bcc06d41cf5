#pragma once
// The work the teacher sets for a class: "TRAVAIL<class>.txt" in the data
// folder, Windows-1252 with CR LF line ends, one assignment per line:
//
//     niveau;tables;séries;score;depuis;élèves
//     4;6 7;2;90;05/03/2026;
//     3;2 5;1;80;06/03/2026;Léa|Hugo
//
// The tables are digits separated by single spaces (empty for levels 1 and
// 2), `depuis` the day the work was set, `élèves` empty for the whole class
// or the names separated by "|" (a character no name can hold).
//
// Nothing else is stored: how far each pupil has got is read from the
// results files (records/ClassWork.h). Every change is made under the
// file's lock on the file as it is then, like the class and pupil lists,
// so that work another computer set meanwhile is kept; lines this program
// cannot read are kept as they are.

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QIODevice;

namespace quillaro {

struct Assignment
{
    int level = 0;        // 1..14
    QList<int> tables;    // ascending, 1..9; empty for levels 1 and 2
    int runs = 2;         // the runs asked for, 1..10
    int score = 90;       // the score each of them must reach, 0..100
    QDate since;          // only runs from this day on count
    QStringList pupils;   // empty: the whole class

    // Whether the work is asked of that pupil of the class.
    bool isFor(const QString &pupil) const { return pupils.isEmpty() || pupils.contains(pupil); }
    bool operator==(const Assignment &other) const = default;
};

namespace ClassWorkFile {

constexpr int kMaxRuns = 10;

// "TRAVAIL<class>.txt", or an empty text when the class name cannot name a file.
QString fileName(const QString &className);

// One line, without its line end.
QString formatLine(const Assignment &assignment);
// The assignment of one line (no line end), or nothing for a line that
// is not one as formatLine() writes it.
std::optional<Assignment> parseLine(QStringView line);
// The assignments of a whole file's bytes (Windows-1252, any line ends),
// in file order; other lines are left out.
QList<Assignment> parse(QByteArrayView bytes);
// The same, read from a device (at most a few hundred kilobytes: a longer
// file is damage, and only its start is read).
QList<Assignment> read(QIODevice &device);

// The class's assignments; none without a file.
QList<Assignment> load(const QString &className);

// Each change below reads the file again under its lock and writes it
// back in one step (the old file stays on failure), or deletes it when no
// line is left. False when the file could not be changed
// (ResultStore::lastChangeWasBusy() tells when another computer held it).

// Adds the assignment unless the file already holds it.
bool add(const QString &className, const Assignment &assignment);
// Removes the assignment (every line holding it).
bool remove(const QString &className, const Assignment &assignment);
// Takes the pupil out of the lines that name pupils; work set for that
// pupil alone goes with it.
bool removePupil(const QString &className, const QString &pupilName);
// Gives the pupil its new name in the lines that name pupils.
bool renamePupil(const QString &className, const QString &oldName, const QString &newName);
// Deletes the class's work file; true when none is left.
bool removeFile(const QString &className);

} // namespace ClassWorkFile
} // namespace quillaro
