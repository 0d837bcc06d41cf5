// Level 4 (frmCalcProdSans): the help grid and decomposition lines by table
// factor, and the exact comparison of the answer.

#include "LevelDriving.h"

#include "core/Platform.h"
#include "core/Ui.h"
#include "levels/LevelLogic.h"

using namespace quillaro;
using namespace leveltest;

// The tests check decompositionHelp and isExactAnswer as plain functions, then the help grid and
// its lines on a level 4 page.
class TestLevel4 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    // The rows show the rule. Tables 1 and 3 get no split: there are no green squares, line1 uses
    // additions at size 14 and line2 is shown. Even tables split into equal halves with two blanks
    // before the half, at size 18. Tables 5, 7 and 9 split as 5 plus the rest; only table 5 uses
    // size 16 and keeps line2. The green count is the other factor times the first part, e.g. 8 X
    // 9 gives 8 × 5 = 40.
    void decompositionByTable_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("green");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<double>("size1");
        QTest::addColumn<bool>("line2Shown");
        QTest::addColumn<QString>("line2");
        QTest::newRow("4 X 3") << 4 << 3 << 0 << QStringLiteral(" 4 +  4 +  4") << 14.0 << true
                               << QStringLiteral(" 3 +  3 +  3 +  3");
        QTest::newRow("7 X 6") << 7 << 6 << 21 << QStringLiteral("( 7 x  3) + ( 7 x  3)") << 18.0 << false
                               << QString();
        QTest::newRow("8 X 9") << 8 << 9 << 40 << QStringLiteral("( 8 x 5) + ( 8 x 4)") << 18.0 << false
                               << QString();
        QTest::newRow("1 X 8") << 1 << 8 << 4 << QStringLiteral("( 1 x  4) + ( 1 x  4)") << 18.0 << false
                               << QString();
        QTest::newRow("3 X 5") << 3 << 5 << 9 << QStringLiteral("( 3 x 3) + ( 3 x 2)") << 16.0 << true
                               << QStringLiteral(" 5 +  5 +  5");
        QTest::newRow("9 X 9") << 9 << 9 << 45 << QStringLiteral("( 9 x 5) + ( 9 x 4)") << 18.0 << false
                               << QString();
        QTest::newRow("1 X 1") << 1 << 1 << 0 << QStringLiteral(" 1") << 14.0 << true << QStringLiteral(" 1");
        QTest::newRow("6 X 2") << 6 << 2 << 6 << QStringLiteral("( 6 x  1) + ( 6 x  1)") << 18.0 << false
                               << QString();
        QTest::newRow("5 X 7") << 5 << 7 << 25 << QStringLiteral("( 5 x 5) + ( 5 x 2)") << 18.0 << false
                               << QString();
        QTest::newRow("2 X 4") << 2 << 4 << 4 << QStringLiteral("( 2 x  2) + ( 2 x  2)") << 18.0 << false
                               << QString();
        QTest::newRow("9 X 1") << 9 << 1 << 0 << QStringLiteral(" 9") << 14.0 << true
                               << QStringLiteral(" 1 +  1 +  1 +  1 +  1 +  1 +  1 +  1 +  1");
    }
    // line2.size is only compared when the line is shown; a hidden line's size is left unchecked.
    void decompositionByTable()
    {
        QFETCH(int, other);
        QFETCH(int, table);
        QFETCH(int, green);
        QFETCH(QString, line1);
        QFETCH(double, size1);
        QFETCH(bool, line2Shown);
        QFETCH(QString, line2);
        const DecompositionHelp help = decompositionHelp({other, table});
        QCOMPARE(help.greenSquares, green);
        QCOMPARE(help.line1.text, line1);
        QCOMPARE(help.line1.size, size1);
        QCOMPARE(help.line2.shown, line2Shown);
        QCOMPARE(help.line2.text, line2);
        if (line2Shown)
            QCOMPARE(help.line2.size, 14.0);
    }

    // Only the bare digits of the product count. Blanks, a leading zero, a sign, a decimal point
    // or words all fail.
    void exactAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("42") << QStringLiteral("42") << true;
        QTest::newRow("blank first") << QStringLiteral(" 42") << false;
        QTest::newRow("leading zero") << QStringLiteral("042") << false;
        QTest::newRow("blank after") << QStringLiteral("42 ") << false;
        QTest::newRow("sign") << QStringLiteral("+42") << false;
        QTest::newRow("decimal") << QStringLiteral("42.0") << false;
        QTest::newRow("letters") << QStringLiteral("quarante-deux") << false;
    }
    void exactAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        // The expected value is 6 × 7 = 42.
        QCOMPARE(isExactAnswer(typed, 6 * 7), right);
    }

    // 3 X 5 on the page: five rows of three squares, the first three rows
    // green, the two lines under the answer.
    void helpGridOnThePage()
    {
        testing::WorkDir dir;
        // The script gives 3 X 5 on table 5, the row whose decomposition keeps both help lines.
        Rng::setPageScript({rnd(9, 3), rnd(9, 5)});
        QWidget *page = openRun(dir, 4, QStringLiteral("frmCalcProdSans"), {5});
        QVERIFY(page);
        QCOMPARE(text(page, QStringLiteral("lblNb1")), QStringLiteral("3"));
        QCOMPARE(text(page, QStringLiteral("lblNb2")), QStringLiteral("5"));
        // No grid while the pupil answers.
        for (int i = 0; i < 100; ++i)
            QVERIFY(!shown(page, member(QStringLiteral("Carré"), i)));

        // A wrong 16 comes first, so that the help is offered.
        answer(page, QStringLiteral("16"));
        click(page, QStringLiteral("cmdAide"));
        for (int i = 0; i < 100; ++i) {
            const QString name = member(QStringLiteral("Carré"), i);
            // The help shows 3 × 5 = 15 squares. The first 9 (3 × 3, the first part of the split)
            // are green and the rest yellow, all locked and empty.
            QCOMPARE(shown(page, name), i < 15);
            if (i < 15) {
                QCOMPARE(squareColor(page, name), i < 9 ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0xFF, 0x00));
                QVERIFY(!enabled(page, name));
                QCOMPARE(text(page, name), QString());
            }
        }
        // Square 4 is the second square of the second row.
        QCOMPARE(widget(page, member(QStringLiteral("Carré"), 4))->pos(), QPoint(ui::px(1080), ui::px(2880)));
        // Table 5 gets its line1 at 16 points, with the addition line shown under it.
        QCOMPARE(text(page, QStringLiteral("lblAide1")), QStringLiteral("( 3 x 3) + ( 3 x 2)"));
        QCOMPARE(label(page, QStringLiteral("lblAide1"))->font().pointSizeF(), 16.0);
        QCOMPARE(text(page, QStringLiteral("lblAide2")), QStringLiteral(" 5 +  5 +  5"));
        QVERIFY(shown(page, QStringLiteral("lblAide2")));

        // The grid stays through the answer and goes with the next product.
        answer(page, QStringLiteral("15"));
        // A right answer after help scores 12. The help lines and Label5 hide, but the grid stays
        // until Next clears it.
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("12"));
        QVERIFY(!shown(page, QStringLiteral("lblAide1")));
        QVERIFY(!shown(page, QStringLiteral("Label5")));
        QVERIFY(shown(page, member(QStringLiteral("Carré"), 14)));
        click(page, QStringLiteral("cmdSuivant"));
        QVERIFY(!shown(page, member(QStringLiteral("Carré"), 0)));
        QVERIFY(!shown(page, member(QStringLiteral("Carré"), 14)));
    }

    // The help grid by product: table-factor rows of other-factor squares,
    // the first rows green as the decomposition says.
    void helpGridShapes_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("green");
        QTest::newRow("1 X 1: one yellow square") << 1 << 1 << 0;
        QTest::newRow("9 X 9: first five rows green") << 9 << 9 << 45;
        QTest::newRow("1 X 8: first four of eight rows green") << 1 << 8 << 4;
        QTest::newRow("7 X 6: first three rows green") << 7 << 6 << 21;
        QTest::newRow("4 X 3: no green") << 4 << 3 << 0;
    }
    // Squares use the other factor as the row length. For 7 X 6, square 21 is the first yellow
    // one, at column 0, row 3, i.e. px(480), px(2280 + 1800).
    void helpGridShapes()
    {
        QFETCH(int, other);
        QFETCH(int, table);
        QFETCH(int, green);
        testing::WorkDir dir;
        Rng::setPageScript({rnd(9, other), rnd(9, table)});
        QWidget *page = openRun(dir, 4, QStringLiteral("frmCalcProdSans"), {table});
        QVERIFY(page);
        // 0 is a wrong answer for every product here, so help is always offered.
        answer(page, QStringLiteral("0"));
        click(page, QStringLiteral("cmdAide"));
        const int count = other * table;
        for (int i = 0; i < 100; ++i) {
            const QString name = member(QStringLiteral("Carré"), i);
            QCOMPARE(shown(page, name), i < count);
            if (i < count) {
                QCOMPARE(squareColor(page, name), i < green ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0xFF, 0x00));
                QCOMPARE(widget(page, name)->pos(),
                         QPoint(ui::px(480 + 600 * (i % other)), ui::px(2280 + 600 * (i / other))));
            }
        }
    }

    // A long help line stays inside the page.
    void longHelpLineStaysOnThePage()
    {
        testing::WorkDir dir;
        // 9 X 1 gives the longest line2 (nine ones), and the label must still lie inside the page
        // width and start at x ≥ 0.
        Rng::setPageScript({rnd(9, 9), rnd(9, 1)});
        QWidget *page = openRun(dir, 4, QStringLiteral("frmCalcProdSans"), {1});
        QVERIFY(page);
        answer(page, QStringLiteral("1"));
        click(page, QStringLiteral("cmdAide"));
        QLabel *line = label(page, QStringLiteral("lblAide2"));
        QCOMPARE(line->text(), QStringLiteral(" 1 +  1 +  1 +  1 +  1 +  1 +  1 +  1 +  1"));
        QVERIFY(line->geometry().right() < page->width());
        QVERIFY(line->x() >= 0);
    }
};

QTEST_MAIN(TestLevel4)
#include "tst_level04.moc"
