/*
 * Keeps the state of one times-table turn. eraseThree hides three random rows and opens
 * validation. validate marks the hidden rows against their result texts. correct clears the turn.
 * The enabled and visible flags each step sets are what the window copies onto its buttons and
 * instruction.
 */
#include "drill/TableDrillLogic.h"

#include "core/NumberText.h"
#include "core/Platform.h"

namespace quillaro {

TableDrillLogic::TableDrillLogic(Rng &rng, int table) : m_rng(rng), m_table(table)
{
    m_marks.fill(Mark::None);
}

void TableDrillLogic::setTable(int table)
{
    m_table = table;
}

QString TableDrillLogic::resultText(int row) const
{
    return plain(result(row));
}

void TableDrillLogic::clearMarks()
{
    m_marks.fill(Mark::None);
}

void TableDrillLogic::eraseThree()
{
    m_rowHidden.fill(false);
    m_eraseEnabled = false;
    clearMarks();
    for (int &row : m_hiddenRows) {
        int r;
        do {
            // A row already hidden in this turn is drawn again, so the three rows are always
            // different. m_rowHidden is cleared first so that rows from the last turn can come
            // back.
            r = m_rng.draw(kRows - 1, 1); // rows 1..9: 1 X t always stays
        } while (m_rowHidden[r]);
        row = r;
        m_rowHidden[r] = true;
    }
    m_validateEnabled = true;
    m_instructionVisible = true;
}

TableDrillLogic::Validation TableDrillLogic::validate(const std::array<QString, kRows> &answers)
{
    m_validateEnabled = false;
    m_eraseEnabled = true;
    m_instructionVisible = false;
    m_correctionEnabled = false;
    for (int row : m_hiddenRows) {
        // Every hidden box is checked for text before any mark is set, so a missing answer leaves
        // no marks and opens Valider again.
        if (answers[row].isEmpty()) {
            m_validateEnabled = true;
            return Validation::MissingAnswer;
        }
    }
    for (int row : m_hiddenRows) {
        if (answers[row] == resultText(row)) {
            m_marks[row] = Mark::Right;
        } else {
            m_marks[row] = Mark::Wrong;
            // One wrong row blocks a new turn until Correction has been used.
            m_eraseEnabled = false;
            m_correctionEnabled = true;
        }
    }
    return Validation::Checked;
}

Diagnosis TableDrillLogic::diagnosis(int row) const
{
    if (m_marks[row] != Mark::Wrong)
        return Diagnosis::rightAnswer();
    Diagnosis d = Diagnosis::wrongAnswer();
    d.addTable(factor(row), m_table);
    return d;
}

QString TableDrillLogic::productText(int row) const
{
    return QStringLiteral("%1x%2").arg(factor(row)).arg(m_table);
}

void TableDrillLogic::correct()
{
    m_correctionEnabled = false;
    m_eraseEnabled = true;
    clearMarks();
    m_rowHidden.fill(false);
}

} // namespace quillaro
