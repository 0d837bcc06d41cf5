// The run on a real level page (level 4, frmCalcProdSans), offscreen,
// driven as a pupil drives it: table squares, Commencer, answers, help,
// correction, the end of the run, the result line and the end windows.

#include "LevelDriving.h"

#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>

using namespace quillaro;
using namespace leveltest;

namespace {
// The object name of the level 4 page: it is used both to open the level and to look for its
// window.
const QString kPage = QStringLiteral("frmCalcProdSans");

// A wrong answer, the help, then a right (or again a wrong) answer.
void answerAfterHelp(QWidget *page, bool rightAtLast)
{
    // Adding 1 to the shown product makes the first answer always wrong. Clicking cmdAide then
    // gives the help. The second answer is the exact product, or the product + 1 for a second
    // wrong answer.
    answer(page, QString::number(shownProduct(page) + 1));
    click(page, QStringLiteral("cmdAide"));
    answer(page, QString::number(shownProduct(page) + (rightAtLast ? 0 : 1)));
}

// Builds the line the level appends to the pupil's results file. The level number comes first,
// padded to four bytes. A three-digit score gets 10 spaces and a two-digit one gets 11, so both
// end in the same column: "   4" + 10 + "100" and "   4" + 11 + "80" are each 17 bytes. The date
// is the one init() sets, written day first. The line ends with CRLF twice.
QByteArray resultLine(const char *score, const char *tables)
{
    return QByteArray("   4") + QByteArray(qstrcmp(score, "100") == 0 ? 10 : 11, ' ') + score
           + QByteArray(14, ' ') + "05/03/2007" + QByteArray(10, ' ') + tables + "\r\n\r\n";
}
} // namespace

