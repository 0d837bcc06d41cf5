// Level 2: colour, on a 10 x 10 array, the rectangle of squares that shows
// a product, either way round.

#include "levels/LevelPages.h"

#include "core/NumberText.h"
#include "core/Spoken.h"
#include "core/Ui.h"
#include "exercise/LevelPage.h"
#include "levels/LevelLogic.h"

#include <QLabel>

namespace quillaro {

namespace {
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
QString times() { return QStringLiteral("Times New Roman"); }

// Level 2 has no table squares. A second wrong answer shows the correction at once, and there is
// no correction button.
LevelSetup rectangleSetup()
{
    LevelSetup s;
    s.level = 2;
    s.pageName = QStringLiteral("frmQuadrillage");
    s.title = QStringLiteral("Dessiner le quadrillage correspondant au produit affiché");
    s.subtitle = QStringLiteral("Dessiner le quadrillage");
    s.tableSquares = TableSquares::None;
    s.width = 11880;
    s.instruction.text = QStringLiteral(
        "Colorie le quadrillage correspondant au produit ci-dessous. Pour cela, clique sur les cases blanches "
        "du quadrillage pour les colorier en jaune, puis clique sur Valider.");
    s.instruction.color = QColor(0xC0, 0x00, 0xC0);
    s.instruction.size = 12;
    s.instruction.bold = true;
    s.helpLabels = {QStringLiteral("lblAide")};
    s.aideAfterHelp = AideAfterHelp::Disable;
    s.secondWrong = SecondWrong::CorrectAtOnce;
    s.fauxAfterHelp = false;
    s.correctionButton = false;
    s.validerIsDefault = false;
    return s;
}

class Level02DrawGridPage : public LevelPage
{
public:
    Level02DrawGridPage()
        : LevelPage(rectangleSetup())
    {
        // All 100 squares start white and stay shown for the whole run.
        m_squares = makeSquareArray(this, QStringLiteral("Carré"), 100, kWhite);
        for (int i = 0; i < m_squares.size(); ++i) {
            SquareLabel *s = m_squares[i];
            s->setToolTip(QStringLiteral("Clique sur cette case pour changer sa couleur."));
            // Square i is in row i / 10 + 1 and column i % 10 + 1. For example, square 23 is
            // "Ligne 3, colonne 4".
            s->makeToggle(kWhite, QStringLiteral("Ligne %1, colonne %2").arg(i / 10 + 1).arg(i % 10 + 1),
                          QStringLiteral("coloriée"));
            s->show();
            connect(s, &SquareLabel::clicked, this, [s] {
                // A click turns white to yellow, and any other colour back to white.
                s->setColor(s->color() == kWhite ? kYellow : kWhite);
            });
        }

        // Tab goes through the squares row by row, then to the buttons.
        QWidget *previous = m_squares.last();
        // The chain starts from the last square and runs through Valider, Aide, Suivant and
        // Fermer, in that order.
        for (QWidget *next : {static_cast<QWidget *>(m_cmdValider), static_cast<QWidget *>(m_cmdAide),
                              static_cast<QWidget *>(m_cmdSuivant), static_cast<QWidget *>(m_cmdFermer)}) {
            setTabOrder(previous, next);
            previous = next;
        }

        // Wider than the old 4215 units, so that its five lines of bold 12
        // become four and fit the height.
        moveTo(m_instruction, 6720, 2160, 4935, 1215);

        ui::LabelStyle factor;
        factor.text = kBlue;
        factor.background = kWhite;
        factor.border = true;
        factor.align = Qt::AlignCenter;
        // lbl1 and lbl2 show the two factors around the "X". Nothing here lets them be edited.
        m_lbl1 = ui::label(this, QStringLiteral("lbl1"), QString(), 7080, 3360, 975, 855,
                           ui::font(times(), 36), factor);
        ui::LabelStyle sign;
        sign.align = Qt::AlignCenter;
        ui::label(this, QStringLiteral("Label2"), QStringLiteral("X"), 8055, 3360, 1065, 855,
                  ui::font(QStringLiteral("Arial"), 38.25), sign);
        m_lbl2 = ui::label(this, QStringLiteral("lbl2"), QString(), 9120, 3360, 975, 855,
                           ui::font(times(), 36), factor);

        // "Faux", "Juste", the help and the correction's words share one place.
        moveTo(m_faux, 7920, 4440, 1575, 675);
        moveTo(m_juste, 7920, 4440, 1575, 675);
        ui::LabelStyle help;
        help.text = QColor(0x00, 0x00, 0xC0);
        help.background = QColor(0xC0, 0xFF, 0xC0);
        help.border = true;
        help.align = Qt::AlignCenter;
        m_aide = ui::label(this, QStringLiteral("lblAide"), QString(), 6600, 4440, 4695, 735,
                           ui::font(times(), 12, true), help);
        ui::LabelStyle corrected;
        corrected.background = QColor(0xC0, 0xC0, 0xFF);
        corrected.border = true;
        corrected.align = Qt::AlignCenter;
        // This label and lblAide share one place. Only one of them is shown at a time.
        m_wrongAgain = ui::label(this, QStringLiteral("Label4"),
                             QStringLiteral("Tu t'es encore trompé ! Regarde la bonne réponse. (Cases bleues)"),
                             6600, 4440, 4695, 735, ui::font(times(), 12, true), corrected);

        load();
    }

protected:
    void loadAdditions() override
    {
        m_wrongAgain->hide();
        // Every load starts with the squares clickable.
        setSquaresEnabled(true);
    }

