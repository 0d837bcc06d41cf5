/*
 * Tests the multiplication table drill in two layers. TableDrillLogic is tested alone, fed a
 * seeded or scripted Rng: which rows a turn hides, how typed answers are marked, and which buttons
 * are enabled. The "frmTable" window is tested as opened by either start page's "mnuTable<n>"
 * item, read through its indexed child widgets. Rng::setPageScript fixes the draws of
 * Rng::forPage, so a turn hides known rows; the window tests set the script before the drill
 * opens. A turn runs eraseThree, then validate, then correct or a new eraseThree. cleanup resets
 * the pages between tests.
 */
#include "TestSupport.h"

#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"
#include "app/Startup.h"
#include "drill/TableDrillLogic.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

using namespace quillaro;
using Logic = TableDrillLogic;

namespace {
// Draws that hide rows 1, 4 and 8 (2 X t, 5 X t, 9 X t) in that order;
// the second 0.4 hits row 4 again and is drawn anew.
const QList<double> kRows1_4_8 = {0.05, 0.4, 0.4, 0.8};

// Builds an indexed object name such as "txtRésult(4)"; base is read as UTF-8 because several
// names carry accented letters.
QString name(const char *base, int i)
{
    return QString::fromUtf8(base) + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
}

// Expected enabled states of Effacer, Valider and Correction, in that order; checkButtons also
// requires Fermer to be enabled in every state.
struct Buttons
{
    bool erase, validate, correction;
};
} // namespace

class TestTableDrill : public QObject
{
    Q_OBJECT

    QWidget *drill() { return testing::window(QStringLiteral("frmTable")); }
    // Each helper asks testing::window for the drill again on every call, so after the drill is
    // closed and a table is chosen again they reach the new window.
    QLabel *label(const char *base, int i) { return testing::child<QLabel>(drill(), name(base, i)); }
    QLineEdit *box(int i) { return testing::child<QLineEdit>(drill(), name("txtRésult", i)); }
    QPushButton *button(const char *n) { return testing::child<QPushButton>(drill(), QString::fromUtf8(n)); }
    void click(const char *n) { QTest::mouseClick(button(n), Qt::LeftButton); }

    // Triggers "mnuTable<table>" of the given start page; that item opens the drill, or switches
    // an open drill to the new table.
    void chooseTable(StartPage *page, int table)
    {
        page->item(QStringLiteral("mnuTable%1").arg(table))->trigger();
    }

    // The rows whose answer box shows.
    QList<int> boxesShown()
    {
        QList<int> rows;
        for (int i = 0; i < Logic::kRows; ++i)
            if (box(i)->isVisible())
                rows << i;
        return rows;
    }
    // The rows, in ascending order, whose label named base (lblJuste or lblFaux) is visible; an
    // empty list means no mark shows.
    QList<int> marksShown(const char *base)
    {
        QList<int> rows;
        for (int i = 0; i < Logic::kRows; ++i)
            if (label(base, i)->isVisible())
                rows << i;
        return rows;
    }
    // Fermer stays enabled in every state of a turn, so it is checked without an expected value.
    void checkButtons(const Buttons &expected)
    {
        QCOMPARE(button("cmdEffacer")->isEnabled(), expected.erase);
        QCOMPARE(button("cmdValider")->isEnabled(), expected.validate);
        QCOMPARE(button("cmdCorrection")->isEnabled(), expected.correction);
        QVERIFY(button("cmdFermer")->isEnabled());
    }

private Q_SLOTS:
    // Resets the pages after each test, so a drill left open does not carry its turn into the next
    // test.
    void cleanup() { testing::resetPages(); }

    // ---------------------------------------------------------------- logic

