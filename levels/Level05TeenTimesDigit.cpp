// Level 5: a number from 11 to 19 times a one-digit number, with the grid
// of squares beside the column.

#include "levels/LevelPages.h"

#include "core/Ui.h"
#include "levels/PartialsPage.h"

namespace quillaro {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);

class Level05TeenTimesDigitPage : public PartialsPage
{
public:
    Level05TeenTimesDigitPage()
        : PartialsPage(PartialsLevel::Level5,
                       partialsLevelSetup(PartialsLevel::Level5, QStringLiteral("frm11a19nb1ch"),
                                          QStringLiteral("Calculer le produit d'un nombre de 11 à 19 par un "
                                                         "nombre de 1 chiffre"),
                                          QStringLiteral("Calculer le produit avec l'aide du quadrillage")))
    {
        // All kGridSquares squares are made once, each kGridSquareSize wide. Each product shows
        // only those it needs.
        m_squares = makeSquareArray(this, QStringLiteral("Carré"), kGridSquares, kYellow, kGridSquareSize);
        load();
    }

protected:
    void loadAdditions() override
    {
        // After the base page loads, the grid stays hidden until a product is drawn.
        PartialsPage::loadAdditions();
        for (SquareLabel *s : std::as_const(m_squares))
            s->hide();
    }

    void productDrawn() override { drawGrid(); }

private:
    // Multiplier rows of Multiplicand squares, the first ten of each row
    // red and the others yellow.
    void drawGrid()
    {
        // Each square is hidden, emptied, turned yellow and disabled before gridSquare decides
        // whether it is shown. Squares not shown stay hidden, so none of a larger earlier grid
        // remains.
        for (int i = 0; i < m_squares.size(); ++i) {
            SquareLabel *s = m_squares[i];
            s->hide();
            s->setText(QString());
            s->setColor(kYellow);
            s->setEnabled(false);
            const GridSquare g = gridSquare(i, int(logic().multiplicand()), int(logic().multiplier()));
            if (!g.shown)
                continue;
            // The square is placed at gridSquare's left and top, in layout units.
            ui::setDesignGeometry(s, ui::rect(g.left, g.top, kGridSquareSize, kGridSquareSize));
            if (g.red)
                s->setColor(kRed);
            s->show();
        }
        // The grid is named as multiplicand × multiplier squares in rows of multiplicand. For
        // example, 14 × 3 gives 42 squares in rows of 14.
        nameGrid(m_squares, int(logic().multiplicand() * logic().multiplier()), int(logic().multiplicand()));
    }

    QList<SquareLabel *> m_squares;
};

} // namespace

QWidget *createLevel05TeenTimesDigitPage()
{
    return new Level05TeenTimesDigitPage;
}

} // namespace quillaro
