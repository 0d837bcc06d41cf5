/*
 * Gets the frmProduit page from createPlaceholderPage, passing the page's name.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrmProduit()
{
    return createPlaceholderPage("frmProduit");
}

} // namespace quillaro
