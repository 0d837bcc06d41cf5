#pragma once
// The class list "CLASSES.txt" and the pupil lists "ELEVES<class>.txt":
// one name a line. A list is read again under its lock and changed as it is
// then, so that a name another computer added meanwhile is kept.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace quillaro {

namespace NameLists {

// Why a name cannot be in a list (empty when it can).
using NameCheck = QString (*)(const QString &);

// The usable names of a list file's bytes, in file order: empty lines and
// names that could not be used anyway are left out.
QStringList namesIn(QByteArrayView bytes, NameCheck check);
// What a list file holding `lines` becomes with `added`: every line kept as
// it is (even one that is not a usable name), empty lines dropped, the
// names not already there added, all in alphabetical order.
QStringList merged(const QStringList &lines, const QStringList &added);
// The lines of a list file without every entry equal to the name, empty
// lines dropped.
QStringList without(const QStringList &lines, const QString &name);

} // namespace NameLists

namespace ResultStore {

QString pupilListFileName(const QString &className);  // "ELEVES" + class + ".txt"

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

// Rewrites the list without the pupil; answers true when the list file was
// deleted because the class is now empty. A list file is deleted when,
// and only when, nothing would be left in it.
bool removePupilFromClass(const QString &className, const QString &pupilName);
void removeClass(const QString &className);
bool deletePupilList(const QString &className);  // true when no list file is left

} // namespace ResultStore
} // namespace quillaro
