// Reading result lines back into their fields, the class overview's model
// and the spreadsheet export's bytes, without any window.

#include "TeacherFixtures.h"

#include "records/ClassResults.h"
#include "records/CsvText.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QStringEncoder>
#include <QTest>

using namespace quillaro;
using namespace testing;

namespace {
// Builds a run of n blanks so each malformed row below can state every gap width exactly, since
// only the writer's exact spacing is accepted.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The default tables {2, 3, 7} go through tableSelection, so a record that keeps them reads back
// with the tables text "2 3 7", which the parse rows and the CSV bytes expect.
ResultRecord record(int level, int score, QDate date, const QList<int> &tables = {2, 3, 7})
{
    return ResultRecord{level, score, date, tableSelection(tables)};
}

// The class fixture: Léa played levels 4, 10 and 14 (level 4 twice),
// Hugo has no results file, Zoé has a damaged line between two records.
void writeClass(const WorkDir &dir)
{
    // The list is CR LF separated, and its order (Léa, Hugo, Zoé) is the order readClassStanding
    // must keep.
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Léa"), QStringLiteral("Hugo"),
                                                      QStringLiteral("Zoé")}));
    // The latest date d3 sets lastDate and picks the last level-4 score: 84 on d3 wins over 92 on
    // d2.
    const QDate d1(2007, 3, 5), d2(2007, 3, 12), d3(2007, 4, 2);
    // Level 4 comes three times (60, 92, 84), so best is 92 and the last score is 84; reordering
    // these lines changes what classStanding expects.
    dir.write(QStringLiteral("Léa.txt"),
              results({ResultStore::formatResultLine(record(4, 60, d1)),
                       ResultStore::formatResultLine(record(10, 100, d1)),
                       ResultStore::formatResultLine(record(4, 92, d2)),
                       ResultStore::formatResultLine(record(14, 36, d3)),
                       ResultStore::formatResultLine(record(4, 84, d3))}));
    // The middle string is not a written record; classStanding expects it skipped while the two
    // records around it still count.
    dir.write(QStringLiteral("Zoé.txt"),
              results({ResultStore::formatResultLine(record(1, 100, d1)), QStringLiteral("   3           8"),
                       ResultStore::formatResultLine(record(2, 44, d2))}));
}
} // namespace

