// The baseline of the start-up on a desktop: a bare Qt Widgets window with
// a menu bar and twenty plain controls (ten labels, ten buttons), about the
// size of the program's first start page, nothing else.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Référence"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->addAction(QStringLiteral("&Ouvrir"));
    file->addAction(QStringLiteral("&Quitter"));
    window.menuBar()->addMenu(QStringLiteral("&Edition"))->addAction(QStringLiteral("&Copier"));
    window.menuBar()->addMenu(QStringLiteral("&Aide"))->addAction(QStringLiteral("&A propos"));
    auto *client = new QWidget;
    for (int i = 0; i < 10; ++i) {
        auto *label = new QLabel(QStringLiteral("Étiquette numéro %1").arg(i + 1), client);
        label->setGeometry(120, 20 + i * 50, 600, 40);
        auto *button = new QPushButton(QString::number(i + 1), client);
        button->setGeometry(20, 20 + i * 50, 80, 40);
    }
    window.setCentralWidget(client);
    window.resize(790, 570);
    window.show();
    return app.exec();
}
