// Linked with the program's own main() into the start probe: half a second
// after the first paint (once the start is over), writes on the standard
// output what the process holds, one line each, and ends it:
//   file <path>    every file mapped in memory (libraries, plugins, fonts)
//   window <name>  every top-level window but the menus' popups

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

void writeWhatIsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QSet<QByteArray> files;
    if (maps.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const qsizetype slash = line.indexOf(" /");
            if (slash >= 0)
                files.insert(line.mid(slash + 1).trimmed());
        }
    }
    for (const QByteArray &file : std::as_const(files))
        std::printf("file %s\n", file.constData());
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (!qobject_cast<QMenu *>(w))
            std::printf("window %s\n", w->objectName().toUtf8().constData());
    }
    std::fflush(stdout);
    std::_Exit(0);
}

class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_seen) {
            m_seen = true;
            QTimer::singleShot(500, writeWhatIsLoaded);
        }
        return false;
    }

private:
    bool m_seen = false;
};

void installProbe()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
