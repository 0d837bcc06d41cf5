// Level 10 on its real page, offscreen: a product through a wrong answer,
// the help and the correction; and levels 10 to 14 opening from the second
// start page.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;
using namespace testing::multidigit;

class TestLevel10 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    // The _data slot supplies the rows that Qt Test feeds to the slot of the same name.
    void opensFromTheSecondStartPage_data();
    void opensFromTheSecondStartPage();
    void level10ForgottenCarriesToTheCorrection();
};

void TestLevel10::opensFromTheSecondStartPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("subtitle"); // empty: Label1 hidden until the start
    QTest::newRow("level 10") << 10 << "frm11a99nb2ch" << "Calculer le produit avec l'aide du tableau";
    QTest::newRow("level 11") << 11 << "frm11a99nb2ch2" << "Calculer le produit sans l'aide du tableau";
    QTest::newRow("level 12") << 12 << "frm101a999nb2ch" << QString();
    QTest::newRow("level 13") << 13 << "frm101a999nb3ch" << QString();
    // Level 14 opens from the same second start page as levels 10 to 13.
    QTest::newRow("level 14") << 14 << "frmnbdec" << QString();
}

void TestLevel10::opensFromTheSecondStartPage()
{
    QFETCH(int, level);
    QFETCH(QString, pageName);
    QFETCH(QString, subtitle);
    testing::WorkDir dir;
    // Every row goes through the second start page, unlike the level 9 rows, which choose between
    // the two start pages.
    StartPage *start = Shell::secondPage();
    start->setLevelButtonsEnabled(true);
    click(start, QStringLiteral("cmd%1").arg(level));
    QWidget *page = testing::window(pageName);
    QVERIFY(page);
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau %1").arg(level));
    // Only levels 10 and 11 have a subtitle before the run, and Label1 is shown exactly when the
    // row gives one.
    QCOMPARE(visible(page, "Label1"), !subtitle.isEmpty());
    if (!subtitle.isEmpty())
        QCOMPARE(text(page, "Label1"), subtitle);
    QVERIFY(visible(page, "CarréD(0)"));
    // No answer cell, carry box, digit label, help or explanation is shown before the run starts.
    for (const char *hidden : {"Text1", "Text5", "lbl1", "txtRetenue1", "lblD", "lblM", "lblSigne1",
                               "Line2", "lblAide1", "lblExplications", "lblObsRép"})
        QVERIFY2(!visible(page, hidden), hidden);
    // Level 10 alone is checked for its table: the outline and lblPr1 are hidden, and lblProd1 is
    // shown but empty until a product is drawn.
    if (level == 10) {
        QVERIFY(!visible(page, "TourTableau"));
        QVERIFY(!visible(page, "lblPr1"));
        QVERIFY(visible(page, "lblProd1"));
        QCOMPARE(text(page, "lblProd1"), QString());
    }
}

