#include "app/Features.h"

namespace quillaro {

void showPupilResultsViewer() {}
void showClassResultsViewer() {}

} // namespace quillaro
