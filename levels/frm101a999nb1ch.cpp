/*
 * Returns the page frm101a999nb1ch as built by createPlaceholderPage.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm101a999nb1ch()
{
    return createPlaceholderPage("frm101a999nb1ch");
}

} // namespace quillaro
