// Level 2 (frmQuadrillage): colouring the rectangle of a product, both
// orientations, the check on the top left square, the blue correction.

#include "LevelDriving.h"

#include "core/Platform.h"
#include "levels/LevelLogic.h"

using namespace quillaro;
using namespace leveltest;

// Registering SquareSet lets QTest::addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(quillaro::SquareSet)

namespace {
const QString kPage = QStringLiteral("frmQuadrillage");
// These are the colours squareColor is compared against: yellow for a chosen square, white for a
// free one, blue for the correction.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlue(0x00, 0x00, 0xFF);

// The set is taken by value, so the rectangle passed in stays unchanged. The returned copy has one
// extra square marked.
SquareSet with(SquareSet set, int square)
{
    set[size_t(square)] = true;
    return set;
}

// Squares are numbered in rows of ten, so row r, column c is square 10r + c. Three rows of 7 click
// squares 0–6, 10–16 and 20–26.
void colour(QWidget *page, int rows, int columns)
{
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            click(page, member(QStringLiteral("Carré"), 10 * r + c));
}
} // namespace

class TestLevel2 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { testing::resetPages(); }

    // A rectangle anchored at the top left is right in either orientation. Any extra or missing
    // square makes it wrong, and so does an empty set.
    void answerCheck_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<SquareSet>("yellow");
        QTest::addColumn<bool>("right");
        QTest::newRow("7 X 3, three rows of seven") << 7 << 3 << rectangle(3, 7) << true;
        QTest::newRow("7 X 3, seven rows of three") << 7 << 3 << rectangle(7, 3) << true;
        // Square 7 is row 0, column 7, just right of a first row seven squares wide.
        QTest::newRow("7 X 3, one square more in the rows") << 7 << 3 << with(rectangle(3, 7), 7) << false;
        QTest::newRow("7 X 3, one square more below") << 7 << 3 << with(rectangle(3, 7), 99) << false;
        QTest::newRow("7 X 3, other way, one more") << 7 << 3 << with(rectangle(7, 3), 3) << false;
        QTest::newRow("7 X 3, one square missing") << 7 << 3 << rectangle(3, 6) << false;
        QTest::newRow("3 X 3") << 3 << 3 << rectangle(3, 3) << true;
        QTest::newRow("3 X 3, three rows of four") << 3 << 3 << rectangle(3, 4) << false;
        QTest::newRow("10 X 5, five full rows") << 10 << 5 << rectangle(5, 10) << true;
        QTest::newRow("10 X 5, ten rows of five") << 10 << 5 << rectangle(10, 5) << true;
        QTest::newRow("1 X 1") << 1 << 1 << rectangle(1, 1) << true;
        QTest::newRow("1 X 1, two squares") << 1 << 1 << rectangle(1, 2) << false;
        // An empty SquareSet (no square chosen) must count as wrong, not crash or pass.
        QTest::newRow("4 X 2, nothing") << 4 << 2 << SquareSet{} << false;
    }
    void answerCheck()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(SquareSet, yellow);
        QFETCH(bool, right);
        QCOMPARE(isRectangleAnswer({a, b}, yellow), right);
    }

    // There are four wordings: 1 × 1 gets a single sentence, and every other product names both
    // orientations, split by an embedded newline. The blanks differ between forms and must match
    // character for character.
    void helpText_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("help");
        QTest::newRow("1 X 1") << 1 << 1 << QStringLiteral("Le quadrillage   doit  avoir   1 ligne et 1 colonne.");
        QTest::newRow("4 X 1") << 4 << 1
                               << QStringLiteral("Le quadrillage  doit  avoir   (1 ligne et \n 4 colonnes) ou "
                                                 "(1 colonne et  4 lignes).");
        QTest::newRow("1 X 3") << 1 << 3
                               << QStringLiteral("Le quadrillage  doit  avoir   ( 3 lignes et\n1 colonne) ou "
                                                 "( 3 colonnes et 1 ligne).");
        QTest::newRow("7 X 3") << 7 << 3
                               << QStringLiteral("Le quadrillage  doit  avoir  ( 3 lignes et \n 7 colonnes) ou "
                                                 "( 3 colonnes et  7 lignes).");
    }
    void helpText()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, help);
        // For a X b, rectangleHelp names b lines and a columns first, so 7 X 3 gives "( 3 lignes
        // et \n 7 colonnes)".
        QCOMPARE(rectangleHelp({a, b}), help);
    }

    // The script gives a 2 × 2 product. Squares 1, 10 and 11 are coloured, but square 0 is not.
    void topLeftSquareFirst()
    {
        testing::WorkDir dir;
        Rng::setPageScript({rnd(10, 2), rnd(5, 2)});
        QWidget *page = openLevel(dir, 2, kPage);
        QVERIFY(page);
        // The width is 11880 divided by 15 and rounded to nearest by adding 7 before the integer
        // division: 11887 / 15 = 792.
        QCOMPARE(page->width(), (11880 + 7) / 15);
        click(page, member(QStringLiteral("Carré"), 1));
        click(page, member(QStringLiteral("Carré"), 10));
        click(page, member(QStringLiteral("Carré"), 11));
        // Validating without square 0 only raises the message. No mistake is counted and the
        // squares stay clickable.
        const QStringList boxes = boxesDuring([&] { click(page, QStringLiteral("cmdValider")); });
        QCOMPARE(boxes,
                 QStringList{QStringLiteral("Tu n'as pas colorié en jaune la première case en haut à gauche !")});
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QVERIFY(enabled(page, member(QStringLiteral("Carré"), 0)));
        // Clicking twice makes a square white again.
        click(page, member(QStringLiteral("Carré"), 0));
        // With square 0 yellow, the block 0, 1, 10, 11 is complete. Validation is right for 20
        // points, and then even square 50, outside the block, is locked.
        QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 0)), kYellow);
        click(page, QStringLiteral("cmdValider"));
        QVERIFY(shown(page, QStringLiteral("Label3")));
        QCOMPARE(text(page, QStringLiteral("lblNbPoints")), QStringLiteral("20"));
        QVERIFY(!enabled(page, member(QStringLiteral("Carré"), 50)));
    }

    void secondWrongShowsBlueRectangleAndEndsOnLastProduct()
    {
        testing::WorkDir dir;
        Clock::setToday(QDate(2007, 3, 5));
        // 7 X 3 five times.
        QList<double> script;
        for (int i = 0; i < 5; ++i)
            script << rnd(10, 7) << rnd(5, 3);
        Rng::setPageScript(script);
        QWidget *page = openLevel(dir, 2, kPage);
        QVERIFY(page);
        QVERIFY(!widget(page, QStringLiteral("cmdCorrection")));
        QCOMPARE(text(page, QStringLiteral("lbl1")), QStringLiteral("7"));
        QCOMPARE(text(page, QStringLiteral("lbl2")), QStringLiteral("3"));

        for (int n = 1; n <= 5; ++n) {
            // A correct 3 × 7 block plus square 99 must count as wrong.
            colour(page, 3, 7);
            click(page, member(QStringLiteral("Carré"), 99));
            click(page, QStringLiteral("cmdValider"));
            QVERIFY(shown(page, QStringLiteral("lblFaux")));
            // After a mistake, all squares are locked, so the next click on 99 leaves it yellow.
            QVERIFY(!enabled(page, member(QStringLiteral("Carré"), 0)));
            click(page, member(QStringLiteral("Carré"), 99)); // no effect while locked
            QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 99)), kYellow);

            // Here the help button stays visible but disabled, unlike level 1. The colouring is
            // kept, so validating again unchanged counts as the second mistake.
            click(page, QStringLiteral("cmdAide"));
            QVERIFY(shown(page, QStringLiteral("cmdAide")));
            QVERIFY(!enabled(page, QStringLiteral("cmdAide")));
            QVERIFY(shown(page, QStringLiteral("lblAide")));
            QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 99)), kYellow);
            click(page, QStringLiteral("cmdValider"));

            // On the second mistake, Faux and the help hide and Label4 explains. The pupil's
            // colouring is replaced by the right rectangle in blue, and every square is locked.
            QVERIFY(!shown(page, QStringLiteral("lblFaux")));
            QVERIFY(!shown(page, QStringLiteral("lblAide")));
            QVERIFY(shown(page, QStringLiteral("Label4")));
            QCOMPARE(text(page, QStringLiteral("Label4")),
                     QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)"));
            for (int i = 0; i < 100; ++i) {
                // A square is inside when its row is below 3 and its column below 7: square 26 is
                // inside, while 27 and 30 are not.
                const bool inside = i / 10 < 3 && i % 10 < 7;
                QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), i)), inside ? kBlue : kWhite);
                QVERIFY(!enabled(page, member(QStringLiteral("Carré"), i)));
            }
            // No line is saved before the fifth product. Next resets the squares to white and
            // clickable and hides the correction message and help button.
            if (n < 5) {
                QVERIFY(!dir.exists(QStringLiteral("Paul.txt")));
                QVERIFY(enabled(page, QStringLiteral("cmdSuivant")));
                click(page, QStringLiteral("cmdSuivant"));
                QVERIFY(!shown(page, QStringLiteral("Label4")));
                QVERIFY(!shown(page, QStringLiteral("cmdAide")));
                QCOMPARE(squareColor(page, member(QStringLiteral("Carré"), 0)), kWhite);
                QVERIFY(enabled(page, member(QStringLiteral("Carré"), 0)));
            }
        }
        // After the fifth product, Next is off and Close is on, the saved score is 0, and Timer3
        // runs, where a full-score run starts Timer2.
        QVERIFY(!enabled(page, QStringLiteral("cmdSuivant")));
        QVERIFY(enabled(page, QStringLiteral("cmdFermer")));
        QCOMPARE(dir.read(QStringLiteral("Paul.txt")),
                 QByteArray("   2           0              05/03/2007          Tables de 1 \xE0 6\r\n\r\n"));
        QVERIFY(timer(page, QStringLiteral("Timer3"))->isActive());
    }

    // Without a script, the factors are read from lbl1 and lbl2. Odd products are coloured as b
    // rows of a, even ones as a rows of b.
    void perfectRunWritesElevenBlanks()
    {
        testing::WorkDir dir;
        Clock::setToday(QDate(2007, 3, 5));
        QWidget *page = openLevel(dir, 2, kPage);
        QVERIFY(page);
        for (int n = 1; n <= 5; ++n) {
            const int a = text(page, QStringLiteral("lbl1")).toInt();
            const int b = text(page, QStringLiteral("lbl2")).toInt();
            // Either orientation is right; alternate them.
            if (n % 2)
                colour(page, b, a);
            else
                colour(page, a, b);
            click(page, QStringLiteral("cmdValider"));
            QVERIFY(shown(page, QStringLiteral("Label3")));
            if (n < 5)
                click(page, QStringLiteral("cmdSuivant"));
        }
        QByteArray line = dir.read(QStringLiteral("Paul.txt"));
        // Only the prefix is compared: level 2, score 100 and the fixed date.
        QVERIFY(line.startsWith("   2           100              05/03/2007          Tables de 1 "));
        QVERIFY(timer(page, QStringLiteral("Timer2"))->isActive());
    }

    // Enter does not validate on this page.
    void enterIsNotValidation()
    {
        // With square 0 coloured, Return must give neither the right nor the wrong mark and must
        // leave Valider enabled.
        testing::WorkDir dir;
        QWidget *page = openLevel(dir, 2, kPage);
        QVERIFY(page);
        click(page, member(QStringLiteral("Carré"), 0));
        QTest::keyClick(page, Qt::Key_Return);
        QVERIFY(!shown(page, QStringLiteral("Label3")));
        QVERIFY(!shown(page, QStringLiteral("lblFaux")));
        QVERIFY(enabled(page, QStringLiteral("cmdValider")));
    }
};

QTEST_MAIN(TestLevel2)
#include "tst_level02.moc"
