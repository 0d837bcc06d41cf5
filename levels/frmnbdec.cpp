/*
 * Gets the frmnbdec page from createPlaceholderPage, passing the page's name.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrmnbdec()
{
    return createPlaceholderPage("frmnbdec");
}

} // namespace quillaro
