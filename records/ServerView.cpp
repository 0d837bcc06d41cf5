/*
 * Reads the attributes and bytes of files as the file server holds them now, and estimates the
 * server's clock. freshAttributes() asks statx() with AT_STATX_FORCE_SYNC for the size, the
 * modification time in milliseconds and whether the file is a regular one, and uses fstat() only
 * when statx() is not implemented. openFresh() and openFreshForReading() open a file and fetch
 * those attributes together, failing when either step fails. readWhole() uses them to read a file
 * of exactly the size the server reported, and serverNow() keeps one clock measurement per
 * process, taken from the modification time of a file written in the folder.
 */
#include "records/ServerView.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillaro::ServerView {

namespace {

qint64 msecs(qint64 seconds, qint64 nanoseconds)
{
    // Sub-millisecond parts are dropped: 2 s and 1 500 000 ns give 2001 ms.
    return seconds * 1000 + nanoseconds / 1000000;
}

// Reads up to `size` bytes at the start of the file; the count read.
qint64 readUpTo(int fd, char *into, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size_t(size - got));
        // An interrupted read is retried; end of file or an error stops the loop, so the count may
        // fall short of `size`.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    return got;
}

struct ClockMeasure
{
    QString folder;
    qint64 serverMsecs = 0;  // the server's time when `since` started
    QElapsedTimer since;
};

// The server's time now, by a file written there: its modification time
// is set by the server. Absent when nothing can be written.
std::optional<ClockMeasure> measureServerClock(const QString &folder)
{
    // The name carries a random 64-bit number as 16 hex digits, and O_EXCL makes the open fail
    // rather than reuse a file already there.
    const QString name = QStringLiteral(".quillaro-horloge-%1").arg(QRandomGenerator::global()->generate64(), 16, 16,
                                                                     QLatin1Char('0'));
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::nullopt;
    ClockMeasure measure;
    measure.folder = folder;
    // The timer starts just before the write, so the time added later counts from about the moment
    // the server stamped the file.
    measure.since.start();
    // fsync() pushes the byte to the server, so the modification time read next is the one it set.
    const bool written = writeWhole(fd, "1") && ::fsync(fd) == 0;
    const std::optional<Attributes> attributes = written ? freshAttributes(fd) : std::nullopt;
    ::close(fd);
    ::unlink(path.constData());
    // The file is closed and unlinked whether or not its attributes could be read.
    if (!attributes)
        return std::nullopt;
    measure.serverMsecs = attributes->modified;
    return measure;
}

} // namespace

std::optional<Attributes> freshAttributes(int fd)
{
#if defined(Q_OS_LINUX) && defined(STATX_SIZE)
    struct statx now {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_TYPE | STATX_SIZE | STATX_MTIME, &now) == 0)
        return Attributes{qint64(now.stx_size), msecs(now.stx_mtime.tv_sec, now.stx_mtime.tv_nsec),
                          S_ISREG(now.stx_mode)};
    // Only ENOSYS, statx() not being implemented, falls back to fstat(); any other error is a
    // failure.
    if (errno != ENOSYS)
        return std::nullopt;
#endif
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return Attributes{qint64(status.st_size), msecs(status.st_mtim.tv_sec, status.st_mtim.tv_nsec),
                      S_ISREG(status.st_mode)};
}

int openFresh(const QString &path, int flags, Attributes *attributes, int mode)
{
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    const std::optional<Attributes> fresh = freshAttributes(fd);
    if (!fresh) {
        // errno is kept across close() so the caller still sees why the stat failed.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (attributes)
        *attributes = *fresh;
    return fd;
}

bool openFreshForReading(const QString &path, QFile &file, Attributes *attributes)
{
    const int fd = openFresh(path, O_RDONLY, attributes);
    if (fd < 0)
        return false;
    // With AutoCloseHandle the QFile owns the descriptor once opened; when opening fails it is
    // closed here.
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

bool writeWhole(int fd, const QByteArray &bytes, qint64 offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const char *from = bytes.constData() + done;
        const size_t count = size_t(bytes.size() - done);
        // A negative offset writes at the current position; otherwise pwrite() writes at offset +
        // done and leaves the position alone.
        const ssize_t n = offset < 0 ? ::write(fd, from, count) : ::pwrite(fd, from, count, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as failure, which also ends the loop.
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

ReadOutcome readWhole(const QString &path, QByteArray *bytes)
{
    // Up to three tries, 50 ms apart; a try fails when fewer bytes than the reported size are read
    // or when one byte more can still be read, so the size changed between the stat and the read.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            QThread::msleep(50);
        Attributes attributes;
        const int fd = openFresh(path, O_RDONLY, &attributes);
        if (fd < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return ReadOutcome::Missing;
            return ReadOutcome::Failed;
        }
        if (!attributes.plainFile) {
            ::close(fd);
            // A directory or any other file that is not a regular one counts as missing.
            return ReadOutcome::Missing;
        }
        bytes->resize(attributes.size);
        char beyond = 0;
        const qint64 got = readUpTo(fd, bytes->data(), attributes.size);
        // One byte more than the size must not be there either.
        const qint64 more = got == attributes.size ? readUpTo(fd, &beyond, 1) : 0;
        ::close(fd);
        if (got == attributes.size && more == 0)
            return ReadOutcome::Read;
    }
    bytes->clear();
    return ReadOutcome::Failed;
}

qint64 serverNow(const QString &folder)
{
    // One measurement per process; it is taken again when there is none, when the folder changes,
    // or when it is older than 10 minutes (600 000 ms).
    static std::optional<ClockMeasure> measure;
    constexpr qint64 kMeasureAgainAfter = 10 * 60 * 1000;
    if (!measure || measure->folder != folder || measure->since.elapsed() > kMeasureAgainAfter) {
        measure = measureServerClock(folder);
        // When no file can be written, the local clock answers; the measurement stays empty, so
        // the next call tries again.
        if (!measure)
            return QDateTime::currentMSecsSinceEpoch();
    }
    return measure->serverMsecs + measure->since.elapsed();
}

} // namespace quillaro::ServerView
