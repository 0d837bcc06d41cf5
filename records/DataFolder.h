#pragma once
// The data folder, where every record file lives.

#include <QString>
#include <QStringList>

namespace quillaro::ResultStore {

// Empty (the default) means the working directory of the process: the
// files are then named relative to it, as bare file names. Every record
// file of the program is named through filePath().
void setDataFolder(const QString &folder);
QString dataFolder();
// The path of a record file in the data folder: the bare name itself when
// the data folder is the working directory.
QString filePath(const QString &fileName);
// Why a folder cannot be the data folder (missing, or nothing can be
// written in it), in French, or an empty text.
QString dataFolderProblem(const QString &folder);

// Why nothing can be written in the data folder now, in French, after
// "... n'a pas été enregistré : ": it is missing (the share is not
// reachable), or it is no longer on the file system it was chosen on (the
// share was unmounted, leaving its empty mount point). Empty otherwise.
// Every change of a record file fails while it says so: nothing is ever
// written elsewhere.
QString dataFolderAwayProblem();
// Makes the folder `name` inside the data folder (when missing), never the
// data folder itself nor any folder above it. False when it cannot be made.
bool makeFolderInDataFolder(const QString &name);

// Why the network file system that holds `folder` cannot be trusted to
// show each computer what the others wrote, in French, or an empty text (a
// local disk; sshfs, SMB and NFS mounted as they are by default). Said to
// the teacher when a data folder is chosen.
QString sharedMountProblem(const QString &folder);
// The same judgement from a mount's file system type ("cifs", "nfs4"...)
// and its options: the end of the sentence that names the folder, or an
// empty text.
QString mountOptionProblem(const QString &type, const QStringList &options);

} // namespace quillaro::ResultStore
