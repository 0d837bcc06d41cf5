#include "app/Features.h"

namespace quillaro {

void showPasswordDialog() {}
void showChangePasswordDialog() {}

} // namespace quillaro
