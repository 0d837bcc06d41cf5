#include "core/Shell.h"

#include "app/StartPages.h"
#include "core/Ui.h"
#include "core/UserSettings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>

namespace quillaro::Shell {

namespace {
const char *const kClosedProperty = "quillaroClosed";

// The open windows that keep the first page disabled. The page is enabled
// again only when the last of them goes.
QList<QPointer<QWidget>> &blockers()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

bool anyBlocker()
{
    blockers().removeAll(QPointer<QWidget>());
    return !blockers().isEmpty();
}

// Only a first page that is still open: closing a dialog after the first
// page (when the program quits) must not bring the page back.
void enableOpenFirstPage()
{
    if (anyBlocker())
        return;
    if (QWidget *first = findWindow(QStringLiteral("frmDébut")))
        first->setEnabled(true);
}

void release(QObject *window)
{
    blockers().removeIf([window](const QPointer<QWidget> &w) { return w.isNull() || w.data() == window; });
    enableOpenFirstPage();
}

// Marks a window that is closing, so that it is not found again while its
// deletion is pending, and re-enables the first page when a blocking window
// goes away.
// Fits a window to its screen; the pages follow the full-screen mode.
void fit(QWidget *window)
{
    ui::fitWindow(window, fullScreen() && ui::isFullScreenPage(window));
}

class WindowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !event->spontaneous() && w->isWindow()) {
            // Every window fits its screen (bringToFront fits its windows
            // before they show: this pass then finds nothing to change).
            fit(w);
            return false;
        }
        if (event->type() == QEvent::KeyPress && w->isWindow() && ui::isFullScreenPage(w)
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier && fullScreen()) {
            // Esc, which the page has no other use for, leaves the full screen.
            setFullScreen(false);
            return true;
        }
        if (event->type() != QEvent::Hide || event->spontaneous())
            return false;
        if (w->testAttribute(Qt::WA_DeleteOnClose))
            w->setProperty(kClosedProperty, true);
        if (blockers().contains(w))
            release(w);
        return false;
    }
};

WindowWatcher *watcher()
{
    static WindowWatcher *w = new WindowWatcher(qApp);
    return w;
}

void watch(QWidget *w)
{
    w->installEventFilter(watcher());
}

StartPage *startPage(const QString &name, StartPage::Kind kind, bool create)
{
    if (auto *page = qobject_cast<StartPage *>(findWindow(name)))
        return page;
    if (!create)
        return nullptr;
    auto *page = new StartPage(kind);
    watch(page);
    // A first page made again while a dialog is open waits for it too.
    if (kind == StartPage::Kind::First && anyBlocker())
        page->setEnabled(false);
    return page;
}
} // namespace

QWidget *findWindow(const QString &objectName)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->objectName() == objectName && !w->property(kClosedProperty).toBool())
            return w;
    }
    return nullptr;
}

StartPage *firstPage()
{
    return startPage(QStringLiteral("frmDébut"), StartPage::Kind::First, true);
}

StartPage *secondPage()
{
    return startPage(QStringLiteral("frmSuite"), StartPage::Kind::Second, true);
}

StartPage *secondPageIfOpen()
{
    return startPage(QStringLiteral("frmSuite"), StartPage::Kind::Second, false);
}

QString className()
{
    return firstPage()->classLabel()->text();
}

QString pupilName()
{
    return firstPage()->pupilLabel()->text();
}

bool soundOn()
{
    return firstPage()->item(QStringLiteral("mnuSons"))->isChecked();
}

namespace {
const char *const kFullScreenKey = "affichage/pleinEcran";

bool &fullScreenState()
{
    static bool state = UserSettings::open().value(QLatin1String(kFullScreenKey), false).toBool();
    return state;
}
} // namespace

bool fullScreen()
{
    return fullScreenState();
}

void setFullScreen(bool on)
{
    const bool changed = fullScreenState() != on;
    fullScreenState() = on;
    if (changed) {
        QSettings settings = UserSettings::open();
        settings.setValue(QLatin1String(kFullScreenKey), on);
        UserSettings::save(settings);
    }
    for (const QString &name : {QStringLiteral("frmDébut"), QStringLiteral("frmSuite")})
        if (auto *page = qobject_cast<StartPage *>(findWindow(name)))
            page->setFullScreenChecked(on);
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (ui::isFullScreenPage(w) && w->isVisible() && !w->property(kClosedProperty).toBool())
            ui::fitWindow(w, on);
    }
}

void setReadPupilResultsEnabled(bool enabled)
{
    firstPage()->item(QStringLiteral("mnuLectRésultElève"))->setEnabled(enabled);
    secondPage()->item(QStringLiteral("mnuLectRésultElève"))->setEnabled(enabled);
}

void setFirstPageEnabled(bool enabled)
{
    if (enabled && anyBlocker())
        return; // the last blocking window to close enables it
    firstPage()->setEnabled(enabled);
}

void blockFirstPageWhile(QWidget *window)
{
    firstPage()->setEnabled(false);
    if (!blockers().contains(window))
        blockers().append(window);
    watch(window);
    // Also a window destroyed without being hidden first.
    QObject::connect(window, &QObject::destroyed, qApp, &release);
}

void bringToFront(QWidget *window)
{
    if (!window)
        return;
    // Scaled while hidden: moving the controls of a window on screen would
    // cost a repaint each.
    if (!window->isVisible())
        fit(window);
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *showWindow(const QString &objectName, const std::function<QWidget *()> &create)
{
    QWidget *w = findWindow(objectName);
    if (!w) {
        w = create();
        w->setAttribute(Qt::WA_DeleteOnClose);
        watch(w);
    }
    bringToFront(w);
    return w;
}

} // namespace quillaro::Shell
