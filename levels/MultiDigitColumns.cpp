/*
 * Builds the column sheets and exercise behaviour for levels 10 to 14, a multi-digit number times
 * a two- or three-digit multiplier. Per-level geometry and shape tables feed multiDigitLayout,
 * which places the digit cells of each partial product row and of the result, the carry boxes, the
 * tab order and, on level 14, the comma boxes. MultiDigitExercise builds on ColumnExercise. It
 * draws the factors and computes the expected rows. It shows carry boxes only where needed and
 * judges the comma. It then diagnoses wrong rows, builds the help lines, product and result texts
 * and captions, and finishes the correction.
 */
#include "levels/MultiDigitColumns.h"

#include "core/NumberText.h"
#include "core/Ui.h"
#include "levels/ArrayDiagram.h"

#include <cmath>
#include <optional>

namespace quillaro {

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kOrange(0xFF, 0x80, 0x00);
const QColor kLightCyan(0xC0, 0xFF, 0xFF);

// The cells of each row, from the units place leftwards. A level uses as
// many places of each row as its numbers can reach.
constexpr int kPartial1Cells[] = {1, 2, 9, 12, 22};
// Level 14, with four multiplicand digits, reads every entry: md + 1 = 5 cells for partial 1, 6
// for partial 2, and 7 for partial 3 and the result, so no array may be shorter.
constexpr int kPartial2Cells[] = {3, 4, 8, 10, 13, 23};
constexpr int kPartial3Cells[] = {16, 17, 18, 19, 20, 21, 24};
constexpr int kResultCells[] = {5, 6, 7, 11, 14, 15, 25};

// The place a row's digit of the multiplicand's place `digit` (1 the tens,
// 2 the hundreds...) stands at: row k (0 the first partial product) is
// shifted k places.
long long placeOf(ColumnRow row, int digit)
{
    // Gives 10^(digit + row): partial 2 (row 1) above the hundreds (digit 2) is place 1000.
    long long place = 1;
    for (int k = 0; k < digit + int(row); ++k)
        place *= 10;
    return place;
}

// Carry box n for the partial product `row`, above the column of the
// multiplicand's digit `digit` (1 the tens, 2 the hundreds, 3 the thousands).
CellSpec carry(int n, ColumnRow row, int digit, int left, int top, bool withLabel)
{
    CellSpec c;
    // Carries take a label and freeze only when withLabel is set; levels 13 and 14 pass false.
    c.name = QStringLiteral("txtRetenue%1").arg(n);
    if (withLabel)
        c.labelName = QStringLiteral("lblRetenue%1").arg(n);
    c.kind = CellKind::Carry;
    c.row = row;
    // The carry's place is that of the column it sits above: carry(3, Partial1, 2, ...) gets 100.
    c.place = placeOf(row, digit);
    c.left = left;
    c.top = top;
    c.digitColor = kGrey;
    c.background = kWhite;
    c.toolTip = QStringLiteral("Tape la retenue dans cette case.");
    c.freezes = withLabel;
    return c;
}

// Adds the digit cells of one row: `places` cells from the units place,
// the first `shifted` of them being the magenta places of the shift (their
// right digit is always 0).
void addRow(ColumnLayout &l, const MultiDigitGeometry &g, ColumnRow row, const int *numbers, int places,
            int top, const QColor &color, int shifted)
{
    long long place = 1;
    // k counts from the units leftward, so each cell stands one pitch left of the previous one.
    for (int k = 0; k < places; ++k, place *= 10) {
        CellSpec c;
        c.name = textCell(numbers[k]);
        c.labelName = QStringLiteral("lbl%1").arg(numbers[k]);
        c.kind = CellKind::Digit;
        c.row = row;
        c.place = place;
        c.left = g.unitsLeft - k * g.pitch;
        c.top = top;
        // With 99 x 90 = 8910, partial 2 has four places; its units cell is the magenta shift
        // whose 0 a dot may stand for.
        c.digitColor = k < shifted ? kMagenta : color;
        c.background = kWhite;
        c.toolTip = QStringLiteral("Tape le chiffre ici.");
        if (k < shifted) {
            c.dotReadsZero = true;
            c.correctionForm = CorrectionForm::Plain;
        }
        // The two lowest places are always there; a higher one only when
        // the right number of its row reaches it.
        if (k >= 2) {
            // For level 10, partial 2 uses Text3, Text4, Text8 and Text10; the last two appear
            // only when the row's number reaches them.
            c.show = ShowRule::WhenReached;
            c.correctionWhen = CorrectionWhen::WhenShown;
        }
        l.cells.push_back(c);
    }
}

// The integer division of a number read from cells: the number is first
// rounded to a whole number (half to even), then divided with truncation.
// Nothing matches a number too large to be whole.
std::optional<long long> wholeDiv(double value, long long by)
{
    // Values beyond 1e15, or not finite, are refused so the cast stays inside long long; nullopt
    // then compares unequal to any expected digit product.
    if (!std::isfinite(value) || std::fabs(value) > 1e15)
        return std::nullopt;
    // Truncating division drops the lower places: 127 / 10 gives 12.
    return (long long)std::nearbyint(value) / by;
}

} // namespace

