// Level 9 on its real page, offscreen: one product through a wrong answer
// (a forgotten hundreds carry), the help, a second wrong answer and the
// correction; then a right answer with wrong carries.

#include "ColumnPageDriver.h"

#include "core/Shell.h"
#include "app/StartPages.h"

using namespace quillaro;
using namespace testing::columns;

class TestLevel9 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls cleanup after every test function, so each slot begins from reset pages.
    void cleanup() { testing::resetPages(); }

    // The four one-digit column levels open from their start pages.
    void opensFromItsStartPage_data()
    {
        // Chooses the start page for the click below: false means the first start page, true the
        // second.
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("pageName");
        // Levels 5 and 7 sit on the first start page, levels 8 and 9 on the second.
        QTest::newRow("level 5") << false << 5 << "frm11a19nb1ch";
        QTest::newRow("level 7") << false << 7 << "frm11a99nb1ch";
        QTest::newRow("level 8") << true << 8 << "frm11a99nb1ch2";
        QTest::newRow("level 9") << true << 9 << "frm101a999nb1ch";
    }
    void opensFromItsStartPage()
    {
        QFETCH(bool, second);
        QFETCH(int, level);
        QFETCH(QString, pageName);
        testing::WorkDir dir;
        StartPage *start = second ? Shell::secondPage() : Shell::firstPage();
        // Enables the level buttons before clicking, so the row does not depend on the state the
        // start page is in.
        start->setLevelButtonsEnabled(true);
        // The button name is cmd followed by the level, e.g. cmd9 for the last row.
        click(start, QStringLiteral("cmd%1").arg(level));
        QWidget *page = testing::window(pageName);
        QVERIFY(page);
        QCOMPARE(text(page, QStringLiteral("lblNiveau")), QStringLiteral("Niveau %1").arg(level));
        // Before a run starts, the first square is shown while the answer cell Text5 stays hidden.
        QVERIFY(visible(page, QStringLiteral("CarréD(0)")));
        QVERIFY(!visible(page, QStringLiteral("Text5")));
    }

    void forgottenCarryToTheCorrection()
    {
        testing::WorkDir dir;
        // 152 x 4 = 608, then 999 x 9 = 8991. A draw below 101 is drawn again.
        QWidget *page = start(9, QStringLiteral("frm101a999nb1ch"),
                              {rnd(100, 999), rnd(152, 999), rnd(4, 9), rnd(999, 999), rnd(9, 9)}, {4, 9});
        // The draws are used in order: after the one drawn again, 152 and 4 make the first
        // product, and 999 and 9 the second.
        QVERIFY(page);
        QCOMPARE(page->windowTitle(),
                 QStringLiteral("Calculer le produit d'un nombre de 3 chiffres par un nombre de 1 chiffre"));
        // The digits of 152 fill the hundreds, tens and units labels: 1, 5, 2.
        QCOMPARE(text(page, QStringLiteral("lblC")), QStringLiteral("1"));
        QCOMPARE(text(page, QStringLiteral("lblD")), QStringLiteral("5"));
        QCOMPARE(text(page, QStringLiteral("lblU")), QStringLiteral("2"));
        // The multiplier 4 appears three times, each with two spaces before it, so the comparison
        // must keep them.
        QCOMPARE(text(page, QStringLiteral("lblExplicat1")),
                 QStringLiteral("Multiplie d'abord les unités par  4, puis les dizaines par  4 et enfin les "
                                "centaines par  4."));
        // Both carry boxes and three answer cells are shown; 152 x 4 = 608 has three digits, so
        // the thousands cell Text8 stays hidden until the 8991 product.
        for (const char *shown : {"TextRetenue", "TextRetenue2", "Text5", "Text6", "Text7"})
            QVERIFY2(visible(page, QString::fromUtf8(shown)), shown);
        QVERIFY(!visible(page, QStringLiteral("Text8")));

        // 408: the hundreds were computed without their carry.
        type(page, QStringLiteral("Text5"), QStringLiteral("8"));
        // Units 2 x 4 = 8 and tens 5 x 4 = 20 (write 0, carry 2) are right; the hundreds need 1 x
        // 4 + 2 = 6.
        type(page, QStringLiteral("Text6"), QStringLiteral("0"));
        // Two characters in one answer cell are refused with a message; the cell is emptied and
        // gets the focus back.
        type(page, QStringLiteral("Text7"), QStringLiteral("14"));
        QCOMPARE(validate(page),
                 QStringList{QStringLiteral("Tu as tapé deux chiffres dans une case ! Retape le chiffre.")});
        QCOMPARE(text(page, QStringLiteral("Text7")), QString());
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text7")));
        // 4 is 1 x 4 without the carry, giving 408; validate returns no message and Label2 marks
        // the answer wrong.
        type(page, QStringLiteral("Text7"), QStringLiteral("4"));
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("Label2")));

        // The help names the hundreds carry as the error.
        click(page, QStringLiteral("cmdAide"));
        QCOMPARE(text(page, QStringLiteral("lblAide3")),
                 QStringLiteral(" Tu as oublié la retenue des centaines ! Corrige ta réponse. "));
        QVERIFY(visible(page, QStringLiteral("lblAide3")));

        // A second wrong answer, 708, makes cmdCorrection appear.
        type(page, QStringLiteral("Text7"), QStringLiteral("7"));
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("cmdCorrection")));
        click(page, QStringLiteral("cmdCorrection"));
        // The correction shows 608 with a space before each digit and keeps lbl8 hidden.
        QCOMPARE(text(page, QStringLiteral("lbl5")), QStringLiteral(" 8"));
        QCOMPARE(text(page, QStringLiteral("lbl6")), QStringLiteral(" 0"));
        QCOMPARE(text(page, QStringLiteral("lbl7")), QStringLiteral(" 6"));
        QVERIFY(!visible(page, QStringLiteral("lbl8")));
        // It also writes the carries worked out: 0 from 2 x 4 = 8 and 2 from 5 x 4 = 20.
        QCOMPARE(text(page, QStringLiteral("lblRetenue")), QStringLiteral("0"));
        QCOMPARE(text(page, QStringLiteral("lblRetenue2")), QStringLiteral("2"));
        QVERIFY(visible(page, QStringLiteral("lblRetenue")));
        QVERIFY(visible(page, QStringLiteral("lblRetenue2")));
        QVERIFY(visible(page, QStringLiteral("Label5")));
        QVERIFY(!visible(page, QStringLiteral("lblExplicat1")));

        // 999 x 9 = 8991, right with wrong and empty carries.
        click(page, QStringLiteral("cmdSuivant"));
        // 999 x 9 = 8991 needs four digits, so Text8 appears; the explanation returns and the
        // focus goes back to the units cell.
        QVERIFY(visible(page, QStringLiteral("Text8")));
        QVERIFY(visible(page, QStringLiteral("lblExplicat1")));
        QCOMPARE(page->focusWidget(), testing::child(page, QStringLiteral("Text5")));
        type(page, QStringLiteral("Text5"), QStringLiteral("1"));
        // The units carry should be 8 (9 x 9 = 81); 5 is typed and the answer is still judged
        // right, so the carries do not count.
        type(page, QStringLiteral("TextRetenue"), QStringLiteral("5"));
        type(page, QStringLiteral("Text6"), QStringLiteral("9"));
        type(page, QStringLiteral("Text7"), QStringLiteral("9"));
        // The thousands cell takes "08" without the two-digit message and the answer counts as
        // 8991; its frozen label keeps "08".
        type(page, QStringLiteral("Text8"), QStringLiteral("08"));
        QVERIFY(validate(page).isEmpty());
        QVERIFY(visible(page, QStringLiteral("Label3")));
        QCOMPARE(text(page, QStringLiteral("lbl8")), QStringLiteral("08"));
        // Carries are frozen as typed: lblRetenue shows 5, lblRetenue2 stays empty, and the second
        // carry box gives way to its label.
        QCOMPARE(text(page, QStringLiteral("lblRetenue")), QStringLiteral("5"));
        QCOMPARE(text(page, QStringLiteral("lblRetenue2")), QString());
        QVERIFY(visible(page, QStringLiteral("lblRetenue2")));
        QVERIFY(!visible(page, QStringLiteral("TextRetenue2")));
    }
};

// QTEST_MAIN builds main() for TestLevel9; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(TestLevel9)
#include "tst_level09.moc"
