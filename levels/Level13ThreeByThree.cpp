// Level 13: a three-digit number times a three-digit number: three partial products and six carry boxes.

#include "levels/LevelPages.h"

#include "levels/MultiDigitPage.h"

namespace quillaro {

namespace {

class Level13ThreeByThreePage : public MultiDigitPage
{
public:
    Level13ThreeByThreePage()
        : MultiDigitPage(MultiDigitLevel::Level13,
                         multiDigitLevelSetup(MultiDigitLevel::Level13, QStringLiteral("frm101a999nb3ch"),
                                              QStringLiteral("Calculer le produit d'un nombre de 3 chiffres par un nombre de 3 chiffres"),
                                              QString()))
    {
        load();
    }
};

} // namespace

QWidget *createLevel13ThreeByThreePage()
{
    return new Level13ThreeByThreePage;
}

} // namespace quillaro
