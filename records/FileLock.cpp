#include "records/FileLock.h"

#include "records/DataFolder.h"
#include "records/RecordText.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

namespace quillaro {

namespace {

int g_lockWait = 5000;
bool g_lastChangeBusy = false;

// A lock file stays empty only when the program that made it stopped dead
// before writing in it; QLockFile can then only go by its age. Such a file
// is taken over after two seconds instead of the whole stale time (under
// QLockFile's own removal lock, and only while it is still empty and old:
// a lock just made is never taken).
bool takeOverEmptyLock(const QString &lockPath)
{
    const auto abandoned = [&lockPath] {
        const QFileInfo info(lockPath);
        return info.exists() && info.size() == 0
               && qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > 2000;
    };
    if (!abandoned())
        return false;
    QLockFile removal(lockPath + QStringLiteral(".rmlock"));
    return removal.tryLock(0) && abandoned() && QFile::remove(lockPath);
}

} // namespace

FileLock::FileLock(const QString &path) : m_lock(path + QStringLiteral(".lock"))
{
    m_lock.setStaleLockTime(ResultStore::staleLockMilliseconds);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_lock.tryLock(0)) {
            m_state = Held;
            break;
        }
        // No lock file can be made here (protected or full disk, folder
        // gone): waiting would not help.
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_state = Unavailable;
            break;
        }
        if (takeOverEmptyLock(m_lock.fileName()))
            continue;
        if (waited.elapsed() >= g_lockWait) {
            m_state = Busy;
            break;
        }
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        // A little random, so that computers waiting together do not
        // try again in step.
        QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
    }
    g_lastChangeBusy = m_state == Busy;
}

void FileLock::startChange()
{
    g_lastChangeBusy = false;
}

bool removeUnderLock(const QString &path)
{
    FileLock::startChange();
    if (!QFileInfo::exists(path))
        return true;
    const FileLock lock(path);
    return lock.allowsRemoval() && (!QFileInfo::exists(path) || QFile::remove(path));
}

namespace ResultStore {

void setLockWait(int milliseconds)
{
    g_lockWait = milliseconds;
}

int lockWait()
{
    return g_lockWait;
}

bool lastChangeWasBusy()
{
    return g_lastChangeBusy;
}

QString busyReason()
{
    return QStringLiteral("le dossier des classes est occupé par un autre poste, rien n'a été modifié. "
                          "Réessayez dans un instant.");
}

bool appendUnderLock(const QString &fileName, const std::function<QByteArray(qint64 size, char lastByte)> &compose,
                     QString *reason)
{
    FileLock::startChange();
    const auto fail = [reason](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };
    const QString path = filePath(fileName);
    const FileLock lock(path);
    if (lock.state() == FileLock::Busy)
        return fail(busyReason());
    if (!lock.held())
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être verrouillé (dossier protégé ou disque plein ?).")
                        .arg(fileName));
    QFile file(path);
    const bool existed = QFileInfo::exists(path);
    // Unbuffered, so that a short write is seen here and can be undone.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être ouvert en écriture.").arg(fileName));
    // The size under the lock: what another computer appended before is
    // never cut away.
    const qint64 lockedSize = file.size();
    char last = 0;
    if (lockedSize > 0 && !(file.seek(lockedSize - 1) && file.getChar(&last)))
        last = 0;
    const QByteArray bytes = compose(lockedSize, last);
    if (file.write(bytes) != bytes.size() || !file.flush() || !RecordText::syncToDisk(file)) {
        // Leave no half record behind (a full disk, for instance), and no
        // empty file when this append created it.
        if (existed)
            file.resize(lockedSize);
        else
            file.remove();
        return fail(QStringLiteral("l'écriture dans le fichier « %1 » a échoué "
                                   "(disque plein ou protégé ?).")
                        .arg(fileName));
    }
    file.close();
    if (reason)
        reason->clear();
    return true;
}

} // namespace ResultStore
} // namespace quillaro
