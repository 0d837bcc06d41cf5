/*
 * Writes a file whole through QSaveFile, checking each step (open, write, flush, sync to disk,
 * commit), and turns the errno left by the step that failed into a French sentence through
 * fileErrorReason.
 */
#include "core/WholeFile.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quillaro {

// Common errors get plain words. 0 means the failing call set no errno. Any other number gets the
// number and the system's own message.
QString fileErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("le disque est plein.");
    case EFBIG:
        return QStringLiteral("le fichier est plus grand que ce que le disque accepte.");
    case EACCES:
    case EPERM:
        return QStringLiteral("vous n'avez pas le droit d'écrire dans ce dossier.");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier n'existe pas.");
    case EIO:
        return QStringLiteral("le disque ne répond pas (erreur d'entrée-sortie).");
    case 0:
        return QStringLiteral("le système n'a pas dit pourquoi.");
    default:
        return QStringLiteral("erreur du système n° %1 (%2).")
            .arg(errorNumber)
            .arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    // Never written in place, even where the folder forbids a file beside it.
    file.setDirectWriteFallback(false);
    // Every failure before commit cancels the writing, so the temporary file is dropped and any
    // file already at `path` stays as it was.
    const auto fail = [&](int errorNumber) {
        file.cancelWriting();
        if (reason)
            *reason = fileErrorReason(errorNumber);
        return false;
    };
    // errno is reset before each step so the reason belongs to the step that failed, not to an
    // earlier call.
    errno = 0;
    // Unbuffered: a short write (a full disk) shows here, not in a buffer
    // that commit() would flush without saying it failed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(errno);
    errno = 0;
#ifdef Q_OS_WIN
    // The bytes are forced to the disk before commit() gives the file its name.
    const bool synced = ::_commit(file.handle()) == 0;
#else
    const bool synced = ::fsync(file.handle()) == 0;
#endif
    if (!synced)
        return fail(errno);
    errno = 0;
    if (!file.commit()) {
        if (reason)
            *reason = fileErrorReason(errno);
        return false;
    }
    if (reason)
        reason->clear();
    return true;
}

} // namespace quillaro
