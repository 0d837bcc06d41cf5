// Level 8 on its real page, offscreen: one product through a wrong answer
// (a forgotten carry), the help, a second wrong answer and the correction.

#include "ColumnPageDriver.h"

using namespace quillaro;
using namespace testing::columns;

class TestLevel8 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function so every slot starts without a page.
    void cleanup() { testing::resetPages(); }

    // 25 x 4: 5 x 4 = 20 writes 0 and carries 2, and 2 x 4 + 2 = 10 gives 100. Leaving out the
    // carry gives 80. The next product, 12 x 3 = 36, carries nothing.
    void forgottenCarryToTheCorrection()
    {
        testing::WorkDir dir;
        // 25 x 4 = 100, then 12 x 3 = 36.
        QWidget *page = start(8, QStringLiteral("frm11a99nb1ch2"),
                              {rnd(25, 99), rnd(4, 9), rnd(12, 99), rnd(3, 9)}, {3, 4});
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un nombre "
                                                     "de 1 chiffre sans tableau"));
        QCOMPARE(text(page, QStringLiteral("lblExplicat1")),
                 QStringLiteral("Multiplie d'abord les unités par  4, puis multiplie les dizaines par  4."));
        QCOMPARE(text(page, QStringLiteral("lblD")), QStringLiteral("2"));
        QCOMPARE(text(page, QStringLiteral("lblU")), QStringLiteral("5"));
        QCOMPARE(text(page, QStringLiteral("lblM")), QStringLiteral("4"));
        for (const char *shown : {"TextRetenue", "Text5", "Text6", "Text7", "lblExplicat1", "lblExplications"})
            QVERIFY2(visible(page, QString::fromUtf8(shown)), shown);
        QVERIFY(!visible(page, QStringLiteral("Label5")));
        // This level has no partial-product cells, so focus starts on Text5, the units digit of
        // the result.
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text5")));

        // 80: the carry was left out. The carry box is never tested.
        type(page, QStringLiteral("TextRetenue"), QStringLiteral("12"));
        type(page, QStringLiteral("Text5"), QStringLiteral("0"));
        QCOMPARE(validate(page), QStringList{QStringLiteral("Tu n'as pas terminé ton calcul !")});
        // Text5 = 0 and Text6 = 8 read 80, the product without the carry, which is the first wrong
        // answer.
        type(page, QStringLiteral("Text6"), QStringLiteral("8"));
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("Label2")));
        QVERIFY(visible(page, QStringLiteral("lblExplicat1")));
        QVERIFY(!visible(page, QStringLiteral("lblExplications")));

        click(page, QStringLiteral("cmdAide"));
        QVERIFY(visible(page, QStringLiteral("lblAide3")));
        QCOMPARE(text(page, QStringLiteral("lblAide3")),
                 QStringLiteral(" Tu as oublié la retenue ! Corrige ta réponse. "));

        // Validating the unchanged cells is the second wrong answer, so the correction is offered
        // and the help is hidden.
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("cmdCorrection")));
        QVERIFY(visible(page, QStringLiteral("Shape2")));
        QVERIFY(!visible(page, QStringLiteral("lblAide3")));
        click(page, QStringLiteral("cmdCorrection"));
        QVERIFY(visible(page, QStringLiteral("Label5")));
        QCOMPARE(text(page, QStringLiteral("Label5")), QStringLiteral("La bonne réponse est :"));
        QVERIFY(!visible(page, QStringLiteral("lblExplicat1")));
        // The correction writes 100 units first, and the carry 2 in lblRetenue. lblObsRép stays
        // hidden here, unlike levels 5 and 7.
        QCOMPARE(text(page, QStringLiteral("lbl5")), QStringLiteral(" 0"));
        QCOMPARE(text(page, QStringLiteral("lbl6")), QStringLiteral(" 0"));
        QCOMPARE(text(page, QStringLiteral("lbl7")), QStringLiteral(" 1"));
        QCOMPARE(text(page, QStringLiteral("lblRetenue")), QStringLiteral("2"));
        QVERIFY(visible(page, QStringLiteral("lblRetenue")));
        QVERIFY(!visible(page, QStringLiteral("TextRetenue")));
        QVERIFY(!visible(page, QStringLiteral("lblObsRép")));

        // 12 x 3 = 36: the carry box is shown anyway, no hundreds cell.
        click(page, QStringLiteral("cmdSuivant"));
        QVERIFY(!visible(page, QStringLiteral("Label5")));
        QVERIFY(visible(page, QStringLiteral("TextRetenue")));
        QCOMPARE(text(page, QStringLiteral("TextRetenue")), QString());
        QVERIFY(!visible(page, QStringLiteral("lblRetenue")));
        QVERIFY(!visible(page, QStringLiteral("Text7")));
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text5")));

        // A right result with a wrong carry is right; the carry is frozen as
        // typed. Tab follows the order of the work; Enter validates.
        QWidget *cell = page->focusWidget();
        QTest::keyClicks(cell, QStringLiteral("6"));
        QTest::keyClick(cell, Qt::Key_Tab);
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("TextRetenue")));
        QTest::keyClicks(page->focusWidget(), QStringLiteral("7"));
        QTest::keyClick(page->focusWidget(), Qt::Key_Tab);
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text6")));
        QTest::keyClicks(page->focusWidget(), QStringLiteral("3"));
        QTest::keyClick(page->focusWidget(), Qt::Key_Return);
        QVERIFY(visible(page, QStringLiteral("Label3")));
        QVERIFY(!visible(page, QStringLiteral("lblExplicat1")));
        QCOMPARE(text(page, QStringLiteral("lblRetenue")), QStringLiteral("7"));
        QVERIFY(!visible(page, QStringLiteral("lbl7")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("20"));
    }
};

QTEST_MAIN(TestLevel8)
#include "tst_level08.moc"
