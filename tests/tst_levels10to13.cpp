// Levels 10 to 13 on their real pages, offscreen: a product through a
// wrong answer, the help and the correction, right answers, and the focus
// rules of level 13; and levels 10 to 14 opening from the second start page.

#include "ColumnPageDriver.h"

#include "app/Shell.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;
using namespace testing::multidigit;

class TestLevels10To13 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test function and every data row, so each one opens its level on fresh
    // pages.
    void cleanup() { testing::resetPages(); }

    void opensFromTheSecondStartPage_data();
    void opensFromTheSecondStartPage();
    void level10ForgottenCarriesToTheCorrection();
    void level11WithoutDiagramWritesItsLevel();
    void level12FourCarryBoxes();
    void level13ThreePartialsAndFocus();
};

void TestLevels10To13::opensFromTheSecondStartPage_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<QString>("subtitle"); // empty: Label1 hidden until the start
    QTest::newRow("level 10") << 10 << "frm11a99nb2ch" << "Calculer le produit avec l'aide du tableau";
    QTest::newRow("level 11") << 11 << "frm11a99nb2ch2" << "Calculer le produit sans l'aide du tableau";
    QTest::newRow("level 12") << 12 << "frm101a999nb2ch" << QString();
    QTest::newRow("level 13") << 13 << "frm101a999nb3ch" << QString();
    QTest::newRow("level 14") << 14 << "frmnbdec" << QString();
}

void TestLevels10To13::opensFromTheSecondStartPage()
{
    QFETCH(int, level);
    QFETCH(QString, pageName);
    QFETCH(QString, subtitle);
    testing::WorkDir dir;
    StartPage *start = Shell::secondPage();
    // The level buttons are enabled directly, so only the opening of the page on a click of cmd10
    // to cmd14 is under test.
    start->setLevelButtonsEnabled(true);
    click(start, QStringLiteral("cmd%1").arg(level));
    QWidget *page = testing::window(pageName);
    QVERIFY(page);
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau %1").arg(level));
    // Levels 10 and 11 show their subtitle before the start; levels 12 to 14 keep Label1 hidden,
    // which the empty subtitle column marks.
    QCOMPARE(visible(page, "Label1"), !subtitle.isEmpty());
    if (!subtitle.isEmpty())
        QCOMPARE(text(page, "Label1"), subtitle);
    // Before a run only the table choice is offered: its first square shows, while the rows,
    // carries, help and observation labels stay hidden.
    QVERIFY(visible(page, "CarréD(0)"));
    for (const char *hidden : {"Text1", "Text5", "lbl1", "txtRetenue1", "lblD", "lblM", "lblSigne1",
                               "Line2", "lblAide1", "lblExplications", "lblObsRép"})
        QVERIFY2(!visible(page, hidden), hidden);
    // On level 10 the diagram and lblPr1 wait for the start, but lblProd1 is already shown, empty.
    if (level == 10) {
        QVERIFY(!visible(page, "TourTableau"));
        QVERIFY(!visible(page, "lblPr1"));
        QVERIFY(visible(page, "lblProd1"));
        QCOMPARE(text(page, "lblProd1"), QString());
    }
}