    void hiddenRowsAreThreeDifferentRowsButNeverTheFirst()
    {
        // Over 300 seeds with ten turns each, every turn hides kHiddenPerTurn distinct rows
        // between 1 and 9, and isHidden agrees with hiddenRows for all rows. Row 0 (1 X t) is
        // never hidden, yet rows 1 to 9 each get hidden at least once.
        QSet<int> everHidden;
        for (quint32 seed = 1; seed <= 300; ++seed) {
            Rng rng(seed);
            Logic logic(rng, 7);
            for (int turn = 0; turn < 10; ++turn) {
                logic.eraseThree();
                const auto rows = logic.hiddenRows();
                QSet<int> distinct(rows.begin(), rows.end());
                QCOMPARE(distinct.size(), Logic::kHiddenPerTurn);
                for (int r : rows) {
                    QVERIFY2(r >= 1 && r <= 9, qPrintable(QString::number(r)));
                    everHidden << r;
                }
                for (int i = 0; i < Logic::kRows; ++i)
                    QCOMPARE(logic.isHidden(i), distinct.contains(i));
            }
        }
        // Every row but 1 X t takes its turn.
        QCOMPARE(everHidden, QSet<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }

    void aRowDrawnTwiceIsDrawnAgain()
    {
        // The script draws row 4 twice; the repeat is drawn anew and gives row 8, so hiddenRows
        // keeps draw order: 1, 4, 8.
        Rng::setPageScript(kRows1_4_8);
        Rng rng = Rng::forPage();
        Logic logic(rng, 7);
        logic.eraseThree();
        QCOMPARE(logic.hiddenRows(), (std::array<int, 3>{1, 4, 8}));
    }

    // Each answer is compared exactly with the product's text. A blank, a leading zero, a plus
    // sign or a word makes it wrong. Any empty box stops the check with no marks at all.
    void validation_data()
    {
        QTest::addColumn<QStringList>("answers"); // rows 1, 4, 8 of table 7: 14, 35, 63
        QTest::addColumn<QList<int>>("marks");    // 0 none, 1 right, 2 wrong
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("erase");
        QTest::addColumn<bool>("validate");
        QTest::addColumn<bool>("correction");

        // All right leaves only Effacer enabled for a new turn; from the next row on, any wrong
        // answer leaves only Correction enabled.
        QTest::newRow("three right") << QStringList{"14", "35", "63"} << QList<int>{1, 1, 1} << true << true
                                     << false << false;
        QTest::newRow("blank before") << QStringList{" 14", "35", "63"} << QList<int>{2, 1, 1} << true << false
                                      << false << true;
        QTest::newRow("blank after") << QStringList{"14", "35 ", "63"} << QList<int>{1, 2, 1} << true << false
                                     << false << true;
        QTest::newRow("leading zero") << QStringList{"014", "35", "63"} << QList<int>{2, 1, 1} << true << false
                                      << false << true;
        QTest::newRow("plus sign") << QStringList{"14", "35", "+63"} << QList<int>{1, 1, 2} << true << false
                                   << false << true;
        QTest::newRow("words") << QStringList{"quatorze", "35", "63"} << QList<int>{2, 1, 1} << true << false
                               << false << true;
        // A lone blank is not empty: the box counts as filled, and its row is marked wrong.
        QTest::newRow("only a blank") << QStringList{"14", " ", "63"} << QList<int>{1, 2, 1} << true << false
                                      << false << true;
        QTest::newRow("all wrong") << QStringList{"15", "36", "64"} << QList<int>{2, 2, 2} << true << false
                                   << false << true;
        // One empty box leaves every mark at none and keeps both Effacer and Valider enabled, even
        // when the other answers are wrong, as in the next row.
        QTest::newRow("one empty") << QStringList{"14", "", "63"} << QList<int>{0, 0, 0} << false << true
                                   << true << false;
        QTest::newRow("first empty, others wrong") << QStringList{"", "1", "2"} << QList<int>{0, 0, 0} << false
                                                   << true << true << false;
    }
    void validation()
    {
        QFETCH(QStringList, answers);
        QFETCH(QList<int>, marks);
        QFETCH(bool, checked);
        QFETCH(bool, erase);
        QFETCH(bool, validate);
        QFETCH(bool, correction);

        Rng::setPageScript(kRows1_4_8);
        Rng rng = Rng::forPage();
        Logic logic(rng, 7);
        logic.eraseThree();
        QVERIFY(logic.instructionVisible());
        std::array<QString, Logic::kRows> typed;
        typed[1] = answers[0];
        typed[4] = answers[1];
        typed[8] = answers[2];
        // Text in a row that is not hidden is never read.
        typed[0] = typed[2] = QStringLiteral("?");

        // validate returns Checked only when every hidden box holds some text; the marks below are
        // read either way.
        QCOMPARE(logic.validate(typed) == Logic::Validation::Checked, checked);
        const int rows[3] = {1, 4, 8};
        for (int k = 0; k < 3; ++k)
            QCOMPARE(int(logic.mark(rows[k])), marks[k]);
        // Row 0 holds "?" but is not hidden, so it is never marked.
        QCOMPARE(logic.mark(0), Logic::Mark::None);
        QCOMPARE(logic.eraseEnabled(), erase);
        QCOMPARE(logic.validateEnabled(), validate);
        QCOMPARE(logic.correctionEnabled(), correction);
        // The instruction hides after any validation, whether it checked the answers or stopped on
        // an empty box.
        QVERIFY(!logic.instructionVisible());
    }

    void newTurnAndCorrectionClearEverything()
    {
        // The three further draws give the second turn's rows, 1, 3 and 6, as checked below.
        Rng::setPageScript(kRows1_4_8 + QList<double>{0.0, 0.3, 0.6});
        Rng rng = Rng::forPage();
        Logic logic(rng, 4);
        QVERIFY(logic.eraseEnabled() && !logic.validateEnabled() && !logic.correctionEnabled());
        logic.eraseThree();
        // In table 4 the answers 8, 21 and 36 give Right, Wrong and Right, since 5 X 4 = 20.
        QVERIFY(!logic.eraseEnabled() && logic.validateEnabled() && !logic.correctionEnabled());
        std::array<QString, Logic::kRows> typed;
        typed[1] = QStringLiteral("8");
        typed[4] = QStringLiteral("21");
        typed[8] = QStringLiteral("36");
        logic.validate(typed);
        QCOMPARE(logic.mark(4), Logic::Mark::Wrong);

        // correct() shows every row again, clears all marks and leaves only Effacer enabled,
        // whatever the answers were.
        logic.correct();
        for (int i = 0; i < Logic::kRows; ++i) {
            QVERIFY(!logic.isHidden(i));
            QCOMPARE(logic.mark(i), Logic::Mark::None);
        }
        QVERIFY(logic.eraseEnabled() && !logic.validateEnabled() && !logic.correctionEnabled());

        // A new turn after a right one drops the old marks and rows.
        logic.eraseThree();
        QCOMPARE(logic.hiddenRows(), (std::array<int, 3>{1, 3, 6}));
        // typed[1] still holds "8" from the first turn, which is 2 X 4; with 16 = 4 X 4 and 28 = 7
        // X 4 all three answers are right, so the next eraseThree must clear three Right marks.
        typed[3] = QStringLiteral("16");
        typed[6] = QStringLiteral("28");
        logic.validate(typed);
        logic.eraseThree();
        for (int i = 0; i < Logic::kRows; ++i)
            QCOMPARE(logic.mark(i), Logic::Mark::None);
    }

    void changingTheTableKeepsTheTurn()
    {
        Rng::setPageScript(kRows1_4_8);
        Rng rng = Rng::forPage();
        Logic logic(rng, 7);
        logic.eraseThree();
        // setTable keeps the hidden rows and Valider enabled, and the marks then use the new
        // table: 2 X 3 = 6 makes 14 wrong, while 15 and 27 are right.
        logic.setTable(3);
        QCOMPARE(logic.hiddenRows(), (std::array<int, 3>{1, 4, 8}));
        QVERIFY(logic.validateEnabled());
        std::array<QString, Logic::kRows> typed;
        typed[1] = QStringLiteral("14"); // 2 X 7, no longer right
        typed[4] = QStringLiteral("15");
        typed[8] = QStringLiteral("27");
        logic.validate(typed);
        QCOMPARE(logic.mark(1), Logic::Mark::Wrong);
        QCOMPARE(logic.mark(4), Logic::Mark::Right);
        QCOMPARE(logic.mark(8), Logic::Mark::Right);
    }

    // --------------------------------------------------------------- window

    void eachTableFromEitherStartPage_data()
    {
        // Sixteen rows: tables 2 to 9, opened once from each start page.
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("table");
        for (int page = 0; page < 2; ++page)
            for (int t = 2; t <= 9; ++t)
                QTest::addRow("%s, table %d", page ? "frmSuite" : "frmDébut", t) << bool(page) << t;
    }
    void eachTableFromEitherStartPage()
    {
        QFETCH(bool, second);
        QFETCH(int, table);
        testing::WorkDir dir;
        openFirstStartPage();
        chooseTable(second ? Shell::secondPage() : Shell::firstPage(), table);
        QVERIFY(drill());
        QVERIFY(drill()->isVisible());
        QCOMPARE(drill()->windowTitle(), QStringLiteral("Table de multiplication"));
        QCOMPARE(testing::child<QLabel>(drill(), QStringLiteral("lblTable"))->text(), QString::number(table));
        // The last row, index 9, is 10 times the table, for example 70 for table 7.
        QCOMPARE(label("lblRésult", 9)->text(), QString::number(10 * table));
        // The start pages stay usable.
        QVERIFY(Shell::firstPage()->isEnabled());
    }

    void tableSeven()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        chooseTable(Shell::firstPage(), 7);
        QCOMPARE(testing::child<QLabel>(drill(), QStringLiteral("lblTitre"))->text(),
                 QStringLiteral("Table de multiplication de"));
        for (int i = 0; i < Logic::kRows; ++i) {
            // The five labels of a row join into, for example, "3X7=21" for index 2.
            const QString row = label("lblProd", i)->text() + label("lblSigne", i)->text() +
                                label("lblMult", i)->text() + label("Label1", i)->text() +
                                label("lblRésult", i)->text();
            QCOMPARE(row, QStringLiteral("%1X7=%2").arg(i + 1).arg(7 * (i + 1)));
            QVERIFY(label("lblRésult", i)->isVisible());
            // Each answer box takes exactly the geometry of its row's result label.
            QCOMPARE(box(i)->geometry(), label("lblRésult", i)->geometry());
            QCOMPARE(box(i)->toolTip(), QStringLiteral("Clique ici, puis tape le nombre manquant."));
        }
        // Two columns of five rows.
        QCOMPARE(label("lblProd", 5)->y(), label("lblProd", 0)->y());
        QVERIFY(label("lblProd", 5)->x() > label("lblFaux", 0)->x());
        // Rows within a column lie 48 pixels apart.
        QCOMPARE(label("lblProd", 1)->y() - label("lblProd", 0)->y(), 48);
        // Before any turn no box or mark shows, the instruction is hidden and only Effacer is
        // enabled.
        QCOMPARE(boxesShown(), QList<int>());
        QCOMPARE(marksShown("lblJuste") + marksShown("lblFaux"), QList<int>());
        QVERIFY(!testing::child<QLabel>(drill(), QStringLiteral("lblConsigne"))->isVisible());
        checkButtons({true, false, false});
        QCOMPARE(button("cmdEffacer")->text(), QStringLiteral("&Effacer 3 résultats"));
        QCOMPARE(button("cmdCorrection")->text(), QStringLiteral("&Correction"));

        // Effacer shows three empty boxes, never in row 0, shows the instruction and leaves only
        // Valider enabled.
        click("cmdEffacer");
        const QList<int> shown = boxesShown();
        QCOMPARE(shown.size(), 3);
        QVERIFY(!shown.contains(0));
        for (int r : shown)
            QVERIFY(box(r)->text().isEmpty());
        auto *instruction = testing::child<QLabel>(drill(), QStringLiteral("lblConsigne"));
        QVERIFY(instruction->isVisible());
        QCOMPARE(instruction->text(),
                 QStringLiteral("Clique dans chacune des cases, complète le résultat manquant, enfin clique sur Valider."));
        checkButtons({false, true, false});
    }

