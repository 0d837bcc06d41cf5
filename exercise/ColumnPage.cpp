/*
 * Builds the page of a column level and ties the page's run steps to its ColumnExercise.
 * columnLevelSetup fills the settings shared by these levels. The constructor lays out the cell
 * widgets from the exercise's own layout, the help labels, the instruction and the buttons. Every
 * step that touches the answer keeps one order: pull the typed texts into the sheet, let the
 * exercise validate, freeze or correct, then push the sheet back onto the widgets. Help labels are
 * filled from help(), and the spoken correction joins the product with resultText().
 */
#include "exercise/ColumnPage.h"

#include "core/Spoken.h"
#include "core/Ui.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace quillaro {

namespace {
const QColor kLightGreen(0xC0, 0xFF, 0xC0);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kBlue(0x00, 0x00, 0xFF);

QString times() { return QStringLiteral("Times New Roman"); }
} // namespace

LevelSetup columnLevelSetup(int level, const QString &pageName, const QString &title,
                            const QString &subtitle, const QStringList &helpLabels)
{
    LevelSetup s;
    s.level = level;
    s.pageName = pageName;
    s.title = title;
    s.subtitle = subtitle;
    s.tableSquares = TableSquares::Row;
    s.fauxName = QStringLiteral("Label2");
    s.fauxBackground = QColor(0xFF, 0xFF, 0xC0);
    s.instructionName = QStringLiteral("lblExplications");
    s.instruction.text = QStringLiteral("Clique dans chaque case avant de taper le chiffre choisi. Tu peux "
                                        "aussi passer à la case suivante avec la touche Tabulation.");
    s.instruction.color = QColor(0xC0, 0x00, 0xC0);
    s.instruction.size = 14.25;
    s.instruction.bold = true;
    s.instructionOnHelp = false;
    s.helpLabels = helpLabels;
    s.aideAfterHelp = AideAfterHelp::Hide;
    s.secondWrong = SecondWrong::OfferCorrection;
    s.correctionFrame = true;
    s.commencerToolTip = QString();
    s.correctionToolTip = QStringLiteral("Clique ici pour obtenir de l'aide.");
    return s;
}

ColumnPage::ColumnPage(const LevelSetup &setup, const ColumnPageSetup &columns,
                       std::unique_ptr<ColumnExercise> exercise)
    : LevelPage(setup)
    , m_columns(columns)
    , m_exercise(std::move(exercise))
{
    // The widgets are made from the sheet's own layout, so widget i and sheet cell i are always
    // the same cell.
    m_cells = std::make_unique<ColumnCells>(this, m_exercise->sheet().layout());

    ui::LabelStyle help;
    help.text = kDarkBlue;
    help.background = kLightGreen;
    help.autoSize = true;
    // Each help place gets an empty, hidden, zero-sized label. showHelp later sets its font size
    // and text and sizes it to fit.
    for (const HelpPlace &place : m_columns.helpPlaces) {
        QLabel *l = ui::label(this, place.name, QString(), place.left, place.top, 0, 0,
                              ui::font(times(), 12, true), help);
        l->hide();
    }

    moveTo(m_instruction, m_columns.explanationLeft, m_columns.explanationTop, m_columns.explanationWidth,
           m_columns.explanationHeight);
    if (m_instruction) {
        m_instruction->setWordWrap(true);
        m_instruction->setAlignment(Qt::AlignCenter);
    }
    if (m_columns.observeLabel) {
        ui::LabelStyle obs;
        obs.align = Qt::AlignCenter;
        // This label shares the instruction's rectangle. Only showCorrection shows it;
        // loadAdditions and resetAnswer hide it.
        m_obsRep = ui::label(this, QStringLiteral("lblObsRép"), QStringLiteral("Observe bien la bonne réponse !"),
                             m_columns.explanationLeft, m_columns.explanationTop, m_columns.explanationWidth,
                             m_columns.explanationHeight, ui::font(times(), 20.25, true), obs);
        m_obsRep->hide();
    }
    placeRunControls();
}

