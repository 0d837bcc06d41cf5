/*
 * Makes the level 6 page as a tens-kind result-cell page.
 */
#include "levels/LevelPages.h"
#include "levels/ResultCellPage.h"

namespace quillaro {

QWidget *createLevel06TensTimesDigitPage()
{
    return new ResultCellPage(ResultCellPage::Kind::Tens);
}

} // namespace quillaro
