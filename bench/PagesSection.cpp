// Opening each level page and the drill, from the click on its button to
// its first paint, against showing a plain window with as many plain
// labels.

#include "BenchTable.h"
#include "BenchWindows.h"

#include "app/StartPages.h"
#include "core/Features.h"
#include "core/Shell.h"

#include <QAction>
#include <QPushButton>
#include <functional>

namespace {

using namespace bench;
using namespace quillaro;

void benchPage(const QString &name, const QString &windowName, const std::function<void()> &click)
{
    // Many short runs: the median stands firm on a busy machine.
    constexpr int runs = 11;
    QList<double> mine, base;
    for (int run = 0; run < runs; ++run) {
        forgetPaints();
        QElapsedTimer timer;
        timer.start();
        click();
        QWidget *page = Shell::findWindow(windowName);
        if (!page || !waitPainted(page)) {
            if (page)
                closeWindow(page);
            addRow({name, std::nullopt, 0, QStringLiteral("ms"), pageGoal});
            return;
        }
        mine << msSince(timer);
        const int widgets = int(page->findChildren<QWidget *>().size());
        closeWindow(page);
        base << plainWindowWithLabels(widgets);
    }
    addRow({name, median(mine), median(base), QStringLiteral("ms"), pageGoal});
}

void benchPages()
{
    showFirstStartPage();
    StartPage *first = Shell::firstPage();
    StartPage *second = Shell::secondPage();
    first->setLevelButtonsEnabled(true);
    second->setLevelButtonsEnabled(true);
    for (int level = 1; level <= 14; ++level) {
        StartPage *start = level <= 7 ? first : second;
        auto *button = start->findChild<QPushButton *>(QStringLiteral("cmd%1").arg(level));
        const QString page = QString::fromUtf8(levelPageName(level));
        benchPage(QStringLiteral("Ouverture du niveau %1 (%2)").arg(level).arg(page), page,
                  [button] { button->click(); });
    }
    QAction *drill = first->item(QStringLiteral("mnuTable7"));
    benchPage(QStringLiteral("Ouverture de l'entraînement (table de 7)"), QStringLiteral("frmTable"),
              [drill] { drill->trigger(); });
}

const Section section{"pages", 20, benchPages};

} // namespace
