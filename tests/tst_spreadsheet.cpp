// The class's export as LibreOffice Calc reads it: the import ticks every
// usual separator (comma, semicolon, tab) and evaluates formulas, as a
// teacher's import dialog may, and every name still lands whole in its own
// column, as text.

#include "TeacherFixtures.h"

#include "records/ClassResults.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quillaro;
using namespace testing;

class TestSpreadsheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void calcReadsEveryNameWhole()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        WorkDir dir;
        const QStringList names = {QStringLiteral("Martin, Léo"), QStringLiteral("=1+1"),
                                   QStringLiteral("+33"),         QStringLiteral("-Léa"),
                                   QStringLiteral("@Zoé"),        QStringLiteral("Zoé;B"),
                                   QStringLiteral("Jean-Luc")};
        const QString className = QStringLiteral("=CM1, b");
        dir.write(QStringLiteral("ELEVES") + className + QStringLiteral(".txt"), crlf(names));
        for (const QString &name : names)
            dir.write(name + QStringLiteral(".txt"), results({resultLine(4, 80, QStringLiteral("05/03/2026"))}));
        dir.write(QStringLiteral("export.csv"), classResultsCsv(className));

        // Calc reads the file with comma, semicolon and tab as separators,
        // the double quote as text delimiter, UTF-8, French, formulas
        // evaluated; it writes what it read back with tabs only.
        QTemporaryDir profile;
        QVERIFY(profile.isValid());
        QProcess calc;
        calc.setWorkingDirectory(dir.path());
        calc.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                             QStringLiteral("--headless"), QStringLiteral("--norestore"),
                             QStringLiteral("--infilter=CSV:44/59/9,34,76,1,,1036,false,true,false,false,false,false,true"),
                             QStringLiteral("--convert-to"), QStringLiteral("txt:Text - txt - csv (StarCalc):9,34,76,1"),
                             QStringLiteral("--outdir"), QStringLiteral("lu"), QStringLiteral("export.csv")});
        QVERIFY(calc.waitForFinished(600000));
        QFile read(QDir(dir.path()).filePath(QStringLiteral("lu/export.txt")));
        QVERIFY2(read.open(QIODevice::ReadOnly), qPrintable(calc.readAllStandardError()));
        const QStringList lines = QString::fromUtf8(read.readAll()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

        QCOMPARE(lines.size(), names.size() + 1);
        QCOMPARE(lines[0].split(QLatin1Char('\t')).size(), 6);
        for (int i = 0; i < names.size(); ++i) {
            QStringList cells = lines[i + 1].split(QLatin1Char('\t'));
            // Calc quotes some text cells when it writes them back.
            for (QString &cell : cells)
                if (cell.size() >= 2 && cell.startsWith(QLatin1Char('"')) && cell.endsWith(QLatin1Char('"')))
                    cell = cell.mid(1, cell.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
            QCOMPARE(cells.size(), 6);
            // What would be a formula shows with the apostrophe that kept it text.
            const bool marked = QStringLiteral("=+-@").contains(names[i].front());
            QCOMPARE(cells[0], QStringLiteral("'") + className);
            QCOMPARE(cells[1], marked ? QStringLiteral("'") + names[i] : names[i]);
            QCOMPARE(cells[2], QStringLiteral("4"));
            QCOMPARE(cells[3], QStringLiteral("80"));
            QCOMPARE(cells[5], QStringLiteral("2 3 7"));
        }
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
