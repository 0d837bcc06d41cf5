/*
 * Creates a ResultCellPage of kind WithoutGrid; the caller owns the new page.
 */
#include "levels/LevelPages.h"
#include "levels/ResultCellPage.h"

namespace quillaro {

QWidget *createFrmCalcProdSans()
{
    return new ResultCellPage(ResultCellPage::Kind::WithoutGrid);
}

} // namespace quillaro
