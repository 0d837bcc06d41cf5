// The mistakes record without windows: the codes the level checks find for
// typed answers (and that the help given agrees with them), the line
// format, the appends and the reading that skips damaged lines.

#include "TestSupport.h"

#include "core/Platform.h"
#include "drill/TableDrillLogic.h"
#include "levels/LevelLogic.h"
#include "levels/MultiDigitColumns.h"
#include "levels/OneDigitColumns.h"
#include "records/Mistakes.h"

#include <QtTest>

#include <memory>

using namespace quillaro;

namespace {

using Factors = std::vector<long long>;

// Types a number into the digit cells of a row.
void typeRow(ColumnSheet &sheet, ColumnRow row, long long value)
{
    // Walks every cell of the layout and fills only the digit cells of the given row; each gets
    // the digit of value at that cell's place, (value / place) % 10.
    for (const CellSpec &c : sheet.layout().cells) {
        if (c.kind != CellKind::Digit || c.row != row)
            continue;
        // Cells whose place is above the number stay empty, but the cells of place 1 and 10 always
        // get a digit. For 326 the 1000 cell stays empty, 100 gets 3, 10 gets 2 and 1 gets 6; for
        // 5 the tens cell gets 0.
        sheet.setText(c.name, value >= c.place || c.place <= 10 ? QString::number((value / c.place) % 10)
                                                                : QString());
    }
}

// Maps a level number to a fresh exercise: 5 and 7 give partial products, 8 and 9 carries, 10 to
// 13 the multi-digit levels; any other number, 14 included, gives level 14.
std::unique_ptr<ColumnExercise> exerciseOf(int level)
{
    switch (level) {
    case 5: return std::make_unique<PartialsExercise>(PartialsLevel::Level5);
    case 7: return std::make_unique<PartialsExercise>(PartialsLevel::Level7);
    case 8: return std::make_unique<CarryExercise>(CarryLevel::Level8);
    case 9: return std::make_unique<CarryExercise>(CarryLevel::Level9);
    case 10: return std::make_unique<MultiDigitExercise>(MultiDigitLevel::Level10);
    case 11: return std::make_unique<MultiDigitExercise>(MultiDigitLevel::Level11);
    case 12: return std::make_unique<MultiDigitExercise>(MultiDigitLevel::Level12);
    case 13: return std::make_unique<MultiDigitExercise>(MultiDigitLevel::Level13);
    default: return std::make_unique<MultiDigitExercise>(MultiDigitLevel::Level14);
    }
}

// Builds the name of comma box i in the array form txtVirgule(i).
QString commaBox(int i) { return QStringLiteral("txtVirgule(%1)").arg(i); }

} // namespace