void TestLevel10::level10ForgottenCarriesToTheCorrection()
{
    testing::WorkDir dir;
    // 52 x 25, then 11 x 22.
    QWidget *page = start(10, QStringLiteral("frm11a99nb2ch"),
                          {rnd(52, 99), rnd(5, 9), rnd(2, 9), rnd(11, 99), rnd(2, 9), rnd(2, 9)},
                          {2, 5});
    QVERIFY(page);
    QCOMPARE(page->windowTitle(), QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un "
                                                 "nombre de 2 chiffres avec tableau"));
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau 10"));
    // The draws read 52, then 5 and 2, which the labels below show as the multiplier 25.
    QCOMPARE(text(page, "lblD"), QStringLiteral("5"));
    QCOMPARE(text(page, "lblMD"), QStringLiteral("2"));
    QCOMPARE(text(page, "lblM"), QStringLiteral("5"));
    // lblProd1 and lblProd2 list 52 x 5 and then 52 x 20, while lblPr1 and lblPr2 list them the
    // other way round.
    QCOMPARE(text(page, "lblProd1"), QStringLiteral(" 52 x 5"));
    QCOMPARE(text(page, "lblProd2"), QStringLiteral(" 52 x 20"));
    QCOMPARE(text(page, "lblPr1"), QStringLiteral(" 52 x 20"));
    QCOMPARE(text(page, "lblPr2"), QStringLiteral(" 52 x 5"));
    // The table is sized 25 lines by 52 columns, with the lines split into 20 and 5.
    QCOMPARE(text(page, "lblLignes"), QStringLiteral("25"));
    QCOMPARE(text(page, "lblColonnes"), QStringLiteral("52"));
    QCOMPARE(text(page, "lblLignes1"), QStringLiteral("20"));
    QCOMPARE(text(page, "lblLignes2"), QStringLiteral("5"));
    QCOMPARE(text(page, "Label8"), QStringLiteral("lignes"));
    QVERIFY(visible(page, "TourTableau"));
    // 2 x 5 carries, 2 x 2 does not.
    QVERIFY(visible(page, "txtRetenue1"));
    QVERIFY(!visible(page, "txtRetenue2"));
    for (const char *cell : {"Text9", "Text10", "Text11"})
        QVERIFY2(visible(page, cell), cell);

    // Both carries forgotten: 250 and 1000 for 260 and 1040; "." as the 0.
    typeRow(page, partial1, 250);
    // The right values would be 52 x 5 = 260 and 52 x 20 = 1040; the result 1250 is the sum of the
    // rows as typed.
    typeRow(page, partial2, 1000);
    // A full stop is accepted for the 0 in Text3, and validate rewrites it as 0.
    type(page, "Text3", ".");
    typeRow(page, result, 1250);
    // A two-character carry, 12, draws no message, unlike a two-digit answer cell at level 9, and
    // stays as typed.
    type(page, "txtRetenue1", "12");
    QVERIFY(validate(page).isEmpty());
    QCOMPARE(text(page, "Text3"), QStringLiteral("0"));
    QVERIFY(visible(page, "Label2"));
    QVERIFY(visible(page, "cmdAide"));
    QVERIFY(!visible(page, "lblExplications"));
    // After a wrong answer cmdValider is disabled and cmdAide is shown, while the explanation is
    // hidden.
    QVERIFY(!enabled(page, "cmdValider"));

    click(page, "cmdAide");
    QVERIFY(!visible(page, "cmdAide"));
    // The help names each multiplier whose row is wrong, 5 and 20, and repeats the typed result.
    QCOMPARE(text(page, "lblAide1"), QStringLiteral("Tu as oublié la retenue en multipliant par  5 !"));
    QCOMPARE(text(page, "lblAide2"), QStringLiteral("Tu as oublié la retenue en multipliant par  20 !"));
    QCOMPARE(text(page, "lblAide3"),
             QStringLiteral("Le résultat n'est pas égal à  1250. Vérifie tes calculs !"));
    for (const char *help : {"lblAide1", "lblAide2", "lblAide3"})
        QVERIFY2(visible(page, help), help);
    QVERIFY(!visible(page, "lblExplications"));

    // Validating again without changes leaves the answer wrong: cmdCorrection and Shape2 appear
    // and the help is hidden.
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "cmdCorrection"));
    QVERIFY(visible(page, "Shape2"));
    QVERIFY(!visible(page, "lblAide1"));
    click(page, "cmdCorrection");
    // frozenRow lists a row from the units upward, so 260 reads " 0", " 6", " 2"; corrected digits
    // carry a leading space, except the units 0 of the second row.
    QCOMPARE(frozenRow(page, partial1, 3), (QStringList{" 0", " 6", " 2"}));
    QCOMPARE(frozenRow(page, partial2, 4), (QStringList{"0", " 4", " 0", " 1"}));
    // The result is corrected to 1300.
    QCOMPARE(frozenRow(page, result, 4), (QStringList{" 0", " 0", " 3", " 1"}));
    QVERIFY(!visible(page, "Text1"));
    // The carry is not corrected: the label shows what was typed.
    QVERIFY(!visible(page, "txtRetenue1"));
    QVERIFY(visible(page, "lblRetenue1"));
    QCOMPARE(text(page, "lblRetenue1"), QStringLiteral("12"));
    QVERIFY(!visible(page, "lblRetenue2"));
    QVERIFY(visible(page, "lblObsRép"));
    QVERIFY(enabled(page, "cmdSuivant"));

    // 11 x 22 = 242: no carry, no third digit in the partial products.
    click(page, "cmdSuivant");
    // lblNbEssais counts the products, and this is the second.
    QCOMPARE(text(page, "lblNbEssais"), QStringLiteral("2"));
    QVERIFY(!visible(page, "lblObsRép"));
    QVERIFY(!visible(page, "lblRetenue1"));
    QVERIFY(!visible(page, "txtRetenue1"));
    QVERIFY(visible(page, "lblExplications"));
    for (const char *cell : {"Text9", "Text10", "Text11"})
        QVERIFY2(!visible(page, cell), cell);
    QCOMPARE(text(page, "Text1"), QString());
    // Text1 is emptied and takes the focus for the new answer.
    QCOMPARE(page->focusWidget(), testing::child(page, "Text1"));
    QCOMPARE(text(page, "lblProd2"), QStringLiteral(" 11 x 20"));

    typeRows(page, {22, 220}, 242);
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label3"));
    // A right first answer gives 20 points; the corrected first product gave none.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("20"));
    // Digits typed in a right answer keep no leading space, and the unused third cell of 22 shows
    // "-".
    QCOMPARE(frozenRow(page, partial1, 3), (QStringList{"2", "2", "-"}));
}

QTEST_MAIN(TestLevel10)
#include "tst_level10.moc"
