/*
 * Gets the frm11a99nb1ch page from createPlaceholderPage, passing the page's name.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm11a99nb1ch2()
{
    return createPlaceholderPage("frm11a99nb1ch2");
}

} // namespace quillaro
