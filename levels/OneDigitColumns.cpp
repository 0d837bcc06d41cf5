/*
 * Defines the cell layouts and the exercise logic of the column levels 5 and 7 (two partial
 * products for a one-digit multiplier) and 8 and 9 (the product written directly, with carry
 * boxes). Each layout lists every cell with its row, place value, position and colours, plus the
 * tab order, the cells that must be filled and the rows that are judged. Each exercise draws its
 * factors, computes the expected row values, and then works out findings from the typed rows. help
 * and captions are built from those findings and the factors. gridSquare positions the squares of
 * level 5's grid.
 */
#include "levels/OneDigitColumns.h"

#include "core/NumberText.h"
#include "exercise/ExerciseRun.h"
#include "levels/ArrayDiagram.h"

#include <cmath>

namespace quillaro {

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kPurple(0xC0, 0x00, 0xC0);
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kLightYellow(0xFF, 0xFF, 0xC0);
const QColor kPink(0xFF, 0xC0, 0xFF);

QString digitTip() { return QStringLiteral("Tape le chiffre ici."); }
QString carryTip() { return QStringLiteral("Tape la retenue dans cette case."); }

// A digit cell is named textCell(n) and its frozen label lbl<n>, so every n must be unique within
// a layout.
CellSpec digit(int n, ColumnRow row, long long place, int left, int top, const QColor &color,
               const QColor &background = kWhite, bool labelBorder = true)
{
    CellSpec c;
    c.name = textCell(n);
    c.labelName = QStringLiteral("lbl%1").arg(n);
    c.kind = CellKind::Digit;
    c.row = row;
    c.place = place;
    c.left = left;
    c.top = top;
    c.digitColor = color;
    c.background = background;
    c.labelBorder = labelBorder;
    c.toolTip = digitTip();
    return c;
}

// A carry box above the result's digit of that place.
CellSpec carry(const QString &name, const QString &labelName, long long place, int left, int top)
{
    CellSpec c;
    c.name = name;
    c.labelName = labelName;
    c.kind = CellKind::Carry;
    c.row = ColumnRow::Result;
    c.place = place;
    c.left = left;
    c.top = top;
    c.digitColor = kGrey;
    c.toolTip = carryTip();
    return c;
}

// The cell appears only once reached; by default its correction is always written.
CellSpec whenReached(CellSpec c, CorrectionWhen when = CorrectionWhen::Always)
{
    c.show = ShowRule::WhenReached;
    c.correctionWhen = when;
    return c;
}

// The integer division of a number read from cells, as the checks do it:
// the number is first rounded to a whole number.
double wholeDiv(double value, long long by)
{
    // The value is rounded to the nearest whole number, then the quotient is truncated toward
    // zero. For example, 1882.4 becomes 1882, and 1882 / 100 = 18.82 becomes 18.
    return std::trunc(std::nearbyint(value) / double(by));
}

} // namespace

// ------------------------------------------------------- levels 5 and 7

ColumnLayout partialsLayout(PartialsLevel level)
{
    // The three digit columns stand 480 units apart.
    constexpr int hundreds = 8640, tens = 9120, units = 9600;
    constexpr int row1 = 3720, row2 = 4440, result = 5280;
    using R = ColumnRow;
    ColumnLayout l;
    if (level == PartialsLevel::Level5) {
        l.cells.push_back(digit(1, R::Partial1, 1, units, row1, kBlue, kLightYellow, false));
        l.cells.push_back(whenReached(digit(2, R::Partial1, 10, tens, row1, kBlue, kLightYellow, false)));
        CellSpec t3 = digit(3, R::Partial2, 1, units, row2, kPurple, kPink, false);
        // The units digit of the tens partial is always 0, because that row is 10 × multiplier ×
        // tens digit.
        t3.correctionForm = CorrectionForm::Plain;
        l.cells.push_back(t3);
        l.cells.push_back(digit(4, R::Partial2, 10, tens, row2, kRed, kPink, false));
        l.cells.push_back(digit(5, R::Result, 1, units, result, kBlack));
        l.cells.push_back(digit(6, R::Result, 10, tens, result, kBlack));
        // The product may have only two digits (11 × 2 = 22), so the hundreds cell is shown when
        // reached and corrected only once shown.
        CellSpec t7 = whenReached(digit(7, R::Result, 100, hundreds, result, kBlack),
                                  CorrectionWhen::WhenShown);
        t7.correctionForm = CorrectionForm::Plain;
        l.cells.push_back(t7);
        l.twoDigitOrder = textCells({1, 2, 3, 4, 5, 6, 7});
        l.tabOrder = textCells({1, 2, 3, 4, 5, 6, 7});
    } else {
        l.cells.push_back(digit(1, R::Partial1, 1, units, row1, kBlue));
        l.cells.push_back(whenReached(digit(2, R::Partial1, 10, tens, row1, kBlue)));
        CellSpec t3 = digit(3, R::Partial2, 1, units, row2, kMagenta);
        t3.correctionForm = CorrectionForm::Plain;
        l.cells.push_back(t3);
        l.cells.push_back(digit(4, R::Partial2, 10, tens, row2, kRed));
        l.cells.push_back(digit(5, R::Result, 1, units, result, kBlack));
        l.cells.push_back(digit(6, R::Result, 10, tens, result, kBlack));
        l.cells.push_back(whenReached(digit(7, R::Result, 100, hundreds, result, kBlack)));
        // On level 7 the tens partial can reach the hundreds: 90 × 9 = 810.
        l.cells.push_back(whenReached(digit(8, R::Partial2, 100, hundreds, row2, kRed)));
        l.twoDigitOrder = textCells({1, 2, 3, 4, 5, 6, 7, 8});
        // Text8, the hundreds of the second partial, comes right after Text4, so the whole partial
        // row is filled before the result.
        l.tabOrder = textCells({1, 2, 3, 4, 8, 5, 6, 7});
    }
    // Only the result's units and tens must be filled; the other cells may stay empty when the
    // numbers are small.
    l.requiredCells = textCells({5, 6});
    l.judgedRows = {R::Partial1, R::Partial2, R::Result};
    return l;
}

