// Level 8: a two-digit number times a one-digit number, written directly
// with one carry box (the two-digit form of level 9).

#include "levels/CarryPage.h"
#include "levels/LevelPages.h"

namespace quillaro {

QWidget *createLevel08TwoDigitsPage()
{
    return createCarryPage(CarryLevel::Level8);
}

} // namespace quillaro