void TestLevels10To13::level10ForgottenCarriesToTheCorrection()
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
    // The labels give the factors digit by digit: lblD is the tens of 52, lblMD the tens of 25 and
    // lblM the units of 25.
    QCOMPARE(text(page, "lblD"), QStringLiteral("5"));
    QCOMPARE(text(page, "lblMD"), QStringLiteral("2"));
    QCOMPARE(text(page, "lblM"), QStringLiteral("5"));
    // lblProd1 and lblProd2 list the units part first, while lblPr1, lblPr2, lblLignes1 and
    // lblLignes2 list the tens part first; the diagram has 25 lines of 52 columns, split into 20
    // and 5.
    QCOMPARE(text(page, "lblProd1"), QStringLiteral(" 52 x 5"));
    QCOMPARE(text(page, "lblProd2"), QStringLiteral(" 52 x 20"));
    QCOMPARE(text(page, "lblPr1"), QStringLiteral(" 52 x 20"));
    QCOMPARE(text(page, "lblPr2"), QStringLiteral(" 52 x 5"));
    QCOMPARE(text(page, "lblLignes"), QStringLiteral("25"));
    QCOMPARE(text(page, "lblColonnes"), QStringLiteral("52"));
    QCOMPARE(text(page, "lblLignes1"), QStringLiteral("20"));
    QCOMPARE(text(page, "lblLignes2"), QStringLiteral("5"));
    QCOMPARE(text(page, "Label8"), QStringLiteral("lignes"));
    QVERIFY(visible(page, "TourTableau"));
    // 2 x 5 carries, 2 x 2 does not.
    QVERIFY(visible(page, "txtRetenue1"));
    QVERIFY(!visible(page, "txtRetenue2"));
    // These cells are needed for 52 x 25, whose partial products 260 and 1040 are longer than
    // those of 11 x 22, where the same cells are hidden.
    for (const char *cell : {"Text9", "Text10", "Text11"})
        QVERIFY2(visible(page, cell), cell);

    // Both carries forgotten: 250 and 1000 for 260 and 1040; "." as the 0.
    typeRow(page, partial1, 250);
    typeRow(page, partial2, 1000);
    type(page, "Text3", ".");
    typeRow(page, result, 1250);
    // The carry box is not checked against the real carry: the correction below shows "12"
    // unchanged.
    type(page, "txtRetenue1", "12");
    // An empty list means the check raised no message; the answer is judged wrong, and cmdValider
    // stays disabled until the help is asked for.
    QVERIFY(validate(page).isEmpty());
    // The typed dot is rewritten as 0 by the validation.
    QCOMPARE(text(page, "Text3"), QStringLiteral("0"));
    QVERIFY(visible(page, "Label2"));
    QVERIFY(visible(page, "cmdAide"));
    QVERIFY(!visible(page, "lblExplications"));
    QVERIFY(!enabled(page, "cmdValider"));

    // The help gives one label per step that is wrong: lblAide1 for 250 instead of 260, lblAide2
    // for 1000 instead of 1040, lblAide3 for the typed result.
    click(page, "cmdAide");
    QVERIFY(!visible(page, "cmdAide"));
    QCOMPARE(text(page, "lblAide1"), QStringLiteral("Tu as oublié la retenue en multipliant par  5 !"));
    QCOMPARE(text(page, "lblAide2"), QStringLiteral("Tu as oublié la retenue en multipliant par  20 !"));
    QCOMPARE(text(page, "lblAide3"),
             QStringLiteral("Le résultat n'est pas égal à  1250. Vérifie tes calculs !"));
    for (const char *help : {"lblAide1", "lblAide2", "lblAide3"})
        QVERIFY2(visible(page, help), help);
    QVERIFY(!visible(page, "lblExplications"));

    // A second validation after the help moves on to the correction: cmdCorrection and Shape2
    // appear and the help labels are hidden.
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "cmdCorrection"));
    QVERIFY(visible(page, "Shape2"));
    QVERIFY(!visible(page, "lblAide1"));
    click(page, "cmdCorrection");
    // Frozen rows read from the units, so " 0", " 6", " 2" is 260 and the result is 1300;
    // corrected digits carry a leading space, but the units 0 of the shifted second row does not.
    QCOMPARE(frozenRow(page, partial1, 3), (QStringList{" 0", " 6", " 2"}));
    QCOMPARE(frozenRow(page, partial2, 4), (QStringList{"0", " 4", " 0", " 1"}));
    QCOMPARE(frozenRow(page, result, 4), (QStringList{" 0", " 0", " 3", " 1"}));
    QVERIFY(!visible(page, "Text1"));
    // The carry is not corrected: the label shows what was typed.
    QVERIFY(!visible(page, "txtRetenue1"));
    QVERIFY(visible(page, "lblRetenue1"));
    QCOMPARE(text(page, "lblRetenue1"), QStringLiteral("12"));
    QVERIFY(!visible(page, "lblRetenue2"));
    QVERIFY(visible(page, "lblObsRép"));
    // After a correction, cmdSuivant is the way on to the next product.
    QVERIFY(enabled(page, "cmdSuivant"));

    // 11 x 22 = 242: no carry, no third digit in the partial products.
    click(page, "cmdSuivant");
    // lblNbEssais counts the products: this is the second.
    QCOMPARE(text(page, "lblNbEssais"), QStringLiteral("2"));
    QVERIFY(!visible(page, "lblObsRép"));
    QVERIFY(!visible(page, "lblRetenue1"));
    QVERIFY(!visible(page, "txtRetenue1"));
    // lblExplications stayed hidden during the whole first product and only shows from the second.
    QVERIFY(visible(page, "lblExplications"));
    for (const char *cell : {"Text9", "Text10", "Text11"})
        QVERIFY2(!visible(page, cell), cell);
    QCOMPARE(text(page, "Text1"), QString());
    // Each new product clears the rows and puts the focus in Text1.
    QCOMPARE(page->focusWidget(), testing::child(page, "Text1"));
    QCOMPARE(text(page, "lblProd2"), QStringLiteral(" 11 x 20"));

    // 22 + 220 = 242, typed right at the first try.
    typeRows(page, {22, 220}, 242);
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label3"));
    // The score after one corrected product and one right one is 20.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("20"));
    // A row typed right is frozen as typed, without the leading space of corrected digits, and its
    // unused third place shows "-".
    QCOMPARE(frozenRow(page, partial1, 3), (QStringList{"2", "2", "-"}));
}

