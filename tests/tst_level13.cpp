// Level 13 on its real page, offscreen: three partial products and the
// focus rules after a right answer.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;
using namespace testing::multidigit;

class TestLevel13 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    void level13ThreePartialsAndFocus();
    void enterPressesTheFocusedSuivant();
};

// After a right answer the page gives "&Suivant" the focus: Enter there
// draws the next product, although "&Valider" is disabled.
void TestLevel13::enterPressesTheFocusedSuivant()
{
    testing::WorkDir dir;
    QList<double> draws;
    for (int i = 0; i < 2; ++i)
        draws << rnd(101, 999) << rnd(1, 9) << rnd(1, 9) << rnd(1, 9);
    QWidget *page = start(13, QStringLiteral("frm101a999nb3ch"), draws, {1});
    QVERIFY(page);
    typeRows(page, {101, 1010, 10100}, 11211);
    QVERIFY(validate(page).isEmpty());
    QVERIFY(visible(page, "Label3"));
    QCOMPARE(page->focusWidget(), testing::child(page, "cmdSuivant"));
    QTest::keyClick(page->focusWidget(), Qt::Key_Return);
    QVERIFY(!visible(page, "Label3"));
    QCOMPARE(text(page, "lblNbEssais"), QStringLiteral("2"));
}

void TestLevel13::level13ThreePartialsAndFocus()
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
    QCOMPARE(text(page, "lblMC"), QStringLiteral("5"));
    QCOMPARE(testing::child<QPushButton>(page, "cmdCorrection")->toolTip(),
             QStringLiteral("Clique ici pour obtenir la bonne réponse."));
    for (int i = 1; i <= 6; ++i)
        QVERIFY(visible(page, QStringLiteral("txtRetenue%1").arg(i)));

    // 234 x 567: 1638 + 14040 + 117000 = 132678; the third row typed 107000.
    typeRows(page, {1638, 14040, 107000}, 122678);
    QVERIFY(validate(page).isEmpty());
    // Waiting for the help, a click in a carry box leaves the focus there.
    click(page, "txtRetenue5");
    QCOMPARE(page->focusWidget(), testing::child(page, "txtRetenue5"));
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
    QCOMPARE(frozenRow(page, partial3, 6), (QStringList{"0", "0", " 0", " 7", " 1", " 1"}));
    QCOMPARE(frozenRow(page, result, 6), (QStringList{" 8", " 7", " 6", " 2", " 3", " 1"}));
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
        type(page, "Text16", ".");
        type(page, "Text17", "");
        typeRow(page, result, 11211);
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, "Label3"));
        QCOMPARE(text(page, "lbl16"), QStringLiteral("0"));
        // The carry boxes stay; a click in one sends the focus on.
        QVERIFY(visible(page, "txtRetenue1"));
        QCOMPARE(text(page, "txtRetenue1"), QString());
        const char *next = product < 5 ? "cmdSuivant" : "cmdFermer";
        QCOMPARE(page->focusWidget(), testing::child(page, next));
        click(page, "txtRetenue6");
        QCOMPARE(page->focusWidget(), testing::child(page, next));
    }
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("80"));
}

QTEST_MAIN(TestLevel13)
#include "tst_level13.moc"