MultiDigitGeometry multiDigitGeometry(MultiDigitLevel level)
{
    // Level 14 breaks out to the final return, which also serves any value not listed.
    switch (level) {
    case MultiDigitLevel::Level10:
        return {2, 9600, 480, 5280, 11, 2};
    case MultiDigitLevel::Level11:
        return {2, 6720, 480, 5280, 11, 2};
    case MultiDigitLevel::Level12:
        return {3, 6720, 480, 5280, 14, 3};
    case MultiDigitLevel::Level13:
        return {3, 4440, 480, 6000, 21, 3};
    case MultiDigitLevel::Level14:
        break;
    }
    return {4, 4800, 720, 6000, 25, 3};
}

MultiDigitShape multiDigitShape(MultiDigitLevel level)
{
    MultiDigitShape s;
    // Each case overrides only what differs from MultiDigitShape's defaults.
    switch (level) {
    case MultiDigitLevel::Level10:
    case MultiDigitLevel::Level11:
        // Levels 10 and 11 get the forgotten-carry help, and their two carry boxes show only when
        // a carry arises.
        s.forgottenCarryTexts = true;
        s.carriesWhenNeeded = true;
        break;
    case MultiDigitLevel::Level12:
        s.multiplicandDraw = 999;
        s.multiplicandLow = 101;
        break;
    case MultiDigitLevel::Level13:
        s.multiplicandDraw = 999;
        s.multiplicandLow = 101;
        s.multiplierDigits = 3;
        s.carryLabels = false;
        break;
    case MultiDigitLevel::Level14:
        // Level 14 draws a four-digit multiplicand, with a three-digit multiplier and a decimal
        // comma.
        s.multiplicandDraw = 9999;
        s.multiplicandLow = 1001;
        s.multiplierDigits = 3;
        s.carryLabels = false;
        s.decimal = true;
        s.resultHelpNamesProduct = true;
        s.helpPoints = 10;
        break;
    }
    return s;
}

