// Level 5: a number from 11 to 19 times a one-digit number, with the grid
// of squares beside the column.

#include "levels/LevelPages.h"

#include "app/Ui.h"
#include "exercise/ColumnPage.h"
#include "levels/OneDigitColumns.h"

#include <QLabel>

namespace quillaro {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kDarkBlue(0x00, 0x00, 0xC0);

// The three help labels share the left edge 480 and stand 480 apart vertically.
ColumnPageSetup columnSetup()
{
    ColumnPageSetup c;
    c.helpPlaces = {{QStringLiteral("lblAide1"), 480, 6000},
                    {QStringLiteral("lblAide2"), 480, 6480},
                    {QStringLiteral("lblAide3"), 480, 6960}};
    return c;
}

class Frm11a19nb1ch : public ColumnPage
{
public:
    // Level 5 is built directly on ColumnPage with a Level5 PartialsExercise and the same column
    // positions PartialsPage uses, plus the grid of squares.
    Frm11a19nb1ch()
        : ColumnPage(columnLevelSetup(5, QStringLiteral("frm11a19nb1ch"),
                                      QStringLiteral("Calculer le produit d'un nombre de 11 à 19 par un "
                                                     "nombre de 1 chiffre"),
                                      QStringLiteral("Calculer le produit avec l'aide du quadrillage"),
                                      {QStringLiteral("lblAide1"), QStringLiteral("lblAide2"),
                                       QStringLiteral("lblAide3")}),
                     columnSetup(), std::make_unique<PartialsExercise>(PartialsLevel::Level5))
    {
        // Column positions in layout units, 480 apart; both rules end at units + 495.
        constexpr int hundreds = 8640, tens = 9120, units = 9600;
        digitBox(QStringLiteral("lblD"), tens, 2160, kRed);
        digitBox(QStringLiteral("lblU"), units, 2160, kBlue);
        digitBox(QStringLiteral("lblM"), units, 2880, Qt::black);
        sign(QStringLiteral("lblSigne1"), QStringLiteral("x"), hundreds, 2880);
        sign(QStringLiteral("lblSigne2"), QStringLiteral("+"), hundreds, 4440);
        rule(QStringLiteral("Line1"), tens, units + 495, 3600, kDarkBlue);
        rule(QStringLiteral("Line2"), hundreds, units + 495, 5160, kDarkBlue);

        // The names of the partial products, never hidden.
        ui::LabelStyle prod;
        prod.text = kBlue;
        prod.wrap = false;
        // The two name labels sit 60 below the partial-product rows at 3720 and 4440. They start
        // empty, and their pointers are not kept.
        for (int row = 1; row <= 2; ++row)
            ui::label(this, QStringLiteral("lblProd%1").arg(row), QString(), units + 600,
                      row == 1 ? 3720 + 60 : 4440 + 60, 1650, 500, ui::font(QStringLiteral("Times New Roman"), 18),
                      prod);

        // 200 yellow squares, each 390 units wide, hidden by loadAdditions and shown per product
        // by drawGrid.
        m_squares = makeSquareArray(this, QStringLiteral("Carré"), kGridSquares, kYellow, kGridSquareSize);
        load();
    }

protected:
    void loadAdditions() override
    {
        // The base hiding runs first; then every grid square stays hidden until a product is
        // drawn.
        ColumnPage::loadAdditions();
        for (SquareLabel *s : std::as_const(m_squares))
            s->hide();
    }

    // Each new product redraws the grid.
    void productDrawn() override { drawGrid(); }

private:
    // Multiplier rows of Multiplicand squares, the first ten of each row
    // red and the others yellow.
    void drawGrid()
    {
        // The constructor always hands ColumnPage a PartialsExercise, so the static cast holds.
        const auto &ex = static_cast<const PartialsExercise &>(exercise());
        for (int i = 0; i < m_squares.size(); ++i) {
            SquareLabel *s = m_squares[i];
            // Every square is reset first, so none from a previous, larger product stays visible
            // or red. gridSquare then decides square i: e.g. 13 x 4 shows 52 squares in 4 rows of
            // 13, the first 10 of each red.
            s->hide();
            s->setText(QString());
            s->setColor(kYellow);
            s->setEnabled(false);
            const GridSquare g = gridSquare(i, int(ex.multiplicand()), int(ex.multiplier()));
            if (!g.shown)
                continue;
            s->setGeometry(ui::rect(g.left, g.top, kGridSquareSize, kGridSquareSize));
            if (g.red)
                s->setColor(kRed);
            s->show();
        }
    }

    QList<SquareLabel *> m_squares;
};

} // namespace

QWidget *createFrm11a19nb1ch()
{
    return new Frm11a19nb1ch;
}

} // namespace quillaro
