// Level 5 on its real page, offscreen: one product through a wrong answer,
// the help, a second wrong answer and the correction, as a pupil does it.

#include "ColumnPageDriver.h"

#include "exercise/SquareLabel.h"

using namespace quillaro;
using namespace testing::columns;

// Each slot opens its own level-5 page inside a fresh WorkDir and drives it through the same
// widgets a pupil uses, so one slot's page never carries over to the next.
class TestLevel5 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls cleanup after every test function and after every data row, so each row starts
    // without a page left open by the one before.
    void cleanup() { testing::resetPages(); }

    // Follows 13 x 7 = 91 from the first screen to the empty screen of the next product, 19 x 9 =
    // 171. Each step checks the widgets a pupil would see change.
    void oneProductToTheCorrection()
    {
        testing::WorkDir dir;
        // 13 x 7, then 19 x 9 for the next product.
        QWidget *page =
            openPage(5, QStringLiteral("frm11a19nb1ch"), {rnd(13, 19), rnd(7, 10), rnd(19, 19), rnd(9, 10)});
        QVERIFY(page);
        QCOMPARE(page->windowTitle(),
                 QStringLiteral("Calculer le produit d'un nombre de 11 à 19 par un nombre de 1 chiffre"));
        QCOMPARE(text(page, QStringLiteral("Label1")),
                 QStringLiteral("Calculer le produit avec l'aide du quadrillage"));
        // Before the run starts, the answer cells, the grid and the explanation are all hidden.
        QVERIFY(!visible(page, QStringLiteral("Text1")));
        QVERIFY(!visible(page, QStringLiteral("Carré(0)")));
        QVERIFY(!visible(page, QStringLiteral("lblExplications")));

        // The table list {7, 9} holds the two multipliers scripted above.
        beginRun(page, {7, 9});

        // The factor 13 is split into its tens digit 1 and its units digit 3. The partial products
        // are listed units first (3 x 7), then tens (10 x 7).
        QCOMPARE(text(page, QStringLiteral("lblD")), QStringLiteral("1"));
        QCOMPARE(text(page, QStringLiteral("lblU")), QStringLiteral("3"));
        QCOMPARE(text(page, QStringLiteral("lblM")), QStringLiteral("7"));
        QCOMPARE(text(page, QStringLiteral("lblProd1")), QStringLiteral("   3 x 7"));
        QCOMPARE(text(page, QStringLiteral("lblProd2")), QStringLiteral(" 10 x 7"));
        // Six cells are shown for 13 x 7: a units and a tens digit for each of 21, 70 and 91.
        // Text7 stays hidden because 91 has no hundreds digit.
        for (const char *shown : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "lblExplications"})
            QVERIFY2(visible(page, QString::fromUtf8(shown)), shown);
        QVERIFY(!visible(page, QStringLiteral("Text7")));
        // The grid: 7 rows of 13 squares, ten red then three yellow.
        QVERIFY(visible(page, QStringLiteral("Carré(90)")));
        QVERIFY(!visible(page, QStringLiteral("Carré(91)")));
        auto square = [&](int i) { return testing::child<SquareLabel>(page, QStringLiteral("Carré(%1)").arg(i)); };
        // In each row of 13, indices 0 to 9 are red (the ten) and 10 to 12 are yellow (the three
        // units). Index 13 starts the second row, so it is red again.
        QCOMPARE(square(9)->color(), QColor(0xFF, 0x00, 0x00));
        QCOMPARE(square(10)->color(), QColor(0xFF, 0xFF, 0x00));
        QCOMPARE(square(13)->color(), QColor(0xFF, 0x00, 0x00));

        // An unfinished result is refused before any two-digit test.
        type(page, QStringLiteral("Text1"), QStringLiteral("15"));
        // Text6 is still empty here. The completeness check therefore fires even though "15" and
        // "12" already hold two digits, which shows that it runs before the two-digit check.
        type(page, QStringLiteral("Text3"), QStringLiteral("12"));
        type(page, QStringLiteral("Text5"), QStringLiteral("1"));
        QCOMPARE(testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdValider")); }),
                 QStringList{QStringLiteral("Tu n'as pas terminé ton calcul !")});
        // Once every cell is filled, the two-digit check clears only Text1 and leaves "12" in
        // Text3. The explanation stays visible because a refused validation is not counted as an
        // attempt.
        type(page, QStringLiteral("Text6"), QStringLiteral("8"));
        QCOMPARE(testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdValider")); }),
                 QStringList{QStringLiteral("Tu as tapé deux chiffres dans une case ! Retape le chiffre.")});
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text1"))->text(), QString());
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text3"))->text(), QStringLiteral("12"));
        QVERIFY(visible(page, QStringLiteral("lblExplications")));

        // First wrong answer: 20, 17 and 81.
        type(page, QStringLiteral("Text1"), QStringLiteral("0"));
        type(page, QStringLiteral("Text2"), QStringLiteral("2"));
        type(page, QStringLiteral("Text3"), QStringLiteral("7"));
        type(page, QStringLiteral("Text4"), QStringLiteral("1"));
        // A wrong answer raises no message box. Instead it shows Label2, cmdAide and Shape1, and
        // it disables cmdValider.
        QVERIFY(testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdValider")); }).isEmpty());
        QVERIFY(visible(page, QStringLiteral("Label2")));
        QVERIFY(visible(page, QStringLiteral("cmdAide")));
        QVERIFY(visible(page, QStringLiteral("Shape1")));
        QVERIFY(!visible(page, QStringLiteral("lblExplications")));
        QVERIFY(!testing::child<QPushButton>(page, QStringLiteral("cmdValider"))->isEnabled());
        // The cells are never locked.
        QVERIFY(!testing::child<QLineEdit>(page, QStringLiteral("Text1"))->isReadOnly());
        QVERIFY(visible(page, QStringLiteral("Text1")));

        // Changed cells before the help do not change the help texts.
        type(page, QStringLiteral("Text6"), QStringLiteral("9"));
        click(page, QStringLiteral("cmdAide"));
        QVERIFY(!visible(page, QStringLiteral("cmdAide")));
        QVERIFY(!visible(page, QStringLiteral("Label2")));
        QVERIFY(!visible(page, QStringLiteral("lblExplications")));
        // A positive number is written with one leading space, in the place of its sign. The data
        // rows of helpTextsWriteNumbersInFull show the same rule.
        QCOMPARE(text(page, QStringLiteral("lblAide1")),
                 QStringLiteral("Le produit  3 x 7 n'est pas égal à 20. Recompte les cases jaunes !"));
        QCOMPARE(text(page, QStringLiteral("lblAide2")),
                 QStringLiteral("Le produit  10 x 7 n'est pas égal à 17. Recompte les cases rouges !"));
        QCOMPARE(text(page, QStringLiteral("lblAide3")),
                 QStringLiteral("Le résultat n'est pas égal à  81. Vérifie tes calculs !"));
        for (const char *help : {"lblAide1", "lblAide2", "lblAide3"})
            QVERIFY2(visible(page, QString::fromUtf8(help)), help);

        // Second wrong answer: the correction is offered, the cells stay.
        QVERIFY(testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdValider")); }).isEmpty());
        QVERIFY(visible(page, QStringLiteral("Label2")));
        QVERIFY(visible(page, QStringLiteral("cmdCorrection")));
        QVERIFY(visible(page, QStringLiteral("Shape2")));
        QVERIFY(!visible(page, QStringLiteral("lblAide1")));
        QVERIFY(visible(page, QStringLiteral("Text1")));
        QVERIFY(!visible(page, QStringLiteral("lbl1")));

        // The correction writes the digits of 21, 70 and 91, units first, into lbl1 to lbl6. It
        // hides every Text cell, and lbl3 shows "0" without the leading space the others carry.
        click(page, QStringLiteral("cmdCorrection"));
        QVERIFY(!visible(page, QStringLiteral("cmdCorrection")));
        QVERIFY(!visible(page, QStringLiteral("Shape2")));
        QVERIFY(!visible(page, QStringLiteral("Label2")));
        QVERIFY(visible(page, QStringLiteral("lblObsRép")));
        const QStringList digits = {" 1", " 2", "0", " 7", " 1", " 9"};
        for (int i = 0; i < digits.size(); ++i) {
            const QString n = QString::number(i + 1);
            QVERIFY(!visible(page, QStringLiteral("Text") + n));
            QVERIFY(visible(page, QStringLiteral("lbl") + n));
            QCOMPARE(text(page, QStringLiteral("lbl") + n), digits[i]);
        }
        QVERIFY(!visible(page, QStringLiteral("lbl7")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QString());
        QVERIFY(testing::child<QPushButton>(page, QStringLiteral("cmdSuivant"))->isEnabled());

        // The next product empties everything.
        click(page, QStringLiteral("cmdSuivant"));
        // After cmdSuivant, lblNbEssais reads 2 for the second product.
        QCOMPARE(text(page, QStringLiteral("lblNbEssais")), QStringLiteral("2"));
        QVERIFY(!visible(page, QStringLiteral("lblObsRép")));
        QVERIFY(visible(page, QStringLiteral("lblExplications")));
        for (int i = 1; i <= 7; ++i) {
            const QString n = QString::number(i);
            QVERIFY(visible(page, QStringLiteral("Text") + n));
            QVERIFY(!visible(page, QStringLiteral("lbl") + n));
            QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text") + n)->text(), QString());
        }
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text1")));
        // 19 x 9 = 171 squares, so the last index shown is 170.
        QVERIFY(visible(page, QStringLiteral("Carré(170)")));
    }

    // A value too large for a box, whatever its sign, is refused as two
    // digits; nothing the pupil types makes a help text show "inf", "nan"
    // or an exponent.
    void valuesTooLargeForABox_data()
    {
        // Each row replaces one cell of the wrong answer 20, 17, 81 with a value whose size cannot
        // fit in one digit.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typed");
        QTest::newRow("minus infinite result") << "Text5" << "-1E400";
        QTest::newRow("huge negative partial") << "Text1" << "-99999999999999999999";
        QTest::newRow("huge positive") << "Text3" << "1D400";
        QTest::newRow("a billion below zero") << "Text6" << "-1000000000";
    }

    void valuesTooLargeForABox()
    {
        QFETCH(QString, cell);
        QFETCH(QString, typed);
        testing::WorkDir dir;
        // Unlike oneProductToTheCorrection, this uses start and scripts only the single product 13
        // x 7.
        QWidget *page = start(5, QStringLiteral("frm11a19nb1ch"), {rnd(13, 19), rnd(7, 10)}, {7});
        QVERIFY(page);
        const QStringList wrong = {"0", "2", "7", "1", "1", "8"};
        for (int i = 0; i < wrong.size(); ++i)
            type(page, QStringLiteral("Text%1").arg(i + 1), wrong[i]);
        type(page, cell, typed);
        // The refusal clears exactly the oversized cell. Label2 stays hidden because no attempt is
        // counted.
        QCOMPARE(validate(page),
                 QStringList{QStringLiteral("Tu as tapé deux chiffres dans une case ! Retape le chiffre.")});
        QCOMPARE(testing::child<QLineEdit>(page, cell)->text(), QString());
        QVERIFY(!visible(page, QStringLiteral("Label2")));
    }

    void helpTextsWriteNumbersInFull_data()
    {
        // units goes into Text1 and tens into Text2. shown is the text expected right after "à" in
        // lblAide1.
        QTest::addColumn<QString>("units");
        QTest::addColumn<QString>("tens");
        QTest::addColumn<QString>("shown");
        // The value 0.0000001 is written out in full with its leading space, not as an exponent.
        QTest::newRow("tiny") << "0.0000001" << "0" << " 0.0000001";
        QTest::newRow("below zero") << "-999999999" << "0" << "-999999999";
        // A tens digit of -999999999 gives a partial of 0 + (-999999999) x 10 = -9999999990,
        // written without a leading space because it has a sign.
        QTest::newRow("large below zero") << "0" << "-999999999" << "-9999999990";
    }

    void helpTextsWriteNumbersInFull()
    {
        QFETCH(QString, units);
        QFETCH(QString, tens);
        QFETCH(QString, shown);
        testing::WorkDir dir;
        QWidget *page = start(5, QStringLiteral("frm11a19nb1ch"), {rnd(13, 19), rnd(7, 10)}, {7});
        QVERIFY(page);
        const QStringList answer = {units, tens, "0", "7", "1", "9"};
        for (int i = 0; i < answer.size(); ++i)
            type(page, QStringLiteral("Text%1").arg(i + 1), answer[i]);
        // These non-digit values pass both checks and count as a wrong answer, which is what lets
        // cmdAide be clicked.
        QVERIFY(validate(page).isEmpty());
        click(page, QStringLiteral("cmdAide"));
        QCOMPARE(text(page, QStringLiteral("lblAide1")),
                 QStringLiteral("Le produit  3 x 7 n'est pas égal à%1. Recompte les cases jaunes !").arg(shown));
    }

    // For 12 x 4 = 48 the units partial 2 x 4 = 8 has no tens digit, so Text2 is hidden. Text3 is
    // left empty, and the tens partial is 40 through Text4 alone.
    void rightAnswerFreezesAsTyped()
    {
        testing::WorkDir dir;
        // 12 x 4 = 48: no Text2, no Text7.
        QWidget *page = start(5, QStringLiteral("frm11a19nb1ch"), {rnd(12, 19), rnd(4, 10)}, {4});
        QVERIFY(page);
        QVERIFY(!visible(page, QStringLiteral("Text2")));
        type(page, QStringLiteral("Text1"), QStringLiteral("08"));
        type(page, QStringLiteral("Text4"), QStringLiteral("4"));
        type(page, QStringLiteral("Text5"), QStringLiteral("8"));
        type(page, QStringLiteral("Text6"), QStringLiteral("4"));
        click(page, QStringLiteral("cmdValider"));
        QVERIFY(visible(page, QStringLiteral("Label3")));
        // A right first answer scores 20 points.
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("20"));
        // Right answers are frozen exactly as typed: "08" keeps its zero, and the empty Text3
        // gives an empty lbl3 that is still shown.
        QCOMPARE(text(page, QStringLiteral("lbl1")), QStringLiteral("08"));
        QCOMPARE(text(page, QStringLiteral("lbl3")), QString());
        QVERIFY(visible(page, QStringLiteral("lbl3")));
        QVERIFY(!visible(page, QStringLiteral("lbl2")));
        QVERIFY(!visible(page, QStringLiteral("Text1")));
    }
};

QTEST_MAIN(TestLevel5)
#include "tst_level05.moc"
