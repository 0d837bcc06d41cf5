// The logic of the column levels 10 to 14, without widgets: the draws, the
// cells shown for a product, the reading of the rows, the help texts, the
// comma of level 14 and the correction.

#include "ColumnPageDriver.h"

#include "levels/MultiDigitColumns.h"

#include "core/NumberText.h"
#include "core/Ui.h"

#include <QtTest>

using namespace quillaro;
using testing::columns::cellsShown;

// Lets MultiDigitLevel be a column of the data tables.
Q_DECLARE_METATYPE(quillaro::MultiDigitLevel)

namespace {

using Factors = std::vector<long long>;

// Name of comma box i, as built by ui::arrayName for txtVirgule.
QString comma(int i) { return ui::arrayName(QStringLiteral("txtVirgule"), i); }

// Types a number into the digit cells of a row (cells above the number's
// highest digit stay empty).
void typeRow(ColumnSheet &sheet, ColumnRow row, long long value)
{
    // Only digit cells of the row are filled. Places 1 and 10 always get a digit, and higher
    // places only when the value reaches them, so 52 typed into a row with a 100 cell leaves that
    // cell empty.
    for (const CellSpec &c : sheet.layout().cells) {
        if (c.kind != CellKind::Digit || c.row != row)
            continue;
        sheet.setText(c.name, value >= c.place || c.place <= 10
                                  ? QString::number((value / c.place) % 10)
                                  : QString());
    }
}

// Types the right answer, then replaces the rows given in `wrong`.
void typeAnswer(MultiDigitExercise &ex, std::initializer_list<std::pair<ColumnRow, long long>> wrong = {})
{
    // The right answer goes into every judged row first, then the rows in wrong are retyped, so
    // each call undoes what an earlier call changed. On decimal shapes each judged comma box gets
    // factorComma's text for its index.
    for (ColumnRow row : ex.sheet().layout().judgedRows)
        typeRow(ex.sheet(), row, ex.expected()[row]);
    for (const auto &[row, value] : wrong)
        typeRow(ex.sheet(), row, value);
    if (ex.shape().decimal)
        for (int i = 0; i < kJudgedCommaBoxes; ++i)
            ex.sheet().setText(comma(i), ex.factorComma(i));
}

// Every cell name of the layout, sorted so it can be compared with cellsShown.
QStringList allCells(const ColumnSheet &sheet)
{
    QStringList names;
    for (const CellSpec &c : sheet.layout().cells)
        names << c.name;
    names.sort();
    return names;
}

// names("Text", {9, 10}) gives Text9 and Text10.
QStringList names(const QString &prefix, std::initializer_list<int> numbers)
{
    QStringList list;
    for (int n : numbers)
        list << prefix + QString::number(n);
    return list;
}

// Help lines keyed by label; a second line with the same label would replace the first.
QMap<QString, QString> helpMap(const std::vector<ColumnHelp> &lines)
{
    QMap<QString, QString> map;
    for (const ColumnHelp &l : lines)
        map.insert(l.label, l.text);
    return map;
}

// The draw Int(Rnd * k) + 1 that gives n.
double drawing(int n, int k) { return (n - 0.5) / k; }

} // namespace

// Each test builds a MultiDigitExercise, fixes its product by setProduct or a scripted draw, types
// into its sheet and reads back verdicts, help, captions or corrected cells.
class TestMultiDigitColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawOrderAndRanges_data();
    void drawOrderAndRanges();
    void drawsStayInRanges();
    void shownCells_data();
    void shownCells();
    void rightAnswerIsJudgedRowByRow_data();
    void rightAnswerIsJudgedRowByRow();
    void helpTexts_data();
    void helpTexts();
    void dotReadsZero_data();
    void dotReadsZero();
    void inputCheck();
    void commaCheck_data();
    void commaCheck();
    void correctionDigits_data();
    void correctionDigits();
    void correctionOfCarriesAndCommas();
    void captions();
};