ColumnLayout multiDigitLayout(MultiDigitLevel level)
{
    using R = ColumnRow;
    const MultiDigitGeometry g = multiDigitGeometry(level);
    const MultiDigitShape s = multiDigitShape(level);
    const int md = g.multiplicandDigits;

    ColumnLayout l;
    // The row sizes follow the widest values: 99 x 9 = 891 needs md + 1 places, and 99 x 99 = 9801
    // needs md + 2 for the result.
    addRow(l, g, R::Partial1, kPartial1Cells, md + 1, kPartialRowTop[0], kBlue, 0);
    addRow(l, g, R::Partial2, kPartial2Cells, md + 2, kPartialRowTop[1], kRed, 1);
    if (s.multiplierDigits == 3)
        addRow(l, g, R::Partial3, kPartial3Cells, md + 3, kPartialRowTop[2], kGreen, 2);
    addRow(l, g, R::Result, kResultCells, md + s.multiplierDigits, g.resultTop, kBlack, 0);

    switch (level) {
    case MultiDigitLevel::Level10:
    case MultiDigitLevel::Level11: {
        // Both carries sit above the tens column; only their x differs between levels 10 and 11.
        const int x = level == MultiDigitLevel::Level10 ? 10680 : 7800;
        CellSpec c1 = carry(1, R::Partial1, 1, x, 2160, true);
        CellSpec c2 = carry(2, R::Partial2, 1, x, 2880, true);
        // ByLevel leaves the choice to prepareSheet, which shows each box only when the units
        // product carries.
        c1.show = c2.show = ShowRule::ByLevel;
        l.cells.push_back(c1);
        l.cells.push_back(c2);
        // The tab order runs row by row from the units leftward, with each carry box right after
        // the digit whose product yields it.
        l.tabOrder = QStringList{"Text1", "txtRetenue1", "Text2", "Text9", "Text3", "Text4",
                                 "txtRetenue2", "Text8", "Text10", "Text5", "Text6", "Text7",
                                 "Text11"};
        break;
    }
    case MultiDigitLevel::Level12:
        l.cells.push_back(carry(1, R::Partial1, 1, 8520, 2160, true));
        l.cells.push_back(carry(2, R::Partial2, 1, 8520, 2880, true));
        l.cells.push_back(carry(3, R::Partial1, 2, 7800, 2160, true));
        l.cells.push_back(carry(4, R::Partial2, 2, 7800, 2880, true));
        l.tabOrder = QStringList{"Text1", "txtRetenue1", "Text2", "txtRetenue3", "Text9",
                                 "Text12", "Text3", "Text4", "txtRetenue2", "Text8",
                                 "txtRetenue4", "Text10", "Text13", "Text5", "Text6",
                                 "Text7", "Text11", "Text14"};
        break;
    case MultiDigitLevel::Level13:
        // Level 13 carries have no label and do not freeze; correct() hides them.
        l.cells.push_back(carry(1, R::Partial1, 1, 6240, 2160, false));
        l.cells.push_back(carry(2, R::Partial2, 1, 6240, 2880, false));
        l.cells.push_back(carry(3, R::Partial1, 2, 5520, 2160, false));
        l.cells.push_back(carry(4, R::Partial2, 2, 5520, 2880, false));
        l.cells.push_back(carry(5, R::Partial3, 1, 8040, 2520, false));
        l.cells.push_back(carry(6, R::Partial3, 2, 7320, 2520, false));
        l.tabOrder = QStringList{
            "Text1",  "txtRetenue1", "Text2",  "txtRetenue3", "Text9",  "Text12",
            "Text3",  "Text4",       "txtRetenue2", "Text8",  "txtRetenue4", "Text10",
            "Text13", "Text16",      "Text17", "Text18",      "txtRetenue5", "Text19",
            "txtRetenue6", "Text20", "Text21", "Text5",       "Text6",  "Text7",
            "Text11", "Text14",      "Text15"};
        break;
    case MultiDigitLevel::Level14: {
        l.cells.push_back(carry(1, R::Partial1, 1, 7440, 2160, false));
        l.cells.push_back(carry(2, R::Partial2, 1, 7440, 2880, false));
        l.cells.push_back(carry(3, R::Partial1, 2, 6720, 2160, false));
        l.cells.push_back(carry(4, R::Partial2, 2, 6720, 2880, false));
        l.cells.push_back(carry(5, R::Partial3, 1, 9960, 2160, false));
        l.cells.push_back(carry(6, R::Partial3, 2, 9240, 2160, false));
        l.cells.push_back(carry(7, R::Partial1, 3, 6000, 2160, false));
        l.cells.push_back(carry(8, R::Partial2, 3, 6000, 2880, false));
        l.cells.push_back(carry(9, R::Partial3, 3, 8520, 2160, false));
        l.tabOrder = QStringList{
            "Text1",  "txtRetenue1", "Text2",  "txtRetenue3", "Text9",  "txtRetenue7",
            "Text12", "Text22",      "Text3",  "Text4",       "txtRetenue2", "Text8",
            "txtRetenue4", "Text10", "txtRetenue8", "Text13", "Text23", "Text16",
            "Text17", "Text18",      "txtRetenue5", "Text19", "txtRetenue6", "Text20",
            "txtRetenue9", "Text21", "Text24", "Text5",       "Text6",  "Text7",
            "Text11", "Text14",      "Text15", "Text25"};
        // The comma boxes of the result, from right to left: box i stands
        // for a comma with i + 1 digits after it.
        for (int i = 0; i < kCommaBoxes; ++i) {
            CellSpec c;
            c.name = ui::arrayName(QStringLiteral("txtVirgule"), i);
            c.kind = CellKind::Comma;
            // Box i lines up with factor comma label i (4560 - 720 i), so one index serves both.
            c.left = 4560 - i * 720;
            c.top = 6000;
            c.width = 255;
            c.points = 26.25;
            c.digitColor = kOrange;
            c.background = kLightCyan;
            c.toolTip = QStringLiteral("Tape la virgule ici.");
            c.freezes = false;
            // The last box goes with the millions cell of the result.
            if (i == kCommaBoxes - 1) {
                c.row = R::Result;
                // Tied to the millions cell, the last box appears only for a seven-digit result
                // such as 9999 x 999 = 9 989 001.
                c.place = 1'000'000;
                c.show = ShowRule::WhenReached;
            }
            l.cells.push_back(c);
            // Comma boxes come last in the tab order, after every digit cell.
            l.tabOrder << c.name;
        }
        break;
    }
    }

    // twoDigitOrder lists Text1 up to the level's highest cell, 11 for level 10 and 25 for level
    // 14.
    for (int n = 1; n <= g.highestCell; ++n)
        l.twoDigitOrder << textCell(n);
    // Text5 and Text6 are the two lowest result cells, the ones addRow always shows.
    l.requiredCells = textCells({5, 6});
    l.judgedRows = {R::Partial1, R::Partial2};
    if (s.multiplierDigits == 3)
        l.judgedRows << R::Partial3;
    l.judgedRows << R::Result;
    return l;
}

