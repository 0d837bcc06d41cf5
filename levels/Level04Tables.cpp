/*
 * Creates the level 4 page, a ResultCellPage of the WithoutGrid kind.
 */
#include "levels/LevelPages.h"
#include "levels/ResultCellPage.h"

namespace quillaro {

QWidget *createLevel04TablesPage()
{
    return new ResultCellPage(ResultCellPage::Kind::WithoutGrid);
}

} // namespace quillaro
