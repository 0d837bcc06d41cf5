#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createFrm101a999nb3ch()
{
    return createPlaceholderPage("frm101a999nb3ch");
}

} // namespace quillaro