QString helpLabelOf(ColumnRow row)
{
    // Partial 3 uses lblAide4, and the result and None fall to lblAide3.
    switch (row) {
    case ColumnRow::Partial1:
        return QStringLiteral("lblAide1");
    case ColumnRow::Partial2:
        return QStringLiteral("lblAide2");
    case ColumnRow::Partial3:
        return QStringLiteral("lblAide4");
    case ColumnRow::Result:
    case ColumnRow::None:
        break;
    }
    return QStringLiteral("lblAide3");
}

QStringList multiDigitHelpLabels(MultiDigitLevel level)
{
    switch (level) {
    case MultiDigitLevel::Level10:
    case MultiDigitLevel::Level11:
    case MultiDigitLevel::Level12:
        return {"lblAide1", "lblAide2", "lblAide3"};
    case MultiDigitLevel::Level13:
        return {"lblAide1", "lblAide2", "lblAide4", "lblAide3"};
    case MultiDigitLevel::Level14:
        break;
    }
    // Level 14 puts lblAide5, where help() writes the comma message, first.
    return {"lblAide5", "lblAide1", "lblAide2", "lblAide4", "lblAide3"};
}

QStringList multiDigitCarryBoxes(MultiDigitLevel level)
{
    QStringList names;
    // The whole layout is built only to collect the carry names.
    for (const CellSpec &c : multiDigitLayout(level).cells)
        if (c.kind == CellKind::Carry)
            names << c.name;
    // The sort is by text; this gives numeric order only while every number is a single digit, as
    // with at most nine boxes.
    names.sort(); // txtRetenue1 .. txtRetenue9
    return names;
}

QString commaHelpText() { return QStringLiteral(" La virgule est mal placée ! "); }

// ------------------------------------------------------------------------

MultiDigitExercise::MultiDigitExercise(MultiDigitLevel level)
    : ColumnExercise(multiDigitLayout(level))
    , m_level(level)
    , m_shape(multiDigitShape(level))
{
}

std::vector<long long> MultiDigitExercise::drawFactors(Rng &rng, const TableSelection &tables)
{
    std::vector<long long> f;
    // The places are drawn right after the multiplicand but stored last. f holds m, mu and mt,
    // then mh on three-digit levels, then the places on level 14. computeRows reads f by these
    // positions.
    f.push_back(drawAtLeast(rng, m_shape.multiplicandDraw, m_shape.multiplicandLow));
    int places = 0;
    if (m_shape.decimal)
        places = rng.draw(3, 1);
    f.push_back(drawTableFactor(rng, tables)); // mu
    f.push_back(drawTableFactor(rng, tables)); // mt
    if (m_shape.multiplierDigits == 3)
        f.push_back(drawTableFactor(rng, tables)); // mh
    if (m_shape.decimal)
        f.push_back(places);
    return f;
}

RowValues MultiDigitExercise::computeRows(const std::vector<long long> &f)
{
    const long long m = f.at(0);
    RowValues rows;
    // Rows are whole numbers even on level 14. For 47 x 23: 141, 940 and 1081 = 47 x 23.
    rows[ColumnRow::Partial1] = m * f.at(1);
    rows[ColumnRow::Partial2] = 10 * m * f.at(2);
    long long product = m * (10 * f.at(2) + f.at(1));
    if (m_shape.multiplierDigits == 3) {
        rows[ColumnRow::Partial3] = 100 * m * f.at(3);
        product += rows[ColumnRow::Partial3];
    }
    rows[ColumnRow::Result] = product;
    return rows;
}

