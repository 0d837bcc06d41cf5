/*
 * Maps levels 1..14 to each page's window name and factory and opens a page through Shell.
 * showLevelPageWithTables opens the page, then finds it again by that name and passes the tables
 * only when it is a LevelPage, so the lookup must follow the show.
 */
#include "levels/LevelPages.h"

#include "core/Features.h"
#include "core/Shell.h"
#include "exercise/LevelPage.h"

#include <QWidget>

namespace quillaro {

namespace {
struct LevelEntry
{
    const char *pageName;
    QWidget *(*create)();
};

// Entry i serves level i + 1, so the order must follow the levels.
constexpr LevelEntry kLevels[] = {
    {"frmProduit", createLevel01ReadGridPage},
    {"frmQuadrillage", createLevel02DrawGridPage},
    {"frmCalcProdAvec", createLevel03TablesWithGridPage},
    {"frmCalcProdSans", createLevel04TablesPage},
    {"frm11a19nb1ch", createLevel05TeenTimesDigitPage},
    {"frmProdDizUni", createLevel06TensTimesDigitPage},
    {"frm11a99nb1ch", createLevel07TwoDigitsArrayPage},
    {"frm11a99nb1ch2", createLevel08TwoDigitsPage},
    {"frm101a999nb1ch", createLevel09ThreeDigitsPage},
    {"frm11a99nb2ch", createLevel10TwoByTwoArrayPage},
    {"frm11a99nb2ch2", createLevel11TwoByTwoPage},
    {"frm101a999nb2ch", createLevel12ThreeByTwoPage},
    {"frm101a999nb3ch", createLevel13ThreeByThreePage},
    {"frmnbdec", createLevel14DecimalPage},
};
} // namespace

const char *levelPageName(int level)
{
    // Levels outside 1..14 get the empty name and open nothing.
    if (level < 1 || level > 14)
        return "";
    return kLevels[level - 1].pageName;
}

void showLevelPage(int level)
{
    if (level < 1 || level > 14)
        return;
    const LevelEntry &entry = kLevels[level - 1];
    Shell::showWindow(QString::fromUtf8(entry.pageName), entry.create);
}

void showLevelPageWithTables(int level, const QList<int> &tables)
{
    showLevelPage(level);
    if (auto *page = qobject_cast<LevelPage *>(Shell::findWindow(QString::fromUtf8(levelPageName(level)))))
        page->chooseTables(tables);
}

} // namespace quillaro
