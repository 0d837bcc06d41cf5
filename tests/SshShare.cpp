#include "SshShare.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing {

namespace {

// The clock shift needs this multithreaded libfaketime library at this exact path as well as the
// faketime command.
const char *const kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";

// Searches PATH first, then /usr/sbin and /sbin, where sshd and the mount tools usually live. An
// empty result means the program was found nowhere, and callers treat that as not installed.
QString findProgram(const QString &name)
{
    QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return path;
}

// A port of 127.0.0.1 that nothing listens on now.
int freePort()
{
    // Binding to port 0 lets the kernel choose an unused port, and getsockname reads that port
    // back. Any failure returns 0, which start() reports.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr *>(&address), size) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// Returns true once something accepts a TCP connection on that loopback port. waitForServer polls
// this until sshd is listening.
bool answers(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool connected = ::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(s);
    return connected;
}

// In each /proc/self/mountinfo line, the fifth space-separated field is the mount point. It is
// compared byte for byte with the path in the local file name encoding.
bool isMountPoint(const QString &path)
{
    QFile info(QStringLiteral("/proc/self/mountinfo"));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    const QByteArray wanted = QFile::encodeName(path);
    for (const QByteArray &line : info.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields.at(4) == wanted)
            return true;
    }
    return false;
}

// Every process the share starts dies with the test program, even when it
// is killed.
std::unique_ptr<QProcess> newProcess()
{
    auto process = std::make_unique<QProcess>();
    // This runs in the child after fork and before exec. The kernel then sends SIGKILL to the
    // child when its parent exits.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    return process;
}

// Returns true only when the program exits normally with code 0 within 30 s. Its error output is
// forwarded to the test's own.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace

QString SshShare::enterOwnMountNamespace()
{
    // The static lambda runs once per process, and every later call returns the same text.
    // unshare(CLONE_NEWNS) gives the process a new mount namespace, and the recursive private
    // remount of / stops mounts made afterwards from propagating back. An empty result means
    // success.
    static QString problem = [] {
        if (::geteuid() != 0)
            return QStringLiteral("mounting a network share needs root");
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no mount namespace of its own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mounts cannot be made private: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return problem;
}

QString SshShare::clockShiftProblem()
{
    // Both the faketime command and the library must be present. An empty result means clocks can
    // be shifted.
    if (findProgram(QStringLiteral("faketime")).isEmpty() || !QFileInfo::exists(QString::fromLatin1(kFaketimeLibrary)))
        return QStringLiteral("libfaketime is not installed (Debian package faketime)");
    return {};
}

// m_problem stays empty when the server is up. Otherwise it holds the reason, and mountHere then
// returns an empty path.
SshShare::SshShare() : m_problem(start())
{
}

QString SshShare::start()
{
    const auto fail = [](const QString &why) { return why; };
    if (!m_dir.isValid())
        return fail(QStringLiteral("no temporary folder"));
    if (::geteuid() != 0)
        return fail(QStringLiteral("sshfs mounts and namespaces need root"));
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        return fail(QStringLiteral("no FUSE device (/dev/fuse)"));
    // All seven tools are checked before anything is created, so a missing one is reported by
    // name.
    for (const char *program : {"sshd", "sshfs", "ssh-keygen", "unshare", "hostname", "mount", "umount"})
        if (findProgram(QString::fromLatin1(program)).isEmpty())
            return fail(QStringLiteral("%1 is not installed (Debian packages openssh-server, sshfs, util-linux)")
                            .arg(QString::fromLatin1(program)));
    QDir dir(m_dir.path());
    dir.mkdir(QStringLiteral("serveur"));
    dir.mkdir(QStringLiteral("poste"));
    const QString keygen = findProgram(QStringLiteral("ssh-keygen"));
    // The pair "hote" becomes sshd's host key and "client" is the key sshfs logs in with. Copying
    // client.pub to authorized_keys lets that key log in as root.
    for (const char *key : {"hote", "client"})
        if (!run(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                          QString(), QStringLiteral("-f"), dir.filePath(QString::fromLatin1(key))}))
            return fail(QStringLiteral("ssh-keygen could not make a key"));
    QFile::copy(dir.filePath(QStringLiteral("client.pub")), dir.filePath(QStringLiteral("authorized_keys")));

    m_port = freePort();
    QFile config(dir.filePath(QStringLiteral("sshd_config")));
    if (m_port == 0 || !config.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("no free port or no configuration file for sshd"));
    // Only key logins as root are accepted, with password, keyboard-interactive and PAM turned
    // off. StrictModes no stops sshd from checking the temporary folder's permissions, and
    // MaxStartups 100 allows many simultaneous connections, one per mount. internal-sftp provides
    // the SFTP that sshfs uses.
    config.write(QStringLiteral("ListenAddress 127.0.0.1\n"
                                "Port %1\n"
                                "HostKey %2\n"
                                "AuthorizedKeysFile %3\n"
                                "PermitRootLogin prohibit-password\n"
                                "PasswordAuthentication no\n"
                                "KbdInteractiveAuthentication no\n"
                                "UsePAM no\n"
                                "StrictModes no\n"
                                "PidFile none\n"
                                "MaxStartups 100\n"
                                "Subsystem sftp internal-sftp\n")
                     .arg(m_port)
                     .arg(dir.filePath(QStringLiteral("hote")), dir.filePath(QStringLiteral("authorized_keys")))
                     .toUtf8());
    config.close();

    // sshd wants its own empty folder /run/sshd: it gets one in a mount
    // namespace of its own, over a /run that only it sees.
    m_server = newProcess();
    m_server->setStandardOutputFile(QProcess::nullDevice());
    m_server->setStandardErrorFile(dir.filePath(QStringLiteral("sshd.log")));
    // exec replaces the shell, so the tracked process is sshd itself. -D keeps it in the
    // foreground and -e sends its log to sshd.log. $0 and $1 are the sshd path and the
    // configuration file, given after the script.
    m_server->start(findProgram(QStringLiteral("unshare")),
                    {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                     QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs tmpfs /run && mkdir -m 755 /run/sshd && exec \"$0\" -D -e -f \"$1\""),
                     findProgram(QStringLiteral("sshd")), config.fileName()});
    if (!waitForServer()) {
        QFile log(dir.filePath(QStringLiteral("sshd.log")));
        log.open(QIODevice::ReadOnly);
        return fail(QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(log.readAll().trimmed()));
    }
    return {};
}

