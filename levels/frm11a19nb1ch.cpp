#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm11a19nb1ch()
{
    return createPlaceholderPage("frm11a19nb1ch");
}

} // namespace quillaro
