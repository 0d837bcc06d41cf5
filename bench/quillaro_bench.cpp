// Quillaro's benchmarks: runs the sections of bench/ (each *Section.cpp
// file, see BenchTable.h) in a temporary folder and prints their table.
//
// Sections can be run alone by naming them, e.g. `./tools/bench.sh pages`.

#include "BenchTable.h"

#include "records/ResultStore.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace quillaro;

namespace {

// Keeps the table readable: the platform's notes on what an off-screen
// window cannot do are left out.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && (message.contains(QLatin1String("This plugin does not support"))
                                 || message.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));

    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()))
        return 1;
    bench::setWorkFolder(dir.path());
    // A default pupil, so that the level buttons are enabled at start.
    ResultStore::saveClassNames({QStringLiteral("CM1")});
    ResultStore::savePupilNames(QStringLiteral("CM1"), {QStringLiteral("Léa")});
    ResultStore::saveDefaultPupil(QStringLiteral("CM1"), QStringLiteral("Léa"));

    // Sections named on the command line run alone (all of them otherwise).
    const QStringList wanted = QCoreApplication::arguments().mid(1);
    const QList<const bench::Section *> sections = bench::Section::all();
    for (const QString &name : wanted) {
        if (std::none_of(sections.begin(), sections.end(),
                         [&name](const bench::Section *s) { return name == QLatin1String(s->name); })) {
            QStringList known;
            for (const bench::Section *s : sections)
                known << QString::fromLatin1(s->name);
            std::fprintf(stderr, "unknown section %s (known: %s)\n", qPrintable(name),
                         qPrintable(known.join(QLatin1String(", "))));
            return 2;
        }
    }
    for (const bench::Section *section : sections) {
        if (wanted.isEmpty() || wanted.contains(QLatin1String(section->name)))
            section->run();
    }
    bench::printTable();
    QDir::setCurrent(QDir::rootPath());
    return 0;
}
