#include "app/CommandLine.h"
#include "app/Startup.h"
#include "core/FontWarmUp.h"
#include "core/Ui.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Read first: --help, --version and a mistyped option are answered
    // without a display, before any window system is reached.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quillaro::CommandLine line = quillaro::parseCommandLine(arguments);
    if (line.action != quillaro::CommandLine::Action::Run) {
        std::fputs(line.text.toLocal8Bit().constData(),
                   line.action == quillaro::CommandLine::Action::Error ? stderr : stdout);
        return line.exitCode;
    }

    // Read while the application connects to the display.
    quillaro::FontWarmUp fonts;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    QApplication::setOrganizationName(QStringLiteral("Quillaro"));
    QApplication::setWindowIcon(quillaro::ui::pngIcon(QStringLiteral(":/icons/quillaro-64.png")));

    fonts.wait();
    if (!quillaro::chooseDataFolder(line.folder))
        return 1;
    quillaro::openFirstStartPage();
    return app.exec();
}
