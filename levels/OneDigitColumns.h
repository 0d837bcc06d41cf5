#pragma once
// The logic of the four column levels with a one-digit multiplier:
// levels 5 and 7 write two partial products and their sum, levels 8 and 9
// write the result directly with carry boxes above the multiplicand.

#include "exercise/ColumnCalc.h"

namespace quillaro {

// ------------------------------------------------------- levels 5 and 7

enum class PartialsLevel {
    Level5, // 11..19 times a table, with the grid of squares
    Level7  // 11..99 times a table, with the array diagram
};

ColumnLayout partialsLayout(PartialsLevel level);

class PartialsExercise : public ColumnExercise
{
public:
    explicit PartialsExercise(PartialsLevel level);

    long long multiplicand() const { return factors().at(0); }
    long long multiplier() const { return factors().at(1); }
    long long product() const { return multiplicand() * multiplier(); }
    long long tens() const { return multiplicand() / 10; }
    long long units() const { return multiplicand() % 10; }

    ColumnFindings findings() const override;
    std::vector<ColumnHelp> help() const override;
    std::vector<ColumnCaption> captions() const override;

protected:
    std::vector<long long> drawFactors(Rng &rng, const TableSelection &tables) override;
    RowValues computeRows(const std::vector<long long> &factors) override;

private:
    // The partial products as the help and the captions name them:
    // " 3 x 7" and " 10 x 7" for 13 x 7.
    QString unitsProduct() const;
    QString tensProduct() const;

    PartialsLevel m_level;
};

// One square of level 5's grid (Carré(i), i = 0..199) for a product.
struct GridSquare
{
    bool shown = false;
    bool red = false; // red (#FF0000) when shown, yellow (#FFFF00) otherwise
    int left = 0;     // layout units
    int top = 0;
};
constexpr int kGridSquares = 200;
constexpr int kGridSquareSize = 390;
GridSquare gridSquare(int index, int multiplicand, int multiplier);

// ------------------------------------------------------- levels 8 and 9

enum class CarryLevel {
    Level8, // 11..99 times a table, one carry box
    Level9  // 101..999 times a table, two carry boxes
};

ColumnLayout carryLayout(CarryLevel level);

class CarryExercise : public ColumnExercise
{
public:
    explicit CarryExercise(CarryLevel level);

    long long multiplicand() const { return factors().at(0); }
    long long multiplier() const { return factors().at(1); }
    long long product() const { return multiplicand() * multiplier(); }
    long long tensCarry() const { return (multiplier() * (multiplicand() % 10)) / 10; }
    long long hundredsCarry() const
    {
        return (tensCarry() + multiplier() * ((multiplicand() / 10) % 10)) / 10;
    }

    // The forgotten carry the help names: the result is the product less
    // the tens carry, or (level 9) its hundreds are those of the hundreds
    // digit times the multiplier without the carry.
    ColumnFindings findings() const override;
    std::vector<ColumnHelp> help() const override;
    std::vector<ColumnCaption> captions() const override;
    // The right digits, and the right carries in the carry labels.
    void correct() override;

protected:
    std::vector<long long> drawFactors(Rng &rng, const TableSelection &tables) override;
    RowValues computeRows(const std::vector<long long> &factors) override;

private:
    CarryLevel m_level;
};

} // namespace quillaro