void TestLevels10To13::level11WithoutDiagramWritesItsLevel()
{
    testing::WorkDir dir;
    // The pupil's name chooses the result record that is read at the end.
    Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Léo"));
    // 42 x 23 first, then four times 11 x 11.
    QList<double> draws{rnd(42, 99), rnd(3, 9), rnd(2, 9)};
    for (int i = 0; i < 4; ++i)
        draws << rnd(11, 99) << rnd(1, 9) << rnd(1, 9);
    // Tables 1, 2 and 3 are chosen; they end the result line written at the close.
    QWidget *page = start(11, QStringLiteral("frm11a99nb2ch2"), draws, {1, 2, 3});
    QVERIFY(page);
    QCOMPARE(page->windowTitle(), QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un "
                                                 "nombre de 2 chiffres sans tableau"));
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau 11"));
    // On level 11 these children do not exist at all, whereas on level 10 they are only hidden.
    for (const char *absent : {"lblProd1", "lblProd2", "TourTableau", "lblPr1", "lblLignes"})
        QVERIFY2(!testing::child(page, absent), absent);

    // 42 x 23: 126 typed 127 (right tens part), then still wrong after the help.
    typeRows(page, {127, 840}, 967);
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdAide");
    QCOMPARE(text(page, "lblAide1"), QStringLiteral("Tu as oublié la retenue en multipliant par  3 !"));
    // The second row, 840, is right, so only the first row and the result get help.
    QVERIFY(!visible(page, "lblAide2"));
    QVERIFY(visible(page, "lblAide3"));
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdCorrection");
    // The correction gives 126 and 966; the result's unused fourth place shows "-".
    QCOMPARE(frozenRow(page, partial1, 3), (QStringList{" 6", " 2", " 1"}));
    QCOMPARE(frozenRow(page, result, 4), (QStringList{" 6", " 6", " 9", "-"}));

    // Products 2 to 5 are all 11 x 11 = 121, which has no carry, so the carry box stays hidden for
    // each of them.
    for (int product = 2; product <= 5; ++product) {
        click(page, "cmdSuivant");
        QVERIFY(!visible(page, "txtRetenue1"));
        typeRows(page, {11, 110}, 121);
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, "Label3"));
    }
    // 80 points for the four right products; after the fifth product, cmdFermer is enabled and the
    // result is written.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("80"));
    QVERIFY(enabled(page, "cmdFermer"));
    QStringList lines = ResultStore::readResultLines(QStringLiteral("Léo"));
    // Empty lines, such as the one after a trailing newline, are dropped before the lines are
    // counted.
    lines.removeAll(QString());
    QCOMPARE(lines.size(), 1);
    // Characters 3 and 4 hold the level; with spaces collapsed, the line starts with the level and
    // the score and ends with the chosen tables.
    QCOMPARE(lines.first().mid(3, 2), QStringLiteral("11"));
    QVERIFY(lines.first().simplified().startsWith(QStringLiteral("11 80 ")));
    QVERIFY(lines.first().endsWith(QStringLiteral("1 2 3 ")));
}

