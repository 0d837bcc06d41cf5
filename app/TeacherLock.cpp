/*
 * Locks and unlocks seven teacher items of the first start page. A flag in the table decides
 * whether each item follows the pupil label or the class label. unlock enables an item only when
 * its label has text.
 */
#include "app/TeacherLock.h"

#include "app/Shell.h"
#include "app/StartPages.h"

#include <QAction>
#include <QLabel>

namespace quillaro::TeacherLock {

namespace {
struct TeacherItem
{
    const char *name;
    bool needsPupil; // otherwise a class is enough
};

const TeacherItem kItems[] = {
    {"mnuImpRésultElèveChoisi", true}, {"mnuLectRésultElèves", false},
    {"mnuImpRésultatsElèves", false},  {"mnuSupRésultElevChoisi", true},
    {"mnuSuppRésultatsElèves", false}, {"mnuEleveDefaut", false},
    {"mnuEnleverEleveDefaut", false},
};
} // namespace

void lock()
{
    StartPage *page = Shell::firstPage();
    for (const TeacherItem &item : kItems)
        page->item(QString::fromUtf8(item.name))->setEnabled(false);
}

void unlock()
{
    StartPage *page = Shell::firstPage();
    const bool pupil = !page->pupilLabel()->text().isEmpty();
    const bool klass = !page->classLabel()->text().isEmpty();
    // For example, a class shown and no pupil enables mnuEleveDefaut and disables
    // mnuSupRésultElevChoisi.
    for (const TeacherItem &item : kItems)
        page->item(QString::fromUtf8(item.name))->setEnabled(item.needsPupil ? pupil : klass);
}

} // namespace quillaro::TeacherLock
