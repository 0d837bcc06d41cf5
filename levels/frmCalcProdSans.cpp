#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrmCalcProdSans()
{
    return createPlaceholderPage("frmCalcProdSans");
}

} // namespace quillaro
