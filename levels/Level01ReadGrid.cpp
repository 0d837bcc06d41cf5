// Level 1: write the product a grid of yellow squares shows, as its two
// factors in either order.

#include "levels/LevelPages.h"

#include "core/NumberText.h"
#include "core/Spoken.h"
#include "core/Ui.h"
#include "exercise/LevelPage.h"
#include "levels/LevelLogic.h"

#include <QLabel>
#include <QLineEdit>

namespace quillaro {

namespace {
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kYellow(0xFF, 0xFF, 0x00);
QString times() { return QStringLiteral("Times New Roman"); }

// The level's fields are read by LevelPage. There are no table squares, and the help is in lblAide
// alone.
LevelSetup productSetup()
{
    LevelSetup s;
    s.level = 1;
    s.pageName = QStringLiteral("frmProduit");
    s.title = QStringLiteral("Ecrire le produit correspondant au quadrillage affiché");
    s.subtitle = QStringLiteral("Ecrire le produit");
    s.tableSquares = TableSquares::None;
    s.instruction.text =
        QStringLiteral("Tape les deux nombres du produit dans les cases ci-dessous, puis clique sur Valider.");
    s.instruction.color = QColor(0xFF, 0x00, 0xFF);
    s.instruction.size = 14.25;
    s.helpLabels = {QStringLiteral("lblAide")};
    s.aideAfterHelp = AideAfterHelp::Hide;
    s.fauxAfterHelp = false;
    s.hideHelpOnSecondWrong = false;
    return s;
}

class Level01ReadGridPage : public LevelPage
{
public:
    Level01ReadGridPage()
        : LevelPage(productSetup())
    {
        // All 100 squares are made once. Each draw shows only as many as the product needs.
        m_squares = makeSquareArray(this, QStringLiteral("Carré"), 100, kYellow);
        for (SquareLabel *s : std::as_const(m_squares))
            s->setEnabled(false); // no click action

        moveTo(m_instruction, 6840, 2280, 4215, 975);

        QFont cellFont = ui::font(times(), 36);
        // The two answer cells are at x 6840 and 8880, with the "X" at 7815 between them.
        m_text1 = makeCell(QStringLiteral("Text1"), 6840);
        m_text2 = makeCell(QStringLiteral("Text2"), 8880);
        ui::LabelStyle sign;
        sign.align = Qt::AlignCenter;
        ui::label(this, QStringLiteral("Label2"), QStringLiteral("X"), 7815, 3360, 1065, 855,
                  ui::font(QStringLiteral("Arial"), 38.25), sign);
        ui::LabelStyle frozen;
        frozen.text = kBlue;
        frozen.background = kWhite;
        frozen.border = true;
        frozen.align = Qt::AlignCenter;
        // lbl1 and lbl2 take the exact place of the cells, so freeze() can swap the editable cells
        // for fixed text.
        m_lbl1 = ui::label(this, QStringLiteral("lbl1"), QString(), 6840, 3360, 975, 855, cellFont, frozen);
        m_lbl2 = ui::label(this, QStringLiteral("lbl2"), QString(), 8880, 3360, 975, 855, cellFont, frozen);

        // "Faux", "Juste" and the help sentence share one place.
        moveTo(m_faux, 7680, 4440, 1575, 675);
        moveTo(m_juste, 7680, 4440, 1575, 675);
        ui::LabelStyle help;
        help.text = QColor(0x00, 0x00, 0xC0);
        help.background = QColor(0xC0, 0xFF, 0xC0);
        help.border = true;
        help.align = Qt::AlignCenter;
        m_aide = ui::label(this, QStringLiteral("lblAide"), QString(), 6600, 4440, 3735, 735,
                           ui::font(times(), 14.25, true), help);

        // load() runs last, once the cells and labels that loadAdditions and resetAnswer use
        // exist.
        load();
    }

protected:
    void loadAdditions() override
    {
        // The subtitle stays as it is for the whole run.
        ui::setColors(m_label1, kBlue, QColor());
        m_label1->setFont(ui::font(times(), 27.75));
        m_label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_label1->setGeometry(ui::rect(480, 1500, 6015, 660));
        m_lbl1->hide();
        m_lbl2->hide();
    }