void ColumnPage::placeRunControls()
{
    // The buttons in the bottom right corner, the counters in one row at
    // the bottom left, under the help: the answer area and the grid or
    // diagram take the upper part of every column page.
    constexpr int col1 = kButtonColumns[0], col2 = kButtonColumns[1], col3 = kButtonColumns[2];
    // The second row keeps the gap between the first two entries of kButtonRows, shifted so that
    // the first row sits at this page's buttonsTop.
    const int row1 = m_columns.buttonsTop, row2 = m_columns.buttonsTop + kButtonRows[1] - kButtonRows[0];
    constexpr int bw = kButtonWidth, bh = kButtonHeight;
    moveTo(m_cmdValider, col1, row1, bw, bh);
    placeOutcomeControls(col2, row1);
    moveTo(m_cmdSuivant, col3, row1, bw, bh);
    moveTo(m_faux, col2, row2, bw, bh);
    moveTo(m_cmdFermer, col3, row2, bw, bh);

    // Each caption sits 60 units lower than its number box and is shorter (375 against 435), which
    // centres the two on one line.
    constexpr int counters = 7500;
    moveTo(m_lblEssais, 480, counters + 60, 1620, 375);
    moveTo(m_lblNbEssais, 2160, counters, 600, 435); // clear of "Nombre d'essais"
    moveTo(m_lblScore, 2940, counters + 60, 1500, 375);
    moveTo(m_lblNbPoints, 4440, counters, 600, 435);
    moveTo(m_progressBar, 5280, counters + 60, 2160, 315);
}

void ColumnPage::placeOutcomeControls(int left, int top)
{
    constexpr int bw = kButtonWidth, bh = kButtonHeight;
    // The frames (7 pixels wide) just around their button, clear of the
    // buttons beside it.
    constexpr int frame = 105;
    // The verdict, help and correction buttons share one rectangle. Each frame grows it by 105
    // units on every side, so a width bw becomes bw + 210.
    moveTo(m_juste, left, top, bw, bh);
    moveTo(m_cmdAide, left, top, bw, bh);
    moveTo(m_shape1, left - frame, top - frame, bw + 2 * frame, bh + 2 * frame);
    moveTo(m_cmdCorrection, left, top, bw, bh);
    moveTo(m_shape2, left - frame, top - frame, bw + 2 * frame, bh + 2 * frame);
}

QLabel *ColumnPage::digitBox(const QString &name, int left, int top, const QColor &digit)
{
    ui::LabelStyle style;
    style.text = digit;
    style.background = Qt::white;
    style.border = true;
    style.align = Qt::AlignCenter;
    style.wrap = false;
    // The box has the default CellSpec size and font (495 by 615, 24 points). Added to the area,
    // it is hidden at load and shown at start.
    CachedLabel *l = ui::label(this, name, QString(), left, top, 495, 615, ui::font(times(), 24), style);
    blackBorder(l);
    addAreaWidget(l);
    return l;
}

QLabel *ColumnPage::sign(const QString &name, const QString &text, int left, int top, bool italic)
{
    ui::LabelStyle style;
    style.align = Qt::AlignCenter;
    style.wrap = false;
    QLabel *l = ui::label(this, name, text, left, top, 495, 615, ui::font(times(), 24, false, italic), style);
    addAreaWidget(l);
    return l;
}

QFrame *ColumnPage::rule(const QString &name, int x1, int x2, int y, const QColor &color)
{
    auto *line = new QFrame(this);
    line->setObjectName(name);
    line->setFrameShape(QFrame::NoFrame);
    // The position and length are converted from layout units to pixels, but the height is a fixed
    // 2 pixels.
    line->setGeometry(ui::px(x1), ui::px(y), ui::px(x2 - x1), 2);
    ui::setBackground(line, color);
    addAreaWidget(line);
    return line;
}

void ColumnPage::partialNames(int left, int width, std::initializer_list<int> rowTops)
{
    ui::LabelStyle style;
    style.text = kBlue;
    style.wrap = false;
    // The labels are named lblProd1, lblProd2 and so on, in the order of rowTops. Each starts
    // empty, 60 units below its row's top.
    int row = 1;
    for (int top : rowTops)
        ui::label(this, QStringLiteral("lblProd%1").arg(row++), QString(), left, top + 60, width, 500,
                  ui::font(times(), 18), style);
}

