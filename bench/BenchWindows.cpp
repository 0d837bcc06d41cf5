/*
 * Drives the program's own windows inside the benchmark process and times them to their first
 * paint. One application-wide event filter records the top-level window of every widget that
 * paints. forgetPaints() clears that set, and waitPainted() runs the event loop until a window
 * appears in it, so a timing must forget earlier paints before it starts. openFromMenu() and
 * plainWindowWithLabels() time a window this way, and closeWindow() destroys it before the next
 * run.
 */
#include "BenchWindows.h"

#include "BenchTable.h"

#include "app/StartPages.h"
#include "app/Startup.h"
#include "core/Shell.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <cstdio>

using namespace quillaro;

namespace bench {

namespace {

// Remembers which windows have painted since the last reset.
class PaintWatch : public QObject
{
public:
    QSet<QWidget *> painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted.insert(static_cast<QWidget *>(watched)->window());
        // Returning false lets the paint reach the widget; the filter only observes.
        return false;
    }
};

PaintWatch &paintWatch()
{
    // Created and installed once, on first use, and never deleted, so it stays installed for the
    // rest of the process.
    static PaintWatch *watch = [] {
        auto *w = new PaintWatch;
        QCoreApplication::instance()->installEventFilter(w);
        return w;
    }();
    return *watch;
}

} // namespace

void showFirstStartPage()
{
    // Later calls return at once, so every section can call this first.
    static bool shown = false;
    if (shown)
        return;
    shown = true;
    paintWatch();
    openFirstStartPage();
    waitPainted(Shell::firstPage());
}

void forgetPaints()
{
    paintWatch().painted.clear();
}

bool waitPainted(QWidget *window)
{
    QElapsedTimer timeout;
    timeout.start();
    while (!paintWatch().painted.contains(window)) {
        if (timeout.elapsed() > 10000)
            return false;
        // Each pass runs events for at most 5 ms, so the 10-second limit is checked between
        // passes.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void closeWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
    // WA_DeleteOnClose makes close() post a deferred delete; sending it now destroys the window
    // before this function returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void answeringBoxes(const std::function<void()> &action, const QString &typed)
{
    QTimer timer;
    timer.setInterval(0);
    // The zero-interval timer fires whenever an event loop runs during action, including a modal
    // dialog's own loop, and answers whichever box is active at that moment.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->accept();
        } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            input->setTextValue(typed);
            input->accept();
        }
    });
    timer.start();
    action();
    timer.stop();
}

double plainWindowWithLabels(int labels)
{
    QElapsedTimer timer;
    timer.start();
    auto *window = new QWidget;
    window->setWindowTitle(QStringLiteral("Référence"));
    for (int i = 0; i < labels; ++i) {
        auto *label = new QLabel(QStringLiteral("Étiquette %1").arg(i), window);
        // Eight columns 90 px apart and rows 20 px apart, wrapping after 30 rows: label 9 sits at
        // (98, 28).
        label->setGeometry(8 + (i % 8) * 90, 8 + (i / 8 % 30) * 20, 86, 18);
    }
    window->resize(760, 640);
    window->show();
    waitPainted(window);
    const double ms = msSince(timer);
    delete window;
    QCoreApplication::processEvents();
    return ms;
}

std::optional<double> openFromMenu(const QString &itemName, const QString &windowName)
{
    QAction *item = Shell::firstPage()->item(itemName);
    if (!item)
        return std::nullopt;
    // As a user does: the menu is shown first (it brings its items up to date).
    for (QObject *shown : item->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(shown))
            Q_EMIT menu->aboutToShow();
    forgetPaints();
    QElapsedTimer timer;
    timer.start();
    item->trigger();
    // The window is looked up right after trigger returns, so it must exist by then.
    QWidget *window = Shell::findWindow(windowName);
    if (!window || !waitPainted(window)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(windowName), window ? "never painted" : "not opened");
        return std::nullopt;
    }
    const double ms = msSince(timer);
    if (auto *close = window->findChild<QPushButton *>(QStringLiteral("cmdFermer")))
        close->click();
    closeWindow(window);
    return ms;
}

} // namespace bench
