// Deleting the results of the pupil shown on the first start page, or of
// every pupil of its class. A deletion removes whole files (the results
// and the mistakes record) and takes the pupil (and an emptied class) out
// of the lists and of the class's work; a class that goes takes its work
// file with it.

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "app/StartPages.h"
#include "core/TeacherLock.h"
#include "records/ClassWorkFile.h"
#include "records/Mistakes.h"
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
// nothing to take it out of. False when the class is still listed.
bool removeClassFromList(const QString &className)
{
    if (ResultStore::loadClassNames().contains(className))
        ResultStore::removeClass(className);
    return !ResultStore::loadClassNames().contains(className);
}

// Tells the teacher which files a deletion could not delete or rewrite,
// so that a failure never passes for a deletion; `busy` when another
// computer held one of them for too long.
void reportFilesLeft(QWidget *page, const QStringList &files, bool busy)
{
    if (files.isEmpty())
        return;
    QStringList quoted;
    for (const QString &file : files)
        quoted << QStringLiteral("« %1 »").arg(file);
    if (busy)
        Msg::error(page, QStringLiteral("Tout n'a pas pu être effacé : le dossier des classes est occupé par un "
                                        "autre poste ; ces fichiers n'ont pas été modifiés : %1. "
                                        "Réessayez dans un instant.")
                             .arg(quoted.join(QStringLiteral(", "))));
    else
        Msg::error(page, QStringLiteral("Tout n'a pas pu être effacé ; ces fichiers n'ont pas pu être supprimés "
                                        "ou réécrits (dossier protégé ?) : %1.")
                             .arg(quoted.join(QStringLiteral(", "))));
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

    QStringList left;
    bool busy = false;
    // Each change is made under its file's lock on the list as it is then:
    // only this pupil leaves it, whatever another computer added meanwhile.
    if (!ResultStore::deleteResults(pupil)) {
        left << ResultStore::resultsFileName(pupil);
        busy |= ResultStore::lastChangeWasBusy();
    }
    if (!MistakeStore::remove(pupil))
        left << MistakeStore::fileName(pupil);
    if (ResultStore::removePupilFromClass(className, pupil)) {
        // The class has no pupil left.
        page->classLabel()->clear();
        if (!removeClassFromList(className)) {
            left << QStringLiteral("CLASSES.txt");
            busy |= ResultStore::lastChangeWasBusy();
        }
        if (!ClassWorkFile::removeFile(className)) {
            left << ClassWorkFile::fileName(className);
            busy |= ResultStore::lastChangeWasBusy();
        }
    } else {
        if (ResultStore::loadPupilNames(className).contains(pupil)) {
            left << ResultStore::pupilListFileName(className);
            busy |= ResultStore::lastChangeWasBusy(); // reading the list leaves it as the removal set it
        }
        if (!ClassWorkFile::removePupil(className, pupil)) {
            left << ClassWorkFile::fileName(className);
            busy |= ResultStore::lastChangeWasBusy();
        }
    }
    page->pupilLabel()->clear();
    page->setLevelButtonsEnabled(false);
    Shell::refreshWorkMarks();
    reportFilesLeft(page, left, busy);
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

    QStringList left;
    bool busy = false;
    const QStringList pupils = ResultStore::loadPupilNames(className);
    for (const QString &pupil : pupils) {
        // A name that would designate another file of the store is skipped.
        if (!pupilNameProblem(pupil).isEmpty())
            continue;
        if (!ResultStore::deleteResults(pupil)) {
            left << ResultStore::resultsFileName(pupil);
            busy |= ResultStore::lastChangeWasBusy();
        }
        if (!MistakeStore::remove(pupil))
            left << MistakeStore::fileName(pupil);
    }
    if (!ResultStore::deletePupilList(className)) {
        left << ResultStore::pupilListFileName(className);
        busy |= ResultStore::lastChangeWasBusy();
    }
    if (!removeClassFromList(className)) {
        left << QStringLiteral("CLASSES.txt");
        busy |= ResultStore::lastChangeWasBusy();
    }
    if (!ClassWorkFile::removeFile(className)) {
        left << ClassWorkFile::fileName(className);
        busy |= ResultStore::lastChangeWasBusy();
    }
    page->classLabel()->clear();
    page->setLevelButtonsEnabled(false);
    Shell::refreshWorkMarks();
    reportFilesLeft(page, left, busy);
}

} // namespace quillaro
