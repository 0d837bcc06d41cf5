// Level 7: a two-digit number times a one-digit number, with the array
// diagram beside the column.

#include "levels/LevelPages.h"

#include "app/Ui.h"
#include "exercise/ColumnPage.h"
#include "levels/OneDigitColumns.h"

#include <QFrame>
#include <QLabel>

namespace quillaro {

namespace {

// kRed colours the tens digit and the diagram's frame and split, kBlue the units digit and the
// captions, kDarkBlue the two column rules, and kGrey the background of the caption boxes.
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kDarkBlue(0x00, 0x00, 0xC0);
const QColor kGrey(0xE0, 0xE0, 0xE0);

// Every font on this page uses this family; only the sizes and the bold flag differ.
QString times() { return QStringLiteral("Times New Roman"); }

ColumnPageSetup columnSetup()
{
    ColumnPageSetup c;
    // The three help labels share the first value, 480, while the second steps down by 480 (6000,
    // 6480, 6960). Their names match the three captions passed to columnLevelSetup in the
    // constructor.
    c.helpPlaces = {{QStringLiteral("lblAide1"), 480, 6000},
                    {QStringLiteral("lblAide2"), 480, 6480},
                    {QStringLiteral("lblAide3"), 480, 6960}};
    return c;
}

class Frm11a99nb1ch : public ColumnPage
{
public:
    // The base page gets the level-7 setup and a PartialsExercise at Level7. The body then adds
    // the column's widgets and the diagram. load() runs last, so every widget exists before the
    // page first loads.
    Frm11a99nb1ch()
        : ColumnPage(columnLevelSetup(7, QStringLiteral("frm11a99nb1ch"),
                                      QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un "
                                                     "nombre de 1 chiffre avec tableau"),
                                      QStringLiteral("Calculer le produit avec l'aide du tableau"),
                                      {QStringLiteral("lblAide1"), QStringLiteral("lblAide2"),
                                       QStringLiteral("lblAide3")}),
                     columnSetup(), std::make_unique<PartialsExercise>(PartialsLevel::Level7))
    {
        // The three column positions are 480 apart. units + 495 is the right end shared by both
        // rules, and units + 600 is where the partial-product labels start.
        constexpr int hundreds = 8640, tens = 9120, units = 9600;
        // The tens and units digits of the first number sit on one row. The one-digit multiplier
        // is 720 lower, under the units.
        digitBox(QStringLiteral("lblD"), tens, 2160, kRed);
        digitBox(QStringLiteral("lblU"), units, 2160, kBlue);
        digitBox(QStringLiteral("lblM"), units, 2880, Qt::black);
        // "x" sits in the hundreds column on the multiplier's row. "+" sits one column further
        // left (8160), on the second partial-product row at 4440.
        sign(QStringLiteral("lblSigne1"), QStringLiteral("x"), hundreds, 2880);
        sign(QStringLiteral("lblSigne2"), QStringLiteral("+"), hundreds - 480, 4440);
        // Line1 spans tens to units, under the multiplier. Line2 starts one column further left,
        // under the two partial-product rows, because their sum can reach the hundreds.
        rule(QStringLiteral("Line1"), tens, units + 495, 3600, kDarkBlue);
        rule(QStringLiteral("Line2"), hundreds, units + 495, 5160, kDarkBlue);

        ui::LabelStyle prod;
        prod.text = kBlue;
        prod.wrap = false;
        // lblProd1 and lblProd2 sit right of the column at units + 600 = 10200. Their tops are
        // 3780 and 4500, 60 below the partial-product rows at 3720 and 4440.
        for (int row = 1; row <= 2; ++row)
            ui::label(this, QStringLiteral("lblProd%1").arg(row), QString(), units + 600,
                      row == 1 ? 3720 + 60 : 4440 + 60, 1650, 500, ui::font(times(), 18), prod);

        buildDiagram();
        load();
    }

protected:
    // The base class loads first; then every diagram widget is hidden. A fresh exercise therefore
    // shows no diagram until productDrawn() shows it again.
    void loadAdditions() override
    {
        ColumnPage::loadAdditions();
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
    // A rectangle of Multiplier lines and Multiplicand columns, split into
    // the tens part (left) and the units part (right); its frame does not
    // scale with the numbers.
    void buildDiagram()
    {
        // The frame spans 1200 to 7815 across and 2880 to 5775 down. ui::frame's return value goes
        // into m_diagram, so it is hidden and shown with the rest.
        m_diagram << ui::frame(this, QStringLiteral("TourTableau"), 1200, 2880, 6615, 2895, kRed, 3);
        auto *split = new QFrame(this);
        split->setObjectName(QStringLiteral("LigneTableau"));
        // The split is 3 pixels wide, starting one pixel left of 6120, so it is centred on that
        // position. That leaves a tens part 4920 wide and a units part 1695 wide.
        split->setGeometry(ui::px(6120) - 1, ui::px(2880), 3, ui::px(2895));
        ui::setBackground(split, kRed);
        m_diagram << split;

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

        // lblColonnes sits above the whole frame, lblColonnes1 above the tens part (left of 6120),
        // lblColonnes2 above the units part, and lblLignes at the left outside the frame. They
        // stay empty until the draw fills them.
        m_diagram << ui::label(this, QStringLiteral("lblColonnes"), QString(), 4080, 2340, 615, 435, boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label6"), QStringLiteral("colonnes"), 4770, 2385, 1200, 375,
                               wordFont, word);
        m_diagram << ui::label(this, QStringLiteral("lblColonnes1"), QString(), 2880, 3000, 615, 435, boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label7"), QStringLiteral("colonnes"), 3570, 3045, 1200, 375,
                               wordFont, word);
        m_diagram << ui::label(this, QStringLiteral("lblColonnes2"), QString(), 6240, 3000, 495, 435, boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label8"), QStringLiteral("colonnes"), 6780, 3045, 1020, 375,
                               wordFont, word);
        m_diagram << ui::label(this, QStringLiteral("lblLignes"), QString(), 480, 4080, 615, 435, boxFont, box);
        m_diagram << ui::label(this, QStringLiteral("Label5"), QStringLiteral("lignes"), 420, 4560, 780, 375,
                               wordFont, word);

        ui::LabelStyle product;
        product.text = kBlue;
        product.align = Qt::AlignCenter;
        product.wrap = false;
        // lblPr1 fills the tens part (1260 to 6060) and lblPr2 the narrower units part (6165 to
        // 7785), which is why lblPr2 uses the smaller font.
        m_diagram << ui::label(this, QStringLiteral("lblPr1"), QString(), 1260, 3960, 4800, 855,
                               ui::font(times(), 36), product);
        m_diagram << ui::label(this, QStringLiteral("lblPr2"), QString(), 6165, 4020, 1620, 615,
                               ui::font(times(), 24), product);
    }

    // Only the widgets added here are hidden and shown. The digits, signs, rules and lblProd
    // labels are not in this list, so they stay visible.
    QList<QWidget *> m_diagram;
};

} // namespace

// The page is created without a parent, so the caller owns it.
QWidget *createFrm11a99nb1ch()
{
    return new Frm11a99nb1ch;
}

} // namespace quillaro
