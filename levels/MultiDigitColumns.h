#pragma once
// The logic of the column levels with a multiplier of two or three digits:
// levels 10 and 11 (11..99 times a two-digit number), 12 (101..999 times a
// two-digit number), 13 (101..999 times a three-digit number) and 14 (a
// decimal number of four digits times a three-digit number, with the comma
// of the result to place). Every one of them writes one partial product per
// digit of the multiplier, then their sum; one class serves them all,
// configured by the level's data.

#include "exercise/ColumnCalc.h"
#include "exercise/ExerciseRun.h"

namespace quillaro {

enum class MultiDigitLevel {
    Level10, // 11..99 x two digits, with the array diagram
    Level11, // the same without the diagram
    Level12, // 101..999 x two digits
    Level13, // 101..999 x three digits
    Level14  // a decimal number (1001..9999 with 1 to 3 decimals) x three digits
};

// What tells the levels apart, as plain data.
struct MultiDigitShape
{
    int multiplicandDraw = 99;   // Int(Rnd * k) + 1 ...
    int multiplicandLow = 11;    // ... drawn again while below this
    int multiplierDigits = 2;    // 2 or 3 digits, each from the chosen tables
    bool forgottenCarryTexts = false; // "Tu as oublié la retenue en multipliant par ..."
    bool resultHelpNamesProduct = false; // the result's help names the product (level 14)
    bool decimal = false;        // a comma in the factor and in the result
    bool carryLabels = true;     // the carry boxes are frozen into labels lblRetenueN
    bool carriesWhenNeeded = false; // a carry box is shown only where a carry arises (levels 10, 11)
    double helpPoints = 12;      // font size of the partial and result help labels
};

// Where the column stands on the page (layout units).
struct MultiDigitGeometry
{
    int multiplicandDigits; // 2, 3 or 4
    int unitsLeft;          // x of the units column
    int pitch;              // distance between two digit columns
    int resultTop;          // the result row (the partial products at 3720, 4440, 5160)
    int highestCell;        // the digit cells are Text1 .. TextN
    int timesColumn;        // the column of the sign "x", counted from the units (0)
};

// The tops of the three partial-product rows.
constexpr int kPartialRowTop[] = {3720, 4440, 5160};
constexpr int kFactorRowTop[] = {2160, 2880}; // multiplicand, multiplier

MultiDigitShape multiDigitShape(MultiDigitLevel level);
MultiDigitGeometry multiDigitGeometry(MultiDigitLevel level);
ColumnLayout multiDigitLayout(MultiDigitLevel level);

// The help label of each judged row: lblAide1, lblAide2, lblAide4, lblAide3.
QString helpLabelOf(ColumnRow row);
// The help labels a page of that level has, in the order they are given.
QStringList multiDigitHelpLabels(MultiDigitLevel level);
// The carry boxes of the level, in the order of their numbers.
QStringList multiDigitCarryBoxes(MultiDigitLevel level);

constexpr int kCommaBoxes = 6;     // txtVirgule(0) .. (5): comma with i + 1 decimals
constexpr int kFactorCommas = 3;   // lblVirguleD(0) .. (2)
constexpr int kJudgedCommaBoxes = 3; // boxes 0 .. 2 are compared with the factor's comma

// " La virgule est mal placée ! "
QString commaHelpText();

class MultiDigitExercise : public ColumnExercise
{
public:
    explicit MultiDigitExercise(MultiDigitLevel level);

    MultiDigitLevel level() const { return m_level; }
    const MultiDigitShape &shape() const { return m_shape; }

    // The factors: setProduct({multiplicand, mu, mt}) on levels 10 to 12,
    // {multiplicand, mu, mt, mh} on level 13 and
    // {multiplicand, mu, mt, mh, decimalPlaces} on level 14.
    long long multiplicand() const { return factors().at(0); }
    long long mu() const { return factors().at(1); }
    long long mt() const { return factors().at(2); }
    long long mh() const { return m_shape.multiplierDigits > 2 ? factors().at(3) : 0; }
    int decimalPlaces() const { return m_shape.decimal ? int(factors().at(4)) : 0; }
    long long multiplier() const { return 100 * mh() + 10 * mt() + mu(); }
    long long product() const { return multiplicand() * multiplier(); }

    // Level 14: the text of the factor's comma label lblVirguleD(i): ","
    // for the one of index decimalPlaces() - 1, empty for the others.
    QString factorComma(int i) const;
    // Level 14: the comma boxes 0 to 2 held the factor's comma at the last
    // accepted validation (true on the other levels).
    bool commaRight() const { return m_commaRight; }

    bool isRight() const override;
    // The wrong rows and comma; on levels 10 and 11 the forgotten carry the
    // help names (a partial product whose tens part is the multiplicand's
    // tens digit times the multiplier's digit, without the carry).
    ColumnFindings findings() const override;
    std::vector<ColumnHelp> help() const override;
    // "47x86"; level 14 writes the multiplicand with its comma: "32,54x947".
    QString productText() const override;
    QString resultText() const override;
    std::vector<ColumnCaption> captions() const override;
    void correct() override;

    // The comma boxes of level 14 and the carry boxes of levels 13 and 14
    // stay on screen once the answer is accepted; a click on one of them
    // then passes the focus on to cmdSuivant / cmdFermer.
    bool boxesPassFocus() const { return !m_shape.carryLabels; }

protected:
    std::vector<long long> drawFactors(Rng &rng, const TableSelection &tables) override;
    RowValues computeRows(const std::vector<long long> &factors) override;
    void prepareSheet() override;
    void onValidated() override;

private:
    QString partialHelp(ColumnRow row, long long by) const;

    MultiDigitLevel m_level;
    MultiDigitShape m_shape;
    bool m_commaRight = true;
};

} // namespace quillaro
