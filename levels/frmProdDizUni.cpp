#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrmProdDizUni()
{
    return createPlaceholderPage("frmProdDizUni");
}

} // namespace quillaro