void TestLevels10To13::level12FourCarryBoxes()
{
    testing::WorkDir dir;
    // 342 x 57, then 400 x 75.
    QWidget *page = openPage(12, QStringLiteral("frm101a999nb2ch"),
                         {rnd(342, 999), rnd(7, 9), rnd(5, 9), rnd(400, 999), rnd(5, 9), rnd(7, 9)});
    QVERIFY(page);
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau 12"));
    QVERIFY(!visible(page, "Label1"));
    // Opening and starting are split so that Label1 can be checked hidden before the start and
    // filled with the chosen tables after it.
    beginRun(page, {5, 7});
    QVERIFY(visible(page, "Label1"));
    QCOMPARE(text(page, "Label1"), QStringLiteral("Tables :  5  7 "));
    // lblC is the hundreds digit of 342.
    QCOMPARE(text(page, "lblC"), QStringLiteral("3"));
    // A three-digit multiplicand has two carries in each of the two rows, which gives four carry
    // boxes.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));
    // 342 x 57: P1 = 2394, P2 = 17100, 19494.
    for (const char *cell : {"Text12", "Text13", "Text14"})
        QVERIFY2(visible(page, cell), cell);

    // The first carry forgotten: no text of its own on this level.
    typeRows(page, {2384, 17100}, 19484);
    // Only the first carry box is filled, although the first row was typed without its tens carry.
    type(page, "txtRetenue1", "1");
    QVERIFY(validate(page).isEmpty());
    // Level 12 gives the product text for the first row, and lblAide2 stays hidden because 17100
    // is right.
    click(page, "cmdAide");
    QCOMPARE(text(page, "lblAide1"),
             QStringLiteral("Le produit  342 x 7 n'est pas égal à 2384. Modifie ta réponse !"));
    QVERIFY(!visible(page, "lblAide2"));
    QCOMPARE(text(page, "lblAide3"),
             QStringLiteral("Le résultat n'est pas égal à  19484. Vérifie tes calculs !"));

    // Right after the help: 12 points, the carries frozen as typed.
    typeRow(page, partial1, 2394);
    typeRow(page, result, 19494);
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label3"));
    QVERIFY(!visible(page, "lblAide1"));
    // A product answered right only after the help scores 12 here.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("12"));
    // The result, typed right, is frozen as typed, with no leading spaces.
    QCOMPARE(frozenRow(page, result, 5), (QStringList{"4", "9", "4", "9", "1"}));
    // All four carry boxes become labels that hold what was typed, empty where nothing was typed.
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(!visible(page, QStringLiteral("txtRetenue%1").arg(i)));
        QVERIFY(visible(page, QStringLiteral("lblRetenue%1").arg(i)));
    }
    QCOMPARE(text(page, "lblRetenue1"), QStringLiteral("1"));
    QCOMPARE(text(page, "lblRetenue3"), QString());

    // 400 x 75 = 2000 + 28000 = 30000: inner zeros, every place reached.
    click(page, "cmdSuivant");
    // lblD and lblU are the tens and units of 400.
    QCOMPARE(text(page, "lblD"), QStringLiteral("0"));
    QCOMPARE(text(page, "lblU"), QStringLiteral("0"));
    // A new product brings the carry boxes back as inputs and hides their labels.
    for (int i = 1; i <= 4; ++i) {
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));
        QVERIFY(!visible(page, QStringLiteral("lblRetenue%1").arg(i)));
    }
    for (const char *cell : {"Text12", "Text13", "Text14"})
        QVERIFY2(visible(page, cell), cell);
    // With the rows empty, the validation refuses the answer with this single message instead of
    // judging it.
    QCOMPARE(validate(page), QStringList{QStringLiteral("Tu n'as pas terminé ton calcul !")});
    // Two result cells and one carry are enough to pass that check; the empty rows are then read
    // as 0 by the help.
    type(page, "Text5", "0");
    type(page, "Text6", "0");
    type(page, "txtRetenue4", "3");
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdAide");
    QCOMPARE(text(page, "lblAide1"),
             QStringLiteral("Le produit  400 x 5 n'est pas égal à 0. Modifie ta réponse !"));
    QCOMPARE(text(page, "lblAide2"),
             QStringLiteral("Le produit  400 x 70 n'est pas égal à 0. Modifie ta réponse !"));
    QVERIFY(validate(page).isEmpty());
    // The correction writes 2000, 28000 and 30000, each read from the units.
    click(page, "cmdCorrection");
    QCOMPARE(frozenRow(page, partial1, 4), (QStringList{" 0", " 0", " 0", " 2"}));
    QCOMPARE(frozenRow(page, partial2, 5), (QStringList{"0", " 0", " 0", " 8", " 2"}));
    QCOMPARE(frozenRow(page, result, 5), (QStringList{" 0", " 0", " 0", " 0", " 3"}));
    // The typed carry 3 is kept in lblRetenue4 and not corrected.
    QCOMPARE(text(page, "lblRetenue4"), QStringLiteral("3"));
    QVERIFY(visible(page, "lblRetenue2"));
    QVERIFY(!visible(page, "txtRetenue2"));
    // The corrected product adds no points, so the score stays at 12.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("12"));
}