SshShare::~SshShare()
{
    // Unmounts the newest mount first. unmountHere erases the entry it handles, so the loop ends.
    while (!m_mounts.empty())
        unmountHere(m_mounts.back().first);
    if (m_server) {
        m_server->kill();
        m_server->waitForFinished(10000);
    }
}

// Allows 10 s for the process to start, then up to 10 s more, polling every 20 ms, for the port to
// answer. It gives up at once if sshd exits before that.
bool SshShare::waitForServer()
{
    if (!m_server->waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (m_server->state() != QProcess::Running)
            return false;
        if (answers(m_port))
            return true;
        QThread::msleep(20);
    }
    return false;
}

QString SshShare::serverFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("serveur"));
}

QString SshShare::computerMountPoint() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("poste"));
}

// The sshfs command line that mounts the share at `mountPoint`: the
// file system's options are sshfs's defaults; the ssh options only let
// the test's own key in without questions.
QString SshShare::sshfsCommand(const QString &mountPoint) const
{
    // The mount point is inserted unquoted, so startOnComputer can pass the shell text "$mnt" in
    // its place.
    const QString key = QDir(m_dir.path()).filePath(QStringLiteral("client"));
    return QStringLiteral("sshfs -p %1 -F /dev/null -o 'IdentityFile=%2',StrictHostKeyChecking=no,"
                          "UserKnownHostsFile=/dev/null,BatchMode=yes,LogLevel=ERROR 'root@127.0.0.1:%3' %4")
        .arg(m_port)
        .arg(key, serverFolder(), mountPoint);
}

