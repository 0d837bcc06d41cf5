#pragma once
// The results of one level for every pupil of a class, as the class viewer
// lists them: for each pupil of the class's list, in file order, the name,
// the pupil's result lines whose level is `level`, and an empty entry.
//
// Results files are read through ResultStore::forEachResultLine(), piece by
// piece; a damaged or huge file (a copy gone wrong, a disk error) costs
// time in proportion to its size and no more memory than what is shown: of
// a pupil, at most the latest latestRecordsShown() lines are listed, under
// olderResultsNote().

#include <QString>
#include <QStringList>

namespace quillaro {

// Nothing when the class has no pupil list (or its name cannot name a
// file). A pupil whose name cannot name a file is listed without lines.
QStringList classListing(const QString &className, const QString &level);

// The result lines of a pupil (with the empty lines between records) whose
// level key equals `level` exactly; nothing for a pupil without results.
// When more lines match than latestRecordsShown(), the latest ones only,
// after olderResultsNote().
QStringList pupilLinesForLevel(const QString &pupilName, const QString &level);

// How many records of a pupil the viewers and reports show at most: the
// latest ones (10,000; tests set fewer). The note said above them when
// older ones are left out.
int latestRecordsShown();
void setLatestRecordsShown(int count);
QString olderResultsNote();

} // namespace quillaro
