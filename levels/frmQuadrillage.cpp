/*
 * Gets the frmQuadrillage page from createPlaceholderPage, passing the page's name.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrmQuadrillage()
{
    return createPlaceholderPage("frmQuadrillage");
}

} // namespace quillaro
