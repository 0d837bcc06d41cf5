#pragma once
// The column-calculation engine shared by every level where a product is
// worked in columns (levels 5 and 7 to 14).
//
// A level describes its answer area as data (ColumnLayout): each cell with
// its name ("Text1", "TextRetenue", "txtVirgule(0)"), the label that
// replaces it when the answer is frozen ("lbl1"), the row it belongs to,
// the place value of its digit, where it stands and how it looks, when it
// is shown for a product and how the correction writes it; plus the cells
// that must not be empty, the order of the two-digit test and the tab order.
//
// ColumnSheet holds the state of those cells (text, shown, label text,
// label shown) without any widget: the page copies the typed texts into it
// before a validation and shows its state afterwards. ColumnExercise is the
// base of a level's logic: it draws a product, tells right from wrong,
// gives the help texts and writes the correction, all on its sheet.

#include "core/Platform.h"
#include "records/Mistakes.h"
#include "records/ResultStore.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <vector>

namespace quillaro {

// Int(Rnd * k) + 1, drawn again while below `low`.
int drawAtLeast(Rng &rng, int k, int low);

// Which number a row of cells writes.
enum class ColumnRow { Partial1, Partial2, Partial3, Result, None };
constexpr int kRowCount = 4;

enum class CellKind {
    Digit, // one digit of a partial product or of the result; judged
    Carry, // scratch space for a carry; never judged nor tested
    Comma  // a comma box of a decimal result
};

// When a cell is shown for a product.
enum class ShowRule {
    Always,      // every product
    WhenReached, // when the right number of its row reaches its place
    ByLevel      // the level's draw decides
};

// How the correction writes a digit cell.
enum class CorrectionForm { Spaced, Plain };
enum class CorrectionWhen { Always, WhenShown, Never };

struct CellSpec
{
    QString name;      // the text box: "Text1"
    QString labelName; // the label lying over it: "lbl1" (empty: none)
    CellKind kind = CellKind::Digit;
    // A digit cell: the row it writes and the place value of its digit.
    // A carry box: the digit the carry goes into (the row, and the place
    // of that digit in the row).
    ColumnRow row = ColumnRow::None;
    long long place = 1; // 1, 10, 100, ...

    // Place and look, in layout units.
    int left = 0;
    int top = 0;
    int width = 495;
    int height = 615;
    double points = 24;
    QColor digitColor = Qt::black;
    QColor background = Qt::white;
    bool labelBorder = true;
    QString toolTip;

    ShowRule show = ShowRule::Always;
    CorrectionForm correctionForm = CorrectionForm::Spaced;
    CorrectionWhen correctionWhen = CorrectionWhen::Always;
    bool dotReadsZero = false; // a lone "." becomes "0" at validation
    bool freezes = true;       // replaced by its label when frozen
};

struct ColumnLayout
{
    std::vector<CellSpec> cells;
    QStringList requiredCells; // an empty one means the calculation is unfinished
    QStringList twoDigitOrder; // the order of the test for a value above 9
    QStringList tabOrder;
    QList<ColumnRow> judgedRows; // rows compared with the right numbers

    int indexOf(const QString &name) const; // -1 when absent
};

// What a screen reader calls cell i of the layout, in words: "Chiffre des
// dizaines du premier produit partiel", "Chiffre des unités du résultat",
// "Retenue des centaines" (a carry is named after the digit it goes into),
// "Virgule avant les 2 derniers chiffres du résultat".
QString spokenCellName(const ColumnLayout &layout, int i);

// The digit cell of number n, "Text<n>", and a list of them in that order.
QString textCell(int n);
QStringList textCells(std::initializer_list<int> numbers);

// The right numbers of the rows of one product.
struct RowValues
{
    std::array<long long, kRowCount> rows{};
    long long &operator[](ColumnRow r) { return rows[std::size_t(r)]; }
    long long operator[](ColumnRow r) const { return rows[std::size_t(r)]; }
};

// The numbers read from the rows at a validation (cell values may be
// negative or have decimals, so they are kept as read).
struct TypedRows
{
    std::array<double, kRowCount> rows{};
    double &operator[](ColumnRow r) { return rows[std::size_t(r)]; }
    double operator[](ColumnRow r) const { return rows[std::size_t(r)]; }
};

// The outcome of the input check.
struct InputVerdict
{
    enum class Kind { Accepted, Unfinished, TwoDigits };
    Kind kind = Kind::Accepted;
    QString cell; // the cell emptied by the two-digit test (it takes the focus)

