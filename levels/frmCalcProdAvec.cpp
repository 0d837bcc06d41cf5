/*
 * Creates a ResultCellPage of kind WithGrid; the caller owns the new page.
 */
#include "levels/LevelPages.h"
#include "levels/ResultCellPage.h"

namespace quillaro {

QWidget *createFrmCalcProdAvec()
{
    return new ResultCellPage(ResultCellPage::Kind::WithGrid);
}

} // namespace quillaro
