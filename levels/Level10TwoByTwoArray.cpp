// Level 10: a two-digit number times a two-digit number, with the array
// diagram beside the column and the partial products named on their rows.

#include "levels/LevelPages.h"

#include "levels/ArrayDiagram.h"
#include "levels/MultiDigitPage.h"

namespace quillaro {

namespace {

// The Multiplier's lines cut into the 10 x mt lines of the tens (upper
// part) and the mu lines of the units (lower part).
ArrayDiagramLayout diagramLayout()
{
    ArrayDiagramLayout d;
    d.cut = DiagramCut::Lines;
    d.frame = {1200, 2640, 6375, 3255};
    d.cutAt = 4560;
    d.columns = {3840, 2100, 615, 435};
    d.columnsWord = {4530, 2145, 1200, 375};
    d.lines = {420, 3960, 615, 435};
    d.linesWord = {420, 4440, 780, 375};
    d.tensPart = {1320, 3360, 615, 435};
    d.tensWord = {2010, 3405, 780, 375};
    d.unitsPart = {1320, 5040, 615, 435};
    d.unitsWord = {2010, 5085, 780, 375};
    d.tensProduct = {2880, 3000, 4560, 855};
    d.unitsProduct = {2880, 4860, 4560, 615};
    return d;
}

class Level10TwoByTwoArrayPage : public MultiDigitPage
{
public:
    Level10TwoByTwoArrayPage()
        : MultiDigitPage(MultiDigitLevel::Level10,
                         multiDigitLevelSetup(MultiDigitLevel::Level10, QStringLiteral("frm11a99nb2ch"),
                                              QStringLiteral("Calculer le produit d'un nombre de 11 à 99 "
                                                             "par un nombre de 2 chiffres avec tableau"),
                                              QStringLiteral("Calculer le produit avec l'aide du tableau")))
    {
        partialNames(multiDigitGeometry(MultiDigitLevel::Level10).unitsLeft + 600, 1700,
                     {kPartialRowTop[0], kPartialRowTop[1]});
        load();
    }

protected:
    void loadAdditions() override
    {
        MultiDigitPage::loadAdditions();
        m_diagram.setVisible(false);
    }

    // The draw fills the diagram through the captions and shows it.
    void productDrawn() override { m_diagram.setVisible(true); }

private:
    ArrayDiagram m_diagram{this, diagramLayout()};
};

} // namespace

QWidget *createLevel10TwoByTwoArrayPage()
{
    return new Level10TwoByTwoArrayPage;
}

} // namespace quillaro