// Factors are listed as multiplicand, units digit and tens digit, then the hundreds digit on
// levels 13 and 14 and the decimal places on 14. A multiplicand draw of 7 on level 10, 100 on
// level 12 or 1000 on level 14 is not kept, and the next draw is used.
void TestMultiDigitColumns::drawOrderAndRanges_data()
{
    QTest::addColumn<MultiDigitLevel>("level");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QList<long long>>("factors");

    // Tables 3 and 5 only: a draw of another table is drawn again.
    QTest::newRow("level 10: 7 then 52, mu 5, mt 2 then 3")
        << MultiDigitLevel::Level10
        << QList<double>{drawing(7, 99), drawing(52, 99), drawing(5, 9), drawing(2, 9),
                         drawing(3, 9)}
        << QList<long long>{52, 5, 3};
    QTest::newRow("level 12: 100 then 101")
        << MultiDigitLevel::Level12
        << QList<double>{drawing(100, 999), drawing(101, 999), drawing(3, 9), drawing(3, 9)}
        << QList<long long>{101, 3, 3};
    // Level 13: 234, units 5, then 9 is outside the tables and is drawn again as 3, then hundreds
    // 5.
    QTest::newRow("level 13: three table digits")
        << MultiDigitLevel::Level13
        << QList<double>{drawing(234, 999), drawing(5, 9), drawing(9, 9), drawing(3, 9),
                         drawing(5, 9)}
        << QList<long long>{234, 5, 3, 5};
    // On level 14 the 0.5 is the decimal-places draw, taken after the multiplicand and before the
    // digits; it gives 2, the middle of the range 1 to 3.
    QTest::newRow("level 14: the decimal places come before the multiplier")
        << MultiDigitLevel::Level14
        << QList<double>{drawing(1000, 9999), drawing(2345, 9999), 0.5, drawing(5, 9),
                         drawing(3, 9), drawing(3, 9)}
        << QList<long long>{2345, 5, 3, 3, 2};
}

void TestMultiDigitColumns::drawOrderAndRanges()
{
    QFETCH(MultiDigitLevel, level);
    QFETCH(QList<double>, draws);
    QFETCH(QList<long long>, factors);

    // forPage takes the script, which is emptied at once so no later generator is scripted.
    Rng::setPageScript(draws);
    Rng rng = Rng::forPage();
    Rng::setPageScript({});
    // Only the tables of 3 and 5 are selected, which is why the draws of 2 and 9 are drawn again.
    const TableSelection tables = testing::tableSelection({3, 5});
    MultiDigitExercise ex(level);
    ex.draw(rng, tables);
    QList<long long> got;
    // Gathered in the data's order: multiplicand, mu, mt, then mh and the decimal places only
    // where the shape has them.
    got << ex.multiplicand() << ex.mu() << ex.mt();
    if (ex.shape().multiplierDigits == 3)
        got << ex.mh();
    if (ex.shape().decimal)
        got << ex.decimalPlaces();
    QCOMPARE(got, factors);
}

// A fixed seed and 300 draws per level check the bounds: the multiplicand between multiplicandLow
// and multiplicandDraw, every multiplier digit 2 or 9, and on the decimal level every place count
// from 1 to 3 drawn at least once.
void TestMultiDigitColumns::drawsStayInRanges()
{
    Rng rng(7);
    const TableSelection tables = testing::tableSelection({2, 9});
    for (MultiDigitLevel level : {MultiDigitLevel::Level10, MultiDigitLevel::Level12,
                                  MultiDigitLevel::Level13, MultiDigitLevel::Level14}) {
        MultiDigitExercise ex(level);
        QSet<int> places;
        for (int i = 0; i < 300; ++i) {
            ex.draw(rng, tables);
            QVERIFY(ex.multiplicand() >= ex.shape().multiplicandLow);
            QVERIFY(ex.multiplicand() <= ex.shape().multiplicandDraw);
            for (long long digit : {ex.mu(), ex.mt()})
                QVERIFY(digit == 2 || digit == 9);
            if (ex.shape().multiplierDigits == 3)
                QVERIFY(ex.mh() == 2 || ex.mh() == 9);
            places.insert(ex.decimalPlaces());
        }
        if (ex.shape().decimal)
            QCOMPARE(places, (QSet<int>{1, 2, 3}));
    }
}

