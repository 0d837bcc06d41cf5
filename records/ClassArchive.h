#pragma once
// The archive of a class's year: one zip file holding the class's pupil
// list, its work file, each pupil's results file and mistakes record as
// they are in the data folder, under the same names, and the class's
// results for a spreadsheet. Copying its files back into the data folder
// brings the class back.

#include "records/ZipArchive.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quillaro::ClassArchive {

// "Quillaro-<class>-<yyyyMMdd-HHmmss>.zip"
QString fileName(const QString &className, const QDateTime &when);

enum class Kind { PupilList, Work, Results, Mistakes, Export };

struct Member
{
    QString name;   // in the archive and in the data folder: "Léa.txt", "Diagnostic/Léa.csv"...
    Kind kind = Kind::Results;
};

// The class's files as they are now: the pupil list, the work file when
// there is one, each pupil's results file and mistakes record that exist,
// in list order, and last the spreadsheet export (classExportFileName()).
// None when the class has no pupil list.
QList<Member> members(const QString &className, const QDateTime &when);

struct Written
{
    bool ok = false;
    QString problem;        // why not, in French
    QList<Member> members;  // what the archive holds
};

// Writes the archive of the class at `path` (a new file), dated `when`,
// then opens it again and reads every member back whole. On failure
// nothing is left at `path`. `progress` is called now and then meanwhile.
Written write(const ZipLibrary &zip, const QString &className, const QString &path, const QDateTime &when,
              const std::function<void()> &progress = {});

struct Cleared
{
    QStringList deleted;  // data-folder names of the files deleted
    QStringList changed;  // kept: they no longer hold what the archive holds
    QStringList failed;   // kept: they could not be deleted
    bool busy = false;    // another computer held one of them
};

// Deletes the results files and mistakes records that the archive at `path`
// holds (`members`, as write() answered them), each only when it still
// holds, byte for byte, its copy in the archive: what was recorded since
// the archive was written is kept.
Cleared clearArchivedRecords(const ZipLibrary &zip, const QString &path, const QList<Member> &members);

} // namespace quillaro::ClassArchive
