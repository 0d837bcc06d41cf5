// Level 12: a three-digit number times a two-digit number, with four carry boxes.

#include "levels/LevelPages.h"

#include "levels/MultiDigitPage.h"

namespace quillaro {

namespace {

class Level12ThreeByTwoPage : public MultiDigitPage
{
public:
    Level12ThreeByTwoPage()
        : MultiDigitPage(MultiDigitLevel::Level12,
                         multiDigitLevelSetup(MultiDigitLevel::Level12, QStringLiteral("frm101a999nb2ch"),
                                              QStringLiteral("Calculer le produit d'un nombre de 3 chiffres par un nombre de 2 chiffres"),
                                              QString()))
    {
        load();
    }
};

} // namespace

QWidget *createLevel12ThreeByTwoPage()
{
    return new Level12ThreeByTwoPage;
}

} // namespace quillaro
