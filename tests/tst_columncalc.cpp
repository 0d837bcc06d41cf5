// The column-calculation engine and the logic of levels 5, 7, 8 and 9,
// driven without widgets.

#include "ColumnPageDriver.h"

#include "exercise/ColumnCalc.h"
#include "levels/OneDigitColumns.h"

#include <QTest>

#include <memory>

using namespace quillaro;
using testing::columns::cellsShown;

namespace {

// Tests the column-multiplication exercises of levels 5, 7, 8 and 9 with no widgets. Each test
// builds an exercise through make, loads a product with setProduct, types texts into its
// ColumnSheet through type, then calls validate, isRight, help, correct, freeze or captions and
// compares the sheet or the returned strings. Each _data slot feeds rows of level, operands and
// typed entries to the slot of the same name through QFETCH. Within a test, setProduct comes
// before typing, and validate must accept before isRight, help or freeze. A few tests drive
// ColumnSheet, spacedValue and gridSquare directly.
std::unique_ptr<ColumnExercise> make(int level)
{
    switch (level) {
    case 5:
        return std::make_unique<PartialsExercise>(PartialsLevel::Level5);
    case 7:
        return std::make_unique<PartialsExercise>(PartialsLevel::Level7);
    case 8:
        return std::make_unique<CarryExercise>(CarryLevel::Level8);
    // Any level other than 5, 7 or 8 lands here, so an unexpected level still builds a level 9
    // exercise.
    default:
        return std::make_unique<CarryExercise>(CarryLevel::Level9);
    }
}

// "Text1=2;Text2=1" -> texts typed into the sheet.
void type(ColumnSheet &sheet, const QString &entries)
{
    // Entries are split on ';' with empty parts skipped; the name is the text before the first '='
    // and the typed text is everything after it. So "Text6=" types an empty text and "Text5= "
    // types one blank.
    for (const QString &entry : entries.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        sheet.setText(entry.left(eq), entry.mid(eq + 1));
    }
}

// Builds "labelName=labelText" for each cell whose label is shown, for example "lbl5= 1". The list
// is sorted, so comparisons ignore the order of cells in the layout.
QStringList shownLabels(const ColumnSheet &sheet)
{
    QStringList names;
    for (int i = 0; i < sheet.count(); ++i)
        if (sheet.state(i).labelShown)
            names << sheet.layout().cells[std::size_t(i)].labelName + QLatin1Char('=')
                         + sheet.state(i).labelText;
    names.sort();
    return names;
}

// Takes the list by value and returns it sorted, so expected lists can be written as a base list
// plus extra cells in any order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Keeps the order in which help() returns its lines, so help expectations also fix the order of
// the lblAide lines.
QStringList helpTexts(const ColumnExercise &ex)
{
    QStringList texts;
    for (const ColumnHelp &line : ex.help())
        texts << line.label + QLatin1Char(':') + line.text;
    return texts;
}

} // namespace

