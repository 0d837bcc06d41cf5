#include "records/FileLock.h"

#include "records/DataFolder.h"
#include "records/ServerView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quillaro {

namespace {

int g_lockWait = 5000;
bool g_lastChangeBusy = false;

// A lock file stays empty only when the program that made it stopped dead
// before writing in it: it is taken over after this much time.
constexpr qint64 kAbandonedEmptyLockMilliseconds = 2000;

// Who holds a lock, as its lock file says, line by line.
struct Holder
{
    qint64 process = 0;
    QByteArray program;
    QByteArray host;
    QByteArray machine;
    QByteArray boot;

    QByteArray text() const
    {
        return QByteArray::number(process) + '\n' + program + '\n' + host + '\n' + machine + '\n' + boot + '\n';
    }
    static Holder from(const QByteArray &text)
    {
        const QList<QByteArray> lines = text.split('\n');
        const auto line = [&lines](int i) { return i < lines.size() ? lines.at(i).trimmed() : QByteArray(); };
        return Holder{line(0).toLongLong(), line(1), line(2), line(3), line(4)};
    }
};

QByteArray firstLineOf(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readLine(256).trimmed() : QByteArray();
}

const Holder &thisProgram()
{
    static const Holder me = [] {
        QByteArray machine = firstLineOf("/etc/machine-id");
        if (machine.isEmpty())
            machine = firstLineOf("/var/lib/dbus/machine-id");
        const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                             : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
        return Holder{qint64(::getpid()), QFileInfo(program).fileName().toUtf8(),
                      QSysInfo::machineHostName().toUtf8(), machine, QSysInfo::bootUniqueId()};
    }();
    return me;
}

// Whether the holder's process still runs here: its number is in use, by
// the same program (not by another one started since).
bool stillRuns(const Holder &holder)
{
    if (::kill(pid_t(holder.process), 0) != 0 && errno == ESRCH)
        return false;
    const QString program = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(holder.process));
    return program.isEmpty() || holder.program.isEmpty() || QFileInfo(program).fileName().toUtf8() == holder.program;
}

// A holder is known to be gone only on its own computer: the same host
// name, the same machine id and the same boot. Computers made from one disk
// image share a machine id, and each has processes of its own.
bool holderCertainlyGone(const QByteArray &text)
{
    const Holder holder = Holder::from(text);
    const Holder &me = thisProgram();
    if (holder.process <= 0 || me.host.isEmpty() || me.machine.isEmpty() || me.boot.isEmpty()
        || holder.host != me.host || holder.machine != me.machine || holder.boot != me.boot)
        return false;
    return !stillRuns(holder);
}

// What this computer sees now of a lock file, asked from the server.
struct LockLook
{
    bool there = false;
    QByteArray text;
    qint64 modified = 0;  // on the server's clock
};

LockLook lookAt(const QString &lockPath)
{
    LockLook look;
    ServerView::Attributes attributes;
    const int fd = ServerView::openFresh(lockPath, O_RDONLY, &attributes);
    if (fd < 0)
        return look;
    look.there = true;
    look.modified = attributes.modified;
    char bytes[512];
    ssize_t got;
    do
        got = ::read(fd, bytes, sizeof bytes);
    while (got < 0 && errno == EINTR);
    if (got > 0)
        look.text = QByteArray(bytes, got);
    ::close(fd);
    return look;
}

// Whether a lock file seen so was left by a holder that is gone.
bool isStale(const LockLook &look, const QString &folder)
{
    if (!look.there)
        return false;
    if (holderCertainlyGone(look.text))
        return true;
    const qint64 age = qAbs(ServerView::serverNow(folder) - look.modified);
    return age > (look.text.isEmpty() ? kAbandonedEmptyLockMilliseconds : ResultStore::staleLockMilliseconds);
}

enum class Creation { Created, Refused };

// Makes the file only if there is none of that name on the server, with
// `text` in it and on the disk. `error`: errno when refused.
Creation createExclusive(const QString &path, const QByteArray &text, int *error)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        *error = errno;
        return Creation::Refused;
    }
    const bool written = ServerView::writeWhole(fd, text) && ::fdatasync(fd) == 0;
    *error = errno;
    ::close(fd);
    if (written)
        return Creation::Created;
    ::unlink(name.constData());
    return Creation::Refused;
}

// Removes a lock file judged stale, under its removal lock (the one
// QLockFile uses too), so that of several computers judging it at
// once only one removes it, and only while it is still the one judged.
// True when the lock file is gone.
bool takeOverStale(const QString &lockPath, const QString &folder, const LockLook &seen)
{
    const QString removalPath = lockPath + QStringLiteral(".rmlock"); // as removalLockFileName()
    int error = 0;
    if (createExclusive(removalPath, thisProgram().text(), &error) != Creation::Created) {
        // Another computer is removing it; or it stopped dead while doing so.
        if (const LockLook removal = lookAt(removalPath); isStale(removal, folder))
            ::unlink(QFile::encodeName(removalPath).constData());
        return false;
    }
    const LockLook now = lookAt(lockPath);
    const bool same = now.there && now.text == seen.text && now.modified == seen.modified;
    const bool gone = !now.there || (same && ::unlink(QFile::encodeName(lockPath).constData()) == 0);
    ::unlink(QFile::encodeName(removalPath).constData());
    return gone;
}

