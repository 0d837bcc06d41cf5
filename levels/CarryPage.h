#pragma once
// The page of levels 8 and 9: the result written directly in one row, with
// carry boxes above the multiplicand that are never judged.

#include "levels/OneDigitColumns.h"

class QWidget;

namespace quillaro {

QWidget *createCarryPage(CarryLevel level);

} // namespace quillaro