PartialsExercise::PartialsExercise(PartialsLevel level)
    : ColumnExercise(partialsLayout(level))
    , m_level(level)
{
}

std::vector<long long> PartialsExercise::drawFactors(Rng &rng, const TableSelection &tables)
{
    if (m_level == PartialsLevel::Level5) {
        const int multiplicand = drawAtLeast(rng, 19, 11);
        // Drawn on 1..10; slot 10 is never chosen.
        return {multiplicand, drawTableFactor(rng, tables, 10)};
    }
    const int multiplicand = drawAtLeast(rng, 99, 11);
    return {multiplicand, drawTableFactor(rng, tables, 9)};
}

RowValues PartialsExercise::computeRows(const std::vector<long long> &f)
{
    const long long multiplicand = f.at(0), multiplier = f.at(1);
    RowValues rows;
    // For 47 × 6 the rows are 6 × 7 = 42 and 10 × 6 × 4 = 240, and the result is 282 = 42 + 240.
    rows[ColumnRow::Partial1] = multiplier * (multiplicand % 10);
    rows[ColumnRow::Partial2] = 10 * multiplier * (multiplicand / 10);
    rows[ColumnRow::Result] = multiplicand * multiplier;
    return rows;
}

ColumnFindings PartialsExercise::findings() const
{
    ColumnFindings f = ColumnExercise::findings();
    const TypedRows &t = typed();
    Diagnosis &d = f.diagnosis;
    // Each wrong partial marks its slot in the diagnosis and looks for slips against its own digit
    // and place value.
    if (f.wrong[std::size_t(ColumnRow::Partial1)]) {
        d.partials[0] = true;
        findRowSlips(d, units(), int(multiplier()), 1, t[ColumnRow::Partial1]);
    }
    if (f.wrong[std::size_t(ColumnRow::Partial2)]) {
        d.partials[1] = true;
        findRowSlips(d, tens(), int(multiplier()), 10, t[ColumnRow::Partial2]);
    }
    // The result is only the addition's fault when it is not the sum of
    // the partial products written.
    if (f.wrong[std::size_t(ColumnRow::Result)]
        && t[ColumnRow::Result] != t[ColumnRow::Partial1] + t[ColumnRow::Partial2])
        d.sum = true;
    return f;
}

std::vector<ColumnHelp> PartialsExercise::help() const
{
    const TypedRows &t = typed();
    // findings is recomputed here, so help always reflects the current typed values.
    const ColumnFindings f = findings();
    // Level 5 shows the grid, so its help points at the coloured squares instead of asking for a
    // new answer.
    const bool grid = m_level == PartialsLevel::Level5;
    std::vector<ColumnHelp> lines;
    if (f.wrong[std::size_t(ColumnRow::Partial1)])
        lines.push_back({QStringLiteral("lblAide1"),
                         wrongProductHelp(unitsProduct(), t[ColumnRow::Partial1],
                                          grid ? QStringLiteral(". Recompte les cases jaunes !")
                                               : QStringLiteral(". Modifie ta réponse !"))});
    if (f.wrong[std::size_t(ColumnRow::Partial2)])
        lines.push_back({QStringLiteral("lblAide2"),
                         wrongProductHelp(tensProduct(), t[ColumnRow::Partial2],
                                          grid ? QStringLiteral(". Recompte les cases rouges !")
                                               : QStringLiteral(". Modifie ta réponse !"))});
    if (f.wrong[std::size_t(ColumnRow::Result)])
        lines.push_back({QStringLiteral("lblAide3"), wrongResultHelp(t[ColumnRow::Result])});
    return lines;
}

