/*
 * Builds the times-table window's ten rows of labels and answer boxes and keeps them in step with
 * a TableDrillLogic. Each button handler calls the logic, then refresh copies its hidden rows,
 * marks and enabled flags onto the widgets. A validation also writes one mistakes-record line per
 * checked row and has the marks read aloud. A correction reads the right results aloud before the
 * logic clears the turn. showTableDrill opens the window and sets its table; until then the table
 * and result labels stay empty.
 */
#include "drill/TableDrillWindow.h"

#include "core/Features.h"
#include "core/NumberText.h"
#include "core/Shell.h"
#include "core/Spoken.h"
#include "core/Ui.h"
#include "exercise/MistakeLog.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace quillaro {

namespace {
const QColor kWindowYellow(0xFF, 0xFF, 0x80);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kLightGreen(0xC0, 0xFF, 0xC0);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kMagenta(0xFF, 0x00, 0xFF);

// Layout, in units of 1/1440 inch.
constexpr int kWidth = 13320;
constexpr int kHeight = 6960;
constexpr int kRowsTop = 1320;
constexpr int kRowPitch = 720;
constexpr int kRowHeight = 555;
// Rows 0 to 4 go in the left column and rows 5 to 9 in the right. Example: row 7 goes in the right
// column, at top 1320 + 720 × 2 = 2760.
constexpr int kRowsPerColumn = 5;
constexpr int kLeftColumn = 480;
constexpr int kRightColumn = 8040;
constexpr int kInstructionLeft = 5460;
constexpr int kInstructionWidth = 2400;
constexpr int kButtonsTop = 5160;
constexpr int kCloseTop = 6000;
constexpr int kButtonHeight = 615;

// Places of a row's controls from the left edge of its column.
constexpr int kFactorLeft = 0;
constexpr int kSignLeft = 840;
constexpr int kTableLeft = 1260;
constexpr int kEqualsLeft = 2100;
constexpr int kResultLeft = 2520;
constexpr int kMarkLeft = 3720;
constexpr int kSquareWidth = 735;
constexpr int kSignWidth = 360;
constexpr int kResultWidth = 1095;

const QString kInstruction = QStringLiteral(
    "Clique dans chacune des cases, complète le résultat manquant, enfin clique sur Valider.");
const QString kAnswerToolTip = QStringLiteral("Clique ici, puis tape le nombre manquant.");
const QString kMissingAnswer = QStringLiteral("Tu n'as pas complété toutes les cases !");
} // namespace

