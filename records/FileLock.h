#pragma once
// The lock of one record file, and the changes made under it.
//
// Several computers may share one data folder (a network share). Every
// change of a file happens while a lock file "<file>.lock" beside it is
// held (QLockFile; a lock left by a crashed program is taken over after a
// few seconds). The wait keeps the windows painted; when the lock stays
// held the change fails, changing nothing, and says why.

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <functional>

namespace quillaro {

namespace ResultStore {

// How long a change waits for a lock another computer holds, keeping the
// windows painted meanwhile, before it fails changing nothing (tests
// shorten it).
void setLockWait(int milliseconds);
int lockWait();
// A lock file older than this is one a crashed computer left: it is taken over.
constexpr int staleLockMilliseconds = 10000;
// Whether the last operation that changes a file failed because its lock
// stayed held by another computer (nothing was changed then), and the
// reason to show, in French, after "... n'a pas été enregistré : ".
bool lastChangeWasBusy();
QString busyReason();

// Appends to the data-folder file `fileName` (a name relative to the data
// folder) the bytes `compose` gives for the file as it is under its lock
// (the size it then has, its last byte or 0), in one write, and has them on
// the disk before it answers true. On failure the file is cut back to that
// size (removed when this append created it); false, with a reason.
bool appendUnderLock(const QString &fileName, const std::function<QByteArray(qint64 size, char lastByte)> &compose,
                     QString *reason);

} // namespace ResultStore

// The lock of the file at `path`, "<path>.lock", tried for at most
// lockWait() in short steps that keep the windows painted (user input
// waits, so that no other change of the store starts meanwhile); released
// when the object goes.
class FileLock
{
public:
    enum State { Held, Busy, Unavailable };

    explicit FileLock(const QString &path);

    State state() const { return m_state; }
    bool held() const { return m_state == Held; }
    // Removing a file needs no space and frees some: it goes ahead without
    // the lock when no lock file can be written (a full disk), but never
    // while another computer holds it.
    bool allowsRemoval() const { return m_state != Busy; }

    // Every operation that changes files starts by forgetting whether the
    // previous one met a busy lock.
    static void startChange();

private:
    QLockFile m_lock;
    State m_state = Unavailable;
};

// Deletes the file at that path under its lock; true when no file is left.
bool removeUnderLock(const QString &path);

} // namespace quillaro
