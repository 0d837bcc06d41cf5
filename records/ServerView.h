#pragma once
// What this computer sees of a file in a folder that several computers
// share, made to be what the file server holds now.
//
// A network file system keeps, on each computer, what it last saw of a
// file (its size, its time, whether it is there) for some seconds: sshfs
// 20 s by default, SMB and NFS a second or more. A file another computer
// rewrote meanwhile would then be read with its old length, cut short. So
// every record file is opened (the open itself asks the server: sshfs
// looks the file up again, NFS revalidates at each open, SMB opens on the
// server) and its size and time are then asked again from the server
// (statx with AT_STATX_FORCE_SYNC on Linux) before a byte is read; what is
// read is checked against that size.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace quillaro::ServerView {

// The size and the modification time (ms since the epoch, on the file
// server's clock) of an open file, asked from the file system now rather
// than taken from what this computer remembers. Absent on failure.
struct Attributes
{
    qint64 size = 0;
    qint64 modified = 0;
    bool plainFile = false;
};
std::optional<Attributes> freshAttributes(int fd);

// Opens `path` with these open(2) flags (O_CLOEXEC added) and asks its
// attributes afresh: a file descriptor, or -1 with errno set.
int openFresh(const QString &path, int flags, Attributes *attributes = nullptr, int mode = 0666);

// Opens `path` for reading into `file` as openFresh() does. False (and
// `file` closed) when it cannot be opened.
bool openFreshForReading(const QString &path, QFile &file, Attributes *attributes = nullptr);

// Writes all the bytes at `offset` (-1: where the file position is). False
// when any byte could not be written.
bool writeWhole(int fd, const QByteArray &bytes, qint64 offset = -1);

enum class ReadOutcome { Read, Missing, Failed };
// The whole file as the server holds it now. Missing: there is no such
// file (or it is not a plain file). Failed: it could not be read, or its
// bytes never matched its size after a few tries (a view that stays
// stale): the caller must then change nothing.
ReadOutcome readWhole(const QString &path, QByteArray *bytes);

// The time now on the clock of the file server that holds `folder`, in ms
// since the epoch: the time the server gives a file just written there,
// measured once in a while and carried forward by this computer's steady
// clock. This computer's own clock when nothing can be written there.
qint64 serverNow(const QString &folder);

} // namespace quillaro::ServerView