// Each row lists the cells hidden for a product, and all others must be shown. A product with no
// carry hides the carry boxes, and short rows hide their unused high digits: 11 x 11 hides both
// carries and Text9 to Text11, while 99 x 99 shows everything.
void TestMultiDigitColumns::shownCells_data()
{
    QTest::addColumn<MultiDigitLevel>("level");
    QTest::addColumn<Factors>("factors");
    QTest::addColumn<QStringList>("hidden");

    const auto L10 = MultiDigitLevel::Level10, L11 = MultiDigitLevel::Level11,
               L12 = MultiDigitLevel::Level12, L13 = MultiDigitLevel::Level13,
               L14 = MultiDigitLevel::Level14;
    const QStringList noCarry = names("txtRetenue", {1, 2});

    QTest::newRow("10: 11 x 11") << L10 << Factors{11, 1, 1}
                                 << names("Text", {9, 10, 11}) + noCarry;
    QTest::newRow("10: 99 x 99") << L10 << Factors{99, 9, 9} << QStringList();
    QTest::newRow("10: 99 x 19") << L10 << Factors{99, 9, 1}
                                 << names("Text", {10}) + names("txtRetenue", {2});
    QTest::newRow("10: 40 x 23, no carry") << L10 << Factors{40, 3, 2}
                                           << names("Text", {10, 11}) + noCarry;
    QTest::newRow("11: 99 x 19") << L11 << Factors{99, 9, 1}
                                 << names("Text", {10}) + names("txtRetenue", {2});
    QTest::newRow("11: 11 x 11") << L11 << Factors{11, 1, 1}
                                 << names("Text", {9, 10, 11}) + noCarry;
    QTest::newRow("12: 101 x 11") << L12 << Factors{101, 1, 1} << names("Text", {12, 13, 14});
    QTest::newRow("12: 999 x 99") << L12 << Factors{999, 9, 9} << QStringList();
    QTest::newRow("12: 125 x 88") << L12 << Factors{125, 8, 8} << QStringList();
    QTest::newRow("12: 999 x 11") << L12 << Factors{999, 1, 1} << names("Text", {12, 13});
    QTest::newRow("13: 101 x 111") << L13 << Factors{101, 1, 1, 1}
                                   << names("Text", {12, 13, 21, 15});
    QTest::newRow("13: 999 x 999") << L13 << Factors{999, 9, 9, 9} << QStringList();
    // On level 14 the comma boxes are cells too, and 1001 x 111 hides comma box 5 along with
    // Text22 to Text25.
    QTest::newRow("14: 1001 x 111") << L14 << Factors{1001, 1, 1, 1, 2}
                                    << names("Text", {22, 23, 24, 25}) + QStringList{comma(5)};
    QTest::newRow("14: 9999 x 999") << L14 << Factors{9999, 9, 9, 9, 3} << QStringList();
}

void TestMultiDigitColumns::shownCells()
{
    QFETCH(MultiDigitLevel, level);
    QFETCH(Factors, factors);
    QFETCH(QStringList, hidden);

    MultiDigitExercise ex(level);
    ex.setProduct(factors);
    // A listed name that is not a cell fails with that name, so a typo in the data cannot pass
    // silently.
    QStringList expected = allCells(ex.sheet());
    for (const QString &name : hidden)
        QVERIFY2(expected.removeOne(name), qPrintable(name));
    QCOMPARE(cellsShown(ex.sheet()), expected);
}

void TestMultiDigitColumns::rightAnswerIsJudgedRowByRow_data()
{
    QTest::addColumn<MultiDigitLevel>("level");
    QTest::addColumn<Factors>("factors");

    QTest::newRow("10: 52 x 25") << MultiDigitLevel::Level10 << Factors{52, 5, 2};
    QTest::newRow("11: 99 x 99") << MultiDigitLevel::Level11 << Factors{99, 9, 9};
    QTest::newRow("12: 125 x 88") << MultiDigitLevel::Level12 << Factors{125, 8, 8};
    QTest::newRow("13: 234 x 567") << MultiDigitLevel::Level13 << Factors{234, 7, 6, 5};
    QTest::newRow("14: 23,45 x 437") << MultiDigitLevel::Level14 << Factors{2345, 7, 3, 4, 2};
}

// A fully right answer is accepted, right, and gets no help.
void TestMultiDigitColumns::rightAnswerIsJudgedRowByRow()
{
    QFETCH(MultiDigitLevel, level);
    QFETCH(Factors, factors);

    MultiDigitExercise ex(level);
    ex.setProduct(factors);
    typeAnswer(ex);
    QVERIFY(ex.validate().accepted());
    QVERIFY(ex.isRight());
    QVERIFY(ex.help().empty());

    // A right result with one wrong partial product is wrong.
    for (ColumnRow row : ex.sheet().layout().judgedRows) {
        if (row == ColumnRow::Result)
            continue;
        // Each partial in turn gets 10 too many, a wrong tens digit, while the result stays right;
        // typeAnswer retypes everything first, so only this row is wrong and the help names only
        // its label.
        typeAnswer(ex, {{row, ex.expected()[row] + 10}});
        QVERIFY(ex.validate().accepted());
        QVERIFY(!ex.isRight());
        const auto help = helpMap(ex.help());
        QCOMPARE(help.keys(), QStringList{helpLabelOf(row)});
    }
}

