// What a wrong answer worked in columns writes to the mistakes record and
// which help it gets, through the real pages of levels 5 and 7 to 14: a
// table of typed answers whose codes were worked out by hand, column by
// column, with the carry the pupil carried. A code names only a step the
// pupil did wrong: one forgotten carry gives one "retenue" code and no
// "table" code for a product worked right.

#include "ColumnPageDriver.h"

#include "app/StartPages.h"
#include "core/Shell.h"
#include "core/Ui.h"
#include "exercise/MistakeLog.h"

#include <QMap>
#include <QSet>

using namespace quillaro;
using namespace testing::columns;

using Boxes = QMap<QString, QString>; // what a carry or comma box holds

namespace {

// The draws that give a product: the multiplicand, then the multiplier's
// digits from the units (level 14: then the number of decimals, drawn
// second).
QList<double> draws(int level, const QList<int> &factors)
{
    const int multiplicandDraw = level == 5                                        ? 19
                                 : level == 7 || level == 8 || level == 10 || level == 11 ? 99
                                 : level == 14                                      ? 9999
                                                                                    : 999;
    QList<double> values{rnd(factors[0], multiplicandDraw)};
    if (level == 5)
        return values << rnd(factors[1], 10);
    if (level == 14)
        values << rnd(factors[4], 3);
    for (int i = 1; i < factors.size() && i <= 3; ++i)
        values << rnd(factors[i], 9);
    return values;
}

// The result row of levels 8 and 9, from the units.
const QStringList kCarryResult{"Text5", "Text6", "Text7", "Text8"};

// The help labels of a page, in the order the help gives them.
const QStringList kHelpLabels{"lblAide5", "lblAide1", "lblAide2", "lblAide4", "lblAide3"};

} // namespace

class TestMistakeCodes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        Clock::setNow(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 3)));
        resetMistakeFailureNotice();
    }
    void cleanup() { testing::resetPages(); }

    void typedAnswers_data();
    void typedAnswers();
};