// Each *_data slot feeds the slot of the same name one row at a time.
class TestClassStanding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A row pairs a line with whether parseResultLine accepts it and, if so, the fields it must
    // give; rows added with bad() fill the field columns with zeros and null strings that parse()
    // never fetches.
    void parse_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("tables");
        const QDate march5(2007, 3, 5);
        // Valid rows come from formatResultLine, so the test checks that the writer and the reader
        // agree rather than a typed layout.
        QTest::newRow("level 4, 92") << ResultStore::formatResultLine(record(4, 92, march5)) << true << 4 << 92
                                     << "05/03/2007" << "2 3 7";
        QTest::newRow("level 12, 100") << ResultStore::formatResultLine(record(12, 100, march5)) << true << 12
                                       << 100 << "05/03/2007" << "2 3 7";
        QTest::newRow("level 14, 0") << ResultStore::formatResultLine(record(14, 0, QDate(2008, 1, 1), {9}))
                                     << true << 14 << 0 << "01/01/2008" << "9";
        // For levels 1 and 2 the tables read back as a fixed label ("Toutes les tables", "Tables
        // de 1 à 6") even though record() passed {2, 3, 7}.
        QTest::newRow("level 1") << ResultStore::formatResultLine(record(1, 100, march5)) << true << 1 << 100
                                 << "05/03/2007" << "Toutes les tables";
        QTest::newRow("level 2, 100") << ResultStore::formatResultLine(record(2, 100, march5)) << true << 2
                                      << 100 << "05/03/2007" << "Tables de 1 à 6";
        const auto bad = [](const char *name, const QString &line) {
            QTest::newRow(name) << line << false << 0 << 0 << QString() << QString();
        };
        bad("empty", QString());
        bad("blanks", blanks(20));
        // The bad lines follow the written layout: three blanks and the level, blanks up to a
        // right-aligned score, 14 blanks, the date, 10 blanks, then each table followed by a
        // blank; each row breaks one part.
        bad("cut before the date", "   4" + blanks(11) + "92" + blanks(14) + "05/0");
        // Levels outside 1 to 14 are rejected, here 15 and 0.
        bad("level 15", "   15" + blanks(11) + "92" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        bad("level 0", "   0" + blanks(11) + "92" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        // "101" takes one blank fewer so the score column keeps its right edge and only the value,
        // above 100, is wrong.
        bad("score 101", "   4" + blanks(10) + "101" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        // The date must be exactly dd/MM/yyyy; a one-digit day or a five-digit year shifts the
        // columns.
        bad("day of one digit", "   4" + blanks(11) + "92" + blanks(14) + "5/03/2007" + blanks(10) + "2 ");
        bad("year of five digits", "   4" + blanks(11) + "92" + blanks(14) + "05/03/20071" + blanks(10) + "2 ");
        // Right digits are not enough: the date must be a real calendar day.
        bad("31 February", "   4" + blanks(11) + "92" + blanks(14) + "31/02/2007" + blanks(10) + "2 ");
        bad("date glued to tables", "   4" + blanks(11) + "92" + blanks(14) + "05/03/20072 3");
        bad("letters", "   4" + blanks(11) + "9x" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        bad("level and score glued", "   492" + blanks(14) + "05/03/2007");
        // One reader serves the stream that finds whole records and the
        // fields: a line is read byte for byte as it is written, so other
        // spacing, tabs or a missing tables column are damage, and so is a
        // date that is not a real day.
        bad("no tables", "   5" + blanks(11) + "80" + blanks(14) + "05/03/2007");
        bad("no tables after the gap", "   5" + blanks(11) + "80" + blanks(14) + "05/03/2007" + blanks(10));
        bad("a tab for blanks", "   4\t92" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        bad("one blank too many", "   4" + blanks(12) + "92" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        bad("leading blank", "    4" + blanks(11) + "92" + blanks(14) + "05/03/2007" + blanks(10) + "2 ");
        bad("tables without their blank", "   4" + blanks(11) + "92" + blanks(14) + "05/03/2007" + blanks(10) + "2 3");
        // Year 0000 has the right shape and is rejected too.
        bad("year 0", "   4" + blanks(11) + "92" + blanks(14) + "05/03/0000" + blanks(10) + "2 ");
    }

    // Invalid rows stop after the has_value check; valid rows also compare date with dateText
    // parsed as dd/MM/yyyy, so both forms of the date must agree.
    void parse()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        const auto entry = parseResultLine(line);
        QCOMPARE(entry.has_value(), valid);
        if (!valid)
            return;
        QFETCH(int, level);
        QFETCH(int, score);
        QFETCH(QString, date);
        QFETCH(QString, tables);
        QCOMPARE(entry->level, level);
        QCOMPARE(entry->score, score);
        QCOMPARE(entry->dateText, date);
        QCOMPARE(entry->date, QDate::fromString(date, QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(entry->tables, tables);
    }

    // Only the class name is passed; the files written by writeClass into the WorkDir are what is
    // read.
    void classStanding()
    {
        WorkDir dir;
        writeClass(dir);
        const QList<PupilStanding> pupils = readClassStanding(QStringLiteral("CM1"));
        QCOMPARE(pupils.size(), 3);
        QCOMPARE(pupils[0].name, QStringLiteral("Léa"));
        QCOMPARE(pupils[1].name, QStringLiteral("Hugo"));
        QCOMPARE(pupils[2].name, QStringLiteral("Zoé"));

        const PupilStanding &lea = pupils[0];
        // records counts every valid line (5), while level(n).runs counts lines of that level:
        // level 4 has 60, 92 and 84, so 3 runs, best 92, last 84 on 02/04/2007.
        QCOMPARE(lea.records, 5);
        QCOMPARE(lea.level(4).runs, 3);
        QCOMPARE(lea.level(4).best, 92);
        QCOMPARE(lea.level(4).lastScore, 84);
        QCOMPARE(lea.level(4).lastDateText, QStringLiteral("02/04/2007"));
        QCOMPARE(lea.level(10).runs, 1);
        QCOMPARE(lea.level(10).best, 100);
        QCOMPARE(lea.level(14).best, 36);
        // A level never played reports zero runs.
        QCOMPARE(lea.level(1).runs, 0);
        QCOMPARE(lea.lastDate, QDate(2007, 4, 2));

        // A listed pupil without a results file still appears, with zero records and an empty last
        // date.
        QCOMPARE(pupils[1].records, 0);
        QVERIFY(pupils[1].lastDateText.isEmpty());
        for (int level = 1; level <= kLevelCount; ++level)
            QCOMPARE(pupils[1].level(level).runs, 0);

        // The damaged line is skipped, the records around it are kept.
        const PupilStanding &zoe = pupils[2];
        // Of Zoé's three lines the damaged one would be level 3; it is not counted, so records is
        // 2 and level 3 has no runs.
        QCOMPARE(zoe.records, 2);
        QCOMPARE(zoe.level(3).runs, 0);
        QCOMPARE(zoe.level(1).best, 100);
        QCOMPARE(zoe.level(2).best, 44);
        QCOMPARE(zoe.lastDateText, QStringLiteral("12/03/2007"));

        // passedCounts is indexed by level: Léa's 92 at level 4 and 100 at level 10 count, and so
        // does Zoé's 100 at level 1, while 44 at level 2 and 36 at level 14 do not.
        const auto passed = passedCounts(pupils);
        QCOMPARE(passed[1], 1);
        QCOMPARE(passed[4], 1);
        QCOMPARE(passed[10], 1);
        QCOMPARE(passed[2], 0);
        QCOMPARE(passed[14], 0);

        // Reading changes no file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

    void noPupilList()
    {
        WorkDir dir;
        // Without ELEVESCM2.txt the standing is empty and the export still gives the BOM and the
        // header row alone.
        QVERIFY(readClassStanding(QStringLiteral("CM2")).isEmpty());
        QCOMPARE(classResultsCsv(QStringLiteral("CM2")),
                 QByteArray("\xEF\xBB\xBF" "Classe;\xC3\x89l\xC3\xA8ve;Niveau;Score;Date;Tables\r\n"));
    }

    void pupilEntries()
    {
        WorkDir dir;
        writeClass(dir);
        // Entries keep file order: entry 1 is the level-10 line, entry 4 the last level-4 run with
        // 84.
        const QList<ResultEntry> entries = readPupilEntries(QStringLiteral("Léa"));
        QCOMPARE(entries.size(), 5);
        QCOMPARE(entries[1].level, 10);
        QCOMPARE(entries[4].score, 84);
        // A pupil without a results file gives an empty list.
        QVERIFY(readPupilEntries(QStringLiteral("Hugo")).isEmpty());
    }

    void csvFields_data()
    {
        // The expected csvField rule: quotes when the text holds ';', ',', a quote, a tab or a
        // line end, with inner quotes doubled; an apostrophe first when the first character is =,
        // +, -, @, a tab or a CR.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Léa B" << "Léa B";
        QTest::newRow("separator") << "Léa;B" << "\"Léa;B\"";
        QTest::newRow("quote") << "Léa \"Lili\"" << "\"Léa \"\"Lili\"\"\"";
        QTest::newRow("empty") << "" << "";
        // Whatever separators the spreadsheet's import ticks, a field stays one cell.
        QTest::newRow("comma") << "Martin, Léo" << "\"Martin, Léo\"";
        QTest::newRow("tab") << "Léa\tB" << "\"Léa\tB\"";
        QTest::newRow("line ends") << "Léa\r\nB" << "\"Léa\r\nB\"";
        // A field that a spreadsheet would read as a formula starts with an apostrophe.
        QTest::newRow("equals") << "=1+1" << "'=1+1";
        QTest::newRow("plus") << "+33 6" << "'+33 6";
        QTest::newRow("minus") << "-Léa" << "'-Léa";
        QTest::newRow("at") << "@Zoé" << "'@Zoé";
        // A leading tab or CR both gets the apostrophe and forces quotes; the apostrophe goes
        // inside the quotes.
        QTest::newRow("leading tab") << "\t=1" << "\"'\t=1\"";
        QTest::newRow("leading CR") << "\r=1" << "\"'\r=1\"";
        QTest::newRow("formula and comma") << "=SOMME(A1,A2)" << "\"'=SOMME(A1,A2)\"";
        // The apostrophe comes first, then the text with its quote doubled, all within quotes.
        QTest::newRow("formula and quote") << "=\"x\"" << "\"'=\"\"x\"\"\"";
        // Only the first character counts.
        QTest::newRow("inner signs") << "Jean-Luc +1 =2 @3" << "Jean-Luc +1 =2 @3";
        // A blank before the sign makes the first character harmless, so nothing is added.
        QTest::newRow("leading blank") << " =1" << " =1";
    }

    void csvFields()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(csvField(text), field);
    }

    // The exact bytes a spreadsheet opens: accents in UTF-8 after a BOM,
    // a name holding ";" quoted, CR LF ends, list order then file order.
    void csvBytes()
    {
        WorkDir dir;
        // The list is written in windows-1252, one byte per accented letter, while the export must
        // come out in UTF-8.
        QStringEncoder encoder("windows-1252");
        dir.write(QStringLiteral("ELEVESCE2 b.txt"), encoder.encode(QStringLiteral("Zoé;B\r\nAmélie\r\nHugo\r\n")));
        // The name holding ';' must find its own results file and be quoted in the export.
        QVERIFY(ResultStore::appendResult(QStringLiteral("Zoé;B"), record(12, 100, QDate(2007, 3, 5))));
        QVERIFY(ResultStore::appendResult(QStringLiteral("Zoé;B"), record(2, 44, QDate(2007, 3, 9))));
        QVERIFY(ResultStore::appendResult(QStringLiteral("Amélie"), record(1, 0, QDate(2008, 1, 1))));
        // "CE2 b" holds a blank but no separator, so it stays unquoted; rows follow the list order
        // (Zoé before Amélie), then file order, and Hugo, without results, gives no row.
        QCOMPARE(classResultsCsv(QStringLiteral("CE2 b")),
                 QByteArray("\xEF\xBB\xBF"
                            "Classe;\xC3\x89l\xC3\xA8ve;Niveau;Score;Date;Tables\r\n"
                            "CE2 b;\"Zo\xC3\xA9;B\";12;100;05/03/2007;2 3 7\r\n"
                            "CE2 b;\"Zo\xC3\xA9;B\";2;44;09/03/2007;Tables de 1 \xC3\xA0 6\r\n"
                            "CE2 b;Am\xC3\xA9lie;1;0;01/01/2008;Toutes les tables\r\n"));
    }

    // Names as teachers type them: the export keeps each in its column and
    // none becomes a formula.
    void csvNamesStayText()
    {
        WorkDir dir;
        QStringEncoder encoder("windows-1252");
        const QStringList names = {QStringLiteral("Martin, Léo"), QStringLiteral("=1+1"), QStringLiteral("+33"),
                                   QStringLiteral("-Léa"), QStringLiteral("@Zoé"), QStringLiteral("Jean-Luc")};
        // The class name itself starts with '=' and holds a comma, so its column is both prefixed
        // with an apostrophe and quoted on every row.
        dir.write(QStringLiteral("ELEVES=CM1, b.txt"), encoder.encode(names.join(QStringLiteral("\r\n"))));
        for (const QString &name : names)
            QVERIFY(ResultStore::appendResult(name, record(4, 80, QDate(2026, 3, 5))));
        // "Jean-Luc" keeps its inner '-' untouched, since only the first character counts.
        QCOMPARE(classResultsCsv(QStringLiteral("=CM1, b")),
                 QByteArray("\xEF\xBB\xBF"
                            "Classe;\xC3\x89l\xC3\xA8ve;Niveau;Score;Date;Tables\r\n"
                            "\"'=CM1, b\";\"Martin, L\xC3\xA9o\";4;80;05/03/2026;2 3 7\r\n"
                            "\"'=CM1, b\";'=1+1;4;80;05/03/2026;2 3 7\r\n"
                            "\"'=CM1, b\";'+33;4;80;05/03/2026;2 3 7\r\n"
                            "\"'=CM1, b\";'-L\xC3\xA9" "a;4;80;05/03/2026;2 3 7\r\n"
                            "\"'=CM1, b\";'@Zo\xC3\xA9;4;80;05/03/2026;2 3 7\r\n"
                            "\"'=CM1, b\";Jean-Luc;4;80;05/03/2026;2 3 7\r\n"));
    }

    void exportFileName()
    {
        // The name is a fixed prefix, the class name with its blank, then the date and time as
        // yyyyMMdd-HHmmss, zero-padded: 9:05:07 gives 090507.
        QCOMPARE(classExportFileName(QStringLiteral("CM1 A"), QDateTime(QDate(2026, 12, 3), QTime(9, 5, 7))),
                 QStringLiteral("Quillaro-CM1 A-20261203-090507.csv"));
    }
};

QTEST_MAIN(TestClassStanding)
#include "tst_classstanding.moc"
