// Level 1 (frmProduit): the grid of columns x rows, answers in either
// order, the help sentences, the correction, the wrong count.

#include "LevelDriving.h"

#include "core/Platform.h"
#include "core/Ui.h"
#include "levels/LevelLogic.h"

using namespace quillaro;
using namespace leveltest;

namespace {
const QString kPage = QStringLiteral("frmProduit");
}

// Each private slot is a QtTest test function; a slot named X_data feeds rows to the slot X, which
// reads them back with QFETCH under the same column names.
class TestLevel1 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls cleanup after every test function, so each test starts from reset pages rather
    // than from those the previous test opened.
    void cleanup() { testing::resetPages(); }

    // The expected sentences show the wording rule: a count of one takes the singular with one
    // blank before it, and a count above one takes the plural with two blanks, e.g. 7 columns and
    // 3 rows give "de  3 lignes et de  7 colonnes".
    void helpSentence_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("one square") << 1 << 1 << QStringLiteral("Le quadrillage se compose de 1 ligne et de 1 colonne.");
        QTest::newRow("one row of five")
            << 5 << 1 << QStringLiteral("Le quadrillage se compose de 1 ligne et de  5 colonnes.");
        QTest::newRow("four rows of one")
            << 1 << 4 << QStringLiteral("Le quadrillage se compose de  4 lignes et de 1 colonne.");
        QTest::newRow("three rows of seven")
            << 7 << 3 << QStringLiteral("Le quadrillage se compose de  3 lignes et de  7 colonnes.");
        QTest::newRow("ten rows of ten")
            << 10 << 10 << QStringLiteral("Le quadrillage se compose de  10 lignes et de  10 colonnes.");
    }
    void helpSentence()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(QString, sentence);
        // gridHelp takes columns first and rows second, while the sentence names the rows first.
        QCOMPARE(gridHelp({columns, rows}), sentence);
    }

    // Rows are checked against a grid of 7 columns and 3 rows. Only the two factors pass, in
    // either order. Each cell is compared as typed text, so a leading zero or a trailing blank
    // fails even though the number is the same.
    void eitherOrder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("right");
        QTest::newRow("columns, rows") << QStringLiteral("7") << QStringLiteral("3") << true;
        QTest::newRow("rows, columns") << QStringLiteral("3") << QStringLiteral("7") << true;
        // 21 and 1 multiply to the right product but are not the grid's factors, so they are
        // refused.
        QTest::newRow("product and 1") << QStringLiteral("21") << QStringLiteral("1") << false;
        QTest::newRow("same twice") << QStringLiteral("7") << QStringLiteral("7") << false;
        QTest::newRow("leading zero") << QStringLiteral("07") << QStringLiteral("3") << false;
        QTest::newRow("blank") << QStringLiteral("7") << QStringLiteral("3 ") << false;
    }
    void eitherOrder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, right);
        QCOMPARE(isGridAnswer({7, 3}, first, second), right);
    }

    void runStartsAtLoad()
    {
        testing::WorkDir dir;
        // The two scripted draws give 7 columns, then 3 rows, the shape every check below relies
        // on.
        Rng::setPageScript({rnd(10, 7), rnd(10, 3)});
        QWidget *page = openLevel(dir, 1, kPage);
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("Ecrire le produit correspondant au quadrillage affiché"));
        QCOMPARE(text(page, QStringLiteral("lblNiveau")), QStringLiteral("Niveau 1"));
        QCOMPARE(text(page, QStringLiteral("Label1")), QStringLiteral("Ecrire le produit"));
        QCOMPARE(text(page, QStringLiteral("lblNbEssais")), QStringLiteral("1"));
        QVERIFY(enabled(page, QStringLiteral("cmdValider")));
        // The page has no start button and no CarréD squares, so the run starts as soon as the
        // page loads, already on attempt 1.
        QVERIFY(!widget(page, QStringLiteral("cmdCommencer")));
        QVERIFY(!widget(page, QStringLiteral("CarréD(0)")));
        QCOMPARE(text(page, QStringLiteral("lblConsigne")),
                 QStringLiteral("Tape les deux nombres du produit dans les cases ci-dessous, puis clique sur Valider."));
        QVERIFY(shown(page, QStringLiteral("lblConsigne")));
        // All hundred squares exist, and only the first 7 × 3 = 21 are visible, filled row by row.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(shown(page, member(QStringLiteral("Carré"), i)), i < 21);
        // Three rows of seven: square 7 starts the second row.
        QCOMPARE(widget(page, member(QStringLiteral("Carré"), 7))->x(),
                 widget(page, member(QStringLiteral("Carré"), 0))->x());
        QVERIFY(widget(page, member(QStringLiteral("Carré"), 7))->y()
                > widget(page, member(QStringLiteral("Carré"), 6))->y());
    }

    // The rows cover the extremes: one square, one row, one column and a full 10 × 10 grid.
    void gridShapes_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("one square") << 1 << 1;
        QTest::newRow("one row of five") << 5 << 1;
        QTest::newRow("ten rows of ten") << 10 << 10;
        QTest::newRow("four rows of one") << 1 << 4;
    }
    void gridShapes()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        testing::WorkDir dir;
        Rng::setPageScript({rnd(10, columns), rnd(10, rows)});
        QWidget *page = openLevel(dir, 1, kPage);
        QVERIFY(page);
        for (int i = 0; i < 100; ++i) {
            const QString name = member(QStringLiteral("Carré"), i);
            QCOMPARE(shown(page, name), i < columns * rows);
            // Squares sit on a 600-unit pitch from 480 across and 2280 down before ui::px scales
            // them. With 5 columns, square 7 is column 2, row 1, at px(1680), px(2880).
            if (i < columns * rows)
                QCOMPARE(widget(page, name)->pos(),
                         QPoint(ui::px(480 + 600 * (i % columns)), ui::px(2280 + 600 * (i / columns))));
        }
        // Square 99 is checked even when hidden, so the page must be tall enough for the
        // bottom-right square of a full grid.
        QVERIFY(widget(page, member(QStringLiteral("Carré"), 99))->geometry().bottom() < page->height());
    }

    // Without a script, the test fills only the first cell. It must get the message, with no
    // mistake counted: no Faux mark, and Valider and Text2 still usable so the pupil can finish.
    void bothCellsNeeded()
    {
        testing::WorkDir dir;
        QWidget *page = openLevel(dir, 1, kPage);
        QVERIFY(page);
        type(page, QStringLiteral("Text1"), QStringLiteral("4"));
        // The list must hold exactly one box, the one asking for both cells.
        const QStringList boxes = boxesDuring([&] { click(page, QStringLiteral("cmdValider")); });
        QCOMPARE(boxes, QStringList{QStringLiteral("Tu n'as pas tapé un nombre dans les deux cases !")});
        QVERIFY(enabled(page, QStringLiteral("cmdValider")));
        QVERIFY(enabled(page, QStringLiteral("Text2")));
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
    }

    void helpKeepsEntriesAndCorrectionShowsColumnsThenRows()
    {
        testing::WorkDir dir;
        Rng::setPageScript({rnd(10, 7), rnd(10, 3)});
        QWidget *page = openLevel(dir, 1, kPage);
        QVERIFY(page);
        type(page, QStringLiteral("Text1"), QStringLiteral("21"));
        type(page, QStringLiteral("Text2"), QStringLiteral("1"));
        click(page, QStringLiteral("cmdValider"));
        // After the first mistake, the Faux mark and the help button appear, the cells lock and
        // the instructions hide until help is taken.
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("cmdAide")));
        QVERIFY(!enabled(page, QStringLiteral("Text1")));
        QVERIFY(!shown(page, QStringLiteral("lblConsigne")));

        // Help hides the error marks, shows the instructions again with the rows-first sentence,
        // unlocks the cells and keeps the wrong entries for the pupil to edit.
        click(page, QStringLiteral("cmdAide"));
        QVERIFY(!shown(page, QStringLiteral("cmdAide")));
        QVERIFY(!shown(page, QStringLiteral("Shape1")));
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("lblConsigne")));
        QCOMPARE(text(page, QStringLiteral("lblAide")),
                 QStringLiteral("Le quadrillage se compose de  3 lignes et de  7 colonnes."));
        QVERIFY(shown(page, QStringLiteral("lblAide")));
        QVERIFY(enabled(page, QStringLiteral("Text1")));
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text1"))->text(), QStringLiteral("21"));
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text2"))->text(), QStringLiteral("1"));

        // Second wrong answer: no "Faux", only the correction button.
        click(page, QStringLiteral("cmdValider"));
        // Unlike the first mistake, help is no longer offered, and the cells stay locked until the
        // correction is asked for.
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("cmdCorrection")));
        QVERIFY(!shown(page, QStringLiteral("cmdAide")));
        QVERIFY(!enabled(page, QStringLiteral("Text1")));

        // The correction shows the instructions in red and puts the factors, columns first (7 then
        // 3), in lbl1 and lbl2 in place of the cells. The score label stays empty.
        click(page, QStringLiteral("cmdCorrection"));
        QCOMPARE(text(page, QStringLiteral("lblConsigne")),
                 QStringLiteral("Tu t'es encore trompé ! Regarde ci-dessous le produit correspondant au quadrillage."));
        QCOMPARE(label(page, QStringLiteral("lblConsigne"))->palette().color(QPalette::WindowText),
                 QColor(0xFF, 0, 0));
        QCOMPARE(text(page, QStringLiteral("lbl1")), QStringLiteral("7"));
        QCOMPARE(text(page, QStringLiteral("lbl2")), QStringLiteral("3"));
        QVERIFY(shown(page, QStringLiteral("lbl1")));
        QVERIFY(!shown(page, QStringLiteral("Text1")));
        QVERIFY(enabled(page, QStringLiteral("cmdSuivant")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QString());

        // Next counts a second attempt, gives back empty cells, hides the correction and help, and
        // leaves the instructions in magenta (0xFF, 0, 0xFF).
        click(page, QStringLiteral("cmdSuivant"));
        QCOMPARE(text(page, QStringLiteral("lblNbEssais")), QStringLiteral("2"));
        QVERIFY(shown(page, QStringLiteral("Text1")));
        QVERIFY(!shown(page, QStringLiteral("lbl1")));
        QVERIFY(!shown(page, QStringLiteral("lblAide")));
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text1"))->text(), QString());
        QCOMPARE(label(page, QStringLiteral("lblConsigne"))->palette().color(QPalette::WindowText),
                 QColor(0xFF, 0, 0xFF));
    }

    void wholeRunWritesAllTables()
    {
        testing::WorkDir dir;
        // The date is fixed so the saved line carries a known day, written day/month/year as
        // 05/03/2007.
        Clock::setToday(QDate(2007, 3, 5));
        // Five grids; the fourth answered rows first and after the help.
        Rng::setPageScript({rnd(10, 7), rnd(10, 3), rnd(10, 1), rnd(10, 1), rnd(10, 10), rnd(10, 10),
                            rnd(10, 2), rnd(10, 9), rnd(10, 5), rnd(10, 1)});
        QWidget *page = openLevel(dir, 1, kPage);
        QVERIFY(page);
        // The fourth and fifth pairs give rows before columns (2 × 9 as 9, 2; 5 × 1 as 1, 5),
        // which the either-order rule must accept.
        const QList<QPair<QString, QString>> answers{{"7", "3"}, {"1", "1"}, {"10", "10"}, {"9", "2"}, {"1", "5"}};
        for (int n = 0; n < 5; ++n) {
            // Before the fourth answer, a wrong pair 2, 2 and the help make that product right
            // only after help.
            if (n == 3) {
                type(page, QStringLiteral("Text1"), QStringLiteral("2"));
                type(page, QStringLiteral("Text2"), QStringLiteral("2"));
                click(page, QStringLiteral("cmdValider"));
                click(page, QStringLiteral("cmdAide"));
            }
            type(page, QStringLiteral("Text1"), answers[n].first);
            type(page, QStringLiteral("Text2"), answers[n].second);
            click(page, QStringLiteral("cmdValider"));
            // Label3 appears after each right answer; the failure message names the product index.
            QVERIFY2(shown(page, QStringLiteral("Label3")), qPrintable(QString::number(n)));
            if (n < 4)
                click(page, QStringLiteral("cmdSuivant"));
        }
        // 92 is consistent with four products right at the first try at 20 each and one right
        // after help at 12, the amounts the level 2 and level 4 tests show for those cases.
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("92"));
        // The saved line holds level, score, date and the tables label in fixed columns, followed
        // by two CRLF pairs.
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")),
                 QByteArray("   1           92              05/03/2007          Toutes les tables\r\n\r\n"));
        // At the end, Timer2 is running and only Close remains as the way out.
        QVERIFY(timer(page, QStringLiteral("Timer2"))->isActive());
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
    }
};

// QTEST_MAIN builds main for this test class. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestLevel1)
#include "tst_level01.moc"
