// Level 9: a three-digit number times a one-digit number, written directly
// with two carry boxes.

#include "levels/CarryPage.h"
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createLevel09ThreeDigitsPage()
{
    return createCarryPage(CarryLevel::Level9);
}

} // namespace quillaro
