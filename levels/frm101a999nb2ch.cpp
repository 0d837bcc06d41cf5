/*
 * Returns the page frm101a999nb2ch as built by createPlaceholderPage.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm101a999nb2ch()
{
    return createPlaceholderPage("frm101a999nb2ch");
}

} // namespace quillaro