QString SshShare::mountHere()
{
    if (!m_problem.isEmpty())
        return {};
    // Mount points are named ici-0, ici-1 and so on, from the number of mounts currently held.
    const QString mountPoint = QDir(m_dir.path()).filePath(QStringLiteral("ici-%1").arg(m_mounts.size()));
    QDir().mkpath(mountPoint);
    auto sshfs = newProcess();
    sshfs->setProcessChannelMode(QProcess::ForwardedChannels);
    // exec makes the shell become sshfs, and -f keeps sshfs in the foreground. The QProcess
    // therefore is the FUSE daemon, and it dies with the test program.
    sshfs->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec ") + sshfsCommand(mountPoint) + QStringLiteral(" -f")});
    const QDeadlineTimer deadline(15000);
    // The mount only counts as done once the path appears in mountinfo, with 15 s allowed. A
    // failure sets m_problem, so every later mountHere also returns empty.
    while (!isMountPoint(mountPoint)) {
        if (deadline.hasExpired() || sshfs->state() == QProcess::NotRunning) {
            m_problem = QStringLiteral("sshfs could not mount the share");
            sshfs->kill();
            sshfs->waitForFinished(5000);
            return {};
        }
        QThread::msleep(20);
    }
    m_mounts.emplace_back(mountPoint, std::move(sshfs));
    return mountPoint;
}

void SshShare::unmountHere(const QString &mountPoint)
{
    for (auto it = m_mounts.begin(); it != m_mounts.end(); ++it) {
        if (it->first != mountPoint)
            continue;
        ::umount2(QFile::encodeName(mountPoint).constData(), MNT_DETACH);
        if (!it->second->waitForFinished(5000)) {
            it->second->kill();
            it->second->waitForFinished(5000);
        }
        m_mounts.erase(it);
        return;
    }
}

std::unique_ptr<QProcess> SshShare::startOnComputer(const Computer &computer, const QString &program,
                                                     const QStringList &arguments)
{
    // Each computer's machine id is written to its own file, named after its host name. The script
    // bind-mounts that file over /etc/machine-id inside the computer.
    const QString idFile = QDir(m_dir.path()).filePath(QStringLiteral("machine-id-") + computer.hostName);
    QFile id(idFile);
    if (id.open(QIODevice::WriteOnly))
        id.write(computer.machineId + '\n');
    id.close();

    // Inside the computer: its host name, its machine id over the system's,
    // its own mount of the share; then the program, under a shifted clock
    // when asked; then the mount goes with the computer.
    const QString script = QStringLiteral(
                               "set -e\n"
                               "host=$1 id=$2 mnt=$3 clock=$4\n"
                               "shift 4\n"
                               "hostname \"$host\"\n"
                               "mount --bind \"$id\" /etc/machine-id\n"
                               "if [ -e /var/lib/dbus/machine-id ]; then mount --bind \"$id\" /var/lib/dbus/machine-id; fi\n"
                               "%1 >/dev/null\n"
                               "set +e\n"
                               "if [ -n \"$clock\" ]; then\n"
                               "  DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 faketime -m -f \"$clock\" \"$@\"\n"
                               "else\n"
                               "  \"$@\"\n"
                               "fi\n"
                               "code=$?\n"
                               "umount -l \"$mnt\" 2>/dev/null\n"
                               "exit $code\n")
                               .arg(sshfsCommand(QStringLiteral("\"$mnt\"")));
    // The script's first four arguments are the host name, id file, mount point and clock, and
    // after shift 4 only the program and its arguments remain. set -e stops the script if the host
    // name, binds or mount fail. set +e then lets the program's exit code pass through the lazy
    // unmount. faketime -m uses the multithreaded library, and DONT_FAKE_MONOTONIC keeps monotonic
    // clocks real.
    auto process = newProcess();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // unshare gives the computer its own host name, mounts and process tree. --fork with
    // --mount-proc makes the shell PID 1 with its own /proc, and --kill-child kills that tree when
    // unshare ends. The host name is passed twice because sh -c takes the first argument as $0.
    // Every computer mounts at the same computerMountPoint, each in its own namespace.
    process->start(findProgram(QStringLiteral("unshare")),
                   QStringList{QStringLiteral("--uts"), QStringLiteral("--mount"), QStringLiteral("--pid"),
                               QStringLiteral("--fork"), QStringLiteral("--kill-child"), QStringLiteral("--mount-proc"),
                               QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("--"),
                               QStringLiteral("/bin/sh"), QStringLiteral("-c"), script, computer.hostName,
                               computer.hostName, idFile, computerMountPoint(), computer.clockShift, program}
                       + arguments);
    // The process is returned started but not waited for. The caller owns it, and it is killed if
    // the test program dies.
    return process;
}

} // namespace testing