    void drawProduct(bool) override
    {
        m_product = drawRectangleProduct(rng());
        // Each new product wipes every square back to white, so an earlier colouring or blue
        // correction does not carry over.
        for (SquareLabel *s : std::as_const(m_squares))
            s->setColor(kWhite);
        m_lbl1->setText(plain(m_product.a));
        m_lbl2->setText(plain(m_product.b));
    }

    QString checkInput() override
    {
        // Only the top-left square is checked here. The shape of the colouring is judged by
        // checkAnswer.
        if (m_squares[0]->color() == kWhite)
            return QStringLiteral("Tu n'as pas colorié en jaune la première case en haut à gauche !");
        return QString();
    }

    Diagnosis checkAnswer() override
    {
        SquareSet yellow{};
        // Index i of the set matches square i, row by row, with only yellow squares counted. A
        // blue square from a correction counts as not coloured.
        for (int i = 0; i < m_squares.size(); ++i)
            yellow[size_t(i)] = m_squares[i]->color() == kYellow;
        return rectangleDiagnosis(m_product, yellow);
    }

    QString productText() const override { return QStringLiteral("%1x%2").arg(m_product.a).arg(m_product.b); }

    void freezeAnswer() override { setSquaresEnabled(false); }

    // The colouring stays on the squares; only the clicks stop.
    void lockAnswer(bool locked) override { setSquaresEnabled(!locked); }

    void showHelp() override
    {
        m_aide->setText(rectangleHelp(m_product));
        m_aide->show();
    }

    // Shown at once by the second wrong answer: the right rectangle in blue.
    void showCorrection() override
    {
        m_wrongAgain->show();
        // The blue squares are exactly those set in rectangle(b, a). Every other square returns to
        // white, so the child's yellow is replaced.
        const SquareSet right = rectangle(m_product.b, m_product.a);
        for (int i = 0; i < m_squares.size(); ++i)
            m_squares[i]->setColor(right[size_t(i)] ? kBlue : kWhite);
        // The correction stays fixed until the next product.
        setSquaresEnabled(false);
    }

    QString spokenCorrection() const override
    {
        // The spoken correction adds the product in words to the label's text and says it is in
        // blue.
        return m_wrongAgain->text() + QStringLiteral(" Le quadrillage de ") + spoken::productWords(productText())
               + QStringLiteral(" est en bleu.");
    }

    // The squares keep their colours here. Only drawProduct turns them white again.
    void resetAnswer() override
    {
        m_wrongAgain->hide();
        setSquaresEnabled(true);
    }

private:
    void setSquaresEnabled(bool enabled)
    {
        // Disabled squares keep their colours but take no clicks.
        for (SquareLabel *s : std::as_const(m_squares))
            s->setEnabled(enabled);
    }

    RectangleProduct m_product;
    QList<SquareLabel *> m_squares;
    QLabel *m_lbl1 = nullptr;
    QLabel *m_lbl2 = nullptr;
    QLabel *m_aide = nullptr;
    QLabel *m_wrongAgain = nullptr;
};
} // namespace

QWidget *createLevel02DrawGridPage()
{
    return new Level02DrawGridPage;
}

} // namespace quillaro
