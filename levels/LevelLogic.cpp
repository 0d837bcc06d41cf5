/*
 * Draws the factors, judges the answers and builds the help and correction texts for levels 1, 2,
 * 3, 4 and 6. It works only on values and strings. Each level has a draw function, a check that
 * returns Diagnosis::rightAnswer() or a wrongAnswer() carrying that level's mistake, and text
 * builders that the pages show. No state is kept between calls; the draws read only the Rng passed
 * in.
 */
#include "levels/LevelLogic.h"

#include "core/NumberText.h"
#include "core/Platform.h"
#include "exercise/ExerciseRun.h"

#include <QStringList>

namespace quillaro {

bool isExactAnswer(const QString &typed, int expected)
{
    return typed == plain(expected);
}

// With times zero or less the list stays empty and the joined text is the empty string.
QString repeatJoined(int value, int times)
{
    QStringList terms;
    for (int i = 0; i < times; ++i)
        terms.append(spaced(value));
    return terms.join(QStringLiteral(" + "));
}

// ---------------------------------------------------------- levels 3, 4

OneDigitProduct drawOneDigitProduct(Rng &rng, const TableSelection &tables)
{
    OneDigitProduct p;
    // The other factor is drawn before the table factor; swapping the lines changes which product
    // a given Rng state yields.
    p.other = rng.draw(9, 1);
    p.table = drawTableFactor(rng, tables);
    return p;
}

Diagnosis oneDigitDiagnosis(const OneDigitProduct &p, const QString &typed)
{
    if (isExactAnswer(typed, p.product()))
        return Diagnosis::rightAnswer();
    Diagnosis d = Diagnosis::wrongAnswer();
    d.addTable(p.other, p.table);
    return d;
}

DecompositionHelp decompositionHelp(const OneDigitProduct &p)
{
    const int n = p.other;
    const int t = p.table;
    const QString sn = spaced(n);
    DecompositionHelp help;
    auto partsLine = [&](int first, int second) -> QString {
        return QStringLiteral("(") + sn + QStringLiteral(" x ") + plain(first) + QStringLiteral(") + (") + sn
               + QStringLiteral(" x ") + plain(second) + QStringLiteral(")");
    };
    // The split follows the table factor; the examples below use n = 3.
    switch (t) {
    case 2:
    case 4:
    case 6:
    // An even table is halved: t = 8 shows (3 x 4) + (3 x 4) and greens 24 / 2 = 12 squares.
    case 8: {
        const QString half = spaced(t / 2);
        help.greenSquares = p.product() / 2;
        help.line1 = {QStringLiteral("(") + sn + QStringLiteral(" x ") + half + QStringLiteral(") + (") + sn
                          + QStringLiteral(" x ") + half + QStringLiteral(")"),
                      18, true};
        help.line2 = {QString(), 14, false};
        break;
    }
    // t = 5 splits as 3 + 2 and greens 3 x 3 = 9 squares; its second line also adds 5 three times.
    case 5:
        help.greenSquares = 3 * n;
        help.line1 = {partsLine(3, 2), 16, true};
        help.line2 = {repeatJoined(5, n), 14, true};
        break;
    // 7 splits as 5 + 2 and 9 as 5 + 4, so both green 5 n squares, 15 for n = 3.
    case 7:
        help.greenSquares = 5 * n;
        help.line1 = {partsLine(5, 2), 18, true};
        help.line2 = {QString(), 14, false};
        break;
    case 9:
        help.greenSquares = 5 * n;
        help.line1 = {partsLine(5, 4), 18, true};
        help.line2 = {QString(), 14, false};
        break;
    // With the header's range 1..9 only 1 and 3 reach here: nothing turns green and both repeated
    // additions are shown.
    default: // 1 and 3
        help.greenSquares = 0;
        help.line1 = {repeatJoined(n, t), 14, true};
        help.line2 = {repeatJoined(t, n), 14, true};
        break;
    }
    return help;
}

AdditionHelp additionHelp(const OneDigitProduct &p)
{
    return {repeatJoined(p.other, p.table), repeatJoined(p.table, p.other)};
}

// -------------------------------------------------------------- level 6

TensProduct drawTensProduct(Rng &rng, const TableSelection &tables)
{
    TensProduct p;
    // Only the digit 1..9 is drawn, then scaled to 10..90.
    p.tens = rng.draw(9, 1) * 10;
    p.table = drawTableFactor(rng, tables);
    return p;
}

Diagnosis tensDiagnosis(const TensProduct &p, const QString &typed)
{
    if (isExactAnswer(typed, p.product()))
        return Diagnosis::rightAnswer();
    Diagnosis d = Diagnosis::wrongAnswer();
    // The tens digit names the table fact, so 30 x 4 is recorded as 3 x 4.
    d.addTable(p.tens / 10, p.table);
    return d;
}

QString tensHelpLine(const TensProduct &p)
{
    return QStringLiteral(" (") + spaced(p.tens / 10) + QStringLiteral(" x") + spaced(p.table)
           + QStringLiteral(" ) x 10 ");
}

QString tensRuleLine()
{
    return QStringLiteral(" Pour multiplier un nombre par 10, on lui ajoute un 0. ");
}

QString tensCorrectionLine(const TensProduct &p)
{
    // Dividing by 10 counts tens: 30 x 4 = 120 gives " soit 12 dizaines ".
    return QStringLiteral(" soit") + spaced(p.product() / 10) + QStringLiteral(" dizaines ");
}

// -------------------------------------------------------------- level 1

GridProduct drawGridProduct(Rng &rng)
{
    GridProduct p;
    p.columns = rng.draw(10, 1);
    p.rows = rng.draw(10, 1);
    return p;
}

bool isGridAnswer(const GridProduct &p, const QString &first, const QString &second)
{
    // With 3 columns and 5 rows, (3, 5) and (5, 3) are right and (3, 3) is not.
    return (isExactAnswer(first, p.columns) && isExactAnswer(second, p.rows))
           || (isExactAnswer(first, p.rows) && isExactAnswer(second, p.columns));
}

Diagnosis gridDiagnosis(const GridProduct &p, const QString &first, const QString &second)
{
    if (isGridAnswer(p, first, second))
        return Diagnosis::rightAnswer();
    Diagnosis d = Diagnosis::wrongAnswer();
    d.grid = true;
    return d;
}

QString gridHelp(const GridProduct &p)
{
    const QString start = QStringLiteral("Le quadrillage se compose de ");
    const QString rows = p.rows == 1 ? QStringLiteral("1 ligne") : spaced(p.rows) + QStringLiteral(" lignes");
    const QString columns =
        p.columns == 1 ? QStringLiteral("1 colonne") : spaced(p.columns) + QStringLiteral(" colonnes");
    return start + rows + QStringLiteral(" et de ") + columns + QStringLiteral(".");
}

// -------------------------------------------------------------- level 2

RectangleProduct drawRectangleProduct(Rng &rng)
{
    RectangleProduct p;
    p.a = rng.draw(10, 1);
    p.b = rng.draw(5, 1);
    return p;
}

SquareSet rectangle(int rows, int columns)
{
    SquareSet set{};
    // Both bounds stop at 10, so 10 r + c stays below 100; counts of 0 or less leave the set
    // empty. rectangle(2, 3) sets 0, 1, 2, 10, 11, 12.
    for (int r = 0; r < rows && r < 10; ++r)
        for (int c = 0; c < columns && c < 10; ++c)
            set[size_t(10 * r + c)] = true;
    return set;
}

bool isRectangleAnswer(const RectangleProduct &p, const SquareSet &yellow)
{
    // b rows of a squares first; at its first white square, the other way round.
    const SquareSet first = rectangle(p.b, p.a);
    bool complete = true;
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i] && !yellow[i]) {
            complete = false;
            break;
        }
    }
    // A fully yellow b x a rectangle must match exactly, so extra squares are wrong; otherwise
    // only a x b can match. For a = 4 and b = 2, that is squares 0..3 and 10..13, or else 0, 1,
    // 10, 11, 20, 21, 30, 31.
    const SquareSet &wanted = complete ? first : rectangle(p.a, p.b);
    return wanted == yellow;
}

