#pragma once
// Writing a document for the teacher (an export, an archive) whole or not
// at all.

#include <QByteArray>
#include <QString>

namespace quillaro {

// Writes `bytes` to `path` in place of any file there, or changes nothing:
// the bytes go to a hidden file beside it, every write and the final flush
// to the disk are checked, and only then does it take the name. On failure
// no file and no part of one is left, and `reason` says why in French
// ("le disque est plein.").
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason);
// Why a system call failed with this error number, in French, ending with
// a full stop.
QString fileErrorReason(int errorNumber);

} // namespace quillaro
