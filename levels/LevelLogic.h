#pragma once
// The logic of levels 1, 2, 3, 4 and 6, without widgets: drawing the
// products, judging the answers, the help texts and the correction texts.
// The pages show it and forward the pupil's clicks and typing.

#include "records/Mistakes.h"
#include "records/ResultStore.h"

#include <QString>
#include <array>

namespace quillaro {

class Rng;

// Levels 3, 4, 6 and 1 compare the typed text with the plain form of the
// expected number: " 42", "042" and "42 " are not 42.
bool isExactAnswer(const QString &typed, int expected);

// The spaced form of `value` written `times` times, joined by " + ":
// (4, 3) gives " 4 +  4 +  4".
QString repeatJoined(int value, int times);

// ---- Levels 3 and 4: a one-digit number times a table factor

struct OneDigitProduct
{
    int other = 1; // 1..9, drawn regardless of the tables (lblNb1)
    int table = 1; // 1..9, one of the chosen tables (lblNb2)
    int product() const { return other * table; }
};

// Other factor first, then the table factor.
OneDigitProduct drawOneDigitProduct(Rng &rng, const TableSelection &tables);
// The check of levels 3 and 4: right when the text is the product; a
// wrong answer is a wrong product of the two digits.
Diagnosis oneDigitDiagnosis(const OneDigitProduct &p, const QString &typed);

struct HelpLine
{
    QString text;
    double size = 14;  // font size
    bool shown = true; // false: emptied and hidden
};

// Level 4's help: how many of the grid's first squares turn green, and the
// two decomposition lines, by the table factor.
struct DecompositionHelp
{
    int greenSquares = 0;
    HelpLine line1;
    HelpLine line2;
};
DecompositionHelp decompositionHelp(const OneDigitProduct &p);

// Level 3's help: the other factor added table-factor times, and the table
// factor added other-factor times.
struct AdditionHelp
{
    QString line1;
    QString line2;
};
AdditionHelp additionHelp(const OneDigitProduct &p);

// ---- Level 6: a number of tens times a table factor

struct TensProduct
{
    int tens = 10; // 10, 20, .., 90 (lbl1)
    int table = 1; // one of the chosen tables (lbl2)
    int product() const { return tens * table; }
};
TensProduct drawTensProduct(Rng &rng, const TableSelection &tables);
// The check of level 6: a wrong answer is a wrong product of the tens
// digit by the table factor (the help decomposes every wrong answer so).
Diagnosis tensDiagnosis(const TensProduct &p, const QString &typed);
// " ( 3 x 4 ) x 10 "
QString tensHelpLine(const TensProduct &p);
// " Pour multiplier un nombre par 10, on lui ajoute un 0. "
QString tensRuleLine();
// " soit 12 dizaines "
QString tensCorrectionLine(const TensProduct &p);

// ---- Level 1: write the product a grid shows

struct GridProduct
{
    int columns = 1; // squares in each row, 1..10
    int rows = 1;    // 1..10
};
// Columns first, then rows.
GridProduct drawGridProduct(Rng &rng);
// Right when the two texts are the columns and the rows, in either order.
bool isGridAnswer(const GridProduct &p, const QString &first, const QString &second);
// The check of level 1: a wrong answer is the grid read wrong.
Diagnosis gridDiagnosis(const GridProduct &p, const QString &first, const QString &second);
QString gridHelp(const GridProduct &p);

// ---- Level 2: colour the grid of a product

struct RectangleProduct
{
    int a = 1; // 1..10, left factor (lbl1)
    int b = 1; // 1..5, right factor (lbl2)
};
RectangleProduct drawRectangleProduct(Rng &rng);

// The squares of a 10 x 10 array, row by row from the top left: square of
// row r and column c (from 1) is 10 (r - 1) + c - 1.
using SquareSet = std::array<bool, 100>;
// The rectangle of `rows` rows of `columns` squares from the top left.
SquareSet rectangle(int rows, int columns);
// Right when the yellow squares are exactly b rows of a squares, or a rows
// of b squares.
bool isRectangleAnswer(const RectangleProduct &p, const SquareSet &yellow);
// The check of level 2: a wrong answer is the grid drawn wrong.
Diagnosis rectangleDiagnosis(const RectangleProduct &p, const SquareSet &yellow);
// The help text, with a line break ("\n") where the label breaks it.
QString rectangleHelp(const RectangleProduct &p);

} // namespace quillaro
