// Level 6 (frmProdDizUni): tens times a table factor, the red help grid of
// tens, the help and correction texts.

#include "LevelDriving.h"

#include "core/Platform.h"
#include "core/Ui.h"
#include "levels/LevelLogic.h"

using namespace quillaro;
using namespace leveltest;

namespace {
// The form name that openLevel and openRun open in every page slot of this class.
const QString kPage = QStringLiteral("frmProdDizUni");
}

class TestLevel6 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and data row, so every page slot opens its own page.
    void cleanup() { testing::resetPages(); }

    // The help line writes tens / 10 times the table, then times 10. For 30 x 4 that is ( 3 x 4 )
    // x 10, and the correction states 3 x 4 = 12 tens.
    void texts_data()
    {
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("correction");
        QTest::newRow("30 X 4") << 30 << 4 << QStringLiteral(" ( 3 x 4 ) x 10 ") << QStringLiteral(" soit 12 dizaines ");
        QTest::newRow("10 X 1") << 10 << 1 << QStringLiteral(" ( 1 x 1 ) x 10 ") << QStringLiteral(" soit 1 dizaines ");
        QTest::newRow("90 X 9") << 90 << 9 << QStringLiteral(" ( 9 x 9 ) x 10 ") << QStringLiteral(" soit 81 dizaines ");
        QTest::newRow("40 X 5") << 40 << 5 << QStringLiteral(" ( 4 x 5 ) x 10 ") << QStringLiteral(" soit 20 dizaines ");
    }
    void texts()
    {
        QFETCH(int, tens);
        QFETCH(int, table);
        QFETCH(QString, help);
        QFETCH(QString, correction);
        const TensProduct p{tens, table};
        QCOMPARE(tensHelpLine(p), help);
        QCOMPARE(tensCorrectionLine(p), correction);
        QCOMPARE(tensRuleLine(), QStringLiteral(" Pour multiplier un nombre par 10, on lui ajoute un 0. "));
    }

    // Only the exact decimal string of 40 x 5 = 200 is right. A leading zero, a blank on either
    // side or a wrong value all fail.
    void exactAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("200") << QStringLiteral("200") << true;
        QTest::newRow("0200") << QStringLiteral("0200") << false;
        QTest::newRow("blank first") << QStringLiteral(" 200") << false;
        QTest::newRow("blank after") << QStringLiteral("200 ") << false;
        QTest::newRow("20") << QStringLiteral("20") << false;
    }
    void exactAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QCOMPARE(isExactAnswer(typed, TensProduct{40, 5}.product()), right);
    }

    // With seed 7 and only table 3 selected, 300 draws always use 3 as the multiplier. The tens
    // still cover all nine multiples from 10 to 90, because the selection limits only the
    // multiplier.
    void tensNotLimitedByTables()
    {
        Rng rng(7);
        const TableSelection three = testing::tableSelection({3});
        QSet<int> tens;
        for (int i = 0; i < 300; ++i) {
            const TensProduct p = drawTensProduct(rng, three);
            QCOMPARE(p.table, 3);
            QVERIFY(p.tens % 10 == 0 && p.tens >= 10 && p.tens <= 90);
            tens.insert(p.tens);
        }
        QCOMPARE(tens.size(), 9);
    }

    void helpAndCorrectionOnThePage()
    {
        testing::WorkDir dir;
        // 90 X 9, then 30 X 9.
        Rng::setPageScript({rnd(9, 9), rnd(9, 9), rnd(9, 3), rnd(9, 9)});
        QWidget *page = openLevel(dir, 6, kPage);
        QVERIFY(page);
        QCOMPARE(page->windowTitle(),
                 QStringLiteral("Calculer le produit d'un nombre de dizaines par un nombre de 1 chiffre"));
        QCOMPARE(text(page, QStringLiteral("Label1")), QStringLiteral("Calculer le produit sans l'aide du quadrillage"));
        startRun(page, {9});
        QCOMPARE(text(page, QStringLiteral("lbl1")), QStringLiteral("90"));
        QCOMPARE(text(page, QStringLiteral("lbl2")), QStringLiteral("9"));

        // "0810" has the right value but a leading zero, so isExactAnswer rejects it. Text3 is
        // then disabled until the help is opened.
        answer(page, QStringLiteral("0810"));
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QVERIFY(!enabled(page, QStringLiteral("Text3")));
        click(page, QStringLiteral("cmdAide"));
        // Nine rows of nine red squares, one per ten.
        for (int i = 0; i < 100; ++i) {
            const QString name = member(QStringLiteral("Carré"), i);
            QCOMPARE(shown(page, name), i < 81);
            if (i < 81)
                QCOMPARE(squareColor(page, name), QColor(0xFF, 0x00, 0x00));
        }
        QCOMPARE(text(page, QStringLiteral("lblAide1")), QStringLiteral(" ( 9 x 9 ) x 10 "));
        QCOMPARE(text(page, QStringLiteral("lblAide2")),
                 QStringLiteral(" Pour multiplier un nombre par 10, on lui ajoute un 0. "));
        QCOMPARE(label(page, QStringLiteral("lblAide2"))->font().pointSizeF(), 9.75);
        QVERIFY(shown(page, QStringLiteral("cmdAide")));
        // After use, cmdAide stays shown but disabled, and Text3 is emptied so the pupil types
        // again.
        QVERIFY(!enabled(page, QStringLiteral("cmdAide")));
        QVERIFY(shown(page, QStringLiteral("Label5")));
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text3"))->text(), QString());

        // "81" is the number of tens rather than the product, so it is the second wrong answer.
        // Label5, Label6 and the help line are hidden.
        answer(page, QStringLiteral("81"));
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("cmdCorrection")));
        QVERIFY(!shown(page, QStringLiteral("Label5")));
        QVERIFY(!shown(page, QStringLiteral("Label6")));
        QVERIFY(!shown(page, QStringLiteral("lblAide1")));

        // The correction puts 810 in lbl3 and the tens count in lblAide1, and it keeps the grid of
        // 81 squares.
        click(page, QStringLiteral("cmdCorrection"));
        QCOMPARE(text(page, QStringLiteral("lblConsigne")), QStringLiteral("Le produit ci-dessus est égal à"));
        QCOMPARE(text(page, QStringLiteral("lbl3")), QStringLiteral("810"));
        QCOMPARE(text(page, QStringLiteral("lblAide1")), QStringLiteral(" soit 81 dizaines "));
        QVERIFY(shown(page, QStringLiteral("lblAide1")));
        QVERIFY(shown(page, member(QStringLiteral("Carré"), 80)));

        // The next product, 30 x 9, clears the help and the grid. Answering 270 gives 20 points.
        click(page, QStringLiteral("cmdSuivant"));
        QVERIFY(!shown(page, QStringLiteral("lblAide1")));
        QVERIFY(!shown(page, member(QStringLiteral("Carré"), 0)));
        QCOMPARE(text(page, QStringLiteral("lbl1")), QStringLiteral("30"));
        answer(page, QStringLiteral("270"));
        QVERIFY(shown(page, QStringLiteral("Label3")));
        QVERIFY(shown(page, QStringLiteral("Shape2")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("20"));
    }

    void helpGridOfTens_data()
    {
        QTest::addColumn<int>("tens");
        QTest::addColumn<int>("table");
        QTest::newRow("10 X 1: one square") << 10 << 1;
        QTest::newRow("30 X 4: four rows of three") << 30 << 4;
        QTest::newRow("70 X 2: two rows of seven") << 70 << 2;
    }
    // Each ten is one square: there are perRow = tens / 10 squares per row and table rows. For 30
    // x 4, square 7 sits at column 7 % 3 = 1 and row 7 / 3 = 2, which gives (480 + 600, 2280 +
    // 1200) before ui::px.
    void helpGridOfTens()
    {
        QFETCH(int, tens);
        QFETCH(int, table);
        testing::WorkDir dir;
        Rng::setPageScript({rnd(9, tens / 10), rnd(9, table)});
        QWidget *page = openRun(dir, 6, kPage, {table});
        QVERIFY(page);
        // "1" is wrong for every data row, which makes cmdAide available.
        answer(page, QStringLiteral("1"));
        click(page, QStringLiteral("cmdAide"));
        const int perRow = tens / 10;
        const int count = perRow * table;
        for (int i = 0; i < 100; ++i) {
            const QString name = member(QStringLiteral("Carré"), i);
            QCOMPARE(shown(page, name), i < count);
            if (i < count) {
                QCOMPARE(squareColor(page, name), QColor(0xFF, 0x00, 0x00));
                QVERIFY(!enabled(page, name));
                QCOMPARE(widget(page, name)->pos(),
                         QPoint(ui::px(480 + 600 * (i % perRow)), ui::px(2280 + 600 * (i / perRow))));
            }
        }
    }

    void wholeRunWritesLevel6()
    {
        testing::WorkDir dir;
        // The date is fixed so the result line is predictable, and it is reset afterwards so later
        // slots use the real date.
        Clock::setToday(QDate(2007, 3, 5));
        QWidget *page = openRun(dir, 6, kPage, {3});
        QVERIFY(page);
        answerRightFromTo(page, 1, 5, QStringLiteral("lbl1"), QStringLiteral("lbl2"));
        // Five right answers are written as one record: level 6, score 100, the fixed date and
        // table 3, followed by CRLF and an empty line.
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")),
                 QByteArray("   6          100              05/03/2007          3 \r\n\r\n"));
        Clock::setToday(std::nullopt);
    }
};

QTEST_MAIN(TestLevel6)
#include "tst_level06.moc"