QString PartialsExercise::unitsProduct() const
{
    return spaced(units()) + QStringLiteral(" x") + spaced(multiplier());
}

QString PartialsExercise::tensProduct() const
{
    // The tens digit is written as a multiple of ten followed by the multiplier, for example 40 ×
    // 6.
    return spaced(tens()) + QStringLiteral("0 x") + spaced(multiplier());
}

std::vector<ColumnCaption> PartialsExercise::captions() const
{
    const QString prod1 = QStringLiteral("  ") + unitsProduct();
    const QString prod2 = tensProduct();
    std::vector<ColumnCaption> c = {
        {QStringLiteral("lblD"), plain(tens())},
        {QStringLiteral("lblU"), plain(units())},
        {QStringLiteral("lblM"), plain(multiplier())},
        {QStringLiteral("lblProd1"), prod1},
        {QStringLiteral("lblProd2"), prod2},
    };
    // Only level 7 adds the array diagram, cut into columns, with the tens product first.
    if (m_level == PartialsLevel::Level7)
        for (const ColumnCaption &d :
             arrayDiagramCaptions(DiagramCut::Columns, multiplicand(), multiplier(), prod2, prod1))
            c.push_back(d);
    return c;
}

GridSquare gridSquare(int index, int multiplicand, int multiplier)
{
    GridSquare s;
    // An empty multiplicand or an index outside the multiplicand × multiplier squares returns the
    // square as default-built, with shown never set.
    if (multiplicand <= 0 || index < 0 || index >= multiplicand * multiplier)
        return s;
    s.shown = true;
    // Squares are 375 units apart, one row per unit of the multiplier and multiplicand squares per
    // row. For multiplicand 14, index 17 lies in column 3, row 1: left 1605, top 2655.
    s.left = 480 + 375 * (index % multiplicand);
    s.top = 2280 + 375 * (index / multiplicand);
    // The first ten columns of every row (the tens part) are red; the remaining columns make up
    // the units part.
    s.red = index % multiplicand < 10;
    return s;
}

// ------------------------------------------------------- levels 8 and 9

ColumnLayout carryLayout(CarryLevel level)
{
    using R = ColumnRow;
    ColumnLayout l;
    // The carry boxes stand in one row above the column; the result row is at 5040.
    constexpr int carryRow = 2280, result = 5040;
    if (level == CarryLevel::Level8) {
        constexpr int hundreds = 5280, tens = 5760, units = 6240;
        l.cells.push_back(carry(QStringLiteral("TextRetenue"), QStringLiteral("lblRetenue"), 10, tens, carryRow));
        l.cells.push_back(digit(5, R::Result, 1, units, result, kBlack));
        l.cells.push_back(digit(6, R::Result, 10, tens, result, kBlack));
        l.cells.push_back(whenReached(digit(7, R::Result, 100, hundreds, result, kBlack)));
        l.twoDigitOrder = textCells({5, 6, 7});
        // The carry comes right after the units digit in tab order, because it arises from that
        // digit and is needed for the tens.
        l.tabOrder = {QStringLiteral("Text5"), QStringLiteral("TextRetenue"), QStringLiteral("Text6"),
                      QStringLiteral("Text7")};
    } else {
        constexpr int thousands = 4920, hundreds = 5400, tens = 5880, units = 6360;
        l.cells.push_back(carry(QStringLiteral("TextRetenue"), QStringLiteral("lblRetenue"), 10, tens, carryRow));
        l.cells.push_back(carry(QStringLiteral("TextRetenue2"), QStringLiteral("lblRetenue2"), 100, hundreds, carryRow));
        l.cells.push_back(digit(5, R::Result, 1, units, result, kBlack));
        l.cells.push_back(digit(6, R::Result, 10, tens, result, kBlack));
        l.cells.push_back(whenReached(digit(7, R::Result, 100, hundreds, result, kBlack)));
        l.cells.push_back(whenReached(digit(8, R::Result, 1000, thousands, result, kBlack),
                                      CorrectionWhen::WhenShown));
        l.twoDigitOrder = textCells({5, 6, 7, 8});
        l.tabOrder = {QStringLiteral("Text5"), QStringLiteral("TextRetenue"), QStringLiteral("Text6"),
                      QStringLiteral("TextRetenue2"), QStringLiteral("Text7"), QStringLiteral("Text8")};
    }
    l.requiredCells = textCells({5, 6});
    // Only the result is judged; a wrong carry is not reported on its own.
    l.judgedRows = {R::Result};
    return l;
}

