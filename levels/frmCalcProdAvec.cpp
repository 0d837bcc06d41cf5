#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrmCalcProdAvec()
{
    return createPlaceholderPage("frmCalcProdAvec");
}

} // namespace quillaro
