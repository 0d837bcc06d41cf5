#pragma once
// The data folder, where every record file lives.

#include <QString>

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

} // namespace quillaro::ResultStore