TableDrillWindow::TableDrillWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_rng(Rng::forPage()), // load: seeded from the clock
      m_logic(m_rng)
{
    setObjectName(QStringLiteral("frmTable"));
    spoken::setRole(this, QAccessible::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Table de multiplication"));
    ui::setBackground(this, kWindowYellow);
    setFont(ui::font(QStringLiteral("Times New Roman"), 12));
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    ui::markFullScreenPage(this);
    // The drill's validations go to the record of the pupil shown now.
    if (QWidget *first = Shell::findWindow(QStringLiteral("frmDébut")))
        if (auto *pupil = first->findChild<QLabel *>(QStringLiteral("lblNomElève")))
            m_pupil = pupil->text();
    build();

    // Load: the ten results show, no box, no mark, no instruction; only
    // "Effacer 3 résultats" and "Fermer" are usable.
    for (int i = 0; i < TableDrillLogic::kRows; ++i)
        m_rows[i].factor->setText(plain(TableDrillLogic::factor(i)));
    // The logic starts with only Erase enabled, no hidden row and no mark, and refresh shows
    // exactly that.
    refresh();
}

void TableDrillWindow::build()
{
    const QFont titleFont = ui::font(QStringLiteral("Times New Roman"), 24, true);
    m_title = ui::label(this, QStringLiteral("lblTitre"), QStringLiteral("Table de multiplication de"), 3360,
                        360, 0, 0, titleFont, {kDarkBlue, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter,
                                               false, true});
    m_tableLabel = ui::label(this, QStringLiteral("lblTable"), QString(), 0, 360, 600, m_title->height() * 15,
                             titleFont, {kRed, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false});
    // The table number follows the title on the same line, 120 units past the title's right edge.
    m_tableLabel->move(m_title->geometry().right() + ui::px(120), m_title->y());

    const QFont rowFont = ui::font(QStringLiteral("Times New Roman"), 18, true);
    const QFont markFont = ui::font(QStringLiteral("Times New Roman"), 15.75, true);
    const Qt::Alignment centred = Qt::AlignCenter;
    for (int i = 0; i < TableDrillLogic::kRows; ++i) {
        const int left = i < kRowsPerColumn ? kLeftColumn : kRightColumn;
        const int top = kRowsTop + kRowPitch * (i % kRowsPerColumn);
        Row &row = m_rows[i];
        // Each control of row i gets its base name with the index i, so the ten rows' names differ
        // only by that index.
        auto name = [i](const char *base) { return ui::arrayName(QString::fromUtf8(base), i); };
        row.factor = ui::label(this, name("lblProd"), QString(), left + kFactorLeft, top, kSquareWidth, kRowHeight,
                               rowFont, {Qt::black, Qt::white, true, centred, false});
        row.sign = ui::label(this, name("lblSigne"), QStringLiteral("X"), left + kSignLeft, top, kSignWidth,
                             kRowHeight, rowFont, {kBlue, QColor(), false, centred, false});
        row.table = ui::label(this, name("lblMult"), QString(), left + kTableLeft, top, kSquareWidth, kRowHeight,
                              rowFont, {Qt::black, kYellow, true, centred, false});
        row.equals = ui::label(this, name("Label1"), QStringLiteral("="), left + kEqualsLeft, top, kSignWidth,
                               kRowHeight, rowFont, {kBlue, QColor(), false, centred, false});
        row.result = ui::label(this, name("lblRésult"), QString(), left + kResultLeft, top, kResultWidth,
                               kRowHeight, rowFont, {Qt::black, kLightGreen, true, centred, false});
        row.answer = new QLineEdit(this);
        row.answer->setObjectName(name("txtRésult"));
        row.answer->setFont(rowFont);
        row.answer->setAlignment(Qt::AlignCenter);
        ui::setColors(row.answer, kDarkBlue, kLightGreen);
        // The box lies exactly over the result label, so showing it for a hidden row covers that
        // row's result.
        row.answer->setGeometry(row.result->geometry());
        row.answer->setToolTip(kAnswerToolTip);
        row.right = ui::label(this, name("lblJuste"), QStringLiteral("Juste"), left + kMarkLeft, top, kResultWidth,
                              kRowHeight, markFont, {kGreen, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false});
        row.wrong = ui::label(this, name("lblFaux"), QStringLiteral("Faux"), left + kMarkLeft, top, kResultWidth,
                              kRowHeight, markFont, {kRed, QColor(), false, Qt::AlignLeft | Qt::AlignVCenter, false});
    }
    // The boxes in the order of the rows.
    for (int i = 1; i < TableDrillLogic::kRows; ++i)
        setTabOrder(m_rows[i - 1].answer, m_rows[i].answer);

    // The instruction is as tall as a five-row column: 720 × 4 + 555 = 3435 units.
    m_instruction = ui::label(this, QStringLiteral("lblConsigne"), kInstruction, kInstructionLeft, kRowsTop,
                              kInstructionWidth, kRowPitch * (kRowsPerColumn - 1) + kRowHeight,
                              ui::font(QStringLiteral("Times New Roman"), 14.25, true),
                              {kMagenta, QColor(), false, Qt::AlignCenter, true});

    const QFont buttonFont = ui::font(QStringLiteral("Times New Roman"), 14.25, true);
    m_erase = ui::button(this, QStringLiteral("cmdEffacer"), QStringLiteral("&Effacer 3 résultats"), kLeftColumn,
                         kButtonsTop, 3375, kButtonHeight, buttonFont);
    m_validate = ui::button(this, QStringLiteral("cmdValider"), QStringLiteral("&Valider"), kInstructionLeft,
                            kButtonsTop, kInstructionWidth, kButtonHeight, buttonFont);
    m_correction = ui::button(this, QStringLiteral("cmdCorrection"), QStringLiteral("&Correction"),
                              kRightColumn + 1440, kButtonsTop, 3375, kButtonHeight, buttonFont);
    m_close = ui::button(this, QStringLiteral("cmdFermer"), QStringLiteral("&Fermer"), kInstructionLeft, kCloseTop,
                         kInstructionWidth, kButtonHeight, buttonFont);
    setTabOrder(m_rows[TableDrillLogic::kRows - 1].answer, m_erase);
    setTabOrder(m_erase, m_validate);
    setTabOrder(m_validate, m_correction);
    setTabOrder(m_correction, m_close);

    connect(m_erase, &QPushButton::clicked, this, &TableDrillWindow::onErase);
    connect(m_validate, &QPushButton::clicked, this, &TableDrillWindow::onValidate);
    connect(m_correction, &QPushButton::clicked, this, &TableDrillWindow::onCorrection);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    // "Valider" is the default button (Enter), "Fermer" the cancel one (Esc).
    m_validate->setDefault(true);
    // Both Enter keys click Valider. QPushButton::click does nothing while the button is disabled,
    // so Enter is ignored outside an open turn.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, m_validate, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, m_close,
            &QPushButton::click);
}

