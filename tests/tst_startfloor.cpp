// What a start loads: the program, started as a user starts it (its own
// main(), in a folder with a default pupil), holds at the end of its start
// only what the first start page shows. Printing, the sounds, the charts,
// the zip library and image plugins are loaded when first needed, and the first page is the
// only window made; a page or a library added to the start fails here.

#include "TestSupport.h"

#include "records/ResultStore.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace quillaro;
using namespace testing;

class TestStartFloor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startLoadsOnlyTheFirstPage()
    {
        WorkDir dir;
        ResultStore::saveClassNames({QStringLiteral("CM1")});
        ResultStore::savePupilNames(QStringLiteral("CM1"), {QStringLiteral("Léa")});
        ResultStore::saveDefaultPupil(QStringLiteral("CM1"), QStringLiteral("Léa"));

        QProcess program;
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(QUILLARO_START_PROBE), {});
        QVERIFY2(program.waitForFinished(60000), "the program did not finish its start");
        QCOMPARE(program.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));

        QStringList files, windows;
        for (const QString &line : lines) {
            if (line.startsWith(QLatin1String("file ")))
                files << line.mid(5);
            else if (line.startsWith(QLatin1String("window ")))
                windows << line.mid(7);
        }
        QVERIFY2(!files.filter(QStringLiteral("libQt6Widgets")).isEmpty(), "no map read");

        // What the first page does not show, and where it is loaded instead.
        const struct
        {
            const char *pattern;
            const char *loadedWhen;
        } later[] = {
            {"libQt6PrintSupport|libcups|quillaro_print", "at the first print (print module)"},
            {"libQt6Multimedia|libpulse|libasound|quillaro_sound", "when the sounds are turned on (sound module)"},
            {"libQt6Charts|quillaro_charts", "when a progress chart is shown (chart module)"},
            {"libzip|quillaro_archive", "when a class is first archived (archive module)"},
            {"/imageformats/|libjpeg|libgif", "never at start: the pictures shown are PNG, read by Qt itself"},
        };
        for (const auto &library : later) {
            const QStringList loaded = files.filter(QRegularExpression(QString::fromLatin1(library.pattern)));
            QVERIFY2(loaded.isEmpty(), qPrintable(QStringLiteral("loaded at start, to be loaded %1: %2")
                                                      .arg(QString::fromLatin1(library.loadedWhen),
                                                           loaded.join(QLatin1String(", ")))));
        }
        QCOMPARE(windows, QStringList{QStringLiteral("frmDébut")});
    }
};

QTEST_MAIN(TestStartFloor)
#include "tst_startfloor.moc"