    bool accepted() const { return kind == Kind::Accepted; }
    QString message() const;
};

QString unfinishedMessage(); // "Tu n'as pas terminé ton calcul !"
QString twoDigitsMessage();  // "Tu as tapé deux chiffres dans une case ! Retape le chiffre."

// The help sentences of a wrong row: "Le produit " + product + " n'est pas
// égal à" + spacedValue(typed) + ending (product as " 52 x 5"), and
// "Le résultat n'est pas égal à " + spacedValue(typed) + ". Vérifie tes
// calculs !".
QString wrongProductHelp(const QString &product, double typed, const QString &ending);
QString wrongResultHelp(double typed);

// The spaced form of a number read from cells: whole numbers as spaced(),
// others with their decimals (never an exponent, "inf" or "nan").
QString spacedValue(double value);
// Whether a cell value is too large, whatever its sign, to be written in
// a digit box: the input check treats it as a value above 9.
bool tooLargeForCell(double value);

struct CellState
{
    QString text;
    bool shown = false;
    QString labelText;
    bool labelShown = false;
};

class ColumnSheet
{
public:
    explicit ColumnSheet(ColumnLayout layout);

    const ColumnLayout &layout() const { return m_layout; }
    int count() const { return int(m_cells.size()); }
    const CellState &state(int i) const { return m_cells[std::size_t(i)]; }
    const CellState &state(const QString &name) const;

    QString text(const QString &name) const { return state(name).text; }
    void setText(const QString &name, const QString &text);
    bool shown(const QString &name) const { return state(name).shown; }
    void setShown(const QString &name, bool shown);
    bool labelShown(const QString &name) const { return state(name).labelShown; }
    QString labelText(const QString &name) const { return state(name).labelText; }

    // A new product: every text emptied, every label hidden, the cells
    // shown by their rules for these right numbers (ByLevel cells shown;
    // the level hides those it does not want).
    void startProduct(const RowValues &expected);

    // The input check: an empty required cell, then the first cell of the
    // two-digit order whose value is above 9 (emptied). Hidden cells take
    // part. On acceptance the lone "." of dotReadsZero cells become "0".
    InputVerdict check();

    // The number a row's digit cells write: the sum of value x place.
    double rowValue(ColumnRow row) const;
    TypedRows read() const;

    // The digits of the right numbers written into the digit cells.
    void writeCorrection(const RowValues &expected);
    // Each freezing cell hands its text, as typed, to its label, which is
    // shown where the cell was shown; the cell is hidden.
    void freeze();

private:
    int index(const QString &name) const;