// Runs with no windows: each case drives the level logic or MistakeStore directly and compares
// codes, help labels or file bytes.
class TestMistakes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears any fixed time after each test function, so a clock set by one cannot reach the next.
    void cleanup() { Clock::setNow(std::nullopt); }

    // Typed rows (partial products, then the result; -1: the right number)
    // and, on level 14, the comma box typed; the codes recorded and the
    // help labels given for that answer.
    void columnCodes_data()
    {
        // The comma column gives the comma box that receives ","; -1 leaves every comma box empty.
        // The codes column holds the expected codes joined by spaces, and is empty when the answer
        // is right.
        QTest::addColumn<int>("level");
        QTest::addColumn<Factors>("factors");
        QTest::addColumn<QList<long long>>("typed");
        QTest::addColumn<int>("comma");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QStringList>("helpLabels");

        const QStringList aide3{"lblAide3"};
        // 47 x 8 = 376: 7 x 8 = 56 leaves a carry of 5, and 4 x 8 = 32 without it gives 326, the
        // forgotten tens carry; 386 fits neither 32 nor 37 tens and is read as a wrong 4 x 8, and
        // 374 has the wrong units digit of 7 x 8.
        QTest::newRow("8: tens carry forgotten") << 8 << Factors{47, 8} << QList<long long>{326} << -1
                                                 << "47x8" << "retenue:dizaines" << aide3;
        QTest::newRow("8: tens product wrong") << 8 << Factors{47, 8} << QList<long long>{386} << -1 << "47x8"
                                               << "table:4x8" << aide3;
        QTest::newRow("8: units product wrong") << 8 << Factors{47, 8} << QList<long long>{374} << -1 << "47x8"
                                                << "table:7x8" << aide3;
        QTest::newRow("8: right") << 8 << Factors{47, 8} << QList<long long>{376} << -1 << "47x8" << ""
                                  << QStringList();
        // 347 x 6 = 2082: dropping the 4 carried from 7 x 6 gives 24 tens, so 2042; dropping the 2
        // carried from 28 tens gives 18 hundreds, so 1882; dropping both gives 1842 and two codes,
        // tens first.
        QTest::newRow("9: tens carry") << 9 << Factors{347, 6} << QList<long long>{2042} << -1 << "347x6"
                                       << "retenue:dizaines" << aide3;
        QTest::newRow("9: hundreds carry") << 9 << Factors{347, 6} << QList<long long>{1882} << -1 << "347x6"
                                           << "retenue:centaines" << aide3;
        QTest::newRow("9: both carries") << 9 << Factors{347, 6} << QList<long long>{1842} << -1 << "347x6"
                                         << "retenue:dizaines retenue:centaines" << aide3;
        // 13 x 7 has partials 21 and 70: the 24 typed is a wrong 3 x 7, and 94 is the sum of the
        // typed rows, so no sum code is recorded; the result help lblAide3 is still given, and 94
        // is not 91.
        QTest::newRow("5: first partial, sum right") << 5 << Factors{13, 7} << QList<long long>{24, 70, 94} << -1
                                                     << "13x7" << "table:3x7 partiel:1"
                                                     << QStringList{"lblAide1", "lblAide3"};
        // 47 x 6: the partials 42 and 240 are right, but 42 + 240 is 282, not 272, so only the sum
        // code is recorded.
        QTest::newRow("7: addition wrong") << 7 << Factors{47, 6} << QList<long long>{42, 240, 272} << -1
                                           << "47x6" << "somme" << aide3;
        // 250 instead of 240 is a wrong 4 x 6 in the second partial; 292 agrees with the typed
        // rows.
        QTest::newRow("7: second partial") << 7 << Factors{47, 6} << QList<long long>{42, 250, 292} << -1
                                           << "47x6" << "table:4x6 partiel:2" << QStringList{"lblAide2", "lblAide3"};
        // 47 x 36: 47 x 6 = 282, and 242 is what 4 x 6 gives without the 4 carried from 7 x 6;
        // 1652 is the sum of the typed rows but not 1692.
        QTest::newRow("10: carry forgotten by 6") << 10 << Factors{47, 6, 3} << QList<long long>{242, 1410, 1652}
                                                  << -1 << "47x36" << "retenue:dizaines partiel:1"
                                                  << QStringList{"lblAide1", "lblAide3"};
        // 213 x 45: the second partial should be 8520; without the carry from 3 x 4 = 12 the row
        // reads 842 tens, so 8420.
        QTest::newRow("12: carry in the second partial")
            << 12 << Factors{213, 5, 4} << QList<long long>{1065, 8420, 9485} << -1 << "213x45"
            << "retenue:dizaines partiel:2" << QStringList{"lblAide2", "lblAide3"};
        // 213 x 999: the third partial should be 191700; without the carry into 2 x 9 it reads
        // 181700. The result 212787 is the right product, so only that partial's help label,
        // lblAide4, is given.
        QTest::newRow("13: carry into the hundreds, third partial")
            << 13 << Factors{213, 9, 9, 9} << QList<long long>{1917, 19170, 181700, 212787} << -1 << "213x999"
            << "retenue:centaines partiel:3" << QStringList{"lblAide4"};
        // The factors are the multiplicand, the multiplier digits units first, then the decimal
        // places: 3254, 7, 4, 9, 2 reads 32,54 x 947. 22678 has 6 where 2 x 7 plus its carry gives
        // the 7 of 22778. Box 0 is the wrong comma box for two places, hence virgule, and the
        // comma help comes before the row help.
        QTest::newRow("14: partial and comma")
            << 14 << Factors{3254, 7, 4, 9, 2} << QList<long long>{22678, 130160, 2928600, 3081538} << 0
            << "32,54x947" << "table:2x7 partiel:1 virgule" << QStringList{"lblAide5", "lblAide1"};
        // With one decimal place, box 0 is the right comma box. 21778 keeps 21 thousands instead
        // of 22 because the 1 carried from 2 x 7 + 3 = 17 is dropped; the result is the sum of the
        // typed rows, not 3081538.
        QTest::newRow("14: thousands carry") << 14 << Factors{3254, 7, 4, 9, 1}
                                             << QList<long long>{21778, 130160, 2928600, 3080538} << 0
                                             << "325,4x947" << "retenue:milliers partiel:1"
                                             << QStringList{"lblAide1", "lblAide3"};
    }

    void columnCodes()
    {
        QFETCH(int, level);
        QFETCH(Factors, factors);
        QFETCH(QList<long long>, typed);
        QFETCH(int, comma);
        QFETCH(QString, product);
        QFETCH(QString, codes);
        QFETCH(QStringList, helpLabels);

        std::unique_ptr<ColumnExercise> ex = exerciseOf(level);
        ex->setProduct(factors);
        // The judged rows come partial products first and the result last, the order the typed
        // list follows.
        const QList<ColumnRow> rows = ex->sheet().layout().judgedRows;
        // A data row with the wrong number of typed values stops here rather than typing into the
        // wrong rows.
        QCOMPARE(rows.size(), typed.size());
        for (int i = 0; i < rows.size(); ++i)
            typeRow(ex->sheet(), rows[i], typed[i] < 0 ? ex->expected()[rows[i]] : typed[i]);
        if (comma >= 0)
            ex->sheet().setText(commaBox(comma), QStringLiteral(","));
        // The diagnosis is read only after an accepted validation; an unfinished sheet stops the
        // case here.
        QVERIFY(ex->validate().accepted());

        const Diagnosis found = ex->diagnosis();
        QCOMPARE(ex->productText(), product);
        // An empty codes string is the only way a row is expected to be right, and diagnosis and
        // isRight must agree on it.
        QCOMPARE(found.right, codes.isEmpty());
        QCOMPARE(found.right, ex->isRight());
        QCOMPARE(found.codes().join(QLatin1Char(' ')), codes);
        // Help is compared only for wrong answers; the labels keep the order in which help()
        // returns them.
        if (found.right)
            return;
        QStringList given;
        for (const ColumnHelp &h : ex->help())
            given << h.label;
        QCOMPARE(given, helpLabels);
    }

    // Answers where the help's fixed rules and the columns agree: the help
    // names a forgotten carry when the record has one, and neither does
    // when none was forgotten. (Where they part, see tst_mistakecodes.)
    void helpAndCodesAgreeOnCarries_data()
    {
        // The help texts are matched exactly, leading and trailing blanks and doubled spaces
        // included.
        QTest::addColumn<int>("level");
        QTest::addColumn<Factors>("factors");
        QTest::addColumn<long long>("typedResult");
        QTest::addColumn<QString>("help");
        QTest::newRow("8") << 8 << Factors{47, 8} << 326LL << " Tu as oublié la retenue ! Corrige ta réponse. ";
        QTest::newRow("9 tens") << 9 << Factors{347, 6} << 2042LL
                                << " Tu as oublié la retenue des dizaines ! Corrige ta réponse. ";
        QTest::newRow("9 hundreds") << 9 << Factors{347, 6} << 1882LL
                                    << " Tu as oublié la retenue des centaines ! Corrige ta réponse. ";
        // 2092 has 9 tens, neither the 8 of the right answer nor the 4 left when the tens carry is
        // dropped, so the help gives the generic result text and no carry code is recorded.
        QTest::newRow("9 none") << 9 << Factors{347, 6} << 2092LL
                                << "Le résultat n'est pas égal à  2092. Vérifie tes calculs !";
    }

    // On levels 8 and 9 the result is the only judged row, so typing it alone completes the sheet.
    void helpAndCodesAgreeOnCarries()
    {
        QFETCH(int, level);
        QFETCH(Factors, factors);
        QFETCH(long long, typedResult);
        QFETCH(QString, help);
        std::unique_ptr<ColumnExercise> ex = exerciseOf(level);
        ex->setProduct(factors);
        typeRow(ex->sheet(), ColumnRow::Result, typedResult);
        QVERIFY(ex->validate().accepted());
        const std::vector<ColumnHelp> lines = ex->help();
        QCOMPARE(int(lines.size()), 1);
        QCOMPARE(lines[0].text, help);
        // The help text decides whether a carry is named; the recorded codes must contain retenue
        // exactly when it does.
        const bool carryTold = help.contains(QStringLiteral("retenue"));
        QCOMPARE(ex->diagnosis().codes().join(' ').contains(QStringLiteral("retenue")), carryTold);
    }

    // Levels 1 to 4 and 6, and the drill: typed text, codes.
    void simpleCodes_data()
    {
        // Level 0 stands for the drill, as does any level other than 1, 4 and 6 in simpleCodes;
        // there b is the drill's table and a x b is the row asked.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("codes");
        // 8 x 7 typed as 54 records table:7x8, smaller factor first; 9 x 6 with a blank before 54
        // counts as wrong and records table:6x9.
        QTest::newRow("4 wrong") << 4 << 8 << 7 << "54" << "table:7x8";
        QTest::newRow("4 right") << 4 << 9 << 6 << "54" << "";
        QTest::newRow("4 blank before") << 4 << 9 << 6 << " 54" << "table:6x9";
        // 40 x 3 typed as 110 is traced back to the table product 3 x 4.
        QTest::newRow("6 wrong") << 6 << 40 << 3 << "110" << "table:3x4";
        QTest::newRow("6 right") << 6 << 40 << 3 << "120" << "";
        // Level 1 takes two numbers split by one space: 4 and 4 for 4 x 3 records quadrillage,
        // while 3 and 4 is right in either order.
        QTest::newRow("1 wrong") << 1 << 4 << 3 << "4 4" << "quadrillage";
        QTest::newRow("1 either order") << 1 << 4 << 3 << "3 4" << "";
        QTest::newRow("drill wrong") << 0 << 8 << 7 << "54" << "table:7x8";
        QTest::newRow("drill right") << 0 << 8 << 7 << "56" << "";
        // A product by 10 keeps 10 first in its code, unlike the smaller-first order of the other
        // table codes.
        QTest::newRow("drill by 10 wrong") << 0 << 10 << 7 << "7" << "table:10x7";
    }

    void simpleCodes()
    {
        QFETCH(int, level);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, typed);
        QFETCH(QString, codes);
        Diagnosis d;
        if (level == 4) {
            d = oneDigitDiagnosis(OneDigitProduct{a, b}, typed);
        } else if (level == 6) {
            d = tensDiagnosis(TensProduct{a, b}, typed);
        } else if (level == 1) {
            // The typed text is split at its space into the grid's two numbers.
            const QStringList two = typed.split(' ');
            d = gridDiagnosis(GridProduct{a, b}, two[0], two[1]);
        } else {
            // Rows a - 1 (a x b), 1 and 2 are hidden.
            Rng::setPageScript({(a - 1.5) / 9, 0.05, 0.15});
            // forPage takes the scripted draws, and the script is emptied at once so no later
            // generator takes it.
            Rng rng = Rng::forPage();
            Rng::setPageScript({});
            TableDrillLogic drill(rng, b);
            drill.eraseThree();
            const int row = a - 1;
            QVERIFY(drill.isHidden(row));
            // The other hidden rows get their right results, so only row a - 1 can make the
            // diagnosis wrong.
            std::array<QString, TableDrillLogic::kRows> answers;
            for (int hidden : drill.hiddenRows())
                answers[size_t(hidden)] = drill.resultText(hidden);
            answers[size_t(row)] = typed;
            drill.validate(answers);
            // The diagnosis is read per row, and productText gives that row's product as a x b.
            d = drill.diagnosis(row);
            QCOMPARE(drill.productText(row), QStringLiteral("%1x%2").arg(a).arg(b));
        }
        QCOMPARE(d.codes().join(' '), codes);
        QCOMPARE(d.right, codes.isEmpty());
    }

    // For the product 3 x 2, a 2 by 3 rectangle records nothing, while 3 by 3 records quadrillage.
    void level2GridDrawnWrong()
    {
        const RectangleProduct p{3, 2};
        QCOMPARE(rectangleDiagnosis(p, rectangle(2, 3)).codes(), QStringList());
        QCOMPARE(rectangleDiagnosis(p, rectangle(3, 3)).codes(), QStringList{"quadrillage"});
    }

    // A line has six fields split by ';': the time in ISO form to the second, the level, the
    // product, the attempt, 0 or 1 for right, and the codes joined by spaces.
    void lineFormat()
    {
        MistakeEntry e;
        e.when = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3));
        e.level = "14";
        e.product = "32,54x947";
        e.attempt = 2;
        e.right = false;
        e.codes = QStringList{"table:2x7", "partiel:1", "virgule"};
        const QString line = MistakeStore::formatLine(e);
        QCOMPARE(line, QStringLiteral("2026-03-05T09:07:03;14;32,54x947;2;0;table:2x7 partiel:1 virgule"));
        const auto back = MistakeStore::parseLine(line);
        QVERIFY(back);
        QCOMPARE(back->when.date(), e.when.date());
        QCOMPARE(back->when.time(), e.when.time());
        QCOMPARE(back->product, e.product);
        QCOMPARE(back->attempt, 2);
        QCOMPARE(back->codes, e.codes);
        // The header line does not parse as an entry, so reading can pass over it like any damaged
        // line.
        QVERIFY(!MistakeStore::parseLine(MistakeStore::header()));

        // A product by 10 of the drill; older records wrote its code the
        // other way round, and are read the new way.
        for (const QString &written : {QStringLiteral("table:10x7"), QStringLiteral("table:7x10")}) {
            // The level field of a drill line is the word table.
            const auto drill = MistakeStore::parseLine(QStringLiteral("2026-03-05T09:07:03;table;10x7;1;0;") + written);
            QVERIFY2(drill, qPrintable(written));
            QCOMPARE(drill->codes, QStringList{"table:10x7"});
        }
    }

    // Each row changes one field of a good line, and only the line tagged good may parse. The
    // refused rows show the rules: a real date and time, a level with no leading zero and not 15,
    // one x in the product, no leading comma, not attempt 3, no codes on a right answer, only
    // known codes, and six fields.
    void damagedLinesAreRefused_data()
    {
        QTest::addColumn<QString>("line");
        const QString good = QStringLiteral("2026-03-05T09:07:03;4;7x8;1;0;table:7x8");
        QTest::newRow("good") << good;
        QTest::newRow("month 13") << QString(good).replace("-03-", "-13-");
        QTest::newRow("short date") << QString(good).remove(0, 1);
        QTest::newRow("letter in the year") << QString(good).replace("2026", "2X26");
        QTest::newRow("year 0") << QString(good).replace("2026", "0000");
        QTest::newRow("letter in the time") << QString(good).replace("09:07", "0X:07");
        QTest::newRow("hour 24") << QString(good).replace("09:07", "24:07");
        QTest::newRow("level 04") << QString(good).replace(";4;", ";04;");
        QTest::newRow("level 15") << QString(good).replace(";4;", ";15;");
        QTest::newRow("two x") << QString(good).replace("7x8", "7xx8");
        QTest::newRow("comma first") << QString(good).replace("7x8", ",7x8");
        QTest::newRow("attempt 3") << QString(good).replace(";1;0;", ";3;0;");
        QTest::newRow("right with a code") << QString(good).replace(";1;0;", ";1;1;");
        QTest::newRow("unknown code") << QString(good).replace("table:7x8", "table:78");
        QTest::newRow("seventh field") << good + ";";
    }

    void damagedLinesAreRefused()
    {
        QFETCH(QString, line);
        // The expected outcome comes from the data tag itself: true only for good.
        QCOMPARE(MistakeStore::parseLine(line).has_value(), QByteArray(QTest::currentDataTag()) == "good");
    }

    // The first append writes the header. Lines end in CRLF, and a right answer leaves the codes
    // field empty after the last ';'. The attempt is not set here and is written as 1.
    void appendsWithHeaderAndReadsBack()
    {
        testing::WorkDir dir;
        MistakeEntry e;
        e.when = QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3));
        e.level = "table";
        e.product = "8x7";
        e.right = false;
        e.codes = QStringList{"table:7x8"};
        QVERIFY(MistakeStore::append("Léa", e));
        e.right = true;
        e.codes.clear();
        QVERIFY(MistakeStore::append("Léa", e));
        // The file lives at Diagnostic/<pupil>.csv under the work folder.
        QCOMPARE(dir.read("Diagnostic/Léa.csv"),
                 QByteArray("date;niveau;produit;essai;juste;erreurs\r\n"
                            "2026-03-05T09:07:03;table;8x7;1;0;table:7x8\r\n"
                            "2026-03-05T09:07:03;table;8x7;1;1;\r\n"));
        int n = 0;
        QVERIFY(MistakeStore::forEachEntry("Léa", [&](const MistakeEntry &) { ++n; }));
        QCOMPARE(n, 2);
        // After remove the file is gone, and forEachEntry returns false just as it does for a
        // pupil with no record.
        QVERIFY(MistakeStore::remove("Léa"));
        QVERIFY(!dir.exists("Diagnostic/Léa.csv"));
        QVERIFY(!MistakeStore::forEachEntry("Léa", [](const MistakeEntry &) {}));
    }

    // A name with a path part, a reserved name and an empty name each give no file name.
    void refusedNamesWriteNothing_data()
    {
        QTest::addColumn<QString>("pupil");
        QTest::newRow("path") << "../Paul";
        QTest::newRow("reserved") << "CLASSES";
        QTest::newRow("empty") << "";
    }

    void refusedNamesWriteNothing()
    {
        QFETCH(QString, pupil);
        testing::WorkDir dir;
        QVERIFY(MistakeStore::fileName(pupil).isEmpty());
        QString error;
        // The braces fill the entry in field order: time, level, product, attempt, right, codes.
        QVERIFY(!MistakeStore::append(pupil, MistakeEntry{QDateTime::currentDateTime(), "4", "2x3", 1, true, {}},
                                      &error));
        // A refused name must report why and leave the work folder empty, with no Diagnostic
        // folder either.
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }

    // Damaged lines are skipped and never hide the next; a line cut short
    // at the end does not swallow the next append.
    void damagedLinesAreSkipped()
    {
        testing::WorkDir dir;
        // The folder is made by hand so the damaged file can be written before any append.
        QDir().mkpath(dir.file("Diagnostic"));
        QByteArray withNul("2026-03-05T09:00:01;4;8x7;1;0;table:7x8\r\n");
        // Index 32 is the b of table, so this line carries a NUL inside its codes.
        withNul[32] = '\0';
        // Of these lines only the first 8x7 and the 347x6 parse; the NUL line, the rubbish, level
        // 15 and the last line, cut inside its code, are skipped.
        dir.write("Diagnostic/Paul.csv",
                  QByteArray("date;niveau;produit;essai;juste;erreurs\r\n"
                             "2026-03-05T09:00:00;4;8x7;1;0;table:7x8\r\n")
                      + withNul
                      + "rubbish;;\r\n"
                        "2026-03-05T09:00:02;15;8x7;1;1;\r\n"
                        "2026-03-05T09:00:03;9;347x6;2;0;retenue:centaines\r\n"
                        "2026-03-05T09:00:04;4;8x7;1;0;table:7"); // cut short
        // The new entry has to land on a line of its own after the unterminated last line; finding
        // 2x3 in the read shows the cut line did not swallow it.
        MistakeEntry e{QDateTime(QDate(2026, 3, 5), QTime(9, 0, 5)), "4", "2x3", 1, true, {}};
        QVERIFY(MistakeStore::append("Paul", e));
        QStringList products;
        QVERIFY(MistakeStore::forEachEntry("Paul", [&](const MistakeEntry &m) { products << m.product; }));
        QCOMPARE(products, (QStringList{"8x7", "347x6", "2x3"}));
    }
};

QTEST_GUILESS_MAIN(TestMistakes)
#include "tst_mistakes.moc"
