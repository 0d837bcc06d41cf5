/*
 * Writes a document to a hidden file made beside its place, keeping writes in m_pending and
 * writing them out 64 KiB at a time. commit() writes the rest, syncs, closes and renames the file
 * to its name. Each failing step goes through fail(), which keeps the first reason and calls
 * cancel() to close and unlink the hidden file. The destructor cancels what was never committed.
 */
#include "core/DocumentFile.h"

#include "core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace quillaro {

namespace {
// What is kept before it is written out: few writes, each one checked.
constexpr qsizetype kPiece = 64 * 1024;
} // namespace

DocumentFile::DocumentFile(const QString &path) : m_path(path) {}

DocumentFile::~DocumentFile()
{
    cancel();
}

bool DocumentFile::open(OpenMode)
{
    if (m_fd >= 0)
        return true;
    const QFileInfo place(m_path);
    QByteArray name = QFile::encodeName(place.absoluteDir().filePath(QStringLiteral(".quillaro-XXXXXX.part")));
    // The suffix length 5 covers ".part", so only the XXXXXX before it is replaced.
    m_fd = ::mkostemps(name.data(), 5, O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno);
    m_part = name;
    m_reason.clear();
    // Unbuffered hands each write straight to writeData, which does its own buffering.
    return QIODevice::open(WriteOnly | Unbuffered);
}

qint64 DocumentFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0)
        return -1;
    m_pending.append(data, size);
    if (m_pending.size() >= kPiece && !writeOut())
        return -1;
    return size;
}

bool DocumentFile::writeOut()
{
    const char *at = m_pending.constData();
    qsizetype left = m_pending.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a full disk, so the loop cannot spin forever.
        if (written <= 0)
            return fail(written < 0 ? errno : ENOSPC);
        at += written;
        left -= written;
    }
    m_pending.clear();
    return true;
}

bool DocumentFile::commit()
{
    if (m_fd < 0 || !writeOut())
        return false;
    // The data reaches the disk before the rename, so the name never points at a partly written
    // file.
    if (::fsync(m_fd) != 0)
        return fail(errno);
    // m_fd is -1 before close, so a fail() that follows does not close the descriptor a second
    // time.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0 || ::rename(m_part.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_part.clear();
    QIODevice::close();
    return true;
}

void DocumentFile::cancel()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_part.isEmpty())
        ::unlink(m_part.constData());
    m_part.clear();
    m_pending.clear();
    if (isOpen())
        QIODevice::close();
}

bool DocumentFile::fail(int error)
{
    if (m_reason.isEmpty())
        m_reason = fileErrorReason(error);
    cancel();
    return false;
}

} // namespace quillaro
