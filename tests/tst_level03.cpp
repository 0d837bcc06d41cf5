// Level 3 (frmCalcProdAvec): the grid shown for every product and the
// addition help lines.

#include "LevelDriving.h"

#include "core/Platform.h"
#include "levels/LevelLogic.h"

using namespace quillaro;
using namespace leveltest;

// The tests check additionHelp as a plain function, then drive a level 3 page through a whole run.
class TestLevel3 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    // line1 repeats the first factor as many times as the second, and line2 the reverse. Each term
    // is a blank plus the number, joined by " + ". So 4 X 3 gives three fours and four threes, and
    // a factor of 1 leaves a single term on the other line.
    void helpLines_data()
    {
        QTest::addColumn<int>("other");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("4 X 3") << 4 << 3 << QStringLiteral(" 4 +  4 +  4") << QStringLiteral(" 3 +  3 +  3 +  3");
        QTest::newRow("7 X 6") << 7 << 6 << QStringLiteral(" 7 +  7 +  7 +  7 +  7 +  7")
                               << QStringLiteral(" 6 +  6 +  6 +  6 +  6 +  6 +  6");
        QTest::newRow("8 X 9") << 8 << 9 << QStringLiteral(" 8 +  8 +  8 +  8 +  8 +  8 +  8 +  8 +  8")
                               << QStringLiteral(" 9 +  9 +  9 +  9 +  9 +  9 +  9 +  9");
        QTest::newRow("1 X 8") << 1 << 8 << QStringLiteral(" 1 +  1 +  1 +  1 +  1 +  1 +  1 +  1")
                               << QStringLiteral(" 8");
        QTest::newRow("3 X 5") << 3 << 5 << QStringLiteral(" 3 +  3 +  3 +  3 +  3")
                               << QStringLiteral(" 5 +  5 +  5");
        QTest::newRow("9 X 9") << 9 << 9 << QStringLiteral(" 9 +  9 +  9 +  9 +  9 +  9 +  9 +  9 +  9")
                               << QStringLiteral(" 9 +  9 +  9 +  9 +  9 +  9 +  9 +  9 +  9");
        QTest::newRow("1 X 1") << 1 << 1 << QStringLiteral(" 1") << QStringLiteral(" 1");
    }
    void helpLines()
    {
        QFETCH(int, other);
        QFETCH(int, table);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        // additionHelp takes the other factor first and the table factor second.
        const AdditionHelp help = additionHelp({other, table});
        QCOMPARE(help.line1, line1);
        QCOMPARE(help.line2, line2);
    }

    void gridForEveryProduct()
    {
        testing::WorkDir dir;
        // 4 X 3, then 1 X 3.
        Rng::setPageScript({rnd(9, 4), rnd(9, 3), rnd(9, 1), rnd(9, 3)});
        // The page is opened here, but the run only begins with startRun and the table list {3}.
        QWidget *page = openLevel(dir, 3, QStringLiteral("frmCalcProdAvec"));
        QVERIFY(page);
        QCOMPARE(text(page, QStringLiteral("Label1")), QStringLiteral("Calculer le produit avec l'aide du quadrillage"));
        startRun(page, {3});
        QCOMPARE(text(page, QStringLiteral("lblNb1")), QStringLiteral("4"));
        // The first factor is shown in blue (0, 0, 0xFF).
        QCOMPARE(label(page, QStringLiteral("lblNb1"))->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
        // Three rows of four yellow squares, not clickable; the table squares are gone.
        for (int i = 0; i < 100; ++i) {
            const QString name = member(QStringLiteral("Carré"), i);
            // The grid is other-factor columns by table-factor rows: 4 × 3 gives 12 squares,
            // yellow, locked and without text, so it is for display only.
            QCOMPARE(shown(page, name), i < 12);
            if (i < 12) {
                QCOMPARE(squareColor(page, name), QColor(0xFF, 0xFF, 0x00));
                QVERIFY(!enabled(page, name));
                QCOMPARE(text(page, name), QString());
            }
        }
        // 13 is the first mistake, so the correction button is not shown yet and help is offered
        // instead.
        answer(page, QStringLiteral("13"));
        QVERIFY(!shown(page, QStringLiteral("cmdCorrection")));
        click(page, QStringLiteral("cmdAide"));
        QCOMPARE(text(page, QStringLiteral("lblAide1")), QStringLiteral(" 4 +  4 +  4"));
        QCOMPARE(text(page, QStringLiteral("lblAide2")), QStringLiteral(" 3 +  3 +  3 +  3"));
        // The help lines use a 14.25-point bold font.
        QCOMPARE(label(page, QStringLiteral("lblAide1"))->font().pointSizeF(), 14.25);
        QVERIFY(label(page, QStringLiteral("lblAide1"))->font().bold());
        // The grid does not change with the help: no green square.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), i)), QColor(0xFF, 0xFF, 0x00));

        // The right answer after help puts the product in lbl3.
        answer(page, QStringLiteral("12"));
        QCOMPARE(text(page, QStringLiteral("lbl3")), QStringLiteral("12"));
        click(page, QStringLiteral("cmdSuivant"));
        QCOMPARE(text(page, QStringLiteral("lblNb1")), QStringLiteral("1"));
        for (int i = 0; i < 100; ++i)
            QCOMPARE(shown(page, member(QStringLiteral("Carré"), i)), i < 3);
        // One column of three rows.
        QCOMPARE(widget(page, member(QStringLiteral("Carré"), 2))->x(),
                 widget(page, member(QStringLiteral("Carré"), 0))->x());
    }

    void wholeRunWritesLevel3()
    {
        testing::WorkDir dir;
        Clock::setToday(QDate(2024, 11, 8));
        // openRun starts a run on tables 2 and 9; answering all five products right gives 100.
        QWidget *page = openRun(dir, 3, QStringLiteral("frmCalcProdAvec"), {2, 9});
        QVERIFY(page);
        answerRightFromTo(page, 1, 5);
        // The tables field lists each chosen table followed by a blank, "2 9 ".
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")),
                 QByteArray("   3          100              08/11/2024          2 9 \r\n\r\n"));
        Clock::setToday(std::nullopt);
    }
};

QTEST_MAIN(TestLevel3)
#include "tst_level03.moc"
