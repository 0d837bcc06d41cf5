/*
 * Provides the shared test helpers. A namespace-scope object redirects the home folder once, and
 * each WorkDir swaps the working directory for its own life. Modal dialogs are answered by a 10 ms
 * timer that runs while the action runs. Offscreen screens are described in a file whose path goes
 * into QT_QPA_PLATFORM, and a file size limit is raised and restored around a test. resetPages
 * returns the page state to its defaults between tests.
 */
#include "TestSupport.h"

#include "core/Platform.h"
#include "core/Shell.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

namespace testing {

namespace {
// Every test program runs with a home folder of its own, empty and removed
// at the end: documents written for the teacher (which go to the user's
// documents folder) and user settings never reach the real home.
struct TemporaryHome
{
    // The XXXXXX is replaced by QTemporaryDir with a unique suffix, so programs running side by
    // side get separate homes.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/quillaro-home-XXXXXX")};
    TemporaryHome()
    {
        const QByteArray home = QFile::encodeName(dir.path());
        // Set from the constructor of a namespace-scope object, so the variables are in place
        // before any test code asks Qt for standard paths.
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DATA_HOME", home + "/.local/share");
    }
};
const TemporaryHome g_home;
} // namespace

QString temporaryHome()
{
    return g_home.dir.path();
}

WorkDir::WorkDir() : m_previous(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
    QDir::setCurrent(m_previous);
}

void WorkDir::write(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray WorkDir::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WorkDir::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

void closeAllWindows()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->isWindow()) {
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->close();
        }
    }
    // Deferred deletions are flushed on both sides of processEvents: events handled while closing
    // can post further deletions, and the second pass removes those too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget *window(const QString &objectName)
{
    // The program's own lookup, which skips windows already closing.
    return quillaro::Shell::findWindow(objectName);
}

void whileModal(const std::function<void()> &action, const std::function<void(QWidget *)> &handler)
{
    QTimer timer;
    timer.setInterval(10);
    // While the action blocks in a dialog's exec(), that dialog's own event loop keeps this timer
    // firing, so the handler sees each modal widget that becomes active.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget())
            handler(modal);
    });
    timer.start();
    action();
    timer.stop();
}

QStringList withMessageBoxes(const std::function<void()> &action, QMessageBox::StandardButton button)
{
    QStringList texts;
    whileModal(action, [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        texts << box->text();
        // A box without the requested button is rejected, so the action never stays blocked.
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    });
    return texts;
}

void wait(int ms)
{
    QTest::qWait(ms);
}

QByteArray offscreenScreen(const char *name, int x, int y, int width, int height, double factor)
{
    // The factor becomes logicalDpi against a base of 96: a factor of 2 gives 192, which is a 200
    // % screen.
    return QStringLiteral(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5, )"
                          R"("logicalDpi": %6, "logicalBaseDpi": 96, "dpr": 1})")
        .arg(QString::fromUtf8(name))
        .arg(x)
        .arg(y)
        .arg(width)
        .arg(height)
        .arg(qRound(96 * factor))
        .toUtf8();
}

QScreen *screenNamed(const QString &name)
{
    const auto screens = QGuiApplication::screens();
    for (QScreen *s : screens)
        if (s->name() == name)
            return s;
    return nullptr;
}

OffscreenScreens::OffscreenScreens(std::initializer_list<QByteArray> screens)
    : m_path(QDir::temp().filePath(QStringLiteral("quillaro-screens-%1.json").arg(QCoreApplication::applicationPid())))
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("The screens of the offscreen platform cannot be written to %s", qPrintable(m_path));
    QByteArray list;
    for (const QByteArray &screen : screens)
        list += (list.isEmpty() ? "" : ",\n") + screen;
    file.write("{\"screens\": [\n" + list + "\n]}\n");
    file.close();
    // The platform plugin reads this only when the application is built, which is why the object
    // must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + m_path.toLocal8Bit());
}

OffscreenScreens::~OffscreenScreens()
{
    QFile::remove(m_path);
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes)
{
    // A write past the limit fails with an error instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previousSoft = limit.rlim_cur;
    m_previousHard = limit.rlim_max;
    // Only the soft limit changes and the hard limit is kept, so the destructor can raise the soft
    // limit back to its old value.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    const rlimit previous{rlim_t(m_previousSoft), rlim_t(m_previousHard)};
    setrlimit(RLIMIT_FSIZE, &previous);
}

quillaro::TableSelection tableSelection(const QList<int> &tables)
{
    quillaro::TableSelection selection;
    for (int t : tables)
        selection.chosen[std::size_t(t)] = true;
    return selection;
}

void resetPages()
{
    closeAllWindows();
    // Clearing the script, today and now means the next page test draws and dates as in normal use
    // unless it fixes them again.
    quillaro::Rng::setPageScript({});
    quillaro::Clock::setToday(std::nullopt);
    quillaro::Clock::setNow(std::nullopt);
}

} // namespace testing