// A short pause that keeps the windows painted; a little random, so that
// computers waiting together do not try again in step.
void pauseKeepingWindowsPainted()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QThread::msleep(5 + QRandomGenerator::global()->bounded(20));
}

} // namespace

FileLock::FileLock(const QString &path)
    : m_lockPath(lockFileName(path)), m_folder(QFileInfo(m_lockPath).absolutePath())
{
    g_lastChangeBusy = false;
    if (!ResultStore::dataFolderAwayProblem().isEmpty()) {
        m_folderGone = true;
        return;
    }
    QElapsedTimer waited;
    waited.start();
    int refusedWithNoLockThere = 0;
    for (;;) {
        int error = 0;
        if (createExclusive(m_lockPath, thisProgram().text(), &error) == Creation::Created) {
            m_state = Held;
            break;
        }
        // A missing folder (a share gone) or a read-only one: no other
        // computer's lock can be the cause.
        if (error == ENOENT || error == ENOTDIR || error == EROFS)
            break;
        // Any other refusal while a lock file is there is that lock: the
        // file server may say so by EEXIST, EPERM (sshfs), EACCES...
        const LockLook look = lookAt(m_lockPath);
        if (look.there) {
            refusedWithNoLockThere = 0;
            if (isStale(look, m_folder) && takeOverStale(m_lockPath, m_folder, look))
                continue;
        } else if (error != EEXIST && ++refusedWithNoLockThere >= 2) {
            // Refused twice with no lock file there: the folder cannot
            // take one (protected, full disk).
            break;
        }
        if (waited.elapsed() >= g_lockWait) {
            m_state = Busy;
            break;
        }
        pauseKeepingWindowsPainted();
    }
    g_lastChangeBusy = m_state == Busy;
}

FileLock::~FileLock()
{
    if (m_state != Held)
        return;
    // Only this program's own lock file: had this program stalled past the
    // stale time, the lock would now be another's.
    const LockLook look = lookAt(m_lockPath);
    if (look.there && look.text == thisProgram().text())
        ::unlink(QFile::encodeName(m_lockPath).constData());
}

QString FileLock::lockFileName(const QString &path)
{
    return path + QStringLiteral(".lock");
}

QString FileLock::removalLockFileName(const QString &path)
{
    return lockFileName(path) + QStringLiteral(".rmlock");
}

void FileLock::startChange()
{
    g_lastChangeBusy = false;
}

bool removeUnderLock(const QString &path)
{
    FileLock::startChange();
    const FileLock lock(path);
    if (!lock.allowsRemoval())
        return false;
    return ::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT;
}

namespace {

// Opens a file to append to it, creating it when the server has none
// (`created`), with its attributes as the server holds them. A file this
// computer still sees but the server no longer has (another computer
// deleted it a moment ago) is looked for again. -1 on failure.
int openForAppending(const QString &path, ServerView::Attributes *attributes, bool *created)
{
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        int fd = ServerView::openFresh(path, O_RDWR, attributes);
        if (fd >= 0 || errno != ENOENT) {
            *created = false;
            return fd;
        }
        fd = ServerView::openFresh(path, O_RDWR | O_CREAT | O_EXCL, attributes);
        if (fd >= 0 || errno != EEXIST || waited.elapsed() > 3000) {
            *created = fd >= 0;
            return fd;
        }
        QThread::msleep(50);
    }
}

} // namespace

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
    if (!lock.held()) {
        const QString away = dataFolderAwayProblem();
        return fail(!away.isEmpty() ? away
                                    : QStringLiteral("le fichier « %1 » ne peut pas être verrouillé "
                                                     "(dossier protégé ou disque plein ?).")
                                          .arg(fileName));
    }
    ServerView::Attributes attributes;
    bool created = false;
    const int fd = openForAppending(path, &attributes, &created);
    if (fd < 0)
        return fail(QStringLiteral("le fichier « %1 » ne peut pas être ouvert en écriture.").arg(fileName));
    // The size under the lock, as the server holds it: what another
    // computer appended before is never cut away nor written over.
    const qint64 lockedSize = attributes.size;
    char last = 0;
    if (lockedSize > 0 && ::pread(fd, &last, 1, lockedSize - 1) != 1)
        last = 0;
    const QByteArray bytes = compose(lockedSize, last);
    const bool written = ServerView::writeWhole(fd, bytes, lockedSize) && ::fsync(fd) == 0;
    if (!written) {
        // Leave no half record behind (a full disk, for instance), and no
        // empty file when this append created it.
        if (created)
            ::unlink(QFile::encodeName(path).constData());
        else if (::ftruncate(fd, lockedSize) == 0)
            ::fsync(fd);
    }
    ::close(fd);
    if (!written)
        return fail(QStringLiteral("l'écriture dans le fichier « %1 » a échoué "
                                   "(disque plein ou protégé ?).")
                        .arg(fileName));
    if (reason)
        reason->clear();
    return true;
}

} // namespace ResultStore
} // namespace quillaro
