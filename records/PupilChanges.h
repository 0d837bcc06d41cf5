#pragma once
// A pupil renamed, or moved to another class: every record file that bears
// the pupil's name changes with it. Each step is made under the locks of the
// files it touches, on the files as they are then (another computer may
// share the data folder); when a step fails, the steps already made are
// undone, so that either everything has changed or nothing has.

#include <QString>

namespace quillaro::PupilChanges {

struct Outcome
{
    bool ok = false;
    QString problem;  // why nothing changed, in French
};

// Why the pupil cannot take that new name, in French, or an empty text: the
// name rules and their length, and a name that is already another pupil's
// (in a class's list, or a results file or mistakes record of its own).
QString renameProblem(const QString &oldName, const QString &newName);

// Gives the pupil the new name in the results file, the mistakes record,
// every class's pupil list that holds it (each list keeping its
// alphabetical order), "DEFAUT.txt" when it names the pupil, and the
// pupil's fields in the class work files.
Outcome rename(const QString &oldName, const QString &newName);

// Takes the pupil out of one class's list and puts it into the other's, at
// its alphabetical place; "DEFAUT.txt" follows when it named the pupil in
// the first class, and the first class's work no longer names the pupil.
// The results and mistakes stay: they belong to the pupil, not the class.
// A class left without pupils keeps its place in "CLASSES.txt".
Outcome move(const QString &pupil, const QString &fromClass, const QString &toClass);

} // namespace quillaro::PupilChanges
