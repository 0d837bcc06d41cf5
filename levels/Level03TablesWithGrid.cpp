/*
 * Creates the level 3 page, a ResultCellPage of the WithGrid kind.
 */
#include "levels/LevelPages.h"
#include "levels/ResultCellPage.h"

namespace quillaro {

QWidget *createLevel03TablesWithGridPage()
{
    return new ResultCellPage(ResultCellPage::Kind::WithGrid);
}

} // namespace quillaro