void TestLevels10To13::level13ThreePartialsAndFocus()
{
    testing::WorkDir dir;
    Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Zoé"));
    // 234 x 567, then four times 101 x 111.
    QList<double> draws{rnd(234, 999), rnd(7, 9), rnd(6, 9), rnd(5, 9)};
    for (int i = 0; i < 4; ++i)
        draws << rnd(101, 999) << rnd(1, 9) << rnd(1, 9) << rnd(1, 9);
    QWidget *page = start(13, QStringLiteral("frm101a999nb3ch"), draws, {1, 5, 6, 7});
    QVERIFY(page);
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau 13"));
    // lblMC is the hundreds digit of 567.
    QCOMPARE(text(page, "lblMC"), QStringLiteral("5"));
    QCOMPARE(testing::child<QPushButton>(page, "cmdCorrection")->toolTip(),
             QStringLiteral("Clique ici pour obtenir la bonne réponse."));
    // Three rows of two carries each give six carry boxes.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));

    // 234 x 567: 1638 + 14040 + 117000 = 132678; the third row typed 107000.
    typeRows(page, {1638, 14040, 107000}, 122678);
    QVERIFY(validate(page).isEmpty());
    // Waiting for the help, a click in a carry box leaves the focus there.
    click(page, "txtRetenue5");
    QCOMPARE(page->focusWidget(), testing::child(page, "txtRetenue5"));
    // Rows 1 and 2 are right, so their help labels stay hidden; the third row's help goes to
    // lblAide4 and the result's to lblAide3.
    click(page, "cmdAide");
    QVERIFY(!visible(page, "lblAide1"));
    QVERIFY(!visible(page, "lblAide2"));
    QCOMPARE(text(page, "lblAide4"),
             QStringLiteral("Le produit  234 x 500 n'est pas égal à 107000. Modifie ta réponse !"));
    QCOMPARE(text(page, "lblAide3"),
             QStringLiteral("Le résultat n'est pas égal à  122678. Vérifie tes calculs !"));
    QVERIFY(validate(page).isEmpty());
    QVERIFY(!visible(page, "lblAide4"));
    click(page, "cmdCorrection");
    // The third row, 117000, is read from the units; its two shift zeros have no leading space.
    QCOMPARE(frozenRow(page, partial3, 6), (QStringList{"0", "0", " 0", " 7", " 1", " 1"}));
    QCOMPARE(frozenRow(page, result, 6), (QStringList{" 8", " 7", " 6", " 2", " 3", " 1"}));
    // After the correction every carry box is hidden.
    for (int i = 1; i <= 6; ++i)
        QVERIFY(!visible(page, QStringLiteral("txtRetenue%1").arg(i)));
    QVERIFY(visible(page, "lblObsRép"));

    for (int product = 2; product <= 5; ++product) {
        click(page, "cmdSuivant");
        // 101 x 111 = 11211: no fourth digit in the partial products.
        for (const char *cell : {"Text12", "Text13", "Text21", "Text15"})
            QVERIFY2(!visible(page, cell), cell);
        // While answering, a click in a carry box leaves the focus there.
        click(page, "txtRetenue1");
        QCOMPARE(page->focusWidget(), testing::child(page, "txtRetenue1"));
        typeRow(page, partial1, 101);
        typeRow(page, partial2, 1010);
        typeRow(page, partial3, 10100);
        // The dot in Text16 is accepted and shows as 0 in lbl16 once the answer is frozen.
        type(page, "Text16", ".");
        type(page, "Text17", "");
        typeRow(page, result, 11211);
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, "Label3"));
        QCOMPARE(text(page, "lbl16"), QStringLiteral("0"));
        // The carry boxes stay; a click in one sends the focus on.
        QVERIFY(visible(page, "txtRetenue1"));
        QCOMPARE(text(page, "txtRetenue1"), QString());
        // The fifth product is the last one, so the focus goes to cmdFermer instead of cmdSuivant.
        const char *next = product < 5 ? "cmdSuivant" : "cmdFermer";
        QCOMPARE(page->focusWidget(), testing::child(page, next));
        // Once the answer is right, a click in a carry box no longer keeps the focus, unlike while
        // answering.
        click(page, "txtRetenue6");
        QCOMPARE(page->focusWidget(), testing::child(page, next));
    }
    // 80 points come from four right products; the corrected first product added none.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("80"));
}

QTEST_MAIN(TestLevels10To13)
#include "tst_levels10to13.moc"