// Only the texts change. The logic keeps its hidden rows and marks, and the accessible names read,
// for example, "Résultat de 8 fois 7".
void TableDrillWindow::setTable(int table)
{
    m_logic.setTable(table);
    m_tableLabel->setText(plain(table));
    for (int i = 0; i < TableDrillLogic::kRows; ++i) {
        m_rows[i].table->setText(plain(table));
        m_rows[i].result->setText(m_logic.resultText(i));
        m_rows[i].answer->setAccessibleName(QStringLiteral("Résultat de %1 fois %2")
                                                .arg(TableDrillLogic::factor(i))
                                                .arg(table));
    }
}

void TableDrillWindow::onErase()
{
    m_logic.eraseThree();
    // All ten boxes are emptied, not just the new ones, so answers from the last turn never show
    // again.
    for (Row &row : m_rows)
        row.answer->clear();
    refresh();
    // The topmost empty box is ready for typing.
    for (Row &row : m_rows) {
        if (!row.answer->isHidden()) {
            row.answer->setFocus();
            break;
        }
    }
}

void TableDrillWindow::onValidate()
{
    std::array<QString, TableDrillLogic::kRows> answers;
    // All ten texts are passed; the logic reads only the hidden rows.
    for (int i = 0; i < TableDrillLogic::kRows; ++i)
        answers[i] = m_rows[i].answer->text();
    const TableDrillLogic::Validation outcome = m_logic.validate(answers);
    // refresh runs before the missing-answer message, so Valider is already enabled again for the
    // retry.
    refresh();
    if (outcome == TableDrillLogic::Validation::MissingAnswer) {
        Msg::error(this, kMissingAnswer);
        return;
    }
    // One line per product checked, in the order the rows were drawn.
    for (int row : m_logic.hiddenRows()) {
        const Diagnosis found = m_logic.diagnosis(row);
        MistakeEntry entry;
        // Each line takes its own time from Clock::now(), and lines are written in draw order. The
        // spoken text below uses top-down order instead.
        entry.when = Clock::now();
        entry.level = QStringLiteral("table");
        entry.product = m_logic.productText(row);
        entry.right = found.right;
        entry.codes = found.codes();
        recordMistakes(this, m_pupil, entry);
    }
    // What the marks say, from the top of the table down.
    QStringList words;
    for (int row : sortedHiddenRows())
        words << QStringLiteral("%1 : %2.")
                     .arg(spoken::productWords(m_logic.productText(row)),
                          m_logic.mark(row) == TableDrillLogic::Mark::Right ? QStringLiteral("juste")
                                                                            : QStringLiteral("faux"));
    // Correction is enabled only when a row was wrong, so this hint is added only then.
    if (m_logic.correctionEnabled())
        words << QStringLiteral("Tu peux voir la correction.");
    spoken::announce(this, words.join(QLatin1Char(' ')));
}

std::array<int, TableDrillLogic::kHiddenPerTurn> TableDrillWindow::sortedHiddenRows() const
{
    std::array<int, TableDrillLogic::kHiddenPerTurn> rows = m_logic.hiddenRows();
    // Sorting a copy leaves the logic's draw order as it is. Example: drawn 7, 2, 5 is read as 2,
    // 5, 7.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TableDrillWindow::onCorrection()
{
    QStringList words;
    // The results are gathered before correct() clears the marks and hidden flags. The
    // announcement lists each hidden row's product with its result, joined by commas.
    for (int row : sortedHiddenRows())
        words << QStringLiteral("%1 égale %2").arg(spoken::productWords(m_logic.productText(row)),
                                                   m_logic.resultText(row));
    m_logic.correct();
    refresh();
    spoken::announce(this, QStringLiteral("Correction : ") + words.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void TableDrillWindow::refresh()
{
    for (int i = 0; i < TableDrillLogic::kRows; ++i) {
        Row &row = m_rows[i];
        // A box shows only for a hidden row, and at most one of Juste and Faux shows, following
        // the row's mark.
        row.answer->setVisible(m_logic.isHidden(i));
        row.right->setVisible(m_logic.mark(i) == TableDrillLogic::Mark::Right);
        row.wrong->setVisible(m_logic.mark(i) == TableDrillLogic::Mark::Wrong);
    }
    m_instruction->setVisible(m_logic.instructionVisible());
    m_erase->setEnabled(m_logic.eraseEnabled());
    m_validate->setEnabled(m_logic.validateEnabled());
    m_correction->setEnabled(m_logic.correctionEnabled());
}

void showTableDrill(int table)
{
    // The cast assumes that whatever is filed under "frmTable" was built by this factory. setTable
    // runs on every call, so the table changes even in a window that is already open.
    auto *drill = static_cast<TableDrillWindow *>(
        Shell::showWindow(QStringLiteral("frmTable"), [] { return new TableDrillWindow; }));
    drill->setTable(table);
}

} // namespace quillaro
