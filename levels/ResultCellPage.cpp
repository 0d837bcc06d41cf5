/*
 * Builds and drives the single-answer pages of levels 3, 4 and 6. setupFor picks the level number,
 * page name and titles, and the constructor places the two factor boxes, the answer cell Text3
 * with its frozen twin lbl3 and frame, and two help lines before calling load(). The LevelPage
 * overrides all branch on m_kind: drawProduct fills m_product or m_tens, and expected,
 * checkAnswer, the help and the correction read that same member. showFrozen swaps the editable
 * Text3 for lbl3 holding the same text once the answer is frozen or corrected.
 */
#include "levels/ResultCellPage.h"

#include "core/NumberText.h"
#include "core/Spoken.h"
#include "core/Ui.h"

#include <QLabel>
#include <QLineEdit>

namespace quillaro {

namespace {
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kHelpGreen(0xC0, 0xFF, 0xC0);

QString times() { return QStringLiteral("Times New Roman"); }

// The left edges of the help lines, and where the answer row stands.
constexpr int kAide1Left = 9105;
constexpr int kAide2Left = 9120;
constexpr int kAide1Top = 4320;
constexpr int kAide2Top = 4800;
} // namespace

LevelSetup ResultCellPage::setupFor(Kind kind)
{
    LevelSetup s;
    s.tableSquares = TableSquares::InGrid;
    s.instruction.text = QStringLiteral("Ecris le résultat du produit dans le rectangle ci-dessous.");
    s.instruction.color = QColor(0xFF, 0x00, 0xFF);
    s.instruction.size = 14;
    s.instruction.bold = false;
    s.aideAfterHelp = AideAfterHelp::Disable;
    switch (kind) {
    case Kind::WithGrid:
        s.level = 3;
        s.pageName = QStringLiteral("frmCalcProdAvec");
        s.title = QStringLiteral("Calculer le produit de deux nombres de 1 chiffre avec quadrillage");
        s.subtitle = QStringLiteral("Calculer le produit avec l'aide du quadrillage");
        break;
    case Kind::WithoutGrid:
        s.level = 4;
        s.pageName = QStringLiteral("frmCalcProdSans");
        s.title = QStringLiteral("Calculer le produit de deux nombres de 1 chiffre sans quadrillage");
        s.subtitle = QStringLiteral("Calculer le produit sans l'aide du quadrillage");
        break;
    case Kind::Tens:
        s.level = 6;
        s.pageName = QStringLiteral("frmProdDizUni");
        s.title = QStringLiteral("Calculer le produit d'un nombre de dizaines par un nombre de 1 chiffre");
        s.subtitle = QStringLiteral("Calculer le produit sans l'aide du quadrillage");
        break;
    }
    return s;
}

ResultCellPage::ResultCellPage(Kind kind)
    : LevelPage(setupFor(kind))
    , m_kind(kind)
{
    // Level 6 names its factor boxes lbl1 and lbl2, uses a wider and taller answer cell, and gives
    // its second help line a smaller font.
    const bool tens = kind == Kind::Tens;

    // The product row.
    ui::LabelStyle factor;
    // The factor boxes are blue, except on level 4, where they are black.
    factor.text = kind == Kind::WithoutGrid ? QColor(Qt::black) : kBlue;
    factor.background = kWhite;
    factor.border = true;
    factor.align = Qt::AlignCenter;
    m_nb1 = ui::label(this, tens ? QStringLiteral("lbl1") : QStringLiteral("lblNb1"), QString(), 7080, 2280, 735,
                      615, ui::font(times(), 24), factor);
    ui::LabelStyle sign;
    sign.align = Qt::AlignCenter;
    m_sign = ui::label(this, QStringLiteral("Label2"), QStringLiteral("X"), 7860, 2280, 645, 615,
                       ui::font(QStringLiteral("Arial"), 27.75), sign);
    m_nb2 = ui::label(this, tens ? QStringLiteral("lbl2") : QStringLiteral("lblNb2"), QString(), 8550, 2280, 735,
                      615, ui::font(times(), 24), factor);
    moveTo(m_instruction, 6600, 2880, 4935, 660);

    // The answer row: "Le résultat" [Text3] "est égal à".
    const int cellLeft = tens ? 8235 : 8355;
    const int cellWidth = tens ? 1095 : 855;
    const int cellHeight = tens ? 585 : 570;
    ui::LabelStyle words;
    words.align = Qt::AlignRight | Qt::AlignVCenter;
    words.wrap = false;
    m_label5 = ui::label(this, QStringLiteral("Label5"), QStringLiteral("Le résultat"), cellLeft - 1620, 3660,
                         1560, 420, ui::font(times(), 14.25, true), words);
    words.align = Qt::AlignLeft | Qt::AlignVCenter;
    m_label6 = ui::label(this, QStringLiteral("Label6"), QStringLiteral("est égal à"), cellLeft + cellWidth + 75,
                         3660, 1560, 420, ui::font(times(), 14.25, true), words);

    // Red on white is set again in startAdditions, showCorrection and resetAnswer, so every
    // product starts with these colours.
    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    m_text3->setFont(ui::font(times(), 24));
    m_text3->setAlignment(Qt::AlignCenter);
    m_text3->setToolTip(QStringLiteral("Tape le résultat dans cette case."));
    m_text3->setAccessibleName(QStringLiteral("Résultat"));
    ui::setColors(m_text3, kRed, kWhite);
    m_text3->setGeometry(ui::rect(cellLeft, 3600, cellWidth, cellHeight));

    ui::LabelStyle frozen;
    frozen.text = kRed;
    frozen.background = kWhite;
    frozen.border = true;
    frozen.align = Qt::AlignCenter;
    // lbl3 takes the cell's place and font, so showFrozen can swap it for Text3 without the answer
    // moving.
    m_lbl3 = ui::label(this, QStringLiteral("lbl3"), QString(), cellLeft, 3600, cellWidth, 615,
                       ui::font(times(), 24), frozen);
    m_shape2 = ui::frame(this, QStringLiteral("Shape2"), cellLeft - 105, 3495, cellWidth + 210, 825,
                         QColor(0x00, 0xC0, 0x00), 7);

    // The help lines.
    ui::LabelStyle help;
    help.text = kDarkBlue;
    help.background = kHelpGreen;
    help.align = Qt::AlignCenter;
    help.autoSize = true;
    m_aide1 = ui::label(this, QStringLiteral("lblAide1"), QString(), kAide1Left, kAide1Top, 0, 0,
                        ui::font(times(), 14.25, true), help);
    m_aide2 = ui::label(this, QStringLiteral("lblAide2"), QString(), kAide2Left, kAide2Top, 0, 0,
                        ui::font(times(), tens ? 9.75 : 14.25, true), help);

    // Only level 6 moves m_faux, placing it below its taller answer cell.
    if (tens)
        moveTo(m_faux, 8280, 4440, 1455, 675);

    // Called last, once every widget the overrides touch exists.
    load();
}

int ResultCellPage::expected() const
{
    // Only the member matching m_kind is refreshed by drawProduct, so the other may hold an old or
    // default product.
    return m_kind == Kind::Tens ? m_tens.product() : m_product.product();
}

void ResultCellPage::loadAdditions()
{
    // Hides the product and answer rows; startAdditions later brings back the factors and Text3,
    // while the "Le résultat" words return only with showHelp.
    for (QWidget *w : {static_cast<QWidget *>(m_label5), static_cast<QWidget *>(m_label6),
                       static_cast<QWidget *>(m_nb1), static_cast<QWidget *>(m_nb2),
                       static_cast<QWidget *>(m_sign), static_cast<QWidget *>(m_lbl3),
                       static_cast<QWidget *>(m_text3)})
        w->hide();
}

void ResultCellPage::startAdditions()
{
    ui::setColors(m_text3, kRed, kWhite);
    m_nb1->show();
    m_sign->show();
    m_nb2->show();
    // Re-enabled because lockAnswer may have disabled Text3 for the previous product.
    m_text3->setEnabled(true);
    m_text3->show();
    m_lbl3->hide();
}

void ResultCellPage::drawProduct(bool first)
{
    if (m_kind == Kind::Tens) {
        m_tens = drawTensProduct(rng(), tables());
        m_nb1->setText(plain(m_tens.tens));
        m_nb2->setText(plain(m_tens.table));
    } else {
        m_product = drawOneDigitProduct(rng(), tables());
        m_nb1->setText(plain(m_product.other));
        m_nb2->setText(plain(m_product.table));
    }
    // Level 3 redraws the grid for every product from the product and its other factor. Levels 4
    // and 6 instead hide the grid that showHelp laid out for the previous product; on the first
    // draw there is none yet.
    if (m_kind == Kind::WithGrid) {
        layOutGrid(m_carre, m_product.product(), m_product.other, kYellow);
    } else if (!first) {
        // The help grid of the last product goes.
        for (SquareLabel *s : std::as_const(m_carre))
            s->hide();
    }
}

QString ResultCellPage::checkInput()
{
    // Only emptiness is checked here; whether the text is a correct number is left to the
    // diagnosis functions.
    if (m_text3->text().isEmpty())
        return QStringLiteral("Tu n'as pas tapé un nombre dans la case Résultat !");
    return QString();
}

Diagnosis ResultCellPage::checkAnswer()
{
    if (m_kind == Kind::Tens)
        return tensDiagnosis(m_tens, m_text3->text());
    return oneDigitDiagnosis(m_product, m_text3->text());
}

QString ResultCellPage::productText() const
{
    // The factors are joined by "x" with no spaces, e.g. "30x7", in the form spokenCorrection
    // passes to spoken::productWords.
    if (m_kind == Kind::Tens)
        return QStringLiteral("%1x%2").arg(m_tens.tens).arg(m_tens.table);
    return QStringLiteral("%1x%2").arg(m_product.other).arg(m_product.table);
}

void ResultCellPage::showFrozen(const QString &text)
{
    m_lbl3->setText(text);
    m_lbl3->show();
    m_text3->hide();
    m_label5->hide();
    m_label6->hide();
}

void ResultCellPage::freezeAnswer()
{
    m_shape2->show();
    showFrozen(m_text3->text());
}

void ResultCellPage::lockAnswer(bool locked)
{
    // Only the input is locked; the frozen label lbl3 is not touched.
    m_text3->setEnabled(!locked);
}

// Sets the size and fits the label to its text. The label then starts at left for levels 3 and 4,
// or is centred on left for level 6, and is kept at least 8 pixels from both edges of the design
// width.
void ResultCellPage::showHelpLine(QLabel *label, const QString &text, double size, int left)
{
    // Only the point size changes; the family and boldness set in the constructor stay.
    QFont f = label->font();
    f.setPointSizeF(size);
    label->setFont(f);
    label->setText(text);
    ui::fitToText(label);
    // A long line starts further left so that it stays inside the page (as
    // designed: the page may be shown at another scale).
    int x = m_kind == Kind::Tens ? ui::px(left) - label->width() / 2 : ui::px(left);
    // E.g. with a design width of 800 and a label 300 wide, x is at most 492.
    x = qMin(x, ui::designSize(this).width() - label->width() - 8);
    label->move(qMax(8, x), label->y());
    label->show();
}

void ResultCellPage::showHelp()
{
    // Help gives a new try: the answer-row words and an empty, enabled Text3 come back.
    m_label5->show();
    m_label6->show();
    m_text3->clear();
    m_text3->setEnabled(true);
    m_text3->show();
    m_lbl3->hide();

    switch (m_kind) {
    case Kind::WithGrid: {
        const AdditionHelp help = additionHelp(m_product);
        showHelpLine(m_aide1, help.line1, 14.25, kAide1Left);
        showHelpLine(m_aide2, help.line2, 14.25, kAide2Left);
        break;
    }
    case Kind::WithoutGrid: {
        // Level 4 brings the grid back and colours the first greenSquares squares green. The bound
        // on m_carre.size() keeps a larger count from indexing past the array.
        layOutGrid(m_carre, m_product.product(), m_product.other, kYellow);
        const DecompositionHelp help = decompositionHelp(m_product);
        for (int i = 0; i < help.greenSquares && i < m_carre.size(); ++i)
            m_carre[i]->setColor(kGreen);
        showHelpLine(m_aide1, help.line1.text, help.line1.size, kAide1Left);
        if (help.line2.shown) {
            showHelpLine(m_aide2, help.line2.text, help.line2.size, kAide2Left);
        } else {
            // The second line is emptied and hidden when the decomposition has none, so no earlier
            // text stays.
            m_aide2->clear();
            m_aide2->hide();
        }
        break;
    }
    case Kind::Tens: {
        // One red square per ten: for 30 x 7, the product 210 gives 21 squares with 3 as the
        // factor, as levels 3 and 4 pass the product and its other factor.
        layOutGrid(m_carre, m_tens.product() / 10, m_tens.tens / 10, kRed);
        // Centre of level 6's answer cell, 8235 + 547 = 8782, on which both help lines are
        // centred.
        const int centre = 8235 + 1095 / 2;
        showHelpLine(m_aide1, tensHelpLine(m_tens), 14.25, centre);
        showHelpLine(m_aide2, tensRuleLine(), 9.75, centre);
        break;
    }
    }
    m_text3->setFocus();
}

void ResultCellPage::showCorrection()
{
    if (m_instruction) {
        // The instruction becomes the lead-in to the frozen result, in bold black 14 pt with the
        // default background.
        m_instruction->setText(QStringLiteral("Le produit ci-dessus est égal à"));
        ui::setColors(m_instruction, Qt::black, QColor());
        QFont f = m_instruction->font();
        f.setPointSizeF(14);
        f.setBold(true);
        m_instruction->setFont(f);
        m_instruction->show();
    }
    ui::setColors(m_text3, kRed, kWhite);
    // Text3 receives the expected value so that showFrozen copies it into lbl3.
    m_text3->setText(plain(expected()));
    if (m_kind == Kind::Tens)
        showHelpLine(m_aide1, tensCorrectionLine(m_tens), 14.25, 8235 + 1095 / 2);
    showFrozen(m_text3->text());
}

QString ResultCellPage::spokenCorrection() const
{
    // E.g. for 30x7, the result is "Correction : " followed by the spoken words for "30x7", then "
    // égale 210.".
    return QStringLiteral("Correction : ") + spoken::productWords(productText()) + QStringLiteral(" égale ")
           + plain(expected()) + QLatin1Char('.');
}

void ResultCellPage::resetAnswer()
{
    // Returns to the state startAdditions leaves: an empty, enabled Text3 shown, with lbl3 and the
    // answer-row words hidden.
    m_text3->clear();
    ui::setColors(m_text3, kRed, kWhite);
    m_text3->setEnabled(true);
    m_text3->show();
    m_lbl3->hide();
    m_label5->hide();
    m_label6->hide();
}

void ResultCellPage::focusFirstCell()
{
    m_text3->setFocus();
}

void ResultCellPage::wrongAnswerAdditions(bool afterHelp)
{
    // The answer-row words are hidden only after help, since showHelp is where they are shown.
    if (afterHelp) {
        m_label5->hide();
        m_label6->hide();
    }
}

} // namespace quillaro
