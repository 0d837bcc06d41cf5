#pragma once
// A classroom on one machine: a folder served by a private SSH server on
// 127.0.0.1 (its own port, keys made for the test) and mounted through
// sshfs with its default options, by this test program and by "computers"
// of their own: each one a process with its own host name, machine id,
// process table and mounts (Linux namespaces), and if asked a clock set
// minutes apart (libfaketime). Nothing is mounted or written outside the
// test's own folders and namespaces.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace testing {

// One computer of the classroom.
struct Computer
{
    QString hostName;
    QByteArray machineId;  // 32 hex digits, as /etc/machine-id holds it
    QString clockShift;    // empty, or as libfaketime reads it: "+2m", "-30s"
};

class SshShare
{
public:
    // Moves this test program into a mount namespace of its own (once), so
    // that what it mounts stays its own. Answers why it cannot, or an
    // empty text.
    static QString enterOwnMountNamespace();

    // Starts the server. When something needed is missing (root, FUSE,
    // sshd, sshfs, namespaces), problem() says what.
    SshShare();
    ~SshShare();
    SshShare(const SshShare &) = delete;
    SshShare &operator=(const SshShare &) = delete;

    QString problem() const { return m_problem; }
    // The shared folder as the server holds it, read and written without
    // any network in between.
    QString serverFolder() const;
    // Why a clock cannot be shifted here (no libfaketime), or an empty text.
    static QString clockShiftProblem();

    // Mounts the share in this program's mount namespace and answers the
    // mount point, or an empty text (problem() then says why).
    QString mountHere();
    // Takes that mount away, as when the share is unmounted or lost.
    void unmountHere(const QString &mountPoint);

    // Starts `program arguments` on a computer of its own, whose mount of
    // the share is at computerMountPoint() (the same path on every
    // computer). The program's standard output is kept; its errors are
    // forwarded.
    std::unique_ptr<QProcess> startOnComputer(const Computer &computer, const QString &program,
                                              const QStringList &arguments);
    QString computerMountPoint() const;

private:
    QString start();
    QString sshfsCommand(const QString &mountPoint) const;
    bool waitForServer();

    QTemporaryDir m_dir;
    int m_port = 0;
    std::unique_ptr<QProcess> m_server;
    QString m_problem;
    std::vector<std::pair<QString, std::unique_ptr<QProcess>>> m_mounts;
};

} // namespace testing
