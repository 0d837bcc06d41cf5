#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm11a99nb1ch()
{
    return createPlaceholderPage("frm11a99nb1ch");
}

} // namespace quillaro