// The rows are passed as ints because the data column is int, and helpTexts turns them back into
// ColumnRow.
void TestMultiDigitColumns::helpTexts_data()
{
    QTest::addColumn<MultiDigitLevel>("level");
    QTest::addColumn<Factors>("factors");
    QTest::addColumn<int>("row");
    QTest::addColumn<long long>("typed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");

    const int p1 = int(ColumnRow::Partial1), p2 = int(ColumnRow::Partial2),
              p3 = int(ColumnRow::Partial3), res = int(ColumnRow::Result);
    for (auto [level, name] : {std::pair{MultiDigitLevel::Level10, "10"},
                               std::pair{MultiDigitLevel::Level11, "11"}}) {
        const QByteArray n(name);
        // 52 x 5 = 260 carries 1 from 2 x 5; without it 5 x 5 gives 25 tens, so 250 is named a
        // forgotten carry. 1000 for 52 x 20 = 1040 is read the same way, with 5 x 2 = 10 above it.
        QTest::newRow(QByteArray(n + ": 52 x 25, 250: carry forgotten by 5").constData())
            << level << Factors{52, 5, 2} << p1 << 250LL << "lblAide1"
            << "Tu as oublié la retenue en multipliant par  5 !";
        QTest::newRow(QByteArray(n + ": 52 x 25, 1000: carry forgotten by 20").constData())
            << level << Factors{52, 5, 2} << p2 << 1000LL << "lblAide2"
            << "Tu as oublié la retenue en multipliant par  20 !";
        // 42 x 3 = 126 has no carry at all, yet 127, whose part above the units is 12 = 4 x 3,
        // gets the carry text even though its units digit is wrong too.
        QTest::newRow(QByteArray(n + ": 42 x 23, 127: the tens part alone is tested").constData())
            << level << Factors{42, 3, 2} << p1 << 127LL << "lblAide1"
            << "Tu as oublié la retenue en multipliant par  3 !";
        // 270 and 1140 fit no dropped carry and get the generic product text, with two spaces
        // after produit.
        QTest::newRow(QByteArray(n + ": 52 x 25, 270").constData())
            << level << Factors{52, 5, 2} << p1 << 270LL << "lblAide1"
            << "Le produit  52 x 5 n'est pas égal à 270. Modifie ta réponse !";
        QTest::newRow(QByteArray(n + ": 52 x 25, 1140").constData())
            << level << Factors{52, 5, 2} << p2 << 1140LL << "lblAide2"
            << "Le produit  52 x 20 n'est pas égal à 1140. Modifie ta réponse !";
        // The right result is 1300; on levels 10 and 11 a wrong result gets the result text on
        // lblAide3.
        QTest::newRow(QByteArray(n + ": 52 x 25, result 1290").constData())
            << level << Factors{52, 5, 2} << res << 1290LL << "lblAide3"
            << "Le résultat n'est pas égal à  1290. Vérifie tes calculs !";
    }
    // 342 x 7 = 2394, and 2384 is the carry from 4 x 7 dropped, yet level 12 gives the generic
    // product text.
    QTest::newRow("12: 342 x 57, 2384: the carry forgotten, no text of its own")
        << MultiDigitLevel::Level12 << Factors{342, 7, 5} << p1 << 2384LL << "lblAide1"
        << "Le produit  342 x 7 n'est pas égal à 2384. Modifie ta réponse !";
    QTest::newRow("12: 342 x 57, second row")
        << MultiDigitLevel::Level12 << Factors{342, 7, 5} << p2 << 17000LL << "lblAide2"
        << "Le produit  342 x 50 n'est pas égal à 17000. Modifie ta réponse !";
    // 234 x 500 = 117000; the third partial's help goes on lblAide4, while the result keeps
    // lblAide3.
    QTest::newRow("13: 234 x 567, 107000")
        << MultiDigitLevel::Level13 << Factors{234, 7, 6, 5} << p3 << 107000LL << "lblAide4"
        << "Le produit  234 x 500 n'est pas égal à 107000. Modifie ta réponse !";
    QTest::newRow("13: result")
        << MultiDigitLevel::Level13 << Factors{234, 7, 6, 5} << res << 132677LL << "lblAide3"
        << "Le résultat n'est pas égal à  132677. Vérifie tes calculs !";
    // On level 14 the help writes the multiplicand as the whole number 2345, with no comma; 2345 x
    // 7 = 16415.
    QTest::newRow("14: 23,45 x 437, 16405")
        << MultiDigitLevel::Level14 << Factors{2345, 7, 3, 4, 2} << p1 << 16405LL << "lblAide1"
        << "Le produit  2345 x 7 n'est pas égal à 16405. Modifie ta réponse !";
    QTest::newRow("14: third row")
        << MultiDigitLevel::Level14 << Factors{2345, 7, 3, 4, 2} << p3 << 928000LL << "lblAide4"
        << "Le produit  2345 x 400 n'est pas égal à 928000. Modifie ta réponse !";
    // 2345 x 437 = 1024765; on level 14 a wrong result names the whole product instead of saying
    // le résultat.
    QTest::newRow("14: the result names the product")
        << MultiDigitLevel::Level14 << Factors{2345, 7, 3, 4, 2} << res << 1024755LL
        << "lblAide3" << "Le produit  2345 x 437 n'est pas égal à 1024755. Vérifie tes calculs !";
}

