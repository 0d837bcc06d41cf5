#pragma once
// The lock of one record file, and the changes made under it.
//
// Several computers may share one data folder (a network share). Every
// change of a file happens while its lock is held: a file "<file>.lock"
// beside it, made only if none is there (exclusive creation, which the
// file server decides) and removed when the change is over. The wait keeps
// the windows painted; when the lock stays held the change fails, changing
// nothing, and says why.
//
// The lock file names its holder: process number, program, host name,
// machine id and boot id, one per line (the lines QLockFile writes, so
// that older versions of the program read them as before); its time is the
// one the file server gave it. A lock is taken from its holder only when
// that holder is certainly gone: on its own computer (the same host name,
// machine id and boot) when its process no longer runs; anywhere else when
// the lock is older than the stale time on the file server's own clock.
// Computers made from one disk image (one machine id) and computers whose
// clocks are minutes apart thus never take each other's live locks.

#include <QByteArray>
#include <QString>
#include <functional>

namespace quillaro {

namespace ResultStore {

// How long a change waits for a lock another computer holds, keeping the
// windows painted meanwhile, before it fails changing nothing (tests
// shorten it).
void setLockWait(int milliseconds);
int lockWait();
// A lock file older than this on the file server's clock, whose holder is
// not known to be gone, is one a crashed computer left: it is taken over.
constexpr int staleLockMilliseconds = 10000;
// Whether the last operation that changes a file failed because its lock
// stayed held by another computer (nothing was changed then), and the
// reason to show, in French, after "... n'a pas été enregistré : ".
bool lastChangeWasBusy();
QString busyReason();

// Appends to the data-folder file `fileName` (a name relative to the data
// folder) the bytes `compose` gives for the file as the file server holds
// it under its lock (the size it then has, its last byte or 0), in one
// write, and has them on the disk before it answers true. On failure the
// file is cut back to that size (removed when this append created it);
// false, with a reason.
bool appendUnderLock(const QString &fileName, const std::function<QByteArray(qint64 size, char lastByte)> &compose,
                     QString *reason);

} // namespace ResultStore

// The lock of the file at `path`, tried for at most lockWait() in short
// steps that keep the windows painted (user input waits, so that no other
// change of the store starts meanwhile); released when the object goes.
class FileLock
{
public:
    enum State {
        Held,        // the change may go ahead
        Busy,        // another computer kept the lock for all of lockWait()
        Unavailable  // no lock file can be made there (protected or full
                     // disk, missing folder, share gone): said at once
    };

    explicit FileLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == Held; }
    // Removing a file needs no space and frees some: it goes ahead without
    // the lock when no lock file can be written (a full disk), but never
    // while another computer holds it, nor when the data folder is away
    // (the file may well still be on the share).
    bool allowsRemoval() const { return m_state != Busy && !m_folderGone; }

    // "<path>.lock", and the lock "<path>.lock.rmlock" under which a stale
    // lock is removed.
    static QString lockFileName(const QString &path);
    static QString removalLockFileName(const QString &path);

    // Every operation that changes files starts by forgetting whether the
    // previous one met a busy lock.
    static void startChange();

private:
    QString m_lockPath;
    QString m_folder;
    State m_state = Unavailable;
    bool m_folderGone = false;
};

// Deletes the file at that path under its lock; true when no file is left
// (false when the folder cannot be reached: the file may still be there).
bool removeUnderLock(const QString &path);

} // namespace quillaro
