/*
 * Do-nothing dialog functions: both show calls return at once, and confirmedPupil returns an empty
 * string.
 */
#include "app/Features.h"

namespace quillaro {

void showClassDialog() {}
void showPupilDialog() {}
QString confirmedPupil() { return QString(); }

} // namespace quillaro
