/*
 * Builds the page of the column levels 10 to 14. multiDigitLevelSetup derives the level number and
 * adjusts height, focus and colours per level, and multiDigitColumnSetup places the help labels
 * and the explanation; the constructor passes both, with a new MultiDigitExercise, to ColumnPage.
 * It then draws the factor digits, the "x" and "+" signs and the two rules from the level's
 * geometry, and on levels 13 and 14 moves the buttons down a row. When the exercise keeps its
 * carry or comma boxes as edits, the page filters their mouse releases to pass the focus on.
 */
#include "levels/MultiDigitPage.h"

#include "core/Ui.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace quillaro {

namespace {

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kDarkBlue(0x00, 0x00, 0xC0);

} // namespace

LevelSetup multiDigitLevelSetup(MultiDigitLevel level, const QString &pageName,
                                const QString &title, const QString &subtitle)
{
    // This relies on the enumerators being consecutive in declaration order: Level10 gives 10 and
    // Level14 gives 14.
    const int number = 10 + int(level) - int(MultiDigitLevel::Level10);
    LevelSetup s = columnLevelSetup(number, pageName, title, subtitle, multiDigitHelpLabels(level));
    switch (level) {
    case MultiDigitLevel::Level10:
    case MultiDigitLevel::Level11:
        s.height = 9660; // room for the instruction above the buttons
        break;
    case MultiDigitLevel::Level12:
        break;
    case MultiDigitLevel::Level13:
        s.focusButtons = true;
        s.correctionToolTip = QStringLiteral("Clique ici pour obtenir la bonne réponse.");
        break;
    case MultiDigitLevel::Level14:
        s.focusButtons = true;
        s.background = QColor(0x80, 0xFF, 0x80);
        break;
    }
    return s;
}

ColumnPageSetup multiDigitColumnSetup(MultiDigitLevel level)
{
    ColumnPageSetup c;
    switch (level) {
    case MultiDigitLevel::Level10:
    case MultiDigitLevel::Level11:
    case MultiDigitLevel::Level12:
        // The three help labels are stacked under the column, all at x 480 and 480 units apart.
        c.helpPlaces = {{QStringLiteral("lblAide1"), 480, 6000},
                        {QStringLiteral("lblAide2"), 480, 6480},
                        {QStringLiteral("lblAide3"), 480, 6960}};
        if (level != MultiDigitLevel::Level12) {
            // The instruction centred above the buttons, which stand lower.
            c.explanationLeft = ColumnPage::kButtonColumns[0];
            c.explanationTop = 6000;
            // The explanation spans the first three button columns: from the left of column 0 to
            // the right edge of column 2.
            c.explanationWidth = ColumnPage::kButtonColumns[2] + ColumnPage::kButtonWidth - c.explanationLeft;
            c.explanationHeight = 1680;
            c.buttonsTop = 7860;
        }
        break;
    case MultiDigitLevel::Level13:
        // Beside the rows they speak of; the result's at the bottom left.
        c.helpPlaces = {{QStringLiteral("lblAide1"), 5040, 3840},
                        {QStringLiteral("lblAide2"), 5040, 4560},
                        {QStringLiteral("lblAide4"), 5040, 5280},
                        {QStringLiteral("lblAide3"), 480, 6960}};
        c.helpMaxWidth = 6720;
        c.explanationLeft = 5040;
        c.explanationTop = 4320;
        c.explanationWidth = 6600;
        c.explanationHeight = 1140;
        break;
    case MultiDigitLevel::Level14:
        c.helpPlaces = {{QStringLiteral("lblAide1"), 5520, 3780},
                        {QStringLiteral("lblAide2"), 5520, 4500},
                        {QStringLiteral("lblAide4"), 5520, 5220},
                        {QStringLiteral("lblAide3"), 480, 6720},
                        {QStringLiteral("lblAide5"), 8400, 2880}}; // a margin to the right edge
        c.helpMaxWidth = 6240;
        c.explanationLeft = 5520;
        c.explanationTop = 3720;
        c.explanationWidth = 6150;
        c.explanationHeight = 1020; // three lines of bold 14.25
        break;
    }
    return c;
}