// ------------------------------------------------------------ run steps

void ColumnPage::loadAdditions()
{
    // The cells stay hidden here and startAdditions shows only the area widgets; the cells appear
    // when drawProduct pushes the sheet, each as its rule decides.
    m_cells->hideAll();
    for (QWidget *w : std::as_const(m_area))
        w->hide();
    if (m_obsRep)
        m_obsRep->hide();
}

void ColumnPage::startAdditions()
{
    for (QWidget *w : std::as_const(m_area))
        w->show();
}

void ColumnPage::drawProduct(bool first)
{
    // draw prepares the sheet, so the captions and the push that follow show the new product.
    // Focus goes to a cell only for the first product, and only when the level asks for it.
    m_exercise->draw(rng(), tables());
    for (const ColumnCaption &c : m_exercise->captions())
        if (QLabel *l = control<QLabel>(c.label))
            l->setText(c.text);
    m_cells->push(m_exercise->sheet());
    productDrawn();
    if (first && m_columns.focusOnStart)
        focusFirstCell();
}

QString ColumnPage::checkInput()
{
    // The pull lets the check see what was typed. The push then shows its changes: a box emptied
    // by the two-digit test, and "." turned into "0". Focus goes to the emptied box.
    m_cells->pull(m_exercise->sheet());
    const InputVerdict verdict = m_exercise->validate();
    m_cells->push(m_exercise->sheet());
    if (!verdict.cell.isEmpty())
        m_cells->focus(verdict.cell);
    return verdict.message();
}

Diagnosis ColumnPage::checkAnswer()
{
    // The diagnosis is judged on the rows kept by the last accepted validation.
    return m_exercise->diagnosis();
}

QString ColumnPage::productText() const
{
    return m_exercise->productText();
}

void ColumnPage::freezeAnswer()
{
    // Pulling first means the labels receive the texts as they are now in the boxes.
    m_cells->pull(m_exercise->sheet());
    m_exercise->freeze();
    m_cells->push(m_exercise->sheet());
}

void ColumnPage::showHelp()
{
    for (const ColumnHelp &line : m_exercise->help()) {
        QLabel *l = control<QLabel>(line.label);
        if (!l)
            continue;
        // Only the size changes, so the family and bold weight set in the constructor are kept.
        QFont f = l->font();
        f.setPointSizeF(line.points);
        l->setFont(f);
        l->setText(line.text);
        // Sized to its text, wrapping only beyond the page's room.
        l->setWordWrap(false);
        ui::fitToText(l);
        const int room = ui::px(m_columns.helpMaxWidth);
        // When the text on one line is wider than the page's room, the label wraps and takes the
        // height it needs at that width.
        if (l->sizeHint().width() > room) {
            l->setWordWrap(true);
            l->resize(room, l->heightForWidth(room));
        }
        l->show();
    }
}

void ColumnPage::showCorrection()
{
    // Whatever the pupil typed since the last validation stays in the
    // cells the correction does not write (the carry boxes).
    m_cells->pull(m_exercise->sheet());
    // correct writes the right digits and freezes the sheet; the carry boxes keep the texts pulled
    // just before.
    m_exercise->correct();
    m_cells->push(m_exercise->sheet());
    if (m_obsRep)
        m_obsRep->show();
    correctionShownAdditions();
}

QString ColumnPage::spokenCorrection() const
{
    // The result stays in the digits resultText gives, for example "376", followed by a full stop.
    return QStringLiteral("Correction : ") + spoken::productWords(productText()) + QStringLiteral(" égale ")
           + m_exercise->resultText() + QLatin1Char('.');
}

void ColumnPage::resetAnswer()
{
    if (m_obsRep)
        m_obsRep->hide();
    resetAdditions();
}

void ColumnPage::focusFirstCell()
{
    // The first cell in tab order that is shown takes the focus. When no cell is shown, nothing
    // does.
    const QStringList &order = m_exercise->sheet().layout().tabOrder;
    for (const QString &name : order) {
        if (m_exercise->sheet().shown(name)) {
            m_cells->focus(name);
            return;
        }
    }
}

} // namespace quillaro