// Each private slot is one test, and each slot ending in _data supplies the rows for the slot with
// the same name without that suffix.
class TestColumnCalc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // ------------------------------------------------------------ draws

    void level5DrawsOnOneToTenAndRetriesBelowEleven()
    {
        // 0.50 -> 10 (redrawn), 0.99 -> 19; then 0.95 -> 10 (slot 10 never
        // chosen), 0.05 -> 1 (not chosen), 0.65 -> 7.
        Rng::setPageScript({0.50, 0.99, 0.95, 0.05, 0.65});
        // The page Rng is taken while the script is set, and the script is emptied at once so it
        // only feeds the Rng taken here.
        Rng scripted = Rng::forPage();
        Rng::setPageScript({});
        PartialsExercise ex(PartialsLevel::Level5);
        // With only table 7 selected, the multiplier draw has to retry until it yields 7.
        ex.draw(scripted, testing::tableSelection({7}));
        // The first value, 0.50, lands on 10, which is below 11 and is redrawn; the second, 0.99,
        // gives 19.
        QCOMPARE(ex.multiplicand(), 19LL);
        QCOMPARE(ex.multiplier(), 7LL);
    }

    // Each row gives a level and the inclusive bounds its multiplicand must stay within.
    void drawRanges_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("level 5: 11..19") << 5 << 11 << 19;
        QTest::newRow("level 7: 11..99") << 7 << 11 << 99;
        QTest::newRow("level 8: 11..99") << 8 << 11 << 99;
        QTest::newRow("level 9: 101..999") << 9 << 101 << 999;
    }
    void drawRanges()
    {
        QFETCH(int, level);
        QFETCH(int, low);
        QFETCH(int, high);
        auto ex = make(level);
        Rng rng(42);
        bool seenLow = false, seenHigh = false;
        // A fixed seed of 42 makes the 20000 draws repeatable, and the test requires both bounds
        // to be hit at least once. So a range that is off by one at either end fails.
        for (int i = 0; i < 20000; ++i) {
            ex->draw(rng, testing::tableSelection({2, 9}));
            // make returns the base type. Levels 5 and 7 build a PartialsExercise and levels 8 and
            // 9 build a CarryExercise, so the level decides which static_cast is valid.
            const long long a = level <= 7 ? static_cast<PartialsExercise &>(*ex).multiplicand()
                                           : static_cast<CarryExercise &>(*ex).multiplicand();
            const long long m = level <= 7 ? static_cast<PartialsExercise &>(*ex).multiplier()
                                           : static_cast<CarryExercise &>(*ex).multiplier();
            QVERIFY(a >= low && a <= high);
            // The multiplier must be one of the two selected tables, 2 or 9.
            QVERIFY(m == 2 || m == 9);
            seenLow = seenLow || a == low;
            seenHigh = seenHigh || a == high;
        }
        QVERIFY(seenLow && seenHigh);
    }

    // ------------------------------------------------------ shown cells

    void shownCells_data()
    {
        // shown lists the input cells visible right after setProduct. For example, 13 x 7 has the
        // two-digit units partial 21, which adds Text2, and 19 x 9 = 171 reaches the hundreds,
        // which also adds Text7.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("multiplicand");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QStringList>("shown");
        const QStringList l5 = {"Text1", "Text3", "Text4", "Text5", "Text6"};
        QTest::newRow("5: 12 x 4, one-digit first partial") << 5 << 12 << 4 << l5;
        QTest::newRow("5: 13 x 7 = 91, no hundreds") << 5 << 13 << 7 << (l5 + QStringList{"Text2"});
        QTest::newRow("5: 19 x 9 = 171, everything") << 5 << 19 << 9 << (l5 + QStringList{"Text2", "Text7"});
        QTest::newRow("5: 15 x 2, first partial 10") << 5 << 15 << 2 << (l5 + QStringList{"Text2"});
        const QStringList l7 = {"Text1", "Text3", "Text4", "Text5", "Text6"};
        QTest::newRow("7: 40 x 7, units 0") << 7 << 40 << 7 << (l7 + QStringList{"Text7", "Text8"});
        QTest::newRow("7: 21 x 4, two-digit second partial") << 7 << 21 << 4 << l7;
        QTest::newRow("7: 99 x 9, everything") << 7 << 99 << 9
                                               << (l7 + QStringList{"Text2", "Text7", "Text8"});
        QTest::newRow("7: 12 x 8 = 96") << 7 << 12 << 8 << (l7 + QStringList{"Text2"});
        // Level 8 shows TextRetenue even for 12 x 3, where no digit product carries.
        QTest::newRow("8: 12 x 3, carry box anyway") << 8 << 12 << 3
                                                     << QStringList{"Text5", "Text6", "TextRetenue"};
        QTest::newRow("8: 19 x 5 = 95, no hundreds") << 8 << 19 << 5
                                                     << QStringList{"Text5", "Text6", "TextRetenue"};
        QTest::newRow("8: 99 x 9 = 891") << 8 << 99 << 9
                                         << QStringList{"Text5", "Text6", "Text7", "TextRetenue"};
        // Level 9 always shows both carry boxes; only a four-digit result such as 8991 adds Text8.
        const QStringList l9 = {"Text5", "Text6", "Text7", "TextRetenue", "TextRetenue2"};
        QTest::newRow("9: 111 x 2, both carry boxes") << 9 << 111 << 2 << l9;
        QTest::newRow("9: 999 x 9 = 8991") << 9 << 999 << 9 << (l9 + QStringList{"Text8"});
    }
    void shownCells()
    {
        QFETCH(int, level);
        QFETCH(int, multiplicand);
        QFETCH(int, multiplier);
        QFETCH(QStringList, shown);
        auto ex = make(level);
        ex->setProduct({multiplicand, multiplier});
        // The expected list is sorted because the rows append extra cells after a base list.
        QCOMPARE(cellsShown(ex->sheet()), sorted(shown));
    }

    // ------------------------------------------------------- input check

    void inputCheck_data()
    {
        // message is the verdict text and is empty when the check accepts. emptied names the
        // single cell the check clears and is empty when none is cleared.
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("emptied");
        const QString unfinished = QStringLiteral("Tu n'as pas terminé ton calcul !");
        const QString twoDigits = QStringLiteral("Tu as tapé deux chiffres dans une case ! Retape le chiffre.");
        // Text1=12 and Text7=15 would fail the two-digit test, yet the empty Text6 is reported,
        // because the emptiness check runs before any two-digit test.
        QTest::newRow("5: Text6 empty before any two-digit test")
            << 5 << "Text1=12;Text2=1;Text3=0;Text4=7;Text5=1;Text7=15" << unfinished << "";
        QTest::newRow("5: Text5 empty") << 5 << "Text6=9" << unfinished << "";
        // Both Text1 and Text3 are too big, but only Text1 is reported and emptied, so the check
        // stops at the first cell it finds.
        QTest::newRow("5: 12 in Text3 and 15 in Text1: Text1 only")
            << 5 << "Text1=15;Text3=12;Text5=1;Text6=9" << twoDigits << "Text1";
        QTest::newRow("5: hidden Text7 takes part") << 5 << "Text5=1;Text6=9;Text7=10" << twoDigits << "Text7";
        // A cell holding only a blank counts as filled, and it raises no two-digit complaint.
        QTest::newRow("5: blank alone is not empty") << 5 << "Text5= ;Text6= " << "" << "";
        QTest::newRow("5: letters, negative, decimal pass")
            << 5 << "Text1=a;Text2=-3;Text3=2.5;Text5=1;Text6=9" << "" << "";
        QTest::newRow("5: 07 is 7") << 5 << "Text1=07;Text5=1;Text6=9" << "" << "";
        // "1 2" is read as 12 once the blank is dropped, so Text2 holds two digits.
        QTest::newRow("5: blanks inside a number are ignored") << 5 << "Text2=1 2;Text5=1;Text6=9" << twoDigits
                                                              << "Text2";
        QTest::newRow("5: huge value") << 5 << "Text4=1E400;Text5=1;Text6=9" << twoDigits << "Text4";
        // "&HA" is read as a hexadecimal value above 9, so it counts as two digits.
        QTest::newRow("5: hexadecimal") << 5 << "Text6=&HA;Text5=1" << twoDigits << "Text6";
        // Text7=10 and Text8=11 are both too big; Text8 is tested last, so Text7 is the one
        // reported.
        QTest::newRow("7: Text8 last") << 7 << "Text8=11;Text7=10;Text5=1;Text6=9" << twoDigits << "Text7";
        QTest::newRow("7: Text8 when the others are below 10") << 7 << "Text8=11;Text5=1;Text6=9"
                                                               << twoDigits << "Text8";
        // Carry boxes never go through the two-digit test, so TextRetenue=12 passes.
        QTest::newRow("8: carry box never tested") << 8 << "TextRetenue=12;Text5=6;Text6=3" << "" << "";
        QTest::newRow("8: Text6 empty") << 8 << "Text5=6" << unfinished << "";
        QTest::newRow("9: carry boxes never tested")
            << 9 << "TextRetenue=99;TextRetenue2=x;Text5=1;Text6=2" << "" << "";
        QTest::newRow("9: Text8 above 9") << 9 << "Text5=1;Text6=2;Text8=10" << twoDigits << "Text8";
        // On level 9, an empty Text7 or Text8 reads as 0 and passes.
        QTest::newRow("9: empty Text7 and Text8 read 0") << 9 << "Text5=1;Text6=2" << "" << "";
    }
    void inputCheck()
    {
        QFETCH(int, level);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, emptied);
        auto ex = make(level);
        // Level 9 needs a three-digit multiplicand, so it gets 111 x 7; the other levels get 13 x
        // 7.
        ex->setProduct({level == 9 ? 111 : 13, 7});
        type(ex->sheet(), typed);
        // A copy is taken before validate so the loop can prove that only the emptied cell changed
        // and every other cell kept its typed text.
        const ColumnSheet before = ex->sheet();
        const InputVerdict verdict = ex->validate();
        QCOMPARE(verdict.message(), message);
        QCOMPARE(verdict.cell, emptied);
        for (int i = 0; i < before.count(); ++i) {
            const QString name = before.layout().cells[std::size_t(i)].name;
            QCOMPARE(ex->sheet().text(name), name == emptied ? QString() : before.state(i).text);
        }
    }

    void refusedValidationKeepsTheLastTypedRows()
    {
        PartialsExercise ex(PartialsLevel::Level5);
        ex.setProduct({13, 7});
        // This accepted check records the rows: Text2=2 and Text1=0 give the first partial 20, and
        // Text6=8 and Text5=1 give the result 81.
        type(ex.sheet(), "Text1=0;Text2=2;Text3=7;Text4=1;Text5=1;Text6=8");
        QVERIFY(ex.validate().accepted());
        // With Text6 emptied, the check refuses. typed() must still hold 20 and 81 rather than 10,
        // so rows are only recorded when a check accepts.
        type(ex.sheet(), "Text6=;Text2=1");
        QVERIFY(!ex.validate().accepted());
        QCOMPARE(ex.typed()[ColumnRow::Partial1], 20.0);
        QCOMPARE(ex.typed()[ColumnRow::Result], 81.0);
    }

    // ---------------------------------------------------------- judging

    void judging_data()
    {
        // Each row must pass validate; right is what isRight must then return.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("multiplicand");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::newRow("5: 13 x 7 right") << 5 << 13 << 7 << "Text1=1;Text2=2;Text3=0;Text4=7;Text5=1;Text6=9"
                                         << true;
        // 15 x 2: the units partial 5 x 2 = 10 comes from Text2=1 with Text1 empty, and 10 x 2 =
        // 20 comes from Text4=2 with Text3 empty. So an empty digit cell reads as 0 in both
        // partials.
        QTest::newRow("5: Text3 and Text1 may stay empty (15 x 2)")
            << 5 << 15 << 2 << "Text2=1;Text4=2;Text5=0;Text6=3" << true;
        QTest::newRow("5: right result, wrong partial product")
            << 5 << 13 << 7 << "Text1=2;Text2=2;Text3=0;Text4=7;Text5=1;Text6=9" << false;
        // 12 x 4 = 48 comes from Text5=8 and Text6=04, so "04" is read as 4.
        QTest::newRow("5: 07 reads 7") << 5 << 12 << 4 << "Text1=8;Text4=4;Text5=8;Text6=04" << true;
        // "1a" reads 1 and "9x" reads 9. The check lets letters through, and the value stops at
        // the first letter, so 13 x 7 is still judged right.
        QTest::newRow("5: reading stops at a letter") << 5 << 13 << 7
                                                      << "Text1=1a;Text2=2;Text3=0;Text4=7;Text5=1;Text6=9x"
                                                      << true;
        QTest::newRow("7: 12 x 8 right") << 7 << 12 << 8 << "Text1=6;Text2=1;Text4=8;Text5=6;Text6=9" << true;
        // Typed 80 and 16 add up to 96, yet this is wrong, so each partial is compared to its own
        // product: 2 x 8 = 16 and 10 x 8 = 80.
        QTest::newRow("7: partial products swapped")
            << 7 << 12 << 8 << "Text1=0;Text2=8;Text3=6;Text4=1;Text5=6;Text6=9" << false;
        QTest::newRow("7: 99 x 9 right")
            << 7 << 99 << 9 << "Text1=1;Text2=8;Text3=0;Text4=1;Text8=8;Text5=1;Text6=9;Text7=8" << true;
        QTest::newRow("7: a decimal makes it wrong") << 7 << 12 << 8
                                                     << "Text1=6.5;Text2=1;Text4=8;Text5=6;Text6=9" << false;
        // 25 x 4 = 100 is read from Text7=1, Text6=0 and Text5=0. The carry of 7 is not judged.
        QTest::newRow("8: right with a wrong carry") << 8 << 25 << 4
                                                     << "TextRetenue=7;Text5=0;Text6=0;Text7=1" << true;
        QTest::newRow("8: 80 for 100") << 8 << 25 << 4 << "TextRetenue=2;Text5=0;Text6=8" << false;
        QTest::newRow("9: right with empty carries") << 9 << 999 << 9 << "Text5=1;Text6=9;Text7=9;Text8=8"
                                                     << true;
    }
    void judging()
    {
        QFETCH(int, level);
        QFETCH(int, multiplicand);
        QFETCH(int, multiplier);
        QFETCH(QString, typed);
        QFETCH(bool, right);
        auto ex = make(level);
        ex->setProduct({multiplicand, multiplier});
        type(ex->sheet(), typed);
        QVERIFY(ex->validate().accepted());
        QCOMPARE(ex->isRight(), right);
    }

    // ------------------------------------------------------------- help

    void help_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("multiplicand");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("help");
        // 13 x 7 typed as 20, 17 and 81 against 21, 70 and 91 gives all three lines. The doubled
        // spaces are part of the expected text.
        QTest::newRow("5: 13 x 7 with 20, 17, 81")
            << 5 << 13 << 7 << "Text1=0;Text2=2;Text3=7;Text4=1;Text5=1;Text6=8"
            << QStringList{
                   "lblAide1:Le produit  3 x 7 n'est pas égal à 20. Recompte les cases jaunes !",
                   "lblAide2:Le produit  10 x 7 n'est pas égal à 17. Recompte les cases rouges !",
                   "lblAide3:Le résultat n'est pas égal à  81. Vérifie tes calculs !"};
        // The partials 21 and 70 are right, so only the result line appears, for 92 against 91.
        QTest::newRow("5: only the result wrong")
            << 5 << 13 << 7 << "Text1=1;Text2=2;Text3=0;Text4=7;Text5=2;Text6=9"
            << QStringList{"lblAide3:Le résultat n'est pas égal à  92. Vérifie tes calculs !"};
        // 52 x 5: Text2=1 and Text1=2 give 12 against 10, and Text8=2, Text4=0 and Text3=0 give
        // 200 against 250. The result 260 is right, so level 7 reports only the two partial lines.
        QTest::newRow("7: 52 x 5 with 12 and 200")
            << 7 << 52 << 5 << "Text1=2;Text2=1;Text3=0;Text4=0;Text8=2;Text5=0;Text6=6;Text7=2"
            << QStringList{"lblAide1:Le produit  2 x 5 n'est pas égal à 12. Modifie ta réponse !",
                           "lblAide2:Le produit  50 x 5 n'est pas égal à 200. Modifie ta réponse !"};
        // Text2=1 and Text1=-6 read as 10 + (-6) = 4, which is compared with 2 x 8 = 16.
        QTest::newRow("7: a negative typed number")
            << 7 << 12 << 8 << "Text1=-6;Text2=1;Text4=8;Text5=6;Text6=9"
            << QStringList{"lblAide1:Le produit  2 x 8 n'est pas égal à 4. Modifie ta réponse !"};
        // 25 x 4: 5 x 4 = 20 writes 0 and carries 2; without the carry, 2 x 4 gives 8 and the
        // answer 80. Matching that case gives the forgotten-carry message.
        QTest::newRow("8: 25 x 4 with 80, forgotten carry")
            << 8 << 25 << 4 << "Text5=0;Text6=8"
            << QStringList{"lblAide3: Tu as oublié la retenue ! Corrige ta réponse. "};
        // 47 x 6 = 282; forgetting the carry of 4 would give 242, not 272, so the plain
        // wrong-result line appears.
        QTest::newRow("8: 47 x 6 with 272")
            << 8 << 47 << 6 << "Text5=2;Text6=7;Text7=2"
            << QStringList{"lblAide3:Le résultat n'est pas égal à  272. Vérifie tes calculs !"};
        // 125 x 4 = 500. Dropping the 2 carried from 5 x 4 gives tens 8, no further carry, and
        // hundreds 4, which is 480: the tens carry.
        QTest::newRow("9: 125 x 4 with 480, tens carry")
            << 9 << 125 << 4 << "Text5=0;Text6=8;Text7=4"
            << QStringList{"lblAide3: Tu as oublié la retenue des dizaines ! Corrige ta réponse. "};
        // 152 x 4 = 608. Dropping the 2 carried from 5 x 4 leaves hundreds 4, which gives 408: the
        // hundreds carry.
        QTest::newRow("9: 152 x 4 with 408, hundreds carry")
            << 9 << 152 << 4 << "Text5=8;Text6=0;Text7=4"
            << QStringList{"lblAide3: Tu as oublié la retenue des centaines ! Corrige ta réponse. "};
        // 111 x 2 = 222 has no carry, so 223 can only get the plain wrong-result line.
        QTest::newRow("9: 111 x 2 with 223, no carry")
            << 9 << 111 << 2 << "Text5=3;Text6=2;Text7=2"
            << QStringList{"lblAide3:Le résultat n'est pas égal à  223. Vérifie tes calculs !"};
    }
    void help()
    {
        QFETCH(int, level);
        QFETCH(int, multiplicand);
        QFETCH(int, multiplier);
        QFETCH(QString, typed);
        QFETCH(QStringList, help);
        auto ex = make(level);
        ex->setProduct({multiplicand, multiplier});
        type(ex->sheet(), typed);
        QVERIFY(ex->validate().accepted());
        // Help is only checked for answers judged wrong.
        QVERIFY(!ex->isRight());
        // The help describes the validated answer, not later changes.
        ex->sheet().setText(QStringLiteral("Text5"), QStringLiteral("9"));
        QCOMPARE(helpTexts(*ex), help);
    }

    // ------------------------------------------------------- correction

    void correction_data()
    {
        // labels are the labels shown after correct. hiddenCell and hiddenText name a cell that
        // correct fills while it stays hidden, and the text written there.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("multiplicand");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("hiddenCell");
        QTest::addColumn<QString>("hiddenText");
        // 13 x 7: 21 gives lbl1 and lbl2, 70 gives lbl3 and lbl4, and 91 gives lbl5 and lbl6. Most
        // digits carry a leading blank, but lbl3 does not.
        QTest::newRow("5: 13 x 7")
            << 5 << 13 << 7
            << QStringList{"lbl1= 1", "lbl2= 2", "lbl3=0", "lbl4= 7", "lbl5= 1", "lbl6= 9"} << "" << "";
        QTest::newRow("5: 19 x 9 writes 1 in Text7")
            << 5 << 19 << 9
            << QStringList{"lbl1= 1", "lbl2= 8", "lbl3=0", "lbl4= 9", "lbl5= 1", "lbl6= 7", "lbl7=1"} << ""
            << "";
        // 12 x 4 has the one-digit units partial 8, so Text2 stays hidden but still receives " 0".
        QTest::newRow("5: 12 x 4, lbl2 hidden")
            << 5 << 12 << 4 << QStringList{"lbl1= 8", "lbl3=0", "lbl4= 4", "lbl5= 8", "lbl6= 4"} << "Text2"
            << " 0";
        QTest::newRow("7: 12 x 8 writes a hidden 0 in Text7")
            << 7 << 12 << 8 << QStringList{"lbl1= 6", "lbl2= 1", "lbl3=0", "lbl4= 8", "lbl5= 6", "lbl6= 9"}
            << "Text7" << " 0";
        QTest::newRow("7: 99 x 9")
            << 7 << 99 << 9
            << QStringList{"lbl1= 1", "lbl2= 8", "lbl3=0", "lbl4= 1", "lbl8= 8", "lbl5= 1", "lbl6= 9", "lbl7= 8"}
            << "" << "";
        QTest::newRow("8: 12 x 3, carry 0") << 8 << 12 << 3 << QStringList{"lblRetenue=0", "lbl5= 6", "lbl6= 3"}
                                            << "Text7" << " 0";
        QTest::newRow("8: 99 x 9") << 8 << 99 << 9
                                   << QStringList{"lblRetenue=8", "lbl5= 1", "lbl6= 9", "lbl7= 8"} << "" << "";
        QTest::newRow("9: 111 x 2, carries 0 and 0")
            << 9 << 111 << 2
            << QStringList{"lblRetenue=0", "lblRetenue2=0", "lbl5= 2", "lbl6= 2", "lbl7= 2"} << "" << "";
        // 999 x 9: 9 x 9 = 81 carries 8, and 81 + 8 = 89 carries 8 again, which gives 8991 and
        // both carries 8.
        QTest::newRow("9: 999 x 9")
            << 9 << 999 << 9
            << QStringList{"lblRetenue=8", "lblRetenue2=8", "lbl5= 1", "lbl6= 9", "lbl7= 9", "lbl8= 8"} << ""
            << "";
    }
    void correction()
    {
        QFETCH(int, level);
        QFETCH(int, multiplicand);
        QFETCH(int, multiplier);
        QFETCH(QStringList, labels);
        QFETCH(QString, hiddenCell);
        QFETCH(QString, hiddenText);
        auto ex = make(level);
        ex->setProduct({multiplicand, multiplier});
        // Answers are typed first so the test shows that correct overwrites them.
        type(ex->sheet(), "Text5=4;Text6=4");
        ex->correct();
        QCOMPARE(shownLabels(ex->sheet()), sorted(labels));
        // After correction, no input cell stays shown.
        QCOMPARE(cellsShown(ex->sheet()), QStringList());
        if (!hiddenCell.isEmpty())
            QCOMPARE(ex->sheet().text(hiddenCell), hiddenText);
    }

    // ----------------------------------------------------------- freeze

    void freezeCopiesAsTyped_data()
    {
        // freeze copies each shown cell's text into its label exactly as typed: "04" stays "04",
        // an empty Text3 gives an empty label, and a wrong carry 7 is kept.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("multiplicand");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("5: 07 stays 07, hidden Text2 stays hidden")
            << 5 << 12 << 4 << "Text1=8;Text3=;Text4=04;Text5=8;Text6=4"
            << QStringList{"lbl1=8", "lbl3=", "lbl4=04", "lbl5=8", "lbl6=4"};
        QTest::newRow("8: the carry as typed") << 8 << 25 << 4 << "TextRetenue=7;Text5=0;Text6=0;Text7=1"
                                               << QStringList{"lblRetenue=7", "lbl5=0", "lbl6=0", "lbl7=1"};
        QTest::newRow("9: empty carries")
            << 9 << 999 << 9 << "Text5=1;Text6=9;Text7=9;Text8=8"
            << QStringList{"lblRetenue=", "lblRetenue2=", "lbl5=1", "lbl6=9", "lbl7=9", "lbl8=8"};
    }
    void freezeCopiesAsTyped()
    {
        QFETCH(int, level);
        QFETCH(int, multiplicand);
        QFETCH(int, multiplier);
        QFETCH(QString, typed);
        QFETCH(QStringList, labels);
        auto ex = make(level);
        ex->setProduct({multiplicand, multiplier});
        type(ex->sheet(), typed);
        QVERIFY(ex->validate().accepted());
        QVERIFY(ex->isRight());
        ex->freeze();
        QCOMPARE(shownLabels(ex->sheet()), sorted(labels));
        QCOMPARE(cellsShown(ex->sheet()), QStringList());
    }

    // After a correction of 999 x 9 = 8991, loading 111 x 2 = 222 must clear every text and label
    // and hide Text8 again.
    void nextProductEmptiesEverything()
    {
        CarryExercise ex(CarryLevel::Level9);
        ex.setProduct({999, 9});
        type(ex.sheet(), "TextRetenue=8;Text5=1;Text6=9;Text7=9;Text8=8");
        ex.correct();
        ex.setProduct({111, 2});
        for (int i = 0; i < ex.sheet().count(); ++i) {
            QCOMPARE(ex.sheet().state(i).text, QString());
            QVERIFY(!ex.sheet().state(i).labelShown);
        }
        QVERIFY(!ex.sheet().shown(QStringLiteral("Text8")));
    }

    // --------------------------------------------------------- captions

    void captions_data()
    {
        // Captions are compared in the order captions() returns them.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("multiplicand");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("5: 13 x 7") << 5 << 13 << 7
                                   << QStringList{"lblD=1", "lblU=3", "lblM=7", "lblProd1=   3 x 7",
                                                  "lblProd2= 10 x 7"};
        // For 40 x 7, lblPr1 holds the tens part and lblPr2 the units part. Label8 follows
        // lblColonnes2: 0 here gives "colonnes", while 1 in the next row gives "colonne".
        QTest::newRow("7: 40 x 7")
            << 7 << 40 << 7
            << QStringList{"lblD=4", "lblU=0", "lblM=7", "lblProd1=   0 x 7", "lblProd2= 40 x 7",
                           "lblPr1= 40 x 7", "lblPr2=   0 x 7", "lblLignes=7", "lblColonnes=40",
                           "lblColonnes1=40", "lblColonnes2=0", "Label8=colonnes"};
        QTest::newRow("7: 31 x 4, one column")
            << 7 << 31 << 4
            << QStringList{"lblD=3", "lblU=1", "lblM=4", "lblProd1=   1 x 4", "lblProd2= 30 x 4",
                           "lblPr1= 30 x 4", "lblPr2=   1 x 4", "lblLignes=4", "lblColonnes=31",
                           "lblColonnes1=30", "lblColonnes2=1", "Label8=colonne"};
        QTest::newRow("8: 47 x 5")
            << 8 << 47 << 5
            << QStringList{"lblD=4", "lblU=7", "lblM=5",
                           "lblExplicat1=Multiplie d'abord les unités par  5, puis multiplie les "
                           "dizaines par  5."};
        QTest::newRow("9: 305 x 5")
            << 9 << 305 << 5
            << QStringList{"lblC=3", "lblD=0", "lblU=5", "lblM=5",
                           "lblExplicat1=Multiplie d'abord les unités par  5, puis les dizaines par  5 et "
                           "enfin les centaines par  5."};
    }
    void captions()
    {
        QFETCH(int, level);
        QFETCH(int, multiplicand);
        QFETCH(int, multiplier);
        QFETCH(QStringList, captions);
        auto ex = make(level);
        ex->setProduct({multiplicand, multiplier});
        QStringList got;
        for (const ColumnCaption &c : ex->captions())
            got << c.label + QLatin1Char('=') + c.text;
        QCOMPARE(got, captions);
    }

    // ------------------------------------------------- engine options

    // A lone "." of a cell marked dotReadsZero becomes "0" once the input
    // check passes (not when it refuses); other cells keep their ".".
    void dotReadsZeroOnlyOnAcceptance()
    {
        // The layout is copied and changed before the sheet is built from it.
        ColumnLayout layout = partialsLayout(PartialsLevel::Level7);
        layout.cells[std::size_t(layout.indexOf(QStringLiteral("Text3")))].dotReadsZero = true;
        ColumnSheet sheet(layout);
        RowValues rows;
        rows[ColumnRow::Result] = 96;
        sheet.startProduct(rows);
        type(sheet, "Text3=.;Text1=.;Text5=6");
        // The check refuses because Text6 is empty, so Text3 keeps its ".".
        QVERIFY(!sheet.check().accepted());
        QCOMPARE(sheet.text(QStringLiteral("Text3")), QStringLiteral("."));
        type(sheet, "Text6=9");
        QVERIFY(sheet.check().accepted());
        QCOMPARE(sheet.text(QStringLiteral("Text3")), QStringLiteral("0"));
        QCOMPARE(sheet.text(QStringLiteral("Text1")), QStringLiteral("."));
        // Text6=9 and Text5=6 read as 96, which matches the Result row set above.
        QCOMPARE(sheet.rowValue(ColumnRow::Result), 96.0);
    }

    // A cell shown by the level's own rule is shown by startProduct and
    // left to the level; frozen only where shown.
    void byLevelCellsAndFreeze()
    {
        ColumnLayout layout = carryLayout(CarryLevel::Level9);
        layout.cells[std::size_t(layout.indexOf(QStringLiteral("TextRetenue2")))].show = ShowRule::ByLevel;
        ColumnSheet sheet(layout);
        RowValues rows;
        rows[ColumnRow::Result] = 222;
        sheet.startProduct(rows);
        QVERIFY(sheet.shown(QStringLiteral("TextRetenue2")));
        // The level hides the cell after startProduct showed it.
        sheet.setShown(QStringLiteral("TextRetenue2"), false);
        type(sheet, "TextRetenue=3;TextRetenue2=4");
        // freeze gives labels only to shown cells, so the "4" typed into the hidden TextRetenue2
        // gets no label.
        sheet.freeze();
        QVERIFY(sheet.labelShown(QStringLiteral("TextRetenue")));
        QCOMPARE(sheet.labelText(QStringLiteral("TextRetenue")), QStringLiteral("3"));
        QVERIFY(!sheet.labelShown(QStringLiteral("TextRetenue2")));
        QVERIFY(!sheet.shown(QStringLiteral("TextRetenue2")));
    }

    void spacedValues_data()
    {
        // spacedValue puts a blank before non-negative values and a '-' before negative ones. It
        // writes plain decimals with no exponent, keeping up to 15 digits.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 81.0 << " 81";
        QTest::newRow("zero") << 0.0 << " 0";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("decimal") << 2.5 << " 2.5";
        QTest::newRow("negative decimal") << -0.25 << "-0.25";
        QTest::newRow("tiny, no exponent") << 1e-7 << " 0.0000001";
        QTest::newRow("huge, no exponent") << -1e20 << "-100000000000000000000";
        QTest::newRow("decimals kept to 15 digits") << 12345.6 << " 12345.6";
    }
    void spacedValues()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(spacedValue(value), text);
    }

    // ------------------------------------------------------------- grid

    void grid()
    {
        // 19 x 9: 171 squares, 9 rows of 19, ten red and nine yellow per row.
        int shown = 0, red = 0;
        // Counts the shown squares and the red ones over all kGridSquares squares for 19 x 9.
        for (int i = 0; i < kGridSquares; ++i) {
            const GridSquare s = gridSquare(i, 19, 9);
            shown += s.shown;
            red += s.shown && s.red;
        }
        QCOMPARE(shown, 171);
        // Each of the 9 rows has 10 red squares for the tens part, so 9 x 10 = 90.
        QCOMPARE(red, 90);
        const GridSquare last = gridSquare(170, 19, 9);
        // Index 170 sits in column 170 % 19 = 18 and row 170 / 19 = 8, so it lies 18 steps of 375
        // from left 480 and 8 steps from top 2280.
        QCOMPARE(last.left, 480 + 375 * 18);
        QCOMPARE(last.top, 2280 + 375 * 8);
        // Column 18 is past the first ten columns, so the square is yellow.
        QVERIFY(!last.red);
        // With 11 x 1, index 9 is the tenth square and red, index 10 is the eleventh and yellow,
        // and index 11 is beyond the 11 squares, so it is not shown.
        QVERIFY(gridSquare(9, 11, 1).red);
        QVERIFY(!gridSquare(10, 11, 1).red);
        QVERIFY(!gridSquare(11, 11, 1).shown);
    }
};

// QTEST_MAIN supplies main to run every slot. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(TestColumnCalc)
#include "tst_columncalc.moc"
