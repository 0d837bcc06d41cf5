// Start-up as a user's desktop starts the program: on a real X server
// (Xvfb, 1024 x 768) with a session bus of its own, the installed program
// itself (not a probe inside it) from the start of its process to the first
// frame of its window that shows something on the screen, and its peak
// resident memory once its start is over (bench_desktop_start watches the
// screen through the X DAMAGE extension). The baseline is a bare Qt window
// with a menu bar and twenty controls (bench_bare_window). Both are started
// in turn, 20 times each after one start that warms the caches: the median
// of each, time and memory. Not the fastest: on the same machine the bare
// window's fastest start of 16 moves by a tenth from one run to the next,
// as much as the goal allows, where the median holds within a few hundredths.

#include "BenchTable.h"
#include "ChildRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace bench;

// A server started for the section, ended with it; its first line of
// output once ready (the display number, the bus address).
class Server
{
public:
    Server(const QString &program, const QStringList &arguments)
    {
        const QString path = QStandardPaths::findExecutable(program);
        if (path.isEmpty())
            return;
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(path, arguments);
        while (!m_line.contains('\n') && m_process.waitForReadyRead(10000))
            m_line += m_process.readAllStandardOutput();
        m_line = m_line.trimmed();
    }
    ~Server()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished();
    }
    QString line() const { return QString::fromLocal8Bit(m_line); }

private:
    QProcess m_process;
    QByteArray m_line;
};

void benchDesktopStart()
{
    const QString name = QStringLiteral("Bureau (Xvfb) : démarrage, 1re image (médiane)");
    const QString memoryName = QStringLiteral("  mémoire résidente maximale (médiane)");
    const auto absent = [&](const char *why) {
        std::fprintf(stderr, "desktop start-up not measured: %s\n", why);
        addRow({name, std::nullopt, 0, QStringLiteral("ms"), startGoal});
        addRow({memoryName, std::nullopt, 0, QStringLiteral("Mio"), startGoal});
    };
    QTemporaryDir session;
    if (!session.isValid())
        return absent("no temporary folder");
    const Server display(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                  QStringLiteral("-screen"), QStringLiteral("0"),
                                                  QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                                                  QStringLiteral("tcp"), QStringLiteral("-br")});
    if (display.line().isEmpty())
        return absent("Xvfb cannot be started (tools/deps.sh installs it)");
    const Server bus(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                      QStringLiteral("--address=unix:tmpdir=") + session.path()});
    if (bus.line().isEmpty())
        return absent("dbus-daemon cannot be started (tools/deps.sh installs it)");

    // A desktop session's environment: its display, bus and runtime
    // folder, the platform's own plugin, settings of its own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + display.line());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.line());
    QDir(session.path()).mkdir(QStringLiteral("run"));
    QFile::setPermissions(session.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.filePath(QStringLiteral("run")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), session.filePath(QStringLiteral("config")));

    const QStringList programs{QStringLiteral(QUILLARO_PROGRAM),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_window")};
    const QList<Starts> starts = startInTurn(2, 21, [&](int which) {
        return runProbe(QStringLiteral("bench_desktop_start"), {programs[which]}, workFolder(), environment);
    });
    if (starts[0].ms.isEmpty() || starts[1].ms.isEmpty())
        return absent("no window was seen on the screen");
    addRow({name, median(starts[0].ms), median(starts[1].ms), QStringLiteral("ms"), startGoal});
    addRow({memoryName, median(starts[0].peakMiB), median(starts[1].peakMiB), QStringLiteral("Mio"), startGoal});
}

const Section section{"bureau", 15, benchDesktopStart};

} // namespace
