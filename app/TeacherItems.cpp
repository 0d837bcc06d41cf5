/*
 * Enables and disables the teacher's menu items on the first start page from one table that names
 * each item and what must be shown for it. lock disables every listed item. unlock reads the
 * page's class and pupil labels and enables each item by its need; items needing nothing are
 * always enabled. itemNames gives the table's names in table order. Both lock and unlock skip any
 * name the page has no item for.
 */
#include "core/TeacherLock.h"

#include "core/Shell.h"
#include "app/StartPages.h"

#include <QAction>
#include <QLabel>

namespace quillaro::TeacherLock {

namespace {
// What the first page must show for the item to be enabled: a pupil name, a class name, or
// nothing.
enum class Needs { Pupil, Class, Nothing };

struct TeacherItem
{
    // Accented UTF-8 text, converted with fromUtf8 at each use to match the page's item names.
    const char *name;
    Needs needs;
};

const TeacherItem kItems[] = {
    {"mnuImpRésultElèveChoisi", Needs::Pupil}, {"mnuLectRésultElèves", Needs::Class},
    {"mnuImpRésultatsElèves", Needs::Class},   {"mnuSupRésultElevChoisi", Needs::Pupil},
    {"mnuSuppRésultatsElèves", Needs::Class},  {"mnuEleveDefaut", Needs::Class},
    {"mnuEnleverEleveDefaut", Needs::Class},
    {"mnuTableauClasse", Needs::Class},        {"mnuProgrèsElève", Needs::Pupil},
    {"mnuExporterClasse", Needs::Class},       {"mnuDifficultésClasse", Needs::Class},
    {"mnuTravailClasse", Needs::Class},
    {"mnuImporterElèves", Needs::Class},       {"mnuRenommerElève", Needs::Pupil},
    {"mnuChangerClasse", Needs::Pupil},        {"mnuArchiverClasse", Needs::Class},
    // Choosing the data folder and changing the password depend on no
    // class or pupil.
    {"mnuDossierClasses", Needs::Nothing},
    {"mnuChangerMotDePasse", Needs::Nothing},
};
} // namespace

QStringList itemNames()
{
    QStringList names;
    for (const TeacherItem &item : kItems)
        names << QString::fromUtf8(item.name);
    return names;
}

void lock()
{
    StartPage *page = Shell::firstPage();
    for (const TeacherItem &item : kItems)
        if (QAction *a = page->item(QString::fromUtf8(item.name)))
            a->setEnabled(false);
}

void unlock()
{
    StartPage *page = Shell::firstPage();
    // A label with empty text counts as nothing shown.
    const bool pupil = !page->pupilLabel()->text().isEmpty();
    const bool klass = !page->classLabel()->text().isEmpty();
    for (const TeacherItem &item : kItems) {
        QAction *a = page->item(QString::fromUtf8(item.name));
        if (!a)
            continue;
        // For example, a class shown and no pupil enables mnuTableauClasse but disables
        // mnuProgrèsElève.
        switch (item.needs) {
        case Needs::Pupil: a->setEnabled(pupil); break;
        case Needs::Class: a->setEnabled(klass); break;
        case Needs::Nothing: a->setEnabled(true); break;
        }
    }
}

} // namespace quillaro::TeacherLock
