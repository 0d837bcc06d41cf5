// "Exporter la classe vers un tableur": every result of every pupil of the
// class in one CSV file beside the teacher's other documents.

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "records/ClassResults.h"
#include "records/ResultStore.h"
#include "core/WholeFile.h"

#include <QDateTime>
#include <QDir>

namespace quillaro {

void exportClassResults()
{
    TeacherLock::lock();
    QWidget *page = Shell::findWindow(QStringLiteral("frmDébut"));
    const QString className = Shell::className();
    // A chosen class whose name has a problem gets the same message as no class at all, and
    // nothing is built or written.
    if (className.isEmpty() || !classNameProblem(className).isEmpty()) {
        Msg::error(page, QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    // The whole CSV is built in memory first and handed to writeWholeFile in one piece.
    const QByteArray bytes = classResultsCsv(className);
    // The file name comes from the class and the moment of export, and the file goes in the
    // documents folder.
    const QString path =
        QDir(Documents::folder()).absoluteFilePath(classExportFileName(className, QDateTime::currentDateTime()));
    QString reason;
    // On failure the teacher sees the path in the platform's separators, with the reason
    // writeWholeFile gave.
    if (!writeWholeFile(path, bytes, &reason)) {
        Msg::error(page, QStringLiteral("La classe n'a pas été exportée dans le fichier « %1 » : %2 "
                                        "Aucun fichier n'a été laissé.")
                             .arg(QDir::toNativeSeparators(path), reason));
        return;
    }
    Documents::announce(page,
                        QStringLiteral("Les résultats de la classe %1 ont été enregistrés pour un tableur dans le "
                                       "fichier %2")
                            .arg(className, QDir::toNativeSeparators(path)),
                        path);
}

} // namespace quillaro
