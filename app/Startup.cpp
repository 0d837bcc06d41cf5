#include "app/Startup.h"

#include "core/Shell.h"
#include "app/StartPages.h"

namespace quillaro {

void openFirstStartPage()
{
    Shell::bringToFront(Shell::firstPage());
}

} // namespace quillaro
