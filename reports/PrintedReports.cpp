#include "app/Features.h"

namespace quillaro {

void printPupilReport() {}
void printClassReport() {}

} // namespace quillaro