void MultiDigitExercise::prepareSheet()
{
    // The comma verdict is reset for each sheet, so levels without a comma always pass it.
    m_commaRight = true;
    if (!m_shape.carriesWhenNeeded)
        return;
    // Only the units digit matters here, as these levels have one carry box per row. For 47 x 23,
    // 7 x 3 = 21 and 7 x 2 = 14 show both boxes, while 41 x 23 shows neither.
    const long long u = multiplicand() % 10;
    sheet().setShown(QStringLiteral("txtRetenue1"), u * mu() > 9);
    sheet().setShown(QStringLiteral("txtRetenue2"), u * mt() > 9);
}

QString MultiDigitExercise::factorComma(int i) const
{
    // The whole multiplier keeps the factor's count of decimal places, so the same index marks the
    // factor label and the result box. Two places give box 1.
    return m_shape.decimal && i == decimalPlaces() - 1 ? QStringLiteral(",") : QString();
}

void MultiDigitExercise::onValidated()
{
    if (!m_shape.decimal)
        return;
    m_commaRight = true;
    for (int i = 0; i < kCommaBoxes; ++i) {
        const QString box = ui::arrayName(QStringLiteral("txtVirgule"), i);
        // A typed point is rewritten as a comma before judging.
        if (sheet().text(box) == QLatin1String("."))
            sheet().setText(box, QStringLiteral(","));
        // Each judged box must hold exactly its expected text: the comma in the right box, nothing
        // in the others.
        if (i < kJudgedCommaBoxes && sheet().text(box) != factorComma(i))
            m_commaRight = false;
    }
}

bool MultiDigitExercise::isRight() const
{
    // Both must hold: a right column with a misplaced comma is wrong.
    return m_commaRight && ColumnExercise::isRight();
}

QString MultiDigitExercise::partialHelp(ColumnRow row, long long by) const
{
    return wrongProductHelp(spaced(multiplicand()) + QStringLiteral(" x") + spaced(by), typed()[row],
                            QStringLiteral(". Modifie ta réponse !"));
}

ColumnFindings MultiDigitExercise::findings() const
{
    ColumnFindings f = ColumnExercise::findings();
    Diagnosis &d = f.diagnosis;
    const TypedRows &t = typed();
    // The forgotten-carry test compares against this tens digit only.
    const long long tensDigit = (multiplicand() / 10) % 10;
    f.commaWrong = !m_commaRight;
    d.comma = f.commaWrong;

    struct Partial
    {
        ColumnRow row;
        long long digit;
        long long shift;
    };
    const Partial partials[] = {{ColumnRow::Partial1, mu(), 1},
                                {ColumnRow::Partial2, mt(), 10},
                                {ColumnRow::Partial3, mh(), 100}};
    const int rows = m_shape.multiplierDigits;
    for (int i = 0; i < rows; ++i) {
        const Partial &p = partials[i];
        const std::size_t r = std::size_t(p.row);
        if (!f.wrong[r])
            continue;
        d.partials[std::size_t(i)] = true;
        // The help's rule (levels 10 and 11): the tens part written without
        // its carry. It reads only the tens part; the record reads each
        // column.
        if (m_shape.forgottenCarryTexts && i < 2 && wholeDiv(t[p.row], 10 * p.shift) == tensDigit * p.digit)
            f.forgottenCarry[r] = 1;
        findRowSlips(d, multiplicand(), int(p.digit), p.shift, t[p.row], writtenCarries(p.row, p.shift));
    }
    if (f.wrong[std::size_t(ColumnRow::Result)]) {
        // The result is compared with the sum of the partial rows as typed. Right partials 141 and
        // 940 with a result of 1071 mark an adding slip; wrong partials whose sum is typed do not.
        double sum = 0;
        for (int i = 0; i < rows; ++i)
            sum += t[partials[i].row];
        if (t[ColumnRow::Result] != sum)
            d.sum = true;
    }
    return f;
}

