// Level 11: level 10 without the array diagram and the names of the partial products.

#include "levels/LevelPages.h"

#include "levels/MultiDigitPage.h"

namespace quillaro {

namespace {

class Level11TwoByTwoPage : public MultiDigitPage
{
public:
    Level11TwoByTwoPage()
        : MultiDigitPage(MultiDigitLevel::Level11,
                         multiDigitLevelSetup(MultiDigitLevel::Level11, QStringLiteral("frm11a99nb2ch2"),
                                              QStringLiteral("Calculer le produit d'un nombre de 11 à 99 par un nombre de 2 chiffres sans tableau"),
                                              QStringLiteral("Calculer le produit sans l'aide du tableau")))
    {
        load();
    }
};

} // namespace

QWidget *createLevel11TwoByTwoPage()
{
    return new Level11TwoByTwoPage;
}

} // namespace quillaro
