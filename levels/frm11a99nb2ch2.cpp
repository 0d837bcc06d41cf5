/*
 * Gets the frm11a99nb2ch2 page from createPlaceholderPage, passing the page's name.
 */
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm11a99nb2ch2()
{
    return createPlaceholderPage("frm11a99nb2ch2");
}

} // namespace quillaro