std::vector<ColumnHelp> MultiDigitExercise::help() const
{
    const TypedRows &t = typed();
    const ColumnFindings f = findings();
    const double size = m_shape.helpPoints;
    std::vector<ColumnHelp> lines;

    // The comma message comes first and keeps its own size, 14.25.
    if (f.commaWrong)
        lines.push_back({QStringLiteral("lblAide5"), commaHelpText(), 14.25});

    if (f.wrong[std::size_t(ColumnRow::Partial1)]) {
        const QString text = f.forgottenCarry[std::size_t(ColumnRow::Partial1)]
                                 ? QStringLiteral("Tu as oublié la retenue en multipliant par ") + spaced(mu())
                                       + QStringLiteral(" !")
                                 : partialHelp(ColumnRow::Partial1, mu());
        lines.push_back({helpLabelOf(ColumnRow::Partial1), text, size});
    }
    if (f.wrong[std::size_t(ColumnRow::Partial2)]) {
        const QString text = f.forgottenCarry[std::size_t(ColumnRow::Partial2)]
                                 ? QStringLiteral("Tu as oublié la retenue en multipliant par ") + spaced(mt())
                                       + QStringLiteral("0 !")
                                 : partialHelp(ColumnRow::Partial2, 10 * mt());
        lines.push_back({helpLabelOf(ColumnRow::Partial2), text, size});
    }
    if (m_shape.multiplierDigits == 3 && f.wrong[std::size_t(ColumnRow::Partial3)])
        lines.push_back({helpLabelOf(ColumnRow::Partial3),
                         partialHelp(ColumnRow::Partial3, 100 * mh()), size});
    if (f.wrong[std::size_t(ColumnRow::Result)]) {
        const QString text =
            m_shape.resultHelpNamesProduct
                ? wrongProductHelp(spaced(multiplicand()) + QStringLiteral(" x") + spaced(multiplier()),
                                   t[ColumnRow::Result], QStringLiteral(". Vérifie tes calculs !"))
                : wrongResultHelp(t[ColumnRow::Result]);
        lines.push_back({helpLabelOf(ColumnRow::Result), text, size});
    }
    return lines;
}

QString MultiDigitExercise::productText() const
{
    QString m = QString::number(multiplicand());
    const int places = decimalPlaces();
    // The comma goes in only when digits stay on both sides: 4527 with two places gives 45,27x
    // followed by the multiplier.
    if (places > 0 && places < m.size())
        m.insert(m.size() - places, QLatin1Char(','));
    return m + QLatin1Char('x') + QString::number(multiplier());
}

QString MultiDigitExercise::resultText() const
{
    QString r = ColumnExercise::resultText();
    const int places = decimalPlaces();
    if (places > 0) {
        // Zeros are added in front until a digit stands before the comma: 5 with two places
        // becomes 005, then 0,05.
        while (r.size() <= places)
            r.prepend(QLatin1Char('0'));
        r.insert(r.size() - places, QLatin1Char(','));
    }
    return r;
}

std::vector<ColumnCaption> MultiDigitExercise::captions() const
{
    const long long m = multiplicand();
    std::vector<ColumnCaption> c;
    if (m_level == MultiDigitLevel::Level14)
        c.push_back({QStringLiteral("lblMil"), plain(m / 1000)});
    if (m >= 100)
        c.push_back({QStringLiteral("lblC"), plain((m / 100) % 10)});
    c.push_back({QStringLiteral("lblD"), plain((m / 10) % 10)});
    c.push_back({QStringLiteral("lblU"), plain(m % 10)});
    c.push_back({QStringLiteral("lblM"), plain(mu())});
    c.push_back({QStringLiteral("lblMD"), plain(mt())});
    if (m_shape.multiplierDigits == 3)
        c.push_back({QStringLiteral("lblMC"), plain(mh())});
    if (m_level == MultiDigitLevel::Level10) {
        const QString prod1 = spaced(m) + QStringLiteral(" x") + spaced(mu());
        const QString prod2 = spaced(m) + QStringLiteral(" x") + spaced(mt()) + QStringLiteral("0");
        c.push_back({QStringLiteral("lblProd1"), prod1});
        c.push_back({QStringLiteral("lblProd2"), prod2});
        // The diagram captions take the tens product before the units product.
        for (const ColumnCaption &d : arrayDiagramCaptions(DiagramCut::Lines, m, multiplier(), prod2, prod1))
            c.push_back(d);
    }
    if (m_shape.decimal)
        for (int i = 0; i < kFactorCommas; ++i)
            c.push_back({ui::arrayName(QStringLiteral("lblVirguleD"), i), factorComma(i)});
    return c;
}

void MultiDigitExercise::correct()
{
    ColumnExercise::correct();
    // Levels whose carries have labels keep them; levels 13 and 14 hide every carry box.
    if (m_shape.carryLabels)
        return;
    // The carry boxes that stayed on screen go; the right comma is written.
    for (const CellSpec &c : sheet().layout().cells)
        if (c.kind == CellKind::Carry)
            sheet().setShown(c.name, false);
    if (m_shape.decimal)
        for (int i = 0; i < kJudgedCommaBoxes; ++i)
            sheet().setText(ui::arrayName(QStringLiteral("txtVirgule"), i), factorComma(i));
}

} // namespace quillaro
