#include "app/Startup.h"

#include "app/Shell.h"
#include "app/StartPages.h"

namespace quillaro {

void openFirstStartPage()
{
    Shell::bringToFront(Shell::firstPage());
}

} // namespace quillaro