    void turnWithOneWrongAnswer_data()
    {
        QTest::addColumn<QString>("wrong");
        QTest::newRow("blank before") << QStringLiteral(" 14");
        QTest::newRow("leading zero") << QStringLiteral("014");
        QTest::newRow("plainly wrong") << QStringLiteral("15");
    }
    void turnWithOneWrongAnswer()
    {
        QFETCH(QString, wrong);
        testing::WorkDir dir;
        Rng::setPageScript(kRows1_4_8);
        openFirstStartPage();
        chooseTable(Shell::firstPage(), 7);
        click("cmdEffacer");
        QCOMPARE(boxesShown(), QList<int>({1, 4, 8}));

        QTest::keyClicks(box(1), wrong);
        QTest::keyClicks(box(4), QStringLiteral("35"));
        QTest::keyClicks(box(8), QStringLiteral("63"));
        // A wrong answer brings no message box: the marks show instead, and only Correction is
        // enabled.
        QCOMPARE(testing::withMessageBoxes([&] { click("cmdValider"); }), QStringList());
        QCOMPARE(marksShown("lblJuste"), QList<int>({4, 8}));
        QCOMPARE(marksShown("lblFaux"), QList<int>({1}));
        checkButtons({false, false, true});

        // The correction hides every box and mark, shows all ten results and returns to the state
        // before the turn.
        click("cmdCorrection");
        QCOMPARE(boxesShown(), QList<int>());
        QCOMPARE(marksShown("lblJuste") + marksShown("lblFaux"), QList<int>());
        for (int i = 0; i < Logic::kRows; ++i)
            QVERIFY(label("lblRésult", i)->isVisible());
        checkButtons({true, false, false});
    }

