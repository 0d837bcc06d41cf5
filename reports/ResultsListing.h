#pragma once
// The results of one level for every pupil of a class, as the class viewer
// lists them: for each pupil of the class's list, in file order, the name,
// the pupil's result lines whose level is `level`, and an empty entry.

#include <QString>
#include <QStringList>

namespace quillaro {

// Nothing when the class has no pupil list (or its name cannot name a
// file). A pupil whose name cannot name a file is listed without lines.
QStringList classListing(const QString &className, const QString &level);

// The result lines of a pupil (with the empty lines between records) whose
// level key equals `level` exactly; nothing for a pupil without results.
QStringList pupilLinesForLevel(const QString &pupilName, const QString &level);

} // namespace quillaro