void TestMultiDigitColumns::helpTexts()
{
    QFETCH(MultiDigitLevel, level);
    QFETCH(Factors, factors);
    QFETCH(int, row);
    QFETCH(long long, typed);
    QFETCH(QString, label);
    QFETCH(QString, text);

    MultiDigitExercise ex(level);
    ex.setProduct(factors);
    typeAnswer(ex, {{ColumnRow(row), typed}});
    QVERIFY(ex.validate().accepted());
    QVERIFY(!ex.isRight());
    const std::vector<ColumnHelp> help = ex.help();
    QCOMPARE(int(help.size()), 1);
    QCOMPARE(help[0].label, label);
    QCOMPARE(help[0].text, text);
    // A help line is worth 10 points on level 14 and 12 on the other levels.
    QCOMPARE(help[0].points, level == MultiDigitLevel::Level14 ? 10.0 : 12.0);

    // The help speaks of the validated answer, not of later typing.
    typeAnswer(ex);
    QCOMPARE(ex.help()[0].text, text);
}

// Each dotted cell is one whose right digit is 0, and afterCheck is what it reads after
// validation: Text3, Text16 and Text17 become 0, while the other cells keep their dot.
void TestMultiDigitColumns::dotReadsZero_data()
{
    QTest::addColumn<MultiDigitLevel>("level");
    QTest::addColumn<Factors>("factors");
    QTest::addColumn<QStringList>("dotted");
    QTest::addColumn<QStringList>("afterCheck");

    QTest::newRow("10: Text3")
        << MultiDigitLevel::Level10 << Factors{52, 5, 2} << QStringList{"Text3"}
        << QStringList{"0"};
    // For 40 x 23, Text1 rightly holds 0, yet its dot is left as typed.
    QTest::newRow("10: Text1 of 40 x 23 stays a dot")
        << MultiDigitLevel::Level10 << Factors{40, 3, 2} << QStringList{"Text1"}
        << QStringList{"."};
    QTest::newRow("11: Text3 and Text1 of 52 x 25")
        << MultiDigitLevel::Level11 << Factors{52, 5, 2} << QStringList{"Text3", "Text1"}
        << QStringList{"0", "."};
    QTest::newRow("12: Text3")
        << MultiDigitLevel::Level12 << Factors{125, 8, 8} << QStringList{"Text3", "Text9"}
        << QStringList{"0", "."};
    QTest::newRow("13: the three shifted places")
        << MultiDigitLevel::Level13 << Factors{234, 7, 6, 5}
        << QStringList{"Text3", "Text16", "Text17"} << QStringList{"0", "0", "0"};
    QTest::newRow("14: the three shifted places, and a result digit")
        << MultiDigitLevel::Level14 << Factors{2000, 5, 5, 5, 1}
        << QStringList{"Text3", "Text16", "Text17", "Text5"} << QStringList{"0", "0", "0", "."};
}

void TestMultiDigitColumns::dotReadsZero()
{
    QFETCH(MultiDigitLevel, level);
    QFETCH(Factors, factors);
    QFETCH(QStringList, dotted);
    QFETCH(QStringList, afterCheck);

    MultiDigitExercise ex(level);
    ex.setProduct(factors);
    typeAnswer(ex);
    // Each dotted cell must first hold 0 in the right answer, or the data row itself is wrong.
    for (const QString &cell : dotted) {
        QVERIFY2(cellValue(ex.sheet().text(cell)) == 0, qPrintable(cell));
        ex.sheet().setText(cell, QStringLiteral("."));
    }
    QVERIFY(ex.validate().accepted());
    QVERIFY(ex.isRight());
    for (int i = 0; i < dotted.size(); ++i)
        QCOMPARE(ex.sheet().text(dotted[i]), afterCheck[i]);

    // Left empty, they read 0 as well.
    for (const QString &cell : dotted)
        if (cell != QLatin1String("Text5"))
            ex.sheet().setText(cell, QString());
    // Text5 kept its dot; the other dotted cells, now empty, still count as 0 and the answer stays
    // right.
    QVERIFY(ex.validate().accepted());
    QVERIFY(ex.isRight());
}

