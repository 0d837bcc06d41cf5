#pragma once
// "frmTable": the times-table drill window. It shows a TableDrillLogic and
// forwards the pupil's clicks to it.

#include "core/Platform.h"
#include "drill/TableDrillLogic.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillaro {

class TableDrillWindow : public QWidget
{
    Q_OBJECT
public:
    // Builds the window and runs its load (no table shown yet).
    TableDrillWindow();

    // The start pages' "Table de multiplication de t" items.
    void setTable(int table);
    const TableDrillLogic &logic() const { return m_logic; }

private:
    struct Row
    {
        QLabel *factor;     // lblProd(i)
        QLabel *sign;       // lblSigne(i)
        QLabel *table;      // lblMult(i)
        QLabel *equals;     // Label1(i)
        QLabel *result;     // lblRésult(i)
        QLineEdit *answer;  // txtRésult(i)
        QLabel *right;      // lblJuste(i)
        QLabel *wrong;      // lblFaux(i)
    };

    void build();
    void onErase();
    void onValidate();
    void onCorrection();
    // Shows the logic's boxes, marks and buttons.
    void refresh();
    // The rows of the turn from the top of the table down.
    std::array<int, TableDrillLogic::kHiddenPerTurn> sortedHiddenRows() const;

    Rng m_rng;
    TableDrillLogic m_logic;
    std::array<Row, TableDrillLogic::kRows> m_rows{};
    QLabel *m_title = nullptr;
    QLabel *m_tableLabel = nullptr;
    QLabel *m_instruction = nullptr;
    QPushButton *m_erase = nullptr;
    QPushButton *m_validate = nullptr;
    QPushButton *m_correction = nullptr;
    QPushButton *m_close = nullptr;
    QString m_pupil; // shown on the first start page when the drill opened
};

} // namespace quillaro
