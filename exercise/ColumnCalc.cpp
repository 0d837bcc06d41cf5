/*
 * Models a column multiplication sheet. A ColumnSheet keeps the text and visibility of each cell
 * that a ColumnLayout describes, checks the typed cells and reads each row back as the sum of
 * digit times place. A ColumnExercise takes or draws factors and computes the expected rows with
 * setProduct, which must come first. After an accepted validate it compares the typed rows with
 * the expected ones and reads the carry boxes. findRowSlips explains a wrong partial product
 * column by column. The other helpers build pupil messages and spoken cell names.
 */
#include "exercise/ColumnCalc.h"

#include "core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillaro {

int drawAtLeast(Rng &rng, int k, int low)
{
    // Redraws rng.draw(k, 1) until the value is at least low; it returns only once such a value
    // comes up.
    for (;;) {
        const int n = rng.draw(k, 1);
        if (n >= low)
            return n;
    }
}

QString unfinishedMessage() { return QStringLiteral("Tu n'as pas terminé ton calcul !"); }

QString twoDigitsMessage()
{
    return QStringLiteral("Tu as tapé deux chiffres dans une case ! Retape le chiffre.");
}

QString InputVerdict::message() const
{
    switch (kind) {
    case Kind::Unfinished:
        return unfinishedMessage();
    case Kind::TwoDigits:
        return twoDigitsMessage();
    case Kind::Accepted:
        break;
    }
    return QString();
}

bool tooLargeForCell(double value)
{
    // Beyond a billion no pupil means a digit; the rows read from such
    // cells could no longer be written whole in a help text.
    return !(std::fabs(value) < 1e9);
}

QString spacedValue(double value)
{
    if (!std::isfinite(value))
        value = 0; // never reached: the input check refuses such cells
    // Whole values below 1e15 go through spaced() unchanged. Anything else is written as decimals.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return spaced((long long)value);
    // Plain decimals, never an exponent: 15 significant digits at most,
    // trailing zeros dropped.
    const int integerDigits = std::fabs(value) < 1 ? 1 : int(std::floor(std::log10(std::fabs(value)))) + 1;
    QString digits = QString::number(value, 'f', std::max(0, 15 - integerDigits));
    if (digits.contains(QLatin1Char('.'))) {
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    // A tiny negative value such as -1e-20 trims down to "-0", which is shown as 0.
    if (digits == QLatin1String("-0"))
        digits = QStringLiteral("0");
    // A non-negative value gets a leading space, which gives wrongProductHelp's "égal à" its
    // separating space.
    return digits.startsWith(QLatin1Char('-')) ? digits : QLatin1Char(' ') + digits;
}

QString wrongProductHelp(const QString &product, double typed, const QString &ending)
{
    return QStringLiteral("Le produit ") + product + QStringLiteral(" n'est pas égal à") + spacedValue(typed)
           + ending;
}

QString wrongResultHelp(double typed)
{
    return QStringLiteral("Le résultat n'est pas égal à ") + spacedValue(typed)
           + QStringLiteral(". Vérifie tes calculs !");
}

QString textCell(int n)
{
    return QStringLiteral("Text%1").arg(n);
}

QStringList textCells(std::initializer_list<int> numbers)
{
    QStringList names;
    for (int n : numbers)
        names << textCell(n);
    return names;
}

// Linear search; the first cell with the name wins, and -1 means none.
int ColumnLayout::indexOf(const QString &name) const
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].name == name)
            return int(i);
    return -1;
}

// ------------------------------------------------------------- ColumnSheet

ColumnSheet::ColumnSheet(ColumnLayout layout)
    : m_layout(std::move(layout))
    , m_cells(m_layout.cells.size())
{
}

int ColumnSheet::index(const QString &name) const
{
    const int i = m_layout.indexOf(name);
    // A name missing from the layout throws std::out_of_range, so every named accessor below
    // throws too.
    if (i < 0)
        throw std::out_of_range("ColumnSheet: no cell " + name.toStdString());
    return i;
}

const CellState &ColumnSheet::state(const QString &name) const
{
    return m_cells[std::size_t(index(name))];
}

void ColumnSheet::setText(const QString &name, const QString &text)
{
    m_cells[std::size_t(index(name))].text = text;
}

void ColumnSheet::setShown(const QString &name, bool shown)
{
    m_cells[std::size_t(index(name))].shown = shown;
}

