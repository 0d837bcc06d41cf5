// "Exporter la classe vers un tableur": every result of every pupil of the
// class in one CSV file beside the teacher's other documents.

#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"
#include "core/TeacherLock.h"
#include "records/ClassResults.h"
#include "records/ResultStore.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

namespace quillaro {

void exportClassResults()
{
    TeacherLock::lock();
    QWidget *page = Shell::findWindow(QStringLiteral("frmDébut"));
    const QString className = Shell::className();
    if (className.isEmpty() || !classNameProblem(className).isEmpty()) {
        Msg::error(page, QStringLiteral("Vous n'avez pas choisi le nom de la classe !"));
        return;
    }
    const QByteArray bytes = classResultsCsv(className);
    const QString path =
        QDir(Documents::folder()).absoluteFilePath(classExportFileName(className, QDateTime::currentDateTime()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Msg::error(page, QStringLiteral("La classe n'a pas été exportée : le fichier %1 n'a pas pu être écrit "
                                        "(dossier protégé ou disque plein ?).")
                             .arg(QDir::toNativeSeparators(path)));
        return;
    }
    Documents::announce(page,
                        QStringLiteral("Les résultats de la classe %1 ont été enregistrés pour un tableur dans le "
                                       "fichier %2")
                            .arg(className, QDir::toNativeSeparators(path)),
                        path);
}

} // namespace quillaro