MultiDigitPage::MultiDigitPage(MultiDigitLevel level, const LevelSetup &setup)
    : ColumnPage(setup, multiDigitColumnSetup(level), std::make_unique<MultiDigitExercise>(level))
    , m_level(level)
{
    buildFactors();
    placeButtons();
    // Level 13: "Observe bien la bonne réponse !" just under the explanation.
    if (level == MultiDigitLevel::Level13)
        if (QLabel *obs = control<QLabel>(QStringLiteral("lblObsRép")))
            obs->setGeometry(ui::rect(5040, 4920, 6600, 600));

    // boxesPassFocus is true only when carries are not frozen into labels. Only carry and comma
    // cells get the filter, and a name without an edit is skipped.
    if (logic().boxesPassFocus())
        for (const CellSpec &c : logic().sheet().layout().cells)
            if (c.kind == CellKind::Carry || c.kind == CellKind::Comma)
                if (QLineEdit *box = cells().edit(c.name))
                    box->installEventFilter(this);
}

void MultiDigitPage::buildFactors()
{
    const MultiDigitGeometry g = multiDigitGeometry(m_level);
    const MultiDigitShape s = multiDigitShape(m_level);
    // This gives the x of the k-th place counted leftwards from the units, one pitch per place.
    auto column = [&g](int k) { return g.unitsLeft - k * g.pitch; };

    // Units to thousands; the geometry's multiplicandDigits must not exceed these four names.
    static const char *const multiplicandDigits[] = {"lblU", "lblD", "lblC", "lblMil"};
    for (int k = 0; k < g.multiplicandDigits; ++k)
        digitBox(QString::fromLatin1(multiplicandDigits[k]), column(k), kFactorRowTop[0], kBlack);
    digitBox(QStringLiteral("lblM"), column(0), kFactorRowTop[1], kBlue);
    digitBox(QStringLiteral("lblMD"), column(1), kFactorRowTop[1], kRed);
    if (s.multiplierDigits == 3)
        digitBox(QStringLiteral("lblMC"), column(2), kFactorRowTop[1], kGreen);

    sign(QStringLiteral("lblSigne1"), QStringLiteral("x"), column(g.timesColumn), kFactorRowTop[1]);
    // A "+" left of the highest place of each partial product after the first.
    for (int p = 1; p < s.multiplierDigits; ++p) {
        // Partial product p takes up to multiplicandDigits + 1 digits and is shifted p places, so
        // its highest place is multiplicandDigits + p, and the sign goes one column further left.
        // With a three-digit multiplicand and p = 1 this is column(5). The max keeps x from going
        // negative.
        const int places = g.multiplicandDigits + 1 + p;
        sign(QStringLiteral("lblSigne%1").arg(p + 1), QStringLiteral("+"),
             std::max(0, column(places)), kPartialRowTop[p]);
    }

    // This is the most digits the product can have: for example 3 + 2 = 5, since 999 × 99 = 98901.
    const int resultPlaces = g.multiplicandDigits + s.multiplierDigits;
    // The first rule sits just above the first partial row (3720) and spans the multiplier's
    // places; the second spans every place of the result, 120 above its row.
    rule(QStringLiteral("Line1"), column(s.multiplierDigits - 1), column(0) + 495, 3600, kDarkBlue);
    rule(QStringLiteral("Line2"), column(resultPlaces - 1), column(0) + 495, g.resultTop - 120,
         kDarkBlue);
}

void MultiDigitPage::placeButtons()
{
    if (m_level != MultiDigitLevel::Level13 && m_level != MultiDigitLevel::Level14)
        return;
    // "Juste", "Faux", cmdAide and cmdCorrection one row lower, under the
    // explanations that stand right of the column.
    constexpr int col1 = kButtonColumns[0], col2 = kButtonColumns[1], row2 = kButtonRows[1];
    // The outcome controls take the second column and "Faux" the first, both on the second button
    // row.
    placeOutcomeControls(col2, row2);
    moveTo(m_faux, col1, row2, kButtonWidth, kButtonHeight);
}

bool MultiDigitPage::eventFilter(QObject *watched, QEvent *event)
{
    // The click ends on the release; the box has taken the focus on the press.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLineEdit *>(watched)) {
        // Both buttons are checked in turn, so when both are enabled cmdFermer ends up with the
        // focus.
        if (m_cmdSuivant->isEnabled())
            m_cmdSuivant->setFocus();
        if (m_cmdFermer->isEnabled())
            m_cmdFermer->setFocus();
    }
    // The release is not consumed; the base filter still sees it.
    return ColumnPage::eventFilter(watched, event);
}

} // namespace quillaro
