// Deleting the results of the pupil shown on the first start page, or of
// every pupil of its class. A deletion removes whole files and takes the
// pupil (and an emptied class) out of the lists.

#include "app/Features.h"
#include "app/Platform.h"
#include "app/Shell.h"
#include "app/StartPages.h"
#include "app/TeacherLock.h"
#include "records/ResultStore.h"

#include <QAction>
#include <QLabel>

namespace quillaro {

namespace {
// Every teacher deletion starts by locking the teacher items and the
// pupil results item.
StartPage *lockForDeletion()
{
    TeacherLock::lock();
    StartPage *page = Shell::firstPage();
    page->item(QStringLiteral("mnuLectRésultElève"))->setEnabled(false);
    return page;
}

// Takes the class out of "CLASSES.txt"; without that file there is
// nothing to take it out of.
void removeClassFromList(const QString &className)
{
    if (ResultStore::loadClassNames().contains(className))
        ResultStore::removeClass(className);
}
} // namespace

void deletePupilResults()
{
    StartPage *page = lockForDeletion();
    const QString className = page->classLabel()->text();
    const QString pupil = page->pupilLabel()->text();

    if (pupil.isEmpty()) {
        Msg::error(page, QStringLiteral("Vous n'avez pas choisi l'élève : rien n'a été effacé."));
        return;
    }
    if (className.isEmpty()) {
        Msg::error(page, QStringLiteral("Vous n'avez pas choisi la classe : rien n'a été effacé."));
        return;
    }
    // A name that cannot name a file of its own never reaches a deletion.
    QString problem = classNameProblem(className);
    if (problem.isEmpty())
        problem = pupilNameProblem(pupil);
    if (!problem.isEmpty()) {
        Msg::error(page, problem);
        return;
    }
    if (!ResultStore::hasPupilList(className)) {
        Msg::error(page, QStringLiteral("La classe %1 n'a pas de liste d'élèves : rien n'a été effacé.").arg(className));
        return;
    }

    if (!Msg::confirm(page, QStringLiteral("Voulez-vous réellement effacer les résultats de ") + pupil
                                + QStringLiteral(" ?")))
        return;

    ResultStore::deleteResults(pupil);
    if (ResultStore::removePupilFromClass(className, pupil)) {
        // The class has no pupil left.
        page->classLabel()->clear();
        removeClassFromList(className);
    }
    page->pupilLabel()->clear();
    page->setLevelButtonsEnabled(false);
}

void deleteClassResults()
{
    StartPage *page = lockForDeletion();
    const QString className = page->classLabel()->text();
    if (className.isEmpty()) {
        Msg::error(page, QStringLiteral("Vous n'avez pas choisi la classe !"));
        return;
    }
    const QString problem = classNameProblem(className);
    if (!problem.isEmpty()) {
        Msg::error(page, problem);
        return;
    }
    if (!Msg::confirm(page, QStringLiteral(
                                "Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?")))
        return;

    page->pupilLabel()->clear();
    if (!ResultStore::hasPupilList(className))
        return; // the class keeps its place and its label

    const QStringList pupils = ResultStore::loadPupilNames(className);
    for (const QString &pupil : pupils) {
        // A name that would designate another file of the store is skipped.
        if (pupilNameProblem(pupil).isEmpty())
            ResultStore::deleteResults(pupil);
    }
    ResultStore::deletePupilList(className);
    removeClassFromList(className);
    page->classLabel()->clear();
    page->setLevelButtonsEnabled(false);
}

} // namespace quillaro
