// Makes the screenshots of packaging/captures/ (software centres' metainfo,
// the help): the first start page, a level 10 product answered right, and
// the help window, each as a pupil or a teacher sees it on a fresh program.
// Run by tools/make_screenshots.sh under a virtual display.

#include "app/Startup.h"
#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace quillaro;

namespace {
void write(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(60);
    }
}

bool save(QWidget *window, const QString &folder, const QString &name)
{
    if (!window)
        return false;
    Shell::bringToFront(window);
    settle();
    const QString path = QDir(folder).filePath(name);
    const bool ok = window->grab().save(path, "PNG", 9);
    std::printf("%s %s\n", ok ? "écrit :" : "ÉCHEC :", qPrintable(path));
    return ok;
}

template<class T = QWidget>
T *child(QWidget *parent, const char *name)
{
    return parent ? parent->findChild<T *>(QString::fromUtf8(name)) : nullptr;
}

void click(QWidget *page, const char *name)
{
    if (QWidget *w = child(page, name))
        QTest::mouseClick(w, Qt::LeftButton);
}

void type(QWidget *page, const char *name, const char *text)
{
    if (auto *edit = child<QLineEdit>(page, name)) {
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
}

// The draw Int(Rnd * k) + c == n for a draw over k values starting at 1.
double drawOf(int n, int k) { return (n - 0.5) / k; }
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    QApplication::setOrganizationName(QStringLiteral("Quillaro"));
    QStandardPaths::setTestModeEnabled(true); // never the user's settings
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
    QDir().mkpath(folder);

    QTemporaryDir data;
    QDir::setCurrent(data.path());
    write(QStringLiteral("CLASSES.txt"), "CM1\r\n");
    write(QStringLiteral("ELEVESCM1.txt"), "Julie\r\nPaul\r\n");
    write(QStringLiteral("DEFAUT.txt"), "CM1\r\nJulie\r\n");

    bool ok = true;
    openFirstStartPage();
    ok &= save(Shell::findWindow(QStringLiteral("frmDébut")), folder, QStringLiteral("debut.png"));

    // Level 10: 52 x 25 on the tables 2 and 5, answered right.
    Rng::setPageScript({drawOf(52, 99), drawOf(5, 9), drawOf(2, 9), drawOf(11, 99), drawOf(2, 9), drawOf(2, 9)});
    showLevelPage(10);
    QWidget *level = Shell::findWindow(QString::fromUtf8(levelPageName(10)));
    click(level, "CarréD(1)");
    click(level, "CarréD(4)");
    click(level, "cmdCommencer");
    type(level, "txtRetenue1", "1");
    const char *const rows[][4] = {{"Text1", "Text2", "Text9", nullptr}, {"Text3", "Text4", "Text8", "Text10"},
                                   {"Text5", "Text6", "Text7", "Text11"}};
    const char *const digits[][4] = {{"0", "6", "2", nullptr}, {"0", "4", "0", "1"}, {"0", "0", "3", "1"}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4 && rows[r][k]; ++k)
            type(level, rows[r][k], digits[r][k]);
    click(level, "cmdValider");
    ok &= save(level, folder, QStringLiteral("niveau.png"));
    if (level)
        level->close();

    showHelp();
    ok &= save(Shell::findWindow(QStringLiteral("frmAide")), folder, QStringLiteral("aide.png"));
    QApplication::closeAllWindows();
    return ok ? 0 : 1;
}