void TestMultiDigitColumns::inputCheck()
{
    // Level 13 with 234 x 567 typed right throughout, then one change at a time.
    MultiDigitExercise ex(MultiDigitLevel::Level13);
    ex.setProduct({234, 7, 6, 5});
    typeAnswer(ex);
    // With Text6 empty the verdict is Unfinished even though Text21 holds two digits, and nothing
    // is cleared.
    ex.sheet().setText("Text6", QString());
    ex.sheet().setText("Text21", "12");
    QCOMPARE(ex.validate().kind, InputVerdict::Kind::Unfinished);
    QCOMPARE(ex.sheet().text("Text21"), QStringLiteral("12"));

    typeAnswer(ex);
    ex.sheet().setText("Text21", "12");
    // With every cell filled, the two digits in Text17 are reported; Text17 is emptied while
    // Text21 keeps its 12.
    ex.sheet().setText("Text17", "10");
    const InputVerdict v = ex.validate();
    QCOMPARE(v.kind, InputVerdict::Kind::TwoDigits);
    QCOMPARE(v.cell, QStringLiteral("Text17"));
    QCOMPARE(ex.sheet().text("Text17"), QString());
    QCOMPARE(ex.sheet().text("Text21"), QStringLiteral("12"));

    // The carry boxes are never tested nor judged.
    typeAnswer(ex);
    // Two digits or a letter in the carry boxes change neither the verdict nor the judgement.
    ex.sheet().setText("txtRetenue5", "12");
    ex.sheet().setText("txtRetenue1", "x");
    QVERIFY(ex.validate().accepted());
    QVERIFY(ex.isRight());
}

// The right box is one before the number of places: box 0 for 1 place, 1 for 2, 2 for 3. Only
// boxes 0 to 2 are judged, so a comma in box 4 goes unnoticed, while two commas among them, none,
// or a blank beside the comma count as wrong; a full stop in the right box is accepted.
void TestMultiDigitColumns::commaCheck_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<QStringList>("boxes"); // txtVirgule(0) .. (5)
    QTest::addColumn<bool>("right");

    QTest::newRow("2 places, comma in box 1") << 2 << QStringList{"", ",", "", "", "", ""} << true;
    QTest::newRow("2 places, full stop in box 1")
        << 2 << QStringList{"", ".", "", "", "", ""} << true;
    QTest::newRow("a second comma in box 4 is not noticed")
        << 2 << QStringList{"", ",", "", "", ",", ""} << true;
    QTest::newRow("1 place, comma in box 0") << 1 << QStringList{",", "", "", "", "", ""} << true;
    QTest::newRow("3 places, comma in box 2") << 3 << QStringList{"", "", ",", "", "", ""} << true;
    QTest::newRow("comma in the wrong box")
        << 2 << QStringList{",", "", "", "", "", ""} << false;
    QTest::newRow("two commas among the judged boxes")
        << 2 << QStringList{"", ",", ",", "", "", ""} << false;
    QTest::newRow("no comma") << 2 << QStringList{"", "", "", "", "", ""} << false;
    QTest::newRow("a blank with the comma")
        << 2 << QStringList{"", ", ", "", "", "", ""} << false;
}

void TestMultiDigitColumns::commaCheck()
{
    QFETCH(int, places);
    QFETCH(QStringList, boxes);
    QFETCH(bool, right);

    MultiDigitExercise ex(MultiDigitLevel::Level14);
    // The fifth factor is the number of decimal places, so only the comma varies between rows.
    ex.setProduct({2345, 7, 3, 4, places});
    typeAnswer(ex);
    // All kCommaBoxes boxes are set, overwriting what typeAnswer put in the judged ones.
    for (int i = 0; i < kCommaBoxes; ++i)
        ex.sheet().setText(comma(i), boxes[i]);
    QVERIFY(ex.validate().accepted());
    QCOMPARE(ex.commaRight(), right);
    QCOMPARE(ex.isRight(), right);
    // A full stop typed in a box is turned into a comma by validation.
    if (boxes.contains(QStringLiteral(".")))
        QCOMPARE(ex.sheet().text(comma(boxes.indexOf(QStringLiteral(".")))), QStringLiteral(","));
    const auto help = ex.help();
    if (right) {
        QVERIFY(help.empty());
    } else {
        // The digits are right: only the comma is spoken of.
        QCOMPARE(int(help.size()), 1);
        QCOMPARE(help[0].label, QStringLiteral("lblAide5"));
        QCOMPARE(help[0].text, QStringLiteral(" La virgule est mal placée ! "));
    }
}

