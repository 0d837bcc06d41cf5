#pragma once
// The times-table drill without its window: one table (2 to 9) in ten rows
// 1 X t .. 10 X t, three of rows 1..9 hidden per turn, the pupil's answers
// checked as texts against the results shown, and which buttons are usable.

#include "records/Mistakes.h"

#include <QString>

#include <array>

namespace quillaro {

class Rng;

class TableDrillLogic
{
public:
    static constexpr int kRows = 10;
    static constexpr int kHiddenPerTurn = 3;

    enum class Mark { None, Right, Wrong };
    enum class Validation { MissingAnswer, Checked };

    // The generator stays the caller's; it must outlive the logic.
    explicit TableDrillLogic(Rng &rng, int table = 2);

    // Sets the table the rows show; the hidden rows and the answers stay.
    void setTable(int table);
    int table() const { return m_table; }

    // Row i reads factor(i) X table() = result(i).
    static int factor(int row) { return row + 1; }
    int result(int row) const { return factor(row) * m_table; }
    // The text the result of a row shows, the one answers are compared with.
    QString resultText(int row) const;

    // "Effacer 3 résultats": draws three different rows among 1..9 (never
    // row 0) and opens a turn.
    void eraseThree();
    // "Valider" with the texts of the ten answer boxes (only the hidden
    // rows' texts are read). An empty answer leaves the turn open.
    Validation validate(const std::array<QString, kRows> &answers);
    // "Correction": every mark and box goes, the whole table shows again.
    void correct();

    bool isHidden(int row) const { return m_rowHidden[row]; }
    // The hidden rows of the turn, in the order drawn.
    const std::array<int, kHiddenPerTurn> &hiddenRows() const { return m_hiddenRows; }
    Mark mark(int row) const { return m_marks[row]; }
    // What the last validation found in a row it marked: a wrong answer is
    // a wrong product of the row's factor by the table.
    Diagnosis diagnosis(int row) const;
    // The product of a row as it reads: "8x7".
    QString productText(int row) const;

    bool eraseEnabled() const { return m_eraseEnabled; }
    bool validateEnabled() const { return m_validateEnabled; }
    bool correctionEnabled() const { return m_correctionEnabled; }
    bool instructionVisible() const { return m_instructionVisible; }

private:
    void clearMarks();

    Rng &m_rng;
    int m_table;
    std::array<bool, kRows> m_rowHidden{};
    std::array<int, kHiddenPerTurn> m_hiddenRows{};
    std::array<Mark, kRows> m_marks{};
    bool m_eraseEnabled = true;
    bool m_validateEnabled = false;
    bool m_correctionEnabled = false;
    bool m_instructionVisible = false;
};

} // namespace quillaro
