/*
 * Builds the page of carry levels 8 and 9 as a ColumnPage driven by a CarryExercise of the same
 * level. The level decides the x of each column, whether a hundreds box is added, and the fonts.
 * Two labels of its own, the magenta explanation and "La bonne réponse est :", follow the exercise
 * through the ColumnPage hooks. Both are hidden on load. The explanation shows once a product is
 * drawn and hides on a right answer or when the correction appears. The answer caption shows with
 * the correction and hides on reset.
 */
#include "levels/CarryPage.h"

#include "core/Ui.h"
#include "exercise/ColumnPage.h"

#include <QLabel>
#include <QPushButton>

namespace quillaro {

namespace {

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kMagenta(0xFF, 0x00, 0xFF);
const QColor kDarkRed(0xC0, 0x00, 0x00);
const QColor kDarkBlue(0x00, 0x00, 0xC0);

QString times() { return QStringLiteral("Times New Roman"); }

ColumnPageSetup columnSetup()
{
    ColumnPageSetup c;
    // The help label lblAide3 is placed at x 480, y 5880.
    c.helpPlaces = {{QStringLiteral("lblAide3"), 480, 5880}};
    c.observeLabel = false; // "La bonne réponse est :" in its place
    c.focusOnStart = true;
    return c;
}

LevelSetup levelSetup(CarryLevel level)
{
    // Only Level8 gives level 8. Every other value is set up as level 9.
    const bool eight = level == CarryLevel::Level8;
    return columnLevelSetup(
        eight ? 8 : 9, eight ? QStringLiteral("frm11a99nb1ch2") : QStringLiteral("frm101a999nb1ch"),
        eight ? QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un nombre de 1 chiffre sans "
                               "tableau")
              : QStringLiteral("Calculer le produit d'un nombre de 3 chiffres par un nombre de 1 chiffre"),
        QStringLiteral("Calculer le produit sans l'aide du tableau"), {QStringLiteral("lblAide3")});
}

class CarryPage : public ColumnPage
{
public:
    explicit CarryPage(CarryLevel level)
        : ColumnPage(levelSetup(level), columnSetup(), std::make_unique<CarryExercise>(level))
    {
        const bool nine = level == CarryLevel::Level9;
        // Columns: thousands (level 9), hundreds, tens, units.
        const int units = nine ? 6360 : 6240;
        // Columns stand 480 units apart. For level 9, units 6360 gives tens 5880, hundreds 5400
        // and left 4920, one column further for the thousands. For level 8, units 6240 gives tens
        // 5760, and left is the hundreds column at 5280.
        const int tens = units - 480, hundreds = units - 960, left = nine ? units - 1440 : hundreds;
        // Only level 9 has a three-digit multiplicand, so only it gets the green hundreds box
        // lblC.
        if (nine)
            digitBox(QStringLiteral("lblC"), hundreds, 3120, kGreen);
        digitBox(QStringLiteral("lblD"), tens, 3120, kRed);
        digitBox(QStringLiteral("lblU"), units, 3120, kBlue);
        // The one-digit multiplier sits under the units column, one row lower, at y 3960.
        digitBox(QStringLiteral("lblM"), units, 3960, Qt::black);
        sign(QStringLiteral("lblSigne1"), QStringLiteral("x"), tens, 3960, true);
        // The result rule runs from the leftmost column to 495 units past the units column, at y
        // 4800.
        rule(QStringLiteral("Line2"), left, units + 495, 4800, kDarkBlue);

        ui::LabelStyle explain;
        explain.text = kMagenta;
        // Its width, left - 420, makes it end before the leftmost column, whatever the level.
        m_explicat1 = ui::label(this, QStringLiteral("lblExplicat1"), QString(), 240, 2760, left - 420, 1500,
                                ui::font(times(), nine ? 14.25 : 15.75), explain);
        ui::LabelStyle answer;
        answer.text = kDarkRed;
        answer.align = Qt::AlignRight | Qt::AlignVCenter;
        answer.wrap = false;
        m_label5 = ui::label(this, QStringLiteral("Label5"), QStringLiteral("La bonne réponse est :"), 240, 5040,
                             left - 360, 615, ui::font(times(), 20.25), answer);

        // The table squares stand under the table-choice text, from x = 3120.
        moveTo(m_label4, 2880, 2520, 5895, 2040);
        moveTo(m_cmdCommencer, 9000, 3480, 2535, 735);
        // load() comes after every widget exists, because loadAdditions dereferences m_explicat1
        // and m_label5.
        load();
    }

protected:
    void loadAdditions() override
    {
        ColumnPage::loadAdditions();
        // Table squares are 615 wide and 600 apart from x 3120, so neighbours overlap by 15 units.
        // Square 2, for example, starts at 4320.
        for (int i = 0; i < m_tableSquares.size(); ++i)
            m_tableSquares[i]->setGeometry(ui::rect(3120 + 600 * i, 4680, 615, 615));
        m_explicat1->hide();
        m_label5->hide();
    }

    void productDrawn() override { m_explicat1->show(); }
    void rightAnswerAdditions() override { m_explicat1->hide(); }
    // The correction replaces the explanation with the answer caption.
    void correctionShownAdditions() override
    {
        m_label5->show();
        m_explicat1->hide();
    }
    void resetAdditions() override { m_label5->hide(); }

private:
    QLabel *m_explicat1 = nullptr;
    QLabel *m_label5 = nullptr;
};

} // namespace

QWidget *createCarryPage(CarryLevel level)
{
    return new CarryPage(level);
}

} // namespace quillaro