    void emptyBoxIsReported()
    {
        testing::WorkDir dir;
        // After the first turn's rows 1, 4 and 8, the further draws give the second turn's rows 1,
        // 5 and 7.
        Rng::setPageScript(kRows1_4_8 + QList<double>{0.05, 0.5, 0.7});
        openFirstStartPage();
        chooseTable(Shell::secondPage(), 7);
        // A first turn, all right, leaves its marks.
        click("cmdEffacer");
        QTest::keyClicks(box(1), QStringLiteral("14"));
        QTest::keyClicks(box(4), QStringLiteral("35"));
        QTest::keyClicks(box(8), QStringLiteral("63"));
        click("cmdValider");
        QCOMPARE(marksShown("lblJuste"), QList<int>({1, 4, 8}));
        checkButtons({true, false, false});

        // The second turn hides rows 1, 5 and 7; one stays empty.
        click("cmdEffacer");
        QCOMPARE(boxesShown(), QList<int>({1, 5, 7}));
        // Row 1 held "14" in the first turn; a new turn starts with its boxes empty.
        QVERIFY(box(1)->text().isEmpty());
        QTest::keyClicks(box(1), QStringLiteral("14"));
        QTest::keyClicks(box(7), QStringLiteral("56"));
        // Box 5 is empty, so a message reports it, no mark shows, the boxes stay, and Effacer and
        // Valider both stay enabled.
        QCOMPARE(testing::withMessageBoxes([&] { click("cmdValider"); }),
                 QStringList{QStringLiteral("Tu n'as pas complété toutes les cases !")});
        QCOMPARE(marksShown("lblJuste") + marksShown("lblFaux"), QList<int>());
        QCOMPARE(boxesShown(), QList<int>({1, 5, 7}));
        checkButtons({true, true, false});

        // The turn goes on: Enter validates.
        drill()->activateWindow();
        // Waits until the drill is the active window, so that the key clicks and Return are sent
        // to it.
        QVERIFY(QTest::qWaitForWindowActive(drill()));
        QTest::keyClicks(box(5), QStringLiteral("42"));
        QTest::keyClick(box(5), Qt::Key_Return);
        // 14, 42 and 56 are 2, 6 and 8 times 7, so all three rows are marked right.
        QCOMPARE(marksShown("lblJuste"), QList<int>({1, 5, 7}));
        checkButtons({true, false, false});
    }

