/*
 * Creates a ResultCellPage of kind Tens; the caller owns the new page.
 */
#include "levels/LevelPages.h"
#include "levels/ResultCellPage.h"

namespace quillaro {

QWidget *createFrmProdDizUni()
{
    return new ResultCellPage(ResultCellPage::Kind::Tens);
}

} // namespace quillaro