// Drives the level 4 page through its buttons, squares and answer box, and checks what it shows,
// writes and opens at each step.
class TestExerciseRunGui : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Fixes today's date so the date in every expected result line is known in advance.
    void init() { Clock::setToday(QDate(2007, 3, 5)); }
    // Resets the pages between test functions, so each one opens its level afresh.
    void cleanup() { testing::resetPages(); }

    void pageLoad()
    {
        testing::WorkDir dir;
        // Opens level 4 for Paul in CM1, as the start page would, without starting a run.
        QWidget *page = openLevel(dir, 4, kPage, "Paul", "CM1");
        QVERIFY(page);
        QCOMPARE(page->windowTitle(), QStringLiteral("Calculer le produit de deux nombres de 1 chiffre sans quadrillage"));
        QCOMPARE(text(page, QStringLiteral("lblNiveau")), QStringLiteral("Niveau 4"));
        QCOMPARE(text(page, QStringLiteral("lblTitre")), QStringLiteral("QUILLARO"));
        QCOMPARE(text(page, QStringLiteral("lblNomElève")), QStringLiteral("Paul"));
        QCOMPARE(text(page, QStringLiteral("lblClasse")), QStringLiteral("CM1"));
        QCOMPARE(text(page, QStringLiteral("Label1")), QStringLiteral("Calculer le produit sans l'aide du quadrillage"));
        // Of the 100 squares, only Carré 40 to 48 are shown before a run, as the table squares
        // labelled 1 to 9 (Carré 40 shows "1", Carré 48 shows "9").
        for (int i = 0; i < 100; ++i) {
            const bool tableSquare = i >= 40 && i <= 48;
            QCOMPARE(shown(page, member(QStringLiteral("Carré"), i)), tableSquare);
            if (tableSquare)
                QCOMPARE(text(page, member(QStringLiteral("Carré"), i)), QString::number(i - 39));
        }
        QVERIFY(shown(page, QStringLiteral("Label4")));
        QVERIFY(shown(page, QStringLiteral("cmdCommencer")));
        // Validating, moving on and closing all wait for a run to start.
        for (const char *name : {"cmdValider", "cmdSuivant", "cmdFermer"})
            QVERIFY2(!enabled(page, QString::fromUtf8(name)), name);
        // The answer box, the help, the correction and the factors all stay hidden until Commencer
        // starts a run.
        for (const char *name : {"cmdAide", "Shape1", "cmdCorrection", "Shape2", "lblAide1", "lblAide2", "Label3",
                                 "lblFaux", "lblConsigne", "Text3", "lbl3", "lblNb1", "lblNb2", "Label5", "Label6"})
            QVERIFY2(!shown(page, QString::fromUtf8(name)), name);
        QCOMPARE(text(page, QStringLiteral("lblNbEssais")), QString());
        // The bar starts empty, and both end timers tick once a second. Timer2 is not running yet.
        QCOMPARE(testing::child<QProgressBar>(page, QStringLiteral("ProgressBar1"))->value(), 0);
        QVERIFY(!timer(page, QStringLiteral("Timer2"))->isActive());
        QCOMPARE(timer(page, QStringLiteral("Timer2"))->interval(), 1000);
        QCOMPARE(timer(page, QStringLiteral("Timer3"))->interval(), 1000);
    }

    // Clicking a table square turns it green and a second click turns it white again. With no
    // green square left, Commencer raises no message box and leaves the page choosing tables: the
    // help text stays, Validate is disabled and every table square is still shown.
    void commencerWithoutGreenSquareDoesNothing()
    {
        testing::WorkDir dir;
        QWidget *page = openLevel(dir, 4, kPage);
        QVERIFY(page);
        // A square clicked twice is white again.
        click(page, member(QStringLiteral("Carré"), 43));
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 43)), QColor(0x00, 0xFF, 0x00));
        click(page, member(QStringLiteral("Carré"), 43));
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 43)), QColor(0xFF, 0xFF, 0xFF));

        // Collects the texts of any message boxes raised while the lambda runs.
        const QStringList boxes = testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdCommencer")); });
        QVERIFY(boxes.isEmpty());
        QVERIFY(shown(page, QStringLiteral("cmdCommencer")));
        QVERIFY(shown(page, QStringLiteral("Label4")));
        QVERIFY(!enabled(page, QStringLiteral("cmdValider")));
        QVERIFY(!shown(page, QStringLiteral("Text3")));
        QCOMPARE(text(page, QStringLiteral("Label1")), QStringLiteral("Calculer le produit sans l'aide du quadrillage"));
        for (int i = 40; i <= 48; ++i)
            QVERIFY(shown(page, member(QStringLiteral("Carré"), i)));
    }

    // Five right first answers: 20 points each, the result line, frmBravo
    // from the first to the fourth second, on the real timers.
    void wholeRunOnTheRealTimers()
    {
        testing::WorkDir dir;
        // Starts a run with the tables chosen in the order 5 then 2; the caption still lists 2
        // before 5.
        QWidget *page = openRun(dir, 4, kPage, {5, 2});
        QVERIFY(page);

        QCOMPARE(text(page, QStringLiteral("Label1")), QStringLiteral("Tables :  2  5 "));
        QVERIFY(!shown(page, QStringLiteral("cmdCommencer")));
        QVERIFY(!shown(page, QStringLiteral("Label4")));
        QVERIFY(shown(page, QStringLiteral("lblConsigne")));
        QCOMPARE(text(page, QStringLiteral("lblConsigne")),
                 QStringLiteral("Ecris le résultat du produit dans le rectangle ci-dessous."));

        auto *bar = testing::child<QProgressBar>(page, QStringLiteral("ProgressBar1"));
        // lblNbEssais counts the products from 1 to 5, and lblNb2 holds the table factor, which
        // must be one of the two chosen tables.
        for (int n = 1; n <= 5; ++n) {
            QCOMPARE(text(page, QStringLiteral("lblNbEssais")), QString::number(n));
            const int table = text(page, QStringLiteral("lblNb2")).toInt();
            QVERIFY2(table == 2 || table == 5, qPrintable(QString::number(table)));
            QVERIFY(enabled(page, QStringLiteral("Text3")));
            // A right answer hides the answer box and shows the answer in lbl3 with Label3 and
            // Shape2. Points and bar both grow by 20, and Validate stays disabled until the next
            // product.
            answerRight(page);
            QVERIFY(shown(page, QStringLiteral("Label3")));
            QVERIFY(shown(page, QStringLiteral("Shape2")));
            QVERIFY(shown(page, QStringLiteral("lbl3")));
            QVERIFY(!shown(page, QStringLiteral("Text3")));
            QCOMPARE(text(page, QStringLiteral("lbl3")), QString::number(shownProduct(page)));
            QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QString::number(20 * n));
            QCOMPARE(bar->value(), 20 * n);
            QVERIFY(!enabled(page, QStringLiteral("cmdValider")));
            // Before the fifth product nothing is written to Paul.txt. cmdSuivant brings back an
            // empty answer box.
            if (n < 5) {
                QVERIFY(!dir.exists(QStringLiteral("Paul.txt")));
                QVERIFY(enabled(page, QStringLiteral("cmdSuivant")));
                click(page, QStringLiteral("cmdSuivant"));
                QVERIFY(!shown(page, QStringLiteral("Label3")));
                QVERIFY(shown(page, QStringLiteral("Text3")));
                QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text3"))->text(), QString());
            }
        }
        // After the fifth product the run is over: the page can only be closed. The result line is
        // appended and both start pages enable their results menu.
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")), resultLine("100", "2 5 "));
        QVERIFY(Shell::firstPage()->item(QStringLiteral("mnuLectRésultElève"))->isEnabled());
        QVERIFY(Shell::secondPage()->item(QStringLiteral("mnuLectRésultElève"))->isEnabled());

        // At 100 points the bravo timer (Timer2) runs, not the fin timer (Timer3).
        QVERIFY(timer(page, QStringLiteral("Timer2"))->isActive());
        QVERIFY(!timer(page, QStringLiteral("Timer3"))->isActive());
        QVERIFY(!testing::window(QStringLiteral("frmBravo")));
        // On the real one-second timer, frmBravo appears within 3 s and closes within 6 s, as the
        // bravo ticks go Show three times and then Close. frmFin never opens.
        QTRY_VERIFY_WITH_TIMEOUT(testing::window(QStringLiteral("frmBravo")), 3000);
        QVERIFY(!testing::window(QStringLiteral("frmFin")));
        QTRY_VERIFY_WITH_TIMEOUT(!testing::window(QStringLiteral("frmBravo")), 6000);

        // cmdFermer closes the level page itself.
        click(page, QStringLiteral("cmdFermer"));
        QTRY_VERIFY(!testing::window(kPage));
    }

    void runWithCorrectionEndsWithFin()
    {
        testing::WorkDir dir;
        // With only table 7 chosen, every product has 7 as its table factor.
        QWidget *page = openRun(dir, 4, kPage, {7});
        QVERIFY(page);
        QCOMPARE(text(page, QStringLiteral("lblNb2")), QStringLiteral("7"));

        // First product: wrong, help, wrong again, correction.
        const int first = shownProduct(page);
        // After a first wrong answer, only the help is open to the pupil. The answer box, Validate
        // and Suivant are disabled, and the wrong answer stays typed in the box.
        answer(page, QString::number(first + 1));
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("cmdAide")));
        QVERIFY(shown(page, QStringLiteral("Shape1")));
        QVERIFY(!enabled(page, QStringLiteral("Text3")));
        QVERIFY(!enabled(page, QStringLiteral("cmdValider")));
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text3"))->text(), QString::number(first + 1));

        // Taking the help disables cmdAide but leaves it shown. It swaps lblFaux for the help
        // labels and empties and re-enables the answer box for a second try.
        click(page, QStringLiteral("cmdAide"));
        QVERIFY(shown(page, QStringLiteral("cmdAide")));
        QVERIFY(!enabled(page, QStringLiteral("cmdAide")));
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("lblAide1")));
        QVERIFY(shown(page, QStringLiteral("Label5")));
        QVERIFY(shown(page, QStringLiteral("Label6")));
        QVERIFY(shown(page, QStringLiteral("lblConsigne")));
        QVERIFY(enabled(page, QStringLiteral("Text3")));
        QCOMPARE(testing::child<QLineEdit>(page, QStringLiteral("Text3"))->text(), QString());
        QVERIFY(enabled(page, QStringLiteral("cmdValider")));
        // The help grid: table-factor rows of other-factor squares.
        QVERIFY(shown(page, member(QStringLiteral("Carré"), first - 1)));
        QVERIFY(!shown(page, member(QStringLiteral("Carré"), first)));

        // A second wrong answer hides the help and shows cmdCorrection in place of cmdAide;
        // Suivant stays disabled.
        answer(page, QString::number(first + 1));
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QVERIFY(shown(page, QStringLiteral("cmdCorrection")));
        QVERIFY(!shown(page, QStringLiteral("cmdAide")));
        QVERIFY(!shown(page, QStringLiteral("lblAide1")));
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));

        // The correction writes the product into lbl3 without Shape2 and earns nothing. A first
        // product corrected leaves lblNbPoints empty rather than showing 0.
        click(page, QStringLiteral("cmdCorrection"));
        QVERIFY(!shown(page, QStringLiteral("cmdCorrection")));
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QCOMPARE(text(page, QStringLiteral("lblConsigne")), QStringLiteral("Le produit ci-dessus est égal à"));
        QCOMPARE(text(page, QStringLiteral("lbl3")), QString::number(first));
        QVERIFY(shown(page, QStringLiteral("lbl3")));
        QVERIFY(!shown(page, QStringLiteral("Shape2")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QString());
        // The help grid stays until the next product.
        QVERIFY(shown(page, member(QStringLiteral("Carré"), 0)));
        // Only after the correction can the pupil move on; cmdSuivant also takes the help grid
        // away.
        QVERIFY(enabled(page, QStringLiteral("cmdSuivant")));
        click(page, QStringLiteral("cmdSuivant"));
        QVERIFY(!shown(page, member(QStringLiteral("Carré"), 0)));
        QCOMPARE(text(page, QStringLiteral("lblConsigne")),
                 QStringLiteral("Ecris le résultat du produit dans le rectangle ci-dessous."));

        // Products 2 to 5 right at once give 4 × 20 = 80. That total is written to the file and
        // starts the fin timer (Timer3) instead of the bravo one.
        answerRightFromTo(page, 2, 5);
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("80"));
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")), resultLine("80", "7 "));
        QVERIFY(!timer(page, QStringLiteral("Timer2"))->isActive());
        QVERIFY(timer(page, QStringLiteral("Timer3"))->isActive());

        // The ticks are driven by hand. frmFin shows on the first two ticks and closes on the
        // third, and the timer stops; frmBravo never opens.
        tick(page, QStringLiteral("Timer3"));
        QVERIFY(testing::window(QStringLiteral("frmFin")));
        tick(page, QStringLiteral("Timer3"));
        QVERIFY(testing::window(QStringLiteral("frmFin")));
        tick(page, QStringLiteral("Timer3"));
        QTRY_VERIFY(!testing::window(QStringLiteral("frmFin")));
        QVERIFY(!testing::window(QStringLiteral("frmBravo")));
        QVERIFY(!timer(page, QStringLiteral("Timer3"))->isActive());
    }

    // Each helped product earns 12 instead of 20. One helped product gives 12 + 4 × 20 = 92, which
    // celebrates with frmBravo. Two give 24 + 3 × 20 = 84, which ends with frmFin.
    void pointsAfterHelp_data()
    {
        QTest::addColumn<int>("helpedProducts");
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("bravo");
        QTest::newRow("one helped: 92") << 1 << QStringLiteral("92") << true;
        QTest::newRow("two helped: 84") << 2 << QStringLiteral("84") << false;
    }
    void pointsAfterHelp()
    {
        QFETCH(int, helpedProducts);
        QFETCH(QString, score);
        QFETCH(bool, bravo);
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {3});
        QVERIFY(page);
        for (int n = 1; n <= 5; ++n) {
            if (n <= helpedProducts)
                answerAfterHelp(page, true);
            else
                answerRight(page);
            if (n < 5)
                click(page, QStringLiteral("cmdSuivant"));
        }
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), score);
        // One tick of the timer the score should start is enough to open its window, and only that
        // one of the two.
        tick(page, bravo ? QStringLiteral("Timer2") : QStringLiteral("Timer3"));
        QCOMPARE(testing::window(QStringLiteral("frmBravo")) != nullptr, bravo);
        QCOMPARE(testing::window(QStringLiteral("frmFin")) != nullptr, !bravo);
    }

    // Each text holds the product's digits but is not its exact decimal text. For a product of 42
    // these are " 42", "042", "42 ", "+42" and "42a", plus a huge negative and a number far too
    // large. All must be judged wrong.
    void exactTextOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("leading blank") << QStringLiteral(" %1");
        QTest::newRow("leading zero") << QStringLiteral("0%1");
        QTest::newRow("trailing blank") << QStringLiteral("%1 ");
        QTest::newRow("plus sign") << QStringLiteral("+%1");
        QTest::newRow("letters") << QStringLiteral("%1a");
        QTest::newRow("minus infinite") << QStringLiteral("-1E400");
        QTest::newRow("too large") << QStringLiteral("99999999999999999999%1");
    }
    void exactTextOnly()
    {
        QFETCH(QString, typed);
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {6});
        QVERIFY(page);
        // arg puts the shown product in place of %1.
        answer(page, typed.arg(shownProduct(page)));
        QVERIFY(shown(page, QStringLiteral("lblFaux")));
        QVERIFY(!shown(page, QStringLiteral("Label3")));
    }

    // Validating an empty box raises one message box and leaves the page waiting for an answer,
    // with no Faux and no help.
    void emptyAnswerIsRefused()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {4});
        QVERIFY(page);
        const QStringList boxes = testing::withMessageBoxes([&] { click(page, QStringLiteral("cmdValider")); });
        QCOMPARE(boxes, QStringList{QStringLiteral("Tu n'as pas tapé un nombre dans la case Résultat !")});
        QVERIFY(enabled(page, QStringLiteral("cmdValider")));
        QVERIFY(shown(page, QStringLiteral("lblConsigne")));
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QVERIFY(!shown(page, QStringLiteral("cmdAide")));
        // The attempt did not count: a right answer now earns 20.
        answerRight(page);
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("20"));
    }

    // Return in the answer box validates like cmdValider. A second Return on the page after
    // "Juste" leaves the points at 20.
    void enterValidates()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {8});
        QVERIFY(page);
        type(page, QStringLiteral("Text3"), QString::number(shownProduct(page)));
        QTest::keyClick(widget(page, QStringLiteral("Text3")), Qt::Key_Return);
        QVERIFY(shown(page, QStringLiteral("Label3")));
        // Enter while cmdValider is disabled does nothing.
        QTest::keyClick(page, Qt::Key_Return);
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("20"));
    }

    // While cmdValider is disabled, Enter does nothing, wherever the focus
    // has gone: after "Juste" the next product is not drawn, after "Faux"
    // the help is not given.
    void enterDoesNothingWhileValiderIsDisabled_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("after Juste") << true;
        QTest::newRow("after Faux") << false;
    }

    // The page is made the active window first, so the key clicks reach the widget that really has
    // the focus.
    void enterDoesNothingWhileValiderIsDisabled()
    {
        QFETCH(bool, right);
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {8});
        QVERIFY(page);
        Shell::bringToFront(page);
        QVERIFY(QTest::qWaitForWindowActive(page));
        // The two factors together show whether a new product has been drawn.
        const QString factors = text(page, QStringLiteral("lblNb1")) + text(page, QStringLiteral("lblNb2"));
        type(page, QStringLiteral("Text3"), QString::number(shownProduct(page) + (right ? 0 : 1)));
        QTest::keyClick(widget(page, QStringLiteral("Text3")), Qt::Key_Return);
        const QString outcome = right ? QStringLiteral("Label3") : QStringLiteral("lblFaux");
        QVERIFY(shown(page, outcome));
        QVERIFY(!enabled(page, QStringLiteral("cmdValider")));
        const QString points = text(page, QStringLiteral("lblNbPoints"));
        // A held Enter: no box may come up either.
        const QStringList boxes = testing::withMessageBoxes([&] {
            // Each Return goes to whatever has the focus at that moment, or to the page when
            // nothing does.
            for (int i = 0; i < 3; ++i) {
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : page, Qt::Key_Return);
            }
        });
        // No message box comes up, the outcome stays shown and the factors are the same. After
        // "Faux", cmdAide is still shown and enabled and the help has not been given. The points
        // have not moved.
        QCOMPARE(boxes, QStringList());
        QVERIFY(shown(page, outcome));
        QCOMPARE(text(page, QStringLiteral("lblNb1")) + text(page, QStringLiteral("lblNb2")), factors);
        QCOMPARE(shown(page, QStringLiteral("cmdAide")), !right);
        if (!right)
            QVERIFY(enabled(page, QStringLiteral("cmdAide")));
        QVERIFY(!shown(page, QStringLiteral("lblAide1")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), points);
    }

    // On the fifth product, a first wrong answer writes nothing and keeps cmdFermer disabled,
    // since the help is still to come. The second wrong answer ends the run with 4 × 20 = 80
    // written. The correction is still offered after that, and cmdSuivant stays disabled
    // throughout.
    void secondWrongOnLastProductEndsTheRun()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {2});
        QVERIFY(page);
        answerRightFromTo(page, 1, 4);
        answer(page, QString::number(shownProduct(page) + 1));
        QVERIFY(!dir.exists(QStringLiteral("Paul.txt"))); // a first wrong answer does not end the run
        QVERIFY(!enabled(page, QStringLiteral("cmdFermer")));
        click(page, QStringLiteral("cmdAide"));
        answer(page, QString::number(shownProduct(page) + 1));
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")), resultLine("80", "2 "));
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QVERIFY(shown(page, QStringLiteral("cmdCorrection")));
        click(page, QStringLiteral("cmdCorrection"));
        QCOMPARE(text(page, QStringLiteral("lbl3")), QString::number(shownProduct(page)));
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
    }

    // Closing the page after four right answers, before the run ends, leaves no results file.
    void closingMidRunWritesNothing()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {9});
        QVERIFY(page);
        answerRightFromTo(page, 1, 3);
        answerRight(page);
        page->close();
        QTRY_VERIFY(!testing::window(kPage));
        QVERIFY(!dir.exists(QStringLiteral("Paul.txt")));

        // Opening the level again starts a new run.
        click(testing::window(QStringLiteral("frmDébut")), QStringLiteral("cmd4"));
        page = testing::window(kPage);
        QVERIFY(page);
        QVERIFY(shown(page, QStringLiteral("cmdCommencer")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QString());
    }

    // frmBravo, opened by one bravo tick, closes along with the page when cmdFermer closes it.
    void closingThePageClosesItsCelebration()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {1});
        QVERIFY(page);
        answerRightFromTo(page, 1, 5);
        tick(page, QStringLiteral("Timer2"));
        QVERIFY(testing::window(QStringLiteral("frmBravo")));
        click(page, QStringLiteral("cmdFermer"));
        QTRY_VERIFY(!testing::window(kPage));
        QTRY_VERIFY(!testing::window(QStringLiteral("frmBravo")));
    }

    // A folder named Paul.txt cannot be appended to. The fifth right answer then raises exactly
    // one box, naming the file between French quotes. The run still ends as usual, and the bravo
    // timer starts.
    void unwritableResultsFileIsReported()
    {
        testing::WorkDir dir;
        QWidget *page = openLevel(dir, 4, kPage);
        QVERIFY(page);
        // A folder where the results file should be: it cannot be appended to.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Paul.txt")));
        startRun(page, {5});
        answerRightFromTo(page, 1, 4);
        const QStringList boxes = testing::withMessageBoxes([&] { answerRight(page); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].contains(QStringLiteral("« Paul.txt »")), qPrintable(boxes[0]));
        QVERIFY(boxes[0].startsWith(QStringLiteral("Le résultat n'a pas pu être enregistré")));
        // The run still ends normally.
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QVERIFY(timer(page, QStringLiteral("Timer2"))->isActive());
    }

    // The play count rises by one for a right answer only while the sound switch is on. A wrong
    // answer plays nothing even with the switch on.
    void successSoundFollowsTheSwitch()
    {
        testing::WorkDir dir;
        QWidget *page = openRun(dir, 4, kPage, {3});
        QVERIFY(page);
        setSound(false);
        int before = Sound::playCount();
        answerRight(page);
        QCOMPARE(Sound::playCount(), before);
        click(page, QStringLiteral("cmdSuivant"));
        setSound(true);
        before = Sound::playCount();
        answerRight(page);
        QCOMPARE(Sound::playCount(), before + 1);
        click(page, QStringLiteral("cmdSuivant"));
        before = Sound::playCount();
        answer(page, QString::number(shownProduct(page) + 1));
        QCOMPARE(Sound::playCount(), before);
        // Leaves the switch off again.
        setSound(false);
    }

    // Each page writes to the pupil shown on it, whatever the start page
    // shows now; two pages can run at once.
    void eachPageWritesToItsOwnPupil()
    {
        // Level 4 is opened for Paul. Then the start page's pupil is changed to Marie, and level 3
        // is opened from it.
        testing::WorkDir dir;
        QWidget *page4 = openLevel(dir, 4, kPage, "Paul");
        QVERIFY(page4);
        Shell::firstPage()->pupilLabel()->setText(QStringLiteral("Marie"));
        click(testing::window(QStringLiteral("frmDébut")), QStringLiteral("cmd3"));
        QWidget *page3 = testing::window(QStringLiteral("frmCalcProdAvec"));
        QVERIFY(page3);
        // Each page keeps the pupil it was opened for: page3 shows Marie and page4 still shows
        // Paul.
        QCOMPARE(text(page3, QStringLiteral("lblNomElève")), QStringLiteral("Marie"));
        QCOMPARE(text(page4, QStringLiteral("lblNomElève")), QStringLiteral("Paul"));

        // Both pages run on table 4 at once, and their answers alternate product by product.
        for (QWidget *page : {page4, page3}) {
            startRun(page, {4});
        }
        for (int n = 1; n <= 5; ++n) {
            for (QWidget *page : {page4, page3}) {
                answerRight(page);
                if (n < 5)
                    click(page, QStringLiteral("cmdSuivant"));
            }
        }
        // Both pupils score 100. Marie's level 3 line differs from Paul's only in the level digit,
        // the fourth byte of the line.
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")), resultLine("100", "4 "));
        QByteArray marie = resultLine("100", "4 ");
        marie[3] = '3';
        QCOMPARE(dir.read(QStringLiteral("Marie.txt")), marie);
    }
};

// Builds a full QApplication, since the level pages and start pages are widgets.
QTEST_MAIN(TestExerciseRunGui)
#include "tst_exerciserun_gui.moc"
