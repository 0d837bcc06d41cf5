#include "app/Features.h"

namespace quillaro {

void deletePupilResults() {}
void deleteClassResults() {}

} // namespace quillaro
