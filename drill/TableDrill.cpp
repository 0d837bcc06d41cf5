#include "app/Features.h"

namespace quillaro {

void showTableDrill(int) {}

} // namespace quillaro