// Each row: the product; the rows typed (first, second, third partial
// product, then the result; levels 8 and 9 the result alone); what the
// carry boxes and the comma boxes hold; the codes of the line written; the
// help labels shown after cmdAide, in order.
void TestMistakeCodes::typedAnswers_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QList<int>>("factors");
    QTest::addColumn<QList<qlonglong>>("rows");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QStringList>("help");
    const auto result = [](const QString &typed) {
        return QStringLiteral("Le résultat n'est pas égal à  %1. Vérifie tes calculs !").arg(typed);
    };

    // Level 5, 17 x 6: 7 x 6 = 42, 10 x 6 = 60, 102.
    QTest::newRow("5: 7 x 6 wrong, the sum of what was written right")
        << 5 << QList<int>{17, 6} << QList<qlonglong>{48, 60, 108} << Boxes() << "table:6x7 partiel:1"
        << QStringList{"Le produit  7 x 6 n'est pas égal à 48. Recompte les cases jaunes !", result("108")};
    QTest::newRow("5: 1 x 6 wrong in the tens")
        << 5 << QList<int>{17, 6} << QList<qlonglong>{42, 70, 112} << Boxes() << "table:1x6 partiel:2"
        << QStringList{"Le produit  10 x 6 n'est pas égal à 70. Recompte les cases rouges !", result("112")};
    QTest::newRow("5: right partial products, wrong sum")
        << 5 << QList<int>{17, 6} << QList<qlonglong>{42, 60, 112} << Boxes() << "somme"
        << QStringList{result("112")};

    // Level 7, 58 x 7: 8 x 7 = 56, 50 x 7 = 350, 406.
    QTest::newRow("7: 8 x 7 wrong")
        << 7 << QList<int>{58, 7} << QList<qlonglong>{54, 350, 404} << Boxes() << "table:7x8 partiel:1"
        << QStringList{"Le produit  8 x 7 n'est pas égal à 54. Modifie ta réponse !", result("404")};
    QTest::newRow("7: the addition's carry left out")
        << 7 << QList<int>{58, 7} << QList<qlonglong>{56, 350, 306} << Boxes() << "somme"
        << QStringList{result("306")};
    // The result is right: whatever the pupil added, no addition is wrong.
    QTest::newRow("7: right result under a wrong partial product")
        << 7 << QList<int>{58, 7} << QList<qlonglong>{56, 340, 406} << Boxes() << "table:5x7 partiel:2"
        << QStringList{"Le produit  50 x 7 n'est pas égal à 340. Modifie ta réponse !"};

    // Level 8, 47 x 6 = 282: 7 x 6 = 42 (2, carry 4), 4 x 6 + 4 = 28.
    QTest::newRow("8: the tens carry left out")
        << 8 << QList<int>{47, 6} << QList<qlonglong>{242} << Boxes() << "retenue:dizaines"
        << QStringList{" Tu as oublié la retenue ! Corrige ta réponse. "};
    QTest::newRow("8: 4 x 6 wrong, the carry added")
        << 8 << QList<int>{47, 6} << QList<qlonglong>{272} << Boxes() << "table:4x6" << QStringList{result("272")};
    QTest::newRow("8: 7 x 6 wrong, its carry added")
        << 8 << QList<int>{47, 6} << QList<qlonglong>{284} << Boxes() << "table:6x7" << QStringList{result("284")};
    QTest::newRow("8: a wrong carry written and added")
        << 8 << QList<int>{47, 6} << QList<qlonglong>{272} << Boxes{{"TextRetenue", "3"}} << "retenue:dizaines"
        << QStringList{result("272")};
    // 25 could be 4 x 6 = 21 and the carry, or 4 x 6 = 25 without it: only
    // the product is certain.
    QTest::newRow("8: wrong product and carry left out in one column")
        << 8 << QList<int>{47, 6} << QList<qlonglong>{252} << Boxes() << "table:4x6" << QStringList{result("252")};

    // Level 9, 215 x 9 = 1935 and 279 x 7 = 1953: the hundreds judged with
    // the carry the pupil carried.
    QTest::newRow("9: 215 x 9, the tens carry left out")
        << 9 << QList<int>{215, 9} << QList<qlonglong>{1895} << Boxes() << "retenue:dizaines"
        << QStringList{" Tu as oublié la retenue des dizaines ! Corrige ta réponse. "};
    QTest::newRow("9: 279 x 7, the tens carry left out")
        << 9 << QList<int>{279, 7} << QList<qlonglong>{1893} << Boxes() << "retenue:dizaines"
        << QStringList{" Tu as oublié la retenue des dizaines ! Corrige ta réponse. "};
    QTest::newRow("9: 279 x 7, the hundreds carry left out")
        << 9 << QList<int>{279, 7} << QList<qlonglong>{1453} << Boxes() << "retenue:centaines"
        << QStringList{" Tu as oublié la retenue des centaines ! Corrige ta réponse. "};
    QTest::newRow("9: 165 x 6, both carries left out")
        << 9 << QList<int>{165, 6} << QList<qlonglong>{660} << Boxes() << "retenue:dizaines retenue:centaines"
        << QStringList{" Tu as oublié la retenue des centaines ! Corrige ta réponse. "};
    QTest::newRow("9: 2 x 7 wrong, the carry added")
        << 9 << QList<int>{279, 7} << QList<qlonglong>{1753} << Boxes() << "table:2x7" << QStringList{result("1753")};
    // 8 in the tens: 7 x 7 = 42 with the carry 6, or 48 without it.
    QTest::newRow("9: wrong product and carry left out in one column")
        << 9 << QList<int>{279, 7} << QList<qlonglong>{1883} << Boxes() << "table:7x7" << QStringList{result("1883")};
    // 126 x 4 = 504: 9 in the tens is a wrong 2 x 4 that leaves no carry,
    // so the hundreds 4 are right; the help's rule, which reads the
    // hundreds alone, still speaks of their carry.
    QTest::newRow("9: the hundreds right after a wrong tens")
        << 9 << QList<int>{126, 4} << QList<qlonglong>{494} << Boxes() << "table:2x4"
        << QStringList{" Tu as oublié la retenue des centaines ! Corrige ta réponse. "};

    // Level 10, 52 x 25: 52 x 5 = 260 (carry 1 into the tens), 1040, 1300.
    QTest::newRow("10: the carry of 52 x 5 left out")
        << 10 << QList<int>{52, 5, 2} << QList<qlonglong>{250, 1040, 1290} << Boxes() << "retenue:dizaines partiel:1"
        << QStringList{"Tu as oublié la retenue en multipliant par  5 !", result("1290")};
    QTest::newRow("10: 5 x 2 wrong in the second row")
        << 10 << QList<int>{52, 5, 2} << QList<qlonglong>{260, 1140, 1400} << Boxes() << "table:2x5 partiel:2"
        << QStringList{"Le produit  52 x 20 n'est pas égal à 1140. Modifie ta réponse !", result("1400")};
    QTest::newRow("10: right partial products, wrong sum")
        << 10 << QList<int>{52, 5, 2} << QList<qlonglong>{260, 1040, 1200} << Boxes() << "somme"
        << QStringList{result("1200")};
    // 42 x 23 with 127: 2 x 3 wrong and no carry to add; the help's rule
    // reads only the tens part and speaks of a carry.
    QTest::newRow("10: a wrong units product the help takes for a carry")
        << 10 << QList<int>{42, 3, 2} << QList<qlonglong>{127, 840, 967} << Boxes() << "table:2x3 partiel:1"
        << QStringList{"Tu as oublié la retenue en multipliant par  3 !", result("967")};

    // Level 11, 47 x 36: 47 x 6 = 282 (carry 4), 47 x 3 = 141 (carry 2), 1692.
    QTest::newRow("11: a carry left out in each row")
        << 11 << QList<int>{47, 6, 3} << QList<qlonglong>{242, 1210, 1452} << Boxes()
        << "retenue:dizaines partiel:1 partiel:2"
        << QStringList{"Tu as oublié la retenue en multipliant par  6 !",
                       "Tu as oublié la retenue en multipliant par  30 !", result("1452")};
    QTest::newRow("11: a wrong carry written and added")
        << 11 << QList<int>{47, 6, 3} << QList<qlonglong>{292, 1410, 1702} << Boxes{{"txtRetenue1", "5"}}
        << "retenue:dizaines partiel:1"
        << QStringList{"Le produit  47 x 6 n'est pas égal à 292. Modifie ta réponse !", result("1702")};

    // Level 12, 342 x 57: 342 x 7 = 2394 (carries 1, 2), 342 x 5 = 1710
    // (carries 1, 2), 19494.
    QTest::newRow("12: the tens carry of the first row left out")
        << 12 << QList<int>{342, 7, 5} << QList<qlonglong>{2384, 17100, 19484} << Boxes()
        << "retenue:dizaines partiel:1"
        << QStringList{"Le produit  342 x 7 n'est pas égal à 2384. Modifie ta réponse !", result("19484")};
    QTest::newRow("12: the hundreds carry of the second row left out")
        << 12 << QList<int>{342, 7, 5} << QList<qlonglong>{2394, 15100, 17494} << Boxes()
        << "retenue:centaines partiel:2"
        << QStringList{"Le produit  342 x 50 n'est pas égal à 15100. Modifie ta réponse !", result("17494")};
    QTest::newRow("12: a wrong hundreds carry written and added")
        << 12 << QList<int>{342, 7, 5} << QList<qlonglong>{2494, 17100, 19594} << Boxes{{"txtRetenue3", "3"}}
        << "retenue:centaines partiel:1"
        << QStringList{"Le produit  342 x 7 n'est pas égal à 2494. Modifie ta réponse !", result("19594")};

    // Level 13, 234 x 567: 1638, 14040, 117000 (234 x 5: carries 2, 1), 132678.
    QTest::newRow("13: the hundreds carry of the third row left out")
        << 13 << QList<int>{234, 7, 6, 5} << QList<qlonglong>{1638, 14040, 107000, 122678} << Boxes()
        << "retenue:centaines partiel:3"
        << QStringList{"Le produit  234 x 500 n'est pas égal à 107000. Modifie ta réponse !", result("122678")};
    QTest::newRow("13: both carries of the first row left out")
        << 13 << QList<int>{234, 7, 6, 5} << QList<qlonglong>{1418, 14040, 117000, 132458} << Boxes()
        << "retenue:dizaines retenue:centaines partiel:1"
        << QStringList{"Le produit  234 x 7 n'est pas égal à 1418. Modifie ta réponse !", result("132458")};
    QTest::newRow("13: 2 x 6 wrong, the carry added")
        << 13 << QList<int>{234, 7, 6, 5} << QList<qlonglong>{1638, 13040, 117000, 131678} << Boxes()
        << "table:2x6 partiel:2"
        << QStringList{"Le produit  234 x 60 n'est pas égal à 13040. Modifie ta réponse !", result("131678")};

    // Level 14, 23,45 x 437: 16415, 70350, 938000, 1024765, comma in box 1.
    const QString product = QStringLiteral("Le produit  2345 x 437 n'est pas égal à %1. Vérifie tes calculs !");
    const Boxes comma{{ui::arrayName(QStringLiteral("txtVirgule"), 1), ","}};
    QTest::newRow("14: 4 x 7 wrong")
        << 14 << QList<int>{2345, 7, 3, 4, 2} << QList<qlonglong>{16405, 70350, 938000, 1024755} << comma
        << "table:4x7 partiel:1"
        << QStringList{"Le produit  2345 x 7 n'est pas égal à 16405. Modifie ta réponse !", product.arg(1024755)};
    QTest::newRow("14: the thousands carry of the third row left out")
        << 14 << QList<int>{2345, 7, 3, 4, 2} << QList<qlonglong>{16415, 70350, 838000, 924765} << comma
        << "retenue:milliers partiel:3"
        << QStringList{"Le produit  2345 x 400 n'est pas égal à 838000. Modifie ta réponse !", product.arg(924765)};
    QTest::newRow("14: the comma one place off")
        << 14 << QList<int>{2345, 7, 3, 4, 2} << QList<qlonglong>{16415, 70350, 938000, 1024765}
        << Boxes{{ui::arrayName(QStringLiteral("txtVirgule"), 0), ","}} << "virgule"
        << QStringList{" La virgule est mal placée ! "};
}