// Lists the cells with the text of the label that replaces each one after correct: digits show
// with a leading blank, Text3, Text16 and Text17 show 0 without it, and - marks a label left
// hidden.
void TestMultiDigitColumns::correctionDigits_data()
{
    QTest::addColumn<MultiDigitLevel>("level");
    QTest::addColumn<Factors>("factors");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("labels"); // frozen texts; "-" for a hidden label

    QTest::newRow("10: 99 x 19")
        << MultiDigitLevel::Level10 << Factors{99, 9, 1}
        << names("Text", {1, 2, 9, 3, 4, 8, 10, 5, 6, 7, 11})
        << QStringList{" 1", " 9", " 8", "0", " 9", " 9", "-", " 1", " 8", " 8", " 1"};
    QTest::newRow("11: 11 x 11")
        << MultiDigitLevel::Level11 << Factors{11, 1, 1}
        << names("Text", {1, 2, 9, 3, 4, 8, 10, 5, 6, 7, 11})
        << QStringList{" 1", " 1", "-", "0", " 1", " 1", "-", " 1", " 2", " 1", "-"};
    QTest::newRow("12: 125 x 88")
        << MultiDigitLevel::Level12 << Factors{125, 8, 8}
        << names("Text", {1, 2, 9, 12, 3, 4, 8, 10, 13, 5, 6, 7, 11, 14})
        << QStringList{" 0", " 0", " 0", " 1", "0", " 0", " 0", " 0", " 1",
                       " 0", " 0", " 0", " 1", " 1"};
    QTest::newRow("13: 101 x 111")
        << MultiDigitLevel::Level13 << Factors{101, 1, 1, 1}
        << names("Text", {12, 13, 16, 17, 18, 19, 20, 21, 5, 6, 7, 11, 14, 15})
        << QStringList{"-", "-", "0", "0", " 1", " 0", " 1", "-",
                       " 1", " 1", " 2", " 1", " 1", "-"};
    QTest::newRow("14: 9999 x 999")
        << MultiDigitLevel::Level14 << Factors{9999, 9, 9, 9, 3}
        << names("Text", {1, 2, 9, 12, 22, 23, 16, 17, 24, 5, 6, 7, 11, 14, 15, 25})
        << QStringList{" 1", " 9", " 9", " 9", " 8", " 8", "0", "0", " 8",
                       " 1", " 0", " 0", " 9", " 8", " 9", " 9"};
}

void TestMultiDigitColumns::correctionDigits()
{
    QFETCH(MultiDigitLevel, level);
    QFETCH(Factors, factors);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, labels);

    MultiDigitExercise ex(level);
    ex.setProduct(factors);
    // The 7 typed in Text1 is not what its label shows after correction.
    ex.sheet().setText("Text1", "7");
    ex.correct();
    for (int i = 0; i < cells.size(); ++i) {
        const QString &cell = cells[i];
        QVERIFY2(!ex.sheet().shown(cell), qPrintable(cell));
        if (labels[i] == QLatin1String("-")) {
            QVERIFY2(!ex.sheet().labelShown(cell), qPrintable(cell));
        } else {
            QVERIFY2(ex.sheet().labelShown(cell), qPrintable(cell));
            QCOMPARE(ex.sheet().labelText(cell), labels[i]);
        }
    }
}

void TestMultiDigitColumns::correctionOfCarriesAndCommas()
{
    // Levels 10 to 12: the carries are not corrected; a shown carry box
    // hands what was typed to its label.
    MultiDigitExercise l10(MultiDigitLevel::Level10);
    l10.setProduct({99, 9, 1});
    // A carry typed as 12 is copied to the label unchanged, with no leading blank.
    l10.sheet().setText("txtRetenue1", "12");
    l10.correct();
    QVERIFY(!l10.sheet().shown("txtRetenue1"));
    QVERIFY(l10.sheet().labelShown("txtRetenue1"));
    QCOMPARE(l10.sheet().labelText("txtRetenue1"), QStringLiteral("12"));
    QVERIFY(!l10.sheet().labelShown("txtRetenue2")); // not shown for 99 x 19

    // With nothing typed, every level 12 carry box is hidden behind an empty label.
    MultiDigitExercise l12(MultiDigitLevel::Level12);
    l12.setProduct({305, 4, 6});
    l12.correct();
    for (const QString &box : multiDigitCarryBoxes(MultiDigitLevel::Level12)) {
        QVERIFY(!l12.sheet().shown(box));
        QVERIFY(l12.sheet().labelShown(box));
        QCOMPARE(l12.sheet().labelText(box), QString());
    }

    // Levels 13 and 14: the carry boxes stay as typed when the answer is
    // right, and go when it is corrected.
    MultiDigitExercise l13(MultiDigitLevel::Level13);
    l13.setProduct({234, 7, 6, 5});
    typeAnswer(l13);
    l13.sheet().setText("txtRetenue6", "3");
    QVERIFY(l13.validate().accepted());
    QVERIFY(l13.isRight());
    // freeze on a right answer keeps the typed carry box shown, holding its 3.
    l13.freeze();
    QCOMPARE(multiDigitCarryBoxes(MultiDigitLevel::Level13).size(), 6);
    QVERIFY(l13.sheet().shown("txtRetenue6"));
    QCOMPARE(l13.sheet().text("txtRetenue6"), QStringLiteral("3"));
    // Setting the same product again and correcting hides all six carry boxes.
    l13.setProduct({234, 7, 6, 5});
    l13.correct();
    for (const QString &box : multiDigitCarryBoxes(MultiDigitLevel::Level13))
        QVERIFY(!l13.sheet().shown(box));

    // Level 14: the right comma in boxes 0 to 2, boxes 3 to 5 as typed.
    MultiDigitExercise l14(MultiDigitLevel::Level14);
    // Three places put the right comma in box 2: the comma typed in box 0 goes, the one in box 4
    // stays, and all six boxes stay shown.
    l14.setProduct({9999, 9, 9, 9, 3});
    l14.sheet().setText(comma(0), ",");
    l14.sheet().setText(comma(4), ",");
    l14.correct();
    QCOMPARE(multiDigitCarryBoxes(MultiDigitLevel::Level14).size(), 9);
    for (const QString &box : multiDigitCarryBoxes(MultiDigitLevel::Level14))
        QVERIFY(!l14.sheet().shown(box));
    const QStringList expected{"", "", ",", "", ",", ""};
    for (int i = 0; i < kCommaBoxes; ++i) {
        QCOMPARE(l14.sheet().text(comma(i)), expected[i]);
        QVERIFY(l14.sheet().shown(comma(i)));
    }
}