Diagnosis rectangleDiagnosis(const RectangleProduct &p, const SquareSet &yellow)
{
    if (isRectangleAnswer(p, yellow))
        return Diagnosis::rightAnswer();
    Diagnosis d = Diagnosis::wrongAnswer();
    d.grid = true;
    return d;
}

QString rectangleHelp(const RectangleProduct &p)
{
    const QString start2 = QStringLiteral("Le quadrillage  doit  avoir   (");
    // A 1 x 1 grid has a single reading; a 1 on either side gets its own wording and line break.
    if (p.a == 1 && p.b == 1)
        return QStringLiteral("Le quadrillage   doit  avoir   1 ligne et 1 colonne.");
    if (p.b == 1)
        return QStringLiteral("Le quadrillage  doit  avoir   (1 ligne et \n") + spaced(p.a)
               + QStringLiteral(" colonnes) ou (1 colonne et ") + spaced(p.a) + QStringLiteral(" lignes).");
    if (p.a == 1)
        return start2 + spaced(p.b) + QStringLiteral(" lignes et\n1 colonne) ou (") + spaced(p.b)
               + QStringLiteral(" colonnes et 1 ligne).");
    return QStringLiteral("Le quadrillage  doit  avoir  (") + spaced(p.b) + QStringLiteral(" lignes et \n")
           + spaced(p.a) + QStringLiteral(" colonnes) ou (") + spaced(p.b) + QStringLiteral(" colonnes et ")
           + spaced(p.a) + QStringLiteral(" lignes).");
}

} // namespace quillaro
