// "Archiver l'&année de la classe…": the class's year in one zip file
// beside the teacher's other documents, then, if the teacher wishes, its
// results deleted for a new year, the pupil list kept.

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "records/ClassArchive.h"
#include "records/ResultStore.h"
#include "teacher/ChosenNames.h"

#include <QApplication>
#include <QDir>

namespace quillaro {

namespace {

// Joins the names as « a », « b »; an empty list gives an empty string.
QString quotedList(const QStringList &files)
{
    QStringList quoted;
    for (const QString &file : files)
        quoted << QStringLiteral("« %1 »").arg(file);
    return quoted.join(QStringLiteral(", "));
}

// Keeps the windows painted while a large class is written and read back.
void keepPainted()
{
    // User input is left queued, so clicks made meanwhile are not handled during the write.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Deletes the year's results after a successful archive and tells the teacher what was kept, what
// failed, or that all went well.
void clearYear(QWidget *page, const ZipLibrary &zip, const QString &className, const QString &path,
               const QList<ClassArchive::Member> &members)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Files changed since the archive are kept and listed in changed; files that could not be
    // deleted are listed in failed, and busy says the classes folder was in use.
    const ClassArchive::Cleared cleared = ClassArchive::clearArchivedRecords(zip, path, members);
    QApplication::restoreOverrideCursor();
    // The pupil shown may have lost his results.
    const QString pupil = Shell::pupilName();
    // Read-results stays enabled only if the pupil shown still has results.
    if (!pupil.isEmpty())
        Shell::setReadPupilResultsEnabled(ResultStore::hasResults(pupil));
    if (!cleared.changed.isEmpty())
        Msg::error(page, QStringLiteral("Ces fichiers ont changé depuis l'archivage (un élève a travaillé "
                                        "entre-temps) ; ils sont gardés : %1. Archivez de nouveau la classe "
                                        "pour les effacer.")
                             .arg(quotedList(cleared.changed)));
    if (!cleared.failed.isEmpty())
        Msg::error(page, cleared.busy ? QStringLiteral("Ces fichiers n'ont pas été effacés : le dossier des "
                                                       "classes est occupé par un autre poste : %1. Réessayez "
                                                       "dans un instant.")
                                            .arg(quotedList(cleared.failed))
                                      : QStringLiteral("Ces fichiers n'ont pas pu être effacés (dossier "
                                                       "protégé ?) : %1.")
                                            .arg(quotedList(cleared.failed)));
    // The success notice appears only when no file was kept or left behind.
    if (cleared.changed.isEmpty() && cleared.failed.isEmpty())
        Msg::notice(page, QStringLiteral("Les résultats de la classe %1 sont effacés ; sa liste d'élèves est "
                                         "gardée pour la nouvelle année.")
                              .arg(className));
}

} // namespace

void archiveClassYear()
{
    TeacherLock::lock();
    QWidget *page = Shell::findWindow(QStringLiteral("frmDébut"));
    const QString className = Shell::className();
    if (!classChosen(page, className))
        return;
    // The archive module is looked up at run time; a null result means the module or its entry
    // point was not found.
    const auto library = reinterpret_cast<GetZipLibrary>(Modules::resolve(QStringLiteral("quillaro_archive"),
                                                                          kGetZipLibrary));
    if (!library) {
        Msg::error(page, QStringLiteral("L'archive n'a pas été écrite : le module des archives de Quillaro "
                                        "(quillaro_archive) est introuvable. Réinstallez Quillaro."));
        return;
    }
    const ZipLibrary &zip = *library();
    // One moment serves for both the file name and the archive written.
    const QDateTime when = Clock::now();
    const QString path = QDir(Documents::folder()).absoluteFilePath(ClassArchive::fileName(className, when));

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // keepPainted is passed to be called during the write, and written.members is kept for
    // clearYear.
    const ClassArchive::Written written = ClassArchive::write(zip, className, path, when, &keepPainted);
    QApplication::restoreOverrideCursor();
    // A failed archive stops here, before the question, so nothing is cleared without an archive.
    if (!written.ok) {
        Msg::error(page, QStringLiteral("L'année de la classe n'a pas été archivée : ") + written.problem
                             + QStringLiteral(" Rien n'a été effacé."));
        return;
    }
    Documents::announce(page,
                        QStringLiteral("L'année de la classe %1 est archivée dans le fichier %2")
                            .arg(className, QDir::toNativeSeparators(path)),
                        path);
    // Clearing is offered only after the archive is written and announced.
    if (Msg::ask(page, QStringLiteral("Effacer les résultats de la classe pour commencer une nouvelle année ?")))
        clearYear(page, zip, className, path, written.members);
}

} // namespace quillaro
