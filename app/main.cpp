#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    QApplication::setOrganizationName(QStringLiteral("Quillaro"));
    quillaro::openFirstStartPage();
    return app.exec();
}
