// Level 7: a two-digit number times a one-digit number, with the array
// diagram beside the column.

#include "levels/LevelPages.h"

#include "levels/ArrayDiagram.h"
#include "levels/PartialsPage.h"

namespace quillaro {

namespace {

// The Multiplicand's columns cut into the tens part (left) and the units
// part (right).
ArrayDiagramLayout diagramLayout()
{
    ArrayDiagramLayout d;
    d.cut = DiagramCut::Columns;
    d.frame = {1200, 2880, 6615, 2895};
    d.cutAt = 6120;
    d.columns = {4080, 2340, 615, 435};
    d.columnsWord = {4770, 2385, 1200, 375};
    d.tensPart = {2880, 3000, 615, 435};
    d.tensWord = {3570, 3045, 1200, 375};
    d.unitsPart = {6240, 3000, 495, 435};
    d.unitsWord = {6780, 3045, 1020, 375};
    d.lines = {480, 4080, 615, 435};
    d.linesWord = {420, 4560, 780, 375};
    d.tensProduct = {1260, 3960, 4800, 855};
    d.unitsProduct = {6165, 4020, 1620, 615};
    return d;
}

class Level07TwoDigitsArrayPage : public PartialsPage
{
public:
    Level07TwoDigitsArrayPage()
        : PartialsPage(PartialsLevel::Level7,
                       partialsLevelSetup(PartialsLevel::Level7, QStringLiteral("frm11a99nb1ch"),
                                          QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un "
                                                         "nombre de 1 chiffre avec tableau"),
                                          QStringLiteral("Calculer le produit avec l'aide du tableau")))
    {
        load();
    }

protected:
    void loadAdditions() override
    {
        PartialsPage::loadAdditions();
        m_diagram.setVisible(false);
    }

    // The draw fills the diagram through the captions and shows it.
    void productDrawn() override { m_diagram.setVisible(true); }

private:
    ArrayDiagram m_diagram{this, diagramLayout()};
};

} // namespace

QWidget *createLevel07TwoDigitsArrayPage()
{
    return new Level07TwoDigitsArrayPage;
}

} // namespace quillaro