    void anotherTableDuringATurn()
    {
        testing::WorkDir dir;
        Rng::setPageScript(kRows1_4_8);
        openFirstStartPage();
        chooseTable(Shell::firstPage(), 7);
        click("cmdEffacer");
        QTest::keyClicks(box(1), QStringLiteral("14"));
        QTest::keyClicks(box(4), QStringLiteral("15"));

        // The other start page switches the same drill to table 3: the rows show the new products,
        // while the hidden rows, the typed text and the button states stay.
        chooseTable(Shell::secondPage(), 3);
        QCOMPARE(testing::child<QLabel>(drill(), QStringLiteral("lblTable"))->text(), QStringLiteral("3"));
        for (int i = 0; i < Logic::kRows; ++i) {
            QCOMPARE(label("lblMult", i)->text(), QStringLiteral("3"));
            QCOMPARE(label("lblRésult", i)->text(), QString::number(3 * (i + 1)));
        }
        QCOMPARE(boxesShown(), QList<int>({1, 4, 8}));
        QCOMPARE(box(1)->text(), QStringLiteral("14"));
        QCOMPARE(box(4)->text(), QStringLiteral("15"));
        checkButtons({false, true, false});

        // Against table 3, 2 X 3 = 6 makes "14" wrong, while 15 = 5 X 3 and 27 = 9 X 3 are right.
        QTest::keyClicks(box(8), QStringLiteral("27"));
        click("cmdValider");
        QCOMPARE(marksShown("lblJuste"), QList<int>({4, 8}));
        QCOMPARE(marksShown("lblFaux"), QList<int>({1}));
    }

    void closingDiscardsTheTurn()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        chooseTable(Shell::firstPage(), 5);
        click("cmdEffacer");
        QVERIFY(QTest::qWaitForWindowActive(drill()));
        QTest::keyClick(drill(), Qt::Key_Escape); // Fermer is the cancel button
        // Runs the posted deferred deletions, so the closed drill is destroyed before the check
        // that no "frmTable" window remains.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!drill());

        // The new drill for table 6 starts without the discarded turn: no box shows, only Effacer
        // is enabled, and index 2 shows 3 X 6 = 18.
        chooseTable(Shell::firstPage(), 6);
        QCOMPARE(boxesShown(), QList<int>());
        checkButtons({true, false, false});
        QCOMPARE(label("lblRésult", 2)->text(), QStringLiteral("18"));
    }
};

// QTEST_MAIN makes a full application object, because the drill and the start pages are widgets.
QTEST_MAIN(TestTableDrill)
#include "tst_tabledrill.moc"
