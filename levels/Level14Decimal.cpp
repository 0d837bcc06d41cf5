// Level 14: a decimal number times a three-digit whole number. The column
// is worked as with whole numbers; the comma of the factor stands in its
// row, and the pupil types the comma of the result into one of the comma
// boxes between the result digits.

#include "levels/LevelPages.h"

#include "core/Ui.h"
#include "levels/MultiDigitPage.h"

#include <QLabel>

namespace quillaro {

namespace {

const QColor kOrange(0xFF, 0x80, 0x00);
const QColor kLightCyan(0xC0, 0xFF, 0xFF);
const QColor kMagenta(0xFF, 0x00, 0xFF);

QString times() { return QStringLiteral("Times New Roman"); }

class Level14DecimalPage : public MultiDigitPage
{
public:
    Level14DecimalPage()
        : MultiDigitPage(MultiDigitLevel::Level14,
                         multiDigitLevelSetup(MultiDigitLevel::Level14, QStringLiteral("frmnbdec"),
                                              QStringLiteral("Calculer le produit d'un nombre décimal "
                                                             "par un nombre entier de 3 chiffres"),
                                              QString()))
    {
        // The comma of the decimal factor, in the gaps of its row: (0)
        // between tens and units, (1) before the tens, (2) before the hundreds.
        ui::LabelStyle comma;
        comma.text = kOrange;
        comma.background = kLightCyan;
        comma.align = Qt::AlignCenter;
        comma.wrap = false;
        for (int i = 0; i < kFactorCommas; ++i)
            m_commas << ui::label(this, ui::arrayName(QStringLiteral("lblVirguleD"), i), QString(),
                                  4560 - 720 * i, 2160, 255, 615, ui::font(times(), 27.75), comma);

        ui::LabelStyle suite;
        suite.text = kMagenta;
        suite.align = Qt::AlignCenter;
        m_explSuite = ui::label(this, QStringLiteral("lblExplSuite"),
                                QStringLiteral("Pour placer la virgule à la fin, clique sur la case "
                                               "bleu-ciel voulue, puis tape la virgule. Tu peux aussi "
                                               "utiliser la touche Tabulation pour arriver à l'endroit "
                                               "choisi."),
                                5520, 4680, 6150, 1200, ui::font(times(), 12, true), suite);

        // "Observe bien la bonne réponse !" takes the place of lblExplSuite.
        if (QLabel *obs = control<QLabel>(QStringLiteral("lblObsRép"))) {
            obs->setGeometry(ui::rect(5520, 4680, 6150, 900));
            ui::setColors(obs, Qt::black, kLightCyan);
        }
        load();
    }

protected:
    void loadAdditions() override
    {
        MultiDigitPage::loadAdditions();
        m_explSuite->hide();
        for (QLabel *l : std::as_const(m_commas))
            l->hide();
    }

    // The draw has written the factor's comma into its label.
    void productDrawn() override
    {
        for (QLabel *l : std::as_const(m_commas))
            l->setVisible(!l->text().isEmpty());
    }

    void resetAdditions() override
    {
        for (QLabel *l : std::as_const(m_commas)) {
            l->hide();
            l->clear();
        }
    }

    void showFirstInstruction() override
    {
        MultiDigitPage::showFirstInstruction();
        m_explSuite->show();
    }

    void hideInstruction() override
    {
        MultiDigitPage::hideInstruction();
        m_explSuite->hide();
    }

private:
    QList<QLabel *> m_commas;
    QLabel *m_explSuite = nullptr;
};

} // namespace

QWidget *createLevel14DecimalPage()
{
    return new Level14DecimalPage;
}

} // namespace quillaro
