// Level 10: a two-digit number times a two-digit number, with the array
// diagram beside the column and the partial products named on their rows.

#include "levels/LevelPages.h"

#include "app/Ui.h"
#include "levels/MultiDigitPage.h"

#include <QFrame>
#include <QLabel>

namespace quillaro {

namespace {

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGrey(0xE0, 0xE0, 0xE0);

QString times() { return QStringLiteral("Times New Roman"); }

class Frm11a99nb2ch : public MultiDigitPage
{
public:
    Frm11a99nb2ch()
        : MultiDigitPage(MultiDigitLevel::Level10,
                         multiDigitLevelSetup(MultiDigitLevel::Level10, QStringLiteral("frm11a99nb2ch"),
                                              QStringLiteral("Calculer le produit d'un nombre de 11 à 99 "
                                                             "par un nombre de 2 chiffres avec tableau"),
                                              QStringLiteral("Calculer le produit avec l'aide du tableau")))
    {
        // The partial products named on their rows; empty until the first
        // product, never hidden.
        const int right = multiDigitGeometry(MultiDigitLevel::Level10).unitsLeft + 600;
        ui::LabelStyle prod;
        prod.text = kBlue;
        prod.wrap = false;
        for (int row = 1; row <= 2; ++row)
            ui::label(this, QStringLiteral("lblProd%1").arg(row), QString(), right,
                      kPartialRowTop[row - 1] + 60, 1700, 500, ui::font(times(), 18), prod);

        buildDiagram();
        load();
    }

protected:
    void loadAdditions() override
    {
        MultiDigitPage::loadAdditions();
        for (QWidget *w : std::as_const(m_diagram))
            w->hide();
    }

    // The draw fills the diagram through the captions and shows it.
    void productDrawn() override
    {
        for (QWidget *w : std::as_const(m_diagram))
            w->show();
    }

private:
    // A rectangle of Multiplier lines and Multiplicand columns, cut into the
    // 10 x mt lines of the tens (upper part) and the mu lines of the units
    // (lower part); its frame does not scale with the numbers.
    void buildDiagram()
    {
        constexpr int left = 1200, top = 2640, width = 6375, height = 3255, split = 4560;
        m_diagram << ui::frame(this, QStringLiteral("TourTableau"), left, top, width, height, kRed, 3);
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("LigneTableau"));
        line->setGeometry(ui::px(left), ui::px(split) - 1, ui::px(width), 3);
        ui::setBackground(line, kRed);
        m_diagram << line;

        ui::LabelStyle box;
        box.background = kGrey;
        box.border = true;
        box.align = Qt::AlignCenter;
        box.wrap = false;
        ui::LabelStyle word;
        word.text = kBlue;
        word.wrap = false;
        const QFont boxFont = ui::font(times(), 14.25);
        const QFont wordFont = ui::font(times(), 12, true);

        m_diagram << ui::label(this, QStringLiteral("lblColonnes"), QString(), 3840, 2100, 615, 435,
                               boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label6"), QStringLiteral("colonnes"), 4530, 2145,
                               1200, 375, wordFont, word);
        m_diagram << ui::label(this, QStringLiteral("lblLignes"), QString(), 420, 3960, 615, 435,
                               boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label5"), QStringLiteral("lignes"), 420, 4440,
                               780, 375, wordFont, word);
        m_diagram << ui::label(this, QStringLiteral("lblLignes1"), QString(), 1320, 3360, 615, 435,
                               boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label7"), QStringLiteral("lignes"), 2010, 3405,
                               780, 375, wordFont, word);
        m_diagram << ui::label(this, QStringLiteral("lblLignes2"), QString(), 1320, 5040, 615, 435,
                               boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label8"), QStringLiteral("lignes"), 2010, 5085,
                               780, 375, wordFont, word);

        ui::LabelStyle product;
        product.text = kBlue;
        product.align = Qt::AlignCenter;
        product.wrap = false;
        m_diagram << ui::label(this, QStringLiteral("lblPr1"), QString(), 2880, 3000, 4560, 855,
                               ui::font(times(), 36), product);
        m_diagram << ui::label(this, QStringLiteral("lblPr2"), QString(), 2880, 4860, 4560, 615,
                               ui::font(times(), 24), product);
    }

    QList<QWidget *> m_diagram;
};

} // namespace

QWidget *createFrm11a99nb2ch()
{
    return new Frm11a99nb2ch;
}

} // namespace quillaro