// Every cell's texts and labels are emptied. A WhenReached cell shows only if its row's expected
// value reaches its place. Example: expected 456 shows place 100 but hides place 1000. A cell in
// no row never shows.
void ColumnSheet::startProduct(const RowValues &expected)
{
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const CellSpec &spec = m_layout.cells[i];
        CellState &cell = m_cells[i];
        cell.text.clear();
        cell.labelText.clear();
        cell.labelShown = false;
        switch (spec.show) {
        case ShowRule::Always:
        case ShowRule::ByLevel:
            cell.shown = true;
            break;
        case ShowRule::WhenReached:
            cell.shown = spec.row != ColumnRow::None && expected[spec.row] >= spec.place;
            break;
        }
    }
}

InputVerdict ColumnSheet::check()
{
    // The order matters. Empty required cells are found first, and no cell is named for them. Then
    // the first too-large box in twoDigitOrder, then any too-large digit box, is cleared and
    // named. A lone "." becomes 0 only when every check has passed.
    for (const QString &name : m_layout.requiredCells)
        if (text(name).isEmpty())
            return {InputVerdict::Kind::Unfinished, QString()};
    // A value above 9, or too large (either sign) to be written in a
    // digit box, is two digits in one box.
    for (const QString &name : m_layout.twoDigitOrder) {
        const double value = cellValue(text(name));
        if (value > 9 || tooLargeForCell(value)) {
            setText(name, QString());
            return {InputVerdict::Kind::TwoDigits, name};
        }
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_layout.cells[i].kind == CellKind::Digit && tooLargeForCell(cellValue(m_cells[i].text))) {
            m_cells[i].text.clear();
            return {InputVerdict::Kind::TwoDigits, m_layout.cells[i].name};
        }
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (m_layout.cells[i].dotReadsZero && m_cells[i].text == QLatin1String("."))
            m_cells[i].text = QStringLiteral("0");
    return {};
}

// Only digit cells of the row count. Example: 4, 5, 6 at places 100, 10, 1 give 456.
double ColumnSheet::rowValue(ColumnRow row) const
{
    double sum = 0;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const CellSpec &spec = m_layout.cells[i];
        if (spec.kind == CellKind::Digit && spec.row == row)
            sum += double(spec.place) * cellValue(m_cells[i].text);
    }
    return sum;
}

TypedRows ColumnSheet::read() const
{
    TypedRows typed;
    for (int r = 0; r < kRowCount; ++r)
        typed[ColumnRow(r)] = rowValue(ColumnRow(r));
    return typed;
}

void ColumnSheet::writeCorrection(const RowValues &expected)
{
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const CellSpec &spec = m_layout.cells[i];
        CellState &cell = m_cells[i];
        if (spec.kind != CellKind::Digit || spec.row == ColumnRow::None)
            continue;
        if (spec.correctionWhen == CorrectionWhen::Never
            || (spec.correctionWhen == CorrectionWhen::WhenShown && !cell.shown))
            continue;
        // Example: expected 456 at place 10 gives (456 / 10) % 10 = 5.
        const long long digit = (expected[spec.row] / spec.place) % 10;
        cell.text = spec.correctionForm == CorrectionForm::Plain ? plain(digit) : spaced(digit);
    }
}

// A shown freezing cell turns into a label carrying its current text, and its box is hidden. After
// writeCorrection this label holds the corrected digit.
void ColumnSheet::freeze()
{
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (!m_layout.cells[i].freezes)
            continue;
        CellState &cell = m_cells[i];
        if (cell.shown) {
            cell.labelText = cell.text;
            cell.labelShown = true;
        } else {
            cell.labelShown = false;
        }
        cell.shown = false;
    }
}

// ---------------------------------------------------------- ColumnExercise

ColumnExercise::ColumnExercise(ColumnLayout layout)
    : m_sheet(std::move(layout))
{
}

ColumnExercise::~ColumnExercise() = default;

void ColumnExercise::draw(Rng &rng, const TableSelection &tables)
{
    setProduct(drawFactors(rng, tables));
}

void ColumnExercise::setProduct(const std::vector<long long> &factors)
{
    // Typed rows and carries are reset, so nothing from the previous product feeds findings or
    // writtenCarries.
    m_factors = factors;
    m_expected = computeRows(m_factors);
    m_typed = TypedRows();
    m_carries.clear();
    m_sheet.startProduct(m_expected);
    prepareSheet();
}

