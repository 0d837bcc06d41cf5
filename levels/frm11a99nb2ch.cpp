#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm11a99nb2ch()
{
    return createPlaceholderPage("frm11a99nb2ch");
}

} // namespace quillaro
