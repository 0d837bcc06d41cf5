// Level 11 on its real page, offscreen: right answers and the result line.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;
using namespace testing::multidigit;

class TestLevel11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    void level11WithoutDiagramWritesItsLevel();
};

void TestLevel11::level11WithoutDiagramWritesItsLevel()
{
    testing::WorkDir dir;
    // The pupil name is the one ResultStore reads the result lines under at the end.
    Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Léo"));
    // 42 x 23 first, then four times 11 x 11.
    QList<double> draws{rnd(42, 99), rnd(3, 9), rnd(2, 9)};
    // Each 11 x 11 draw takes 11 and two 1s.
    for (int i = 0; i < 4; ++i)
        draws << rnd(11, 99) << rnd(1, 9) << rnd(1, 9);
    QWidget *page = start(11, QStringLiteral("frm11a99nb2ch2"), draws, {1, 2, 3});
    QVERIFY(page);
    QCOMPARE(page->windowTitle(), QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un "
                                                 "nombre de 2 chiffres sans tableau"));
    QCOMPARE(text(page, "lblNiveau"), QStringLiteral("Niveau 11"));
    // At level 11 the table widgets do not exist at all rather than being hidden, so child returns
    // null.
    for (const char *absent : {"lblProd1", "lblProd2", "TourTableau", "lblPr1", "lblLignes"})
        QVERIFY2(!testing::child(page, absent), absent);

    // 42 x 23: 126 typed 127 (right tens part), then still wrong after the help.
    typeRows(page, {127, 840}, 967);
    // 126 is typed as 127 with 840 right, so the help names only the multiplier 3 and lblAide2
    // stays hidden.
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdAide");
    QCOMPARE(text(page, "lblAide1"), QStringLiteral("Tu as oublié la retenue en multipliant par  3 !"));
    QVERIFY(!visible(page, "lblAide2"));
    QVERIFY(visible(page, "lblAide3"));
    QVERIFY(validate(page).isEmpty());
    click(page, "cmdCorrection");
    QCOMPARE(frozenRow(page, partial1, 3), (QStringList{" 6", " 2", " 1"}));
    // The result is corrected to 966, and its fourth cell shows "-".
    QCOMPARE(frozenRow(page, result, 4), (QStringList{" 6", " 6", " 9", "-"}));

    for (int product = 2; product <= 5; ++product) {
        click(page, "cmdSuivant");
        // 1 x 1 makes no carry, so the carry box stays hidden for each 11 x 11.
        QVERIFY(!visible(page, "txtRetenue1"));
        typeRows(page, {11, 110}, 121);
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, "Label3"));
    }
    // 80 is 0 for the corrected product plus 4 x 20; after the fifth product cmdFermer is enabled
    // and one line has been written.
    QCOMPARE(text(page, "lblNbPoints"), QStringLiteral("80"));
    QVERIFY(enabled(page, "cmdFermer"));
    QStringList lines = ResultStore::readResultLines(QStringLiteral("Léo"));
    lines.removeAll(QString());
    QCOMPARE(lines.size(), 1);
    // The level sits at positions 3 and 4 of the raw line; simplified() collapses the padding
    // before the level and points are checked, and the tables 1 2 3 close the line.
    QCOMPARE(lines.first().mid(3, 2), QStringLiteral("11"));
    QVERIFY(lines.first().simplified().startsWith(QStringLiteral("11 80 ")));
    QVERIFY(lines.first().endsWith(QStringLiteral("1 2 3 ")));
}

QTEST_MAIN(TestLevel11)
#include "tst_level11.moc"