InputVerdict ColumnExercise::validate()
{
    const InputVerdict verdict = m_sheet.check();
    // Only an accepted verdict reads rows and carries and calls onValidated. A refused one changes
    // nothing beyond the box that check cleared.
    if (verdict.accepted()) {
        m_typed = m_sheet.read();
        readCarries();
        onValidated();
    }
    return verdict;
}

namespace {
// The carry a box holds: a whole number from 0 to 9 written in it, or -1.
int carryIn(const QString &text)
{
    const QString t = text.trimmed();
    // The first character must be a digit, so "-1" or ".5" counts as no carry.
    if (t.isEmpty() || !t.front().isDigit())
        return -1;
    const double value = cellValue(t);
    return value >= 0 && value <= 9 && value == std::trunc(value) ? int(value) : -1;
}
} // namespace

void ColumnExercise::readCarries()
{
    m_carries.clear();
    const ColumnLayout &layout = m_sheet.layout();
    for (int i = 0; i < m_sheet.count(); ++i) {
        const CellSpec &spec = layout.cells[std::size_t(i)];
        // Only carry boxes tied to a row are read; their place is kept for writtenCarries.
        if (spec.kind != CellKind::Carry || spec.row == ColumnRow::None)
            continue;
        if (const int carry = carryIn(m_sheet.state(i).text); carry >= 0)
            m_carries.push_back({spec.row, spec.place, carry});
    }
}

WrittenCarries ColumnExercise::writtenCarries(ColumnRow row, long long shift) const
{
    WrittenCarries written;
    for (const CarryRead &c : m_carries) {
        if (c.row != row || shift <= 0)
            continue;
        int digit = 0;
        // digit counts the powers of ten from shift up to the carry's place. Example: shift 10 and
        // place 1000 give digit 2, the carry above the multiplicand's third column.
        for (long long p = shift; p < c.place && digit < WrittenCarries::kPlaces; p *= 10)
            ++digit;
        if (digit > 0 && digit < WrittenCarries::kPlaces)
            written.into[std::size_t(digit)] = c.carry;
    }
    return written;
}

bool ColumnExercise::isRight() const
{
    // The comparison is exact, as doubles, and only over the rows the layout judges.
    for (ColumnRow row : m_sheet.layout().judgedRows)
        if (m_typed[row] != double(m_expected[row]))
            return false;
    return true;
}

ColumnFindings ColumnExercise::findings() const
{
    ColumnFindings f;
    f.diagnosis.right = isRight();
    for (ColumnRow row : m_sheet.layout().judgedRows)
        f.wrong[std::size_t(row)] = m_typed[row] != double(m_expected[row]);
    return f;
}

QString ColumnExercise::productText() const
{
    QStringList parts;
    for (long long f : m_factors)
        parts << QString::number(f);
    // Example: factors 47 and 6 give "47x6".
    return parts.join(QLatin1Char('x'));
}

QString ColumnExercise::resultText() const
{
    return QString::number(m_expected[ColumnRow::Result]);
}