    void drawProduct(bool) override
    {
        // For example, 3 columns and 4 rows show squares 0 to 11, each placed by its index and the
        // column count. This relies on columns × rows being at most the 100 squares made.
        m_product = drawGridProduct(rng());
        // Hiding all of them first clears a larger grid left from the previous product.
        for (SquareLabel *s : std::as_const(m_squares))
            s->hide();
        for (int i = 0; i < m_product.columns * m_product.rows; ++i) {
            ui::setDesignGeometry(m_squares[i], gridSquareRect(i, m_product.columns));
            m_squares[i]->show();
        }
        nameGrid(m_squares, m_product.columns * m_product.rows, m_product.columns);
    }

    QString checkInput() override
    {
        // An empty string lets the answer go on to checkAnswer. Any other text is the message
        // shown.
        if (m_text1->text().isEmpty() || m_text2->text().isEmpty())
            return QStringLiteral("Tu n'as pas tapé un nombre dans les deux cases !");
        return QString();
    }

    Diagnosis checkAnswer() override { return gridDiagnosis(m_product, m_text1->text(), m_text2->text()); }

    QString productText() const override
    {
        // For example, 3 columns and 4 rows give "3x4", the text used for speech.
        return QStringLiteral("%1x%2").arg(m_product.columns).arg(m_product.rows);
    }

    void freezeAnswer() override { freeze(); }

    // Only the entry cells are locked. The frozen labels are unaffected.
    void lockAnswer(bool locked) override
    {
        m_text1->setEnabled(!locked);
        m_text2->setEnabled(!locked);
    }

    void showHelp() override
    {
        // The wrong entries stay in the cells, to be corrected.
        m_aide->setText(gridHelp(m_product));
        m_aide->show();
        // Focus goes back to the first cell so the child can retype at once.
        m_text1->setFocus();
    }

    void showCorrection() override
    {
        m_instruction->setText(QStringLiteral(
            "Tu t'es encore trompé ! Regarde ci-dessous le produit correspondant au quadrillage."));
        ui::setColors(m_instruction, QColor(0xFF, 0x00, 0x00), QColor());
        m_instruction->show();
        // The right factors are written into the cells first, so freeze() copies them into the
        // fixed labels.
        m_text1->setText(plain(m_product.columns));
        m_text2->setText(plain(m_product.rows));
        freeze();
    }

    QString spokenCorrection() const override
    {
        // The spoken correction reads the red instruction, then the product in words.
        return m_instruction->text() + QLatin1Char(' ') + spoken::productWords(productText()) + QLatin1Char('.');
    }

    void resetAnswer() override
    {
        m_lbl1->hide();
        m_lbl2->hide();
        // Restores what freeze() hid: the cells come back empty and editable, and the labels go.
        for (QLineEdit *cell : {m_text1, m_text2}) {
            cell->clear();
            cell->setEnabled(true);
            cell->show();
        }
    }

    void focusFirstCell() override { m_text1->setFocus(); }

private:
    QLineEdit *makeCell(const QString &name, int left)
    {
        auto *cell = new QLineEdit(this);
        cell->setObjectName(name);
        cell->setFont(ui::font(times(), 36));
        cell->setAlignment(Qt::AlignCenter);
        ui::setColors(cell, kBlue, kWhite);
        cell->setGeometry(ui::rect(left, 3360, 975, 855));
        // The accessible name depends on which cell this is: Text1 is the first number, any other
        // name the second.
        cell->setAccessibleName(name == QLatin1String("Text1") ? QStringLiteral("Premier nombre du produit")
                                                                : QStringLiteral("Deuxième nombre du produit"));
        return cell;
    }

    void freeze()
    {
        // The typed texts move into labels, so the answer can no longer be edited.
        m_lbl1->setText(m_text1->text());
        m_lbl2->setText(m_text2->text());
        m_lbl1->show();
        m_lbl2->show();
        m_text1->hide();
        m_text2->hide();
    }

    GridProduct m_product;
    QList<SquareLabel *> m_squares;
    QLineEdit *m_text1 = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLabel *m_lbl1 = nullptr;
    QLabel *m_lbl2 = nullptr;
    QLabel *m_aide = nullptr;
};
} // namespace

QWidget *createLevel01ReadGridPage()
{
    return new Level01ReadGridPage;
}

} // namespace quillaro