CarryExercise::CarryExercise(CarryLevel level)
    : ColumnExercise(carryLayout(level))
    , m_level(level)
{
}

std::vector<long long> CarryExercise::drawFactors(Rng &rng, const TableSelection &tables)
{
    // The multiplicand has two digits on level 8 and three on level 9.
    const int multiplicand =
        m_level == CarryLevel::Level8 ? drawAtLeast(rng, 99, 11) : drawAtLeast(rng, 999, 101);
    return {multiplicand, drawTableFactor(rng, tables, 9)};
}

RowValues CarryExercise::computeRows(const std::vector<long long> &f)
{
    RowValues rows;
    rows[ColumnRow::Result] = f.at(0) * f.at(1);
    return rows;
}

ColumnFindings CarryExercise::findings() const
{
    ColumnFindings f = ColumnExercise::findings();
    const std::size_t result = std::size_t(ColumnRow::Result);
    // A right result needs no diagnosis of carries.
    if (!f.wrong[result])
        return f;
    const double typedResult = typed()[ColumnRow::Result];
    // For 47 × 6 = 282, 7 × 6 = 42 carries 4; forgetting it gives 282 − 40 = 242. This test comes
    // first, so it wins when both tests match.
    if (double(product() - 10 * tensCarry()) == typedResult)
        f.forgottenCarry[result] = 1;
    else if (m_level == CarryLevel::Level9 && hundredsCarry() != 0
             && double(multiplier() * (multiplicand() / 100)) == wholeDiv(typedResult, 100))
        f.forgottenCarry[result] = 2;
    // The help follows its two fixed rules; the record, what each column
    // of the result shows.
    findRowSlips(f.diagnosis, multiplicand(), int(multiplier()), 1, typedResult,
                 writtenCarries(ColumnRow::Result, 1));
    return f;
}

std::vector<ColumnHelp> CarryExercise::help() const
{
    const auto line = [](const QString &text) {
        return std::vector<ColumnHelp>{{QStringLiteral("lblAide3"), text}};
    };
    // Code 1 names the tens carry and code 2 the hundreds carry; any other code gives the general
    // result help.
    switch (findings().forgottenCarry[std::size_t(ColumnRow::Result)]) {
    case 1:
        return line(m_level == CarryLevel::Level8
                        ? QStringLiteral(" Tu as oublié la retenue ! Corrige ta réponse. ")
                        : QStringLiteral(" Tu as oublié la retenue des dizaines ! Corrige ta réponse. "));
    case 2:
        return line(QStringLiteral(" Tu as oublié la retenue des centaines ! Corrige ta réponse. "));
    default:
        return line(wrongResultHelp(typed()[ColumnRow::Result]));
    }
}

std::vector<ColumnCaption> CarryExercise::captions() const
{
    const QString m = spaced(multiplier());
    std::vector<ColumnCaption> c;
    // The hundreds digit exists only on level 9's three-digit multiplicand.
    if (m_level == CarryLevel::Level9)
        c.push_back({QStringLiteral("lblC"), plain(multiplicand() / 100)});
    c.push_back({QStringLiteral("lblD"), plain((multiplicand() / 10) % 10)});
    c.push_back({QStringLiteral("lblU"), plain(multiplicand() % 10)});
    c.push_back({QStringLiteral("lblM"), plain(multiplier())});
    QString explanation;
    if (m_level == CarryLevel::Level8)
        explanation = QStringLiteral("Multiplie d'abord les unités par ") + m
                      + QStringLiteral(", puis multiplie les dizaines par ") + m + QStringLiteral(".");
    else
        explanation = QStringLiteral("Multiplie d'abord les unités par ") + m + QStringLiteral(", puis les dizaines par ")
                      + m + QStringLiteral(" et enfin les centaines par ") + m + QStringLiteral(".");
    c.push_back({QStringLiteral("lblExplicat1"), explanation});
    return c;
}

void CarryExercise::correct()
{
    // The carry boxes are filled separately from the result, then the sheet is frozen so the
    // correction can no longer be edited.
    sheet().writeCorrection(expected());
    sheet().setText(QStringLiteral("TextRetenue"), plain(tensCarry()));
    if (m_level == CarryLevel::Level9)
        sheet().setText(QStringLiteral("TextRetenue2"), plain(hundredsCarry()));
    sheet().freeze();
}

} // namespace quillaro