void TestMultiDigitColumns::captions()
{
    // Gathers the captions as label to text so each can be looked up by name.
    auto captionMap = [](const MultiDigitExercise &ex) {
        QMap<QString, QString> map;
        for (const ColumnCaption &c : ex.captions())
            map.insert(c.label, c.text);
        return map;
    };

    MultiDigitExercise l10(MultiDigitLevel::Level10);
    l10.setProduct({52, 5, 2});
    auto c = captionMap(l10);
    // For 52 x 25 the partial rows are named 52 x 5 and 52 x 20 with a leading blank, and lblPr1
    // and lblPr2 list them the other way round; lblLignes gives the multiplier and lblColonnes the
    // multiplicand.
    QCOMPARE(c.value("lblProd1"), QStringLiteral(" 52 x 5"));
    QCOMPARE(c.value("lblProd2"), QStringLiteral(" 52 x 20"));
    QCOMPARE(c.value("lblPr1"), QStringLiteral(" 52 x 20"));
    QCOMPARE(c.value("lblPr2"), QStringLiteral(" 52 x 5"));
    QCOMPARE(c.value("lblLignes"), QStringLiteral("25"));
    QCOMPARE(c.value("lblColonnes"), QStringLiteral("52"));
    QCOMPARE(c.value("lblLignes1"), QStringLiteral("20"));
    QCOMPARE(c.value("lblLignes2"), QStringLiteral("5"));
    // Label8 is plural here; for 52 x 31, whose units digit is 1, it reads ligne.
    QCOMPARE(c.value("Label8"), QStringLiteral("lignes"));
    // lblD and lblU hold the multiplicand's digits, and lblM and lblMD the multiplier's units and
    // tens digits.
    QCOMPARE(c.value("lblD"), QStringLiteral("5"));
    QCOMPARE(c.value("lblU"), QStringLiteral("2"));
    QCOMPARE(c.value("lblM"), QStringLiteral("5"));
    QCOMPARE(c.value("lblMD"), QStringLiteral("2"));
    l10.setProduct({52, 1, 3});
    QCOMPARE(captionMap(l10).value("Label8"), QStringLiteral("ligne"));

    MultiDigitExercise l11(MultiDigitLevel::Level11);
    l11.setProduct({52, 5, 2});
    // Level 11 has no lblProd1 caption.
    QVERIFY(!captionMap(l11).contains("lblProd1"));

    MultiDigitExercise l14(MultiDigitLevel::Level14);
    l14.setProduct({2345, 7, 3, 4, 2});
    c = captionMap(l14);
    // On level 14, 2345 gives one digit per place label and lblMC the multiplier's hundreds digit
    // 4; with two places only lblVirguleD(1) shows a comma.
    QCOMPARE(c.value("lblMil"), QStringLiteral("2"));
    QCOMPARE(c.value("lblC"), QStringLiteral("3"));
    QCOMPARE(c.value("lblD"), QStringLiteral("4"));
    QCOMPARE(c.value("lblU"), QStringLiteral("5"));
    QCOMPARE(c.value("lblMC"), QStringLiteral("4"));
    QCOMPARE(c.value("lblVirguleD(0)"), QString());
    QCOMPARE(c.value("lblVirguleD(1)"), QStringLiteral(","));
    QCOMPARE(c.value("lblVirguleD(2)"), QString());
}

QTEST_GUILESS_MAIN(TestMultiDigitColumns)
#include "tst_multidigitcolumns.moc"
