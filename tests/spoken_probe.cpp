// The program as a screen reader meets it, for tst_atspi: the first start
// page and level 8 open on a real display, then a wrong answer is validated
// and the program ends. Argument: the working directory (with DEFAUT.txt).

#include "app/Startup.h"
#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "exercise/LevelPage.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

using namespace quillaro;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    openFirstStartPage();
    QList<double> script;
    for (int i = 0; i < 5; ++i)
        script << (23 - 1 + 0.5) / 99 << (7 - 1 + 0.5) / 9; // 23 x 7
    Rng::setPageScript(script);
    showLevelPage(8);
    auto *page = qobject_cast<LevelPage *>(Shell::findWindow(QStringLiteral("frm11a99nb1ch2")));
    if (!page)
        return 3;
    page->activateWindow();
    QTimer::singleShot(10000, page, [page] {
        page->clickTableSquare(7);
        page->startRun();
        const char *const cells[] = {"Text5", "TextRetenue", "Text6", "Text7"};
        const char *const digits[] = {"1", "2", "5", "1"}; // 151: wrong
        for (int i = 0; i < 4; ++i)
            if (auto *cell = page->findChild<QLineEdit *>(QString::fromLatin1(cells[i])))
                cell->setText(QString::fromLatin1(digits[i]));
        page->validate();
    });
    QTimer::singleShot(15000, &app, &QApplication::quit);
    return app.exec();
}
