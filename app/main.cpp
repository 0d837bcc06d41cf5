#include "app/Startup.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    QApplication::setOrganizationName(QStringLiteral("Quillaro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillaro-64.png")));
    quillaro::openFirstStartPage();
    return app.exec();
}