    ColumnLayout m_layout;
    std::vector<CellState> m_cells;
};

// What the check of an accepted answer found. The help texts of a column
// level and the codes it records are both written from it, so that they
// never disagree.
struct ColumnFindings
{
    std::array<bool, kRowCount> wrong{}; // the row differs from the right number
    // The forgotten carry the help names for a row: 0 none, 1 into the
    // multiplicand's tens, 2 into its hundreds.
    std::array<int, kRowCount> forgottenCarry{};
    bool commaWrong = false;
    Diagnosis diagnosis;
};

// The carries a pupil wrote above one row of multiplications: into[i] is
// the carry written into the column of the multiplicand's digit i (1 its
// tens, 2 its hundreds, 3 its thousands), -1 where none is written.
struct WrittenCarries
{
    static constexpr int kPlaces = 8;
    std::array<int, kPlaces> into;
    WrittenCarries() { into.fill(-1); }
};

// The slips of a row that writes multiplicand x digit x shift (shift 1,
// 10, 100), read as `typed`, found column by column from the units, each
// column judged with the carry the pupil carried into it: the one his own
// work on the column before gives (or, after a wrong product there, the
// carries its written digit allows), or the one he wrote. A column that
// the product of its two digits gives without that carry is a forgotten
// carry; one that a different carry written in its box gives is a wrong
// carry (both "retenue" into that place of the multiplicand). Only a
// column that no such carry explains is a wrong product of the
// multiplicand's digit by `digit` (the last column holds the rest of the
// row).
void findRowSlips(Diagnosis &d, long long multiplicand, int digit, long long shift, double typed,
                  const WrittenCarries &written = WrittenCarries());

// One help label to fill and show.
struct ColumnHelp
{
    QString label; // "lblAide1"
    QString text;
    double points = 12;
};

// A caption of the page set by the draw ("lblD" = "1").
struct ColumnCaption
{
    QString label;
    QString text;
};

// The logic of one column level on its sheet. A level derives from it,
// draws its products and writes its help.
class ColumnExercise
{
public:
    explicit ColumnExercise(ColumnLayout layout);
    virtual ~ColumnExercise();
    ColumnExercise(const ColumnExercise &) = delete;
    ColumnExercise &operator=(const ColumnExercise &) = delete;

    ColumnSheet &sheet() { return m_sheet; }
    const ColumnSheet &sheet() const { return m_sheet; }

    // Chooses the factors of a new product and prepares the sheet.
    void draw(Rng &rng, const TableSelection &tables);
    // Prepares the sheet for given factors (tests, and draw()).
    void setProduct(const std::vector<long long> &factors);

    const RowValues &expected() const { return m_expected; }
    const TypedRows &typed() const { return m_typed; }
    // The carries written in the boxes of a row at the last accepted
    // validation, for the row that writes multiplicand x digit x shift.
    WrittenCarries writtenCarries(ColumnRow row, long long shift) const;

    // Input check; when it passes, the rows are read and kept for the help.
    InputVerdict validate();
    // Whether the rows read by the last accepted validation are right.
    virtual bool isRight() const;
    // What is wrong in that answer (the base finds the wrong judged rows;
    // a level adds its own findings).
    virtual ColumnFindings findings() const;
    Diagnosis diagnosis() const { return findings().diagnosis; }
    // The help texts for that answer, in the order they are given, written
    // from its findings.
    virtual std::vector<ColumnHelp> help() const = 0;
    // The product as the page shows it: "47x8".
    virtual QString productText() const;
    // The right result as the corrected sheet shows it: "376".
    virtual QString resultText() const;
    // The right answer written into the sheet and frozen.
    virtual void correct();
    // The right answer accepted: frozen as typed.
    virtual void freeze() { m_sheet.freeze(); }

    // The captions the page shows for the current product.
    virtual std::vector<ColumnCaption> captions() const { return {}; }

protected:
    // Level hooks: draw the factors (in the order of the draws), and from
    // them compute the right numbers and the shown cells.
    virtual std::vector<long long> drawFactors(Rng &rng, const TableSelection &tables) = 0;
    virtual RowValues computeRows(const std::vector<long long> &factors) = 0;
    // Called after the sheet is prepared: the level shows or hides its
    // ByLevel cells here.
    virtual void prepareSheet() {}
    // Called by validate() once the input check passed and the rows are
    // read: the level reads what else it judges (level 14: the comma).
    virtual void onValidated() {}

    const std::vector<long long> &factors() const { return m_factors; }

private:
    void readCarries();

    ColumnSheet m_sheet;
    std::vector<long long> m_factors;
    RowValues m_expected;
    TypedRows m_typed;
    // The carry boxes read at the last accepted validation: row, place of
    // the digit the carry goes into, the carry.
    struct CarryRead
    {
        ColumnRow row;
        long long place;
        int carry;
    };
    std::vector<CarryRead> m_carries;
};

} // namespace quillaro
