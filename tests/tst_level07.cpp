// Level 7 on its real page, offscreen: the array diagram, one product
// through a wrong answer, the help, a second wrong answer and the
// correction, and a whole run of five products with its result line.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing::columns;

class TestLevel7 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function so no page outlives its slot.
    void cleanup() { testing::resetPages(); }

    // 52 x 5 = 260 goes through help, a two-digit refusal and the correction. The run then moves
    // to 12 x 8 = 96.
    void oneProductToTheCorrection()
    {
        testing::WorkDir dir;
        // 52 x 5, then 12 x 8.
        QWidget *page = start(7, QStringLiteral("frm11a99nb1ch"),
                              {rnd(52, 99), rnd(5, 9), rnd(12, 99), rnd(8, 9)}, {5, 8});
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un nombre "
                                                     "de 1 chiffre avec tableau"));
        QCOMPARE(text(page, QStringLiteral("lblNiveau")), QStringLiteral("Niveau 7"));

        // The diagram of 52 x 5.
        QVERIFY(visible(page, QStringLiteral("TourTableau")));
        QVERIFY(visible(page, QStringLiteral("LigneTableau")));
        QCOMPARE(text(page, QStringLiteral("lblColonnes")), QStringLiteral("52"));
        QCOMPARE(text(page, QStringLiteral("lblColonnes1")), QStringLiteral("50"));
        QCOMPARE(text(page, QStringLiteral("lblColonnes2")), QStringLiteral("2"));
        QCOMPARE(text(page, QStringLiteral("Label8")), QStringLiteral("colonnes"));
        QCOMPARE(text(page, QStringLiteral("lblLignes")), QStringLiteral("5"));
        QCOMPARE(text(page, QStringLiteral("lblPr1")), QStringLiteral(" 50 x 5"));
        QCOMPARE(text(page, QStringLiteral("lblPr2")), QStringLiteral("   2 x 5"));
        for (const char *shown : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"})
            QVERIFY2(visible(page, QString::fromUtf8(shown)), shown);

        // Partial products 12 and 200, result 260 (right).
        type(page, QStringLiteral("Text1"), QStringLiteral("2"));
        type(page, QStringLiteral("Text2"), QStringLiteral("1"));
        type(page, QStringLiteral("Text3"), QStringLiteral("0"));
        type(page, QStringLiteral("Text4"), QStringLiteral("0"));
        type(page, QStringLiteral("Text8"), QStringLiteral("2"));
        type(page, QStringLiteral("Text5"), QStringLiteral("0"));
        type(page, QStringLiteral("Text6"), QStringLiteral("6"));
        type(page, QStringLiteral("Text7"), QStringLiteral("2"));
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("Label2")));
        QVERIFY(visible(page, QStringLiteral("cmdAide")));
        QVERIFY(!enabled(page, QStringLiteral("cmdValider")));

        click(page, QStringLiteral("cmdAide"));
        QCOMPARE(text(page, QStringLiteral("lblAide1")),
                 QStringLiteral("Le produit  2 x 5 n'est pas égal à 12. Modifie ta réponse !"));
        QCOMPARE(text(page, QStringLiteral("lblAide2")),
                 QStringLiteral("Le produit  50 x 5 n'est pas égal à 200. Modifie ta réponse !"));
        QVERIFY(visible(page, QStringLiteral("lblAide1")));
        QVERIFY(visible(page, QStringLiteral("lblAide2")));
        QVERIFY(!visible(page, QStringLiteral("lblAide3")));

        // The two-digit test reports Text8 last.
        type(page, QStringLiteral("Text8"), QStringLiteral("25"));
        QCOMPARE(validate(page),
                 QStringList{QStringLiteral("Tu as tapé deux chiffres dans une case ! Retape le chiffre.")});
        QCOMPARE(text(page, QStringLiteral("Text8")), QString());
        QVERIFY(visible(page, QStringLiteral("lblAide1")));

        // Second wrong answer (the same mistakes), then the correction.
        type(page, QStringLiteral("Text8"), QStringLiteral("2"));
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("cmdCorrection")));
        QVERIFY(!visible(page, QStringLiteral("lblAide1")));
        click(page, QStringLiteral("cmdCorrection"));
        // The digits are those of 10, 250 and 260. Text8 holds the hundreds of the tens partial,
        // so lbl8 shows its 2.
        const QList<QPair<const char *, const char *>> digits = {{"lbl1", " 0"}, {"lbl2", " 1"}, {"lbl3", "0"},
                                                                 {"lbl4", " 5"}, {"lbl8", " 2"}, {"lbl5", " 0"},
                                                                 {"lbl6", " 6"}, {"lbl7", " 2"}};
        for (const auto &[label, digit] : digits) {
            QVERIFY2(visible(page, QString::fromUtf8(label)), label);
            QCOMPARE(text(page, QString::fromUtf8(label)), QString::fromUtf8(digit));
        }
        QVERIFY(visible(page, QStringLiteral("lblObsRép")));
        QVERIFY(!visible(page, QStringLiteral("Text8")));

        // 12 x 8 = 96: no hundreds, and the diagram follows.
        click(page, QStringLiteral("cmdSuivant"));
        QVERIFY(!visible(page, QStringLiteral("Text7")));
        QVERIFY(!visible(page, QStringLiteral("Text8")));
        QVERIFY(!visible(page, QStringLiteral("lbl8")));
        QCOMPARE(text(page, QStringLiteral("lblColonnes")), QStringLiteral("12"));
        QCOMPARE(text(page, QStringLiteral("lblPr2")), QStringLiteral("   2 x 8"));
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text1")));
    }

    void fiveProductsWriteTheResultLine()
    {
        testing::WorkDir dir;
        // The pupil name set on the shell's first page becomes lblNomElève and names the result
        // file read at the end.
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Léa"));
        QList<double> draws;
        for (int i = 0; i < 5; ++i)
            draws << rnd(21, 99) << rnd(4, 9);
        QWidget *page = start(7, QStringLiteral("frm11a99nb1ch"), draws, {4});
        QVERIFY(page);
        QCOMPARE(text(page, QStringLiteral("lblNomElève")), QStringLiteral("Léa"));
        // Each scripted product is 21 x 4. Text1 = 4 gives 1 x 4, Text4 = 8 gives 80 with Text3
        // left empty, and Text5 and Text6 give 84. For product 2 a 9 first makes 94, which is
        // wrong.
        for (int product = 1; product <= 5; ++product) {
            // 21 x 4: 4 + 80 = 84; the second product is answered after the help.
            QVERIFY(!visible(page, QStringLiteral("Text8")));
            type(page, QStringLiteral("Text1"), QStringLiteral("4"));
            type(page, QStringLiteral("Text4"), QStringLiteral("8"));
            type(page, QStringLiteral("Text5"), QStringLiteral("4"));
            type(page, QStringLiteral("Text6"), product == 2 ? QStringLiteral("9") : QStringLiteral("8"));
            QVERIFY(validate(page).isEmpty());
            if (product == 2) {
                click(page, QStringLiteral("cmdAide"));
                type(page, QStringLiteral("Text6"), QStringLiteral("8"));
                QVERIFY(validate(page).isEmpty());
            }
            QVERIFY(visible(page, QStringLiteral("Label3")));
            // The units partial 4 has no tens digit, so lbl2 stays hidden.
            QVERIFY(!visible(page, QStringLiteral("lbl2")));
            if (product < 5)
                click(page, QStringLiteral("cmdSuivant"));
        }
        // The total is below 5 x 20 = 100 because product 2 was right only after the help. After
        // the fifth product, cmdFermer is enabled and cmdSuivant is disabled.
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("92"));
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QStringList lines = ResultStore::readResultLines(QStringLiteral("Léa"));
        lines.removeAll(QString()); // the empty line after each record
        // Once the empty lines are removed, the single record carries level key 7 and the score
        // 92.
        QCOMPARE(lines.size(), 1);
        QCOMPARE(ResultStore::levelKey(lines.first()), QStringLiteral("7"));
        QVERIFY(lines.first().contains(QStringLiteral("92")));
    }
};

QTEST_MAIN(TestLevel7)
#include "tst_level07.moc"
