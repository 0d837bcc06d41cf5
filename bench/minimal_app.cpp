// The smallest Qt Widgets program with one window and a menu bar: the
// baseline of the start-up time and memory.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
