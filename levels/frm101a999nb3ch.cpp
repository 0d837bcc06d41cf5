// Level 13: a three-digit number times a three-digit number: three partial products and six carry boxes.

#include "levels/LevelPages.h"

#include "levels/MultiDigitPage.h"

namespace quillaro {

namespace {

class Frm101a999nb3ch : public MultiDigitPage
{
public:
    Frm101a999nb3ch()
        : MultiDigitPage(MultiDigitLevel::Level13,
                         multiDigitLevelSetup(MultiDigitLevel::Level13, QStringLiteral("frm101a999nb3ch"),
                                              QStringLiteral("Calculer le produit d'un nombre de 3 chiffres par un nombre de 3 chiffres"),
                                              QString()))
    {
        load();
    }
};

} // namespace

QWidget *createFrm101a999nb3ch()
{
    return new Frm101a999nb3ch;
}

} // namespace quillaro