void findRowSlips(Diagnosis &d, long long multiplicand, int digit, long long shift, double typed,
                  const WrittenCarries &written)
{
    if (!std::isfinite(typed) || std::fabs(typed) > 1e15 || shift <= 0)
        return;
    // The zeros of the shift are dropped first. Example: typed 2420 with shift 10 gives 242.
    const long long row = std::llabs((long long)std::nearbyint(typed)) / shift;
    std::vector<int> digits;
    for (long long m = multiplicand; m > 0; m /= 10)
        digits.push_back(int(m % 10));
    if (digits.empty())
        digits.push_back(0);
    const auto wroteInto = [&written](std::size_t i) {
        return i < written.into.size() ? written.into[i] : -1;
    };
    const auto add = [](std::vector<int> &carries, int carry) {
        if (std::find(carries.begin(), carries.end(), carry) == carries.end())
            carries.push_back(carry);
    };

    // The carries the pupil may have carried into the column: the one his
    // own work on the column before gives or, after a wrong product there,
    // each one that the digit he wrote there allows.
    std::vector<int> carriesIn{0};
    long long place = 1;
    for (std::size_t i = 0; i < digits.size(); ++i, place *= 10) {
        const bool last = i + 1 == digits.size();
        const int product = digits[i] * digit;
        // The last column takes the whole rest, since its product plus carry may have two digits.
        const long long typedPart = last ? row / place : (row / place) % 10;
        const auto gives = [&](int carry) {
            return typedPart == (last ? product + carry : (product + carry) % 10);
        };
        const bool carryDue = std::any_of(carriesIn.begin(), carriesIn.end(), [](int c) { return c > 0; });
        const int wrote = wroteInto(i);

        std::vector<int> next;
        const auto own = std::find_if(carriesIn.begin(), carriesIn.end(), gives);
        if (own != carriesIn.end()) {
            next = {(product + *own) / 10};
        } else if (wrote >= 0 && gives(wrote)) {
            // Another carry than his own, written in its box and added.
            d.addCarry(int(i));
            next = {(product + wrote) / 10};
        } else if (carryDue && gives(0)) {
            // The carry left out.
            d.addCarry(int(i));
            next = {product / 10};
        } else {
            // No carry explains the digit: the product itself is wrong. The
            // pupil then carries the tens of what he found: any result near
            // the right one that ends with the digit written, or the carry
            // he wrote above the next column.
            d.addTable(digits[i], digit);
            // Example: product 42 with the digit 8 written allows 38 or 48, so carries 3 and 4 are
            // both tried in the next column.
            for (int carry : carriesIn)
                for (int tens = 0; tens <= 9; ++tens)
                    if (std::abs(10 * tens + int(typedPart % 10) - (product + carry)) < 10)
                        add(next, tens);
            if (const int nextWrote = wroteInto(i + 1); nextWrote >= 0)
                add(next, nextWrote);
        }
        carriesIn = next;
    }
}

void ColumnExercise::correct()
{
    // The digits are written before freeze, so the frozen labels carry the corrected values.
    m_sheet.writeCorrection(m_expected);
    m_sheet.freeze();
}

namespace {
QString placeWords(long long place)
{
    switch (place) {
    case 1: return QStringLiteral("unités");
    case 10: return QStringLiteral("dizaines");
    case 100: return QStringLiteral("centaines");
    case 1000: return QStringLiteral("milliers");
    case 10'000: return QStringLiteral("dizaines de milliers");
    case 100'000: return QStringLiteral("centaines de milliers");
    case 1'000'000: return QStringLiteral("millions");
    // Any other place is named by its number, for example "chiffres de rang 10000000".
    default: return QStringLiteral("chiffres de rang ") + QString::number(place);
    }
}

QString rowWords(ColumnRow row)
{
    switch (row) {
    case ColumnRow::Partial1: return QStringLiteral("du premier produit partiel");
    case ColumnRow::Partial2: return QStringLiteral("du deuxième produit partiel");
    case ColumnRow::Partial3: return QStringLiteral("du troisième produit partiel");
    case ColumnRow::Result: return QStringLiteral("du résultat");
    case ColumnRow::None: break;
    }
    return QString();
}
} // namespace

QString spokenCellName(const ColumnLayout &layout, int i)
{
    // An index outside the layout gives an empty name.
    if (i < 0 || i >= int(layout.cells.size()))
        return QString();
    const CellSpec &c = layout.cells[std::size_t(i)];
    switch (c.kind) {
    case CellKind::Digit:
        return QStringLiteral("Chiffre des ") + placeWords(c.place) + QLatin1Char(' ') + rowWords(c.row);
    case CellKind::Carry: {
        if (c.row == ColumnRow::None)
            return QStringLiteral("Retenue");
        QString name = QStringLiteral("Retenue des ") + placeWords(c.place);
        if (c.row != ColumnRow::Result)
            name += QLatin1Char(' ') + rowWords(c.row);
        return name;
    }
    case CellKind::Comma: {
        // The comma boxes come from right to left: the first one leaves one digit after it.
        int n = 1;
        // The comma boxes before this one are counted, so the second comma box reads "les 2
        // derniers chiffres".
        for (int k = 0; k < i; ++k)
            if (layout.cells[std::size_t(k)].kind == CellKind::Comma)
                ++n;
        return n == 1 ? QStringLiteral("Virgule avant le dernier chiffre du résultat")
                      : QStringLiteral("Virgule avant les %1 derniers chiffres du résultat").arg(n);
    }
    }
    return QString();
}

} // namespace quillaro
