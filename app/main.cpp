#include "app/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    QApplication::setOrganizationName(QStringLiteral("Quillaro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/quillaro-64.png")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quillaro : apprendre à multiplier pas à pas."));
    parser.addHelpOption();
    const QCommandLineOption folder(QStringLiteral("dossier"),
                                    QStringLiteral("Range les fichiers des classes dans le dossier DIR."),
                                    QStringLiteral("DIR"));
    parser.addOption(folder);
    parser.process(app);
    if (!quillaro::chooseDataFolder(parser.value(folder)))
        return 1;
    quillaro::openFirstStartPage();
    return app.exec();
}