void TestMistakeCodes::typedAnswers()
{
    QFETCH(int, level);
    QFETCH(QList<int>, factors);
    QFETCH(QList<qlonglong>, rows);
    QFETCH(Boxes, boxes);
    QFETCH(QString, codes);
    QFETCH(QStringList, help);
    testing::WorkDir dir;
    Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Paul"));

    QWidget *page = openPage(level, QString::fromUtf8(levelPageName(level)), draws(level, factors));
    QVERIFY(page);
    // Every digit of the multiplier is a chosen table.
    const QList<int> digits = factors.mid(1, level == 14 ? 3 : factors.size() - 1);
    for (int t : QSet<int>(digits.begin(), digits.end()))
        click(page, QStringLiteral("CarréD(%1)").arg(t - 1));
    click(page, QStringLiteral("cmdCommencer"));

    if (level == 8 || level == 9) {
        testing::multidigit::typeRow(page, kCarryResult, rows[0]);
    } else {
        const QList<qlonglong> partials = rows.mid(0, rows.size() - 1);
        const QStringList *cells[] = {&testing::multidigit::partial1, &testing::multidigit::partial2,
                                      &testing::multidigit::partial3};
        for (int i = 0; i < partials.size(); ++i)
            testing::multidigit::typeRow(page, *cells[i], partials[i]);
        testing::multidigit::typeRow(page, testing::multidigit::result, rows.last());
    }
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        type(page, it.key(), it.value());
    QCOMPARE(validate(page), QStringList());
    QVERIFY(visible(page, QStringLiteral("Label2"))); // "Faux"

    // The line written: level, product, first answer, wrong, the codes.
    const QList<QByteArray> lines = dir.read(QStringLiteral("Diagnostic/Paul.csv")).split('\n');
    QVERIFY(lines.size() >= 2);
    const QList<QByteArray> fields = lines[1].trimmed().split(';');
    QCOMPARE(fields.size(), 6);
    QCOMPARE(QString::fromUtf8(fields[1]), QString::number(level));
    QCOMPARE(fields[3] + ';' + fields[4], QByteArray("1;0"));
    QCOMPARE(QString::fromUtf8(fields[5]), codes);

    click(page, QStringLiteral("cmdAide"));
    QStringList shown;
    for (const QString &label : kHelpLabels)
        if (visible(page, label))
            shown << text(page, label);
    QCOMPARE(shown, help);
}

QTEST_MAIN(TestMistakeCodes)
#include "tst_mistakecodes.moc"
