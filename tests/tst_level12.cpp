// Level 12 on its real page, offscreen: its four carry boxes.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;
using namespace testing::multidigit;

class TestLevel12 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    void level12FourCarryBoxes();
};

void TestLevel12::level12FourCarryBoxes()
{
    testing::WorkDir dir;
    // 342 x 57, then 400 x 75.
    QWidget *page = openPage(12, QStringLiteral("frm101a999nb2ch"),
                         {rnd(342, 999), rnd(7, 9), rnd(5, 9), rnd(400, 999), rnd(5, 9), rnd(7, 9)});
    // openPage opens the page without starting the run, so Label1 stays hidden until beginRun
    // gives the tables 5 and 7.
    QVERIFY(page);
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau 12"));
    QVERIFY(!visible(page, "Label1"));
    beginRun(page, {5, 7});
    QVERIFY(visible(page, "Label1"));
    // Each table is preceded by two spaces, and the list ends with one.
    QCOMPARE(text(page, "Label1"), QStringLiteral("Tables :  5  7 "));
    // lblC holds the hundreds digit 3 of 342.
    QCOMPARE(text(page, "lblC"), QStringLiteral("3"));
    for (int i = 1; i <= 4; ++i)
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));
    // 342 x 57: P1 = 2394, P2 = 17100, 19494.
    for (const char *cell : {"Text12", "Text13", "Text14"})
        QVERIFY2(visible(page, cell), cell);

    // The first carry forgotten: no text of its own on this level.
    typeRows(page, {2384, 17100}, 19484);
    // 342 x 7: 2 x 7 = 14 (write 4, carry 1), 4 x 7 + 1 = 29, 3 x 7 + 2 = 23, giving 2394; 2384
    // drops the 1 in the tens, while the carry box is filled right.
    type(page, "txtRetenue1", "1");
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdAide");
    // The help quotes the wrong product with its typed value; 17100 = 342 x 50 is right, so
    // lblAide2 stays hidden.
    QCOMPARE(text(page, "lblAide1"),
             QStringLiteral("Le produit  342 x 7 n'est pas égal à 2384. Modifie ta réponse !"));
    QVERIFY(!visible(page, "lblAide2"));
    QCOMPARE(text(page, "lblAide3"),
             QStringLiteral("Le résultat n'est pas égal à  19484. Vérifie tes calculs !"));

    // Right after the help: 12 points, the carries frozen as typed.
    typeRow(page, partial1, 2394);
    // Putting both wrong rows right after the help is judged right and scores 12.
    typeRow(page, result, 19494);
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label3"));
    QVERIFY(!visible(page, "lblAide1"));
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("12"));
    // Typed digits stay without spaces, units first: 19494.
    QCOMPARE(frozenRow(page, result, 5), (QStringList{"4", "9", "4", "9", "1"}));
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(!visible(page, QStringLiteral("txtRetenue%1").arg(i)));
        QVERIFY(visible(page, QStringLiteral("lblRetenue%1").arg(i)));
    }
    // Carries are frozen as typed: 1 in the first box, nothing in the third.
    QCOMPARE(text(page, "lblRetenue1"), QStringLiteral("1"));
    QCOMPARE(text(page, "lblRetenue3"), QString());

    // 400 x 75 = 2000 + 28000 = 30000: inner zeros, every place reached.
    click(page, "cmdSuivant");
    // 400 has 0 tens and 0 units, so its rows hold inner zeros.
    QCOMPARE(text(page, "lblD"), QStringLiteral("0"));
    QCOMPARE(text(page, "lblU"), QStringLiteral("0"));
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));
        QVERIFY(!visible(page, QStringLiteral("lblRetenue%1").arg(i)));
    }
    for (const char *cell : {"Text12", "Text13", "Text14"})
        QVERIFY2(visible(page, cell), cell);
    // With nothing typed the page asks for the calculation to be finished, but two zeros in Text5
    // and Text6 are enough for the answer to be judged.
    QCOMPARE(validate(page), QStringList{QStringLiteral("Tu n'as pas terminé ton calcul !")});
    type(page, "Text5", "0");
    type(page, "Text6", "0");
    type(page, "txtRetenue4", "3");
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdAide");
    // The help reads both partial rows as 0.
    QCOMPARE(text(page, "lblAide1"),
             QStringLiteral("Le produit  400 x 5 n'est pas égal à 0. Modifie ta réponse !"));
    QCOMPARE(text(page, "lblAide2"),
             QStringLiteral("Le produit  400 x 70 n'est pas égal à 0. Modifie ta réponse !"));
    // A second wrong validation brings the correction.
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdCorrection");
    // The corrected rows, units first, are 2000, 28000 and 30000; the units 0 of the second row
    // again has no space.
    QCOMPARE(frozenRow(page, partial1, 4), (QStringList{" 0", " 0", " 0", " 2"}));
    QCOMPARE(frozenRow(page, partial2, 5), (QStringList{"0", " 0", " 0", " 8", " 2"}));
    QCOMPARE(frozenRow(page, result, 5), (QStringList{" 0", " 0", " 0", " 0", " 3"}));
    // The typed carry 3 is kept, and the second carry box gives way to its label.
    QCOMPARE(text(page, "lblRetenue4"), QStringLiteral("3"));
    QVERIFY(visible(page, "lblRetenue2"));
    QVERIFY(!visible(page, "txtRetenue2"));
    // The corrected product adds no points, so the total stays 12.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("12"));
}

// QTEST_MAIN builds main() for TestLevel12, and the .moc include serves the Q_OBJECT class
// declared in this .cpp.
QTEST_MAIN(TestLevel12)
#include "tst_level12.moc"
