/*
 * Appends one validation to a pupil's mistakes record and, the first time an append fails, shows a
 * single error box giving the file's absolute native path and the store's reason. A file-scope
 * flag keeps every later failure silent until resetMistakeFailureNotice clears it.
 */
#include "exercise/MistakeLog.h"

#include "core/Platform.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QFileInfo>

namespace quillaro {

namespace {
bool g_failureSaid = false;
}

void recordMistakes(QWidget *parent, const QString &pupil, const MistakeEntry &entry)
{
    if (pupil.isEmpty())
        return;
    QString reason;
    if (MistakeStore::append(pupil, entry, &reason) || g_failureSaid)
        return;
    g_failureSaid = true;
    // The file named once, by its whole path; then why, as a sentence.
    const QString file = MistakeStore::fileName(pupil);
    // When the store names no file, the path is built from the pupil's name plus ".csv".
    const QString path = QDir::toNativeSeparators(
        QFileInfo(ResultStore::filePath(file.isEmpty() ? pupil + QStringLiteral(".csv") : file)).absoluteFilePath());
    QString why = reason;
    if (!file.isEmpty())
        why.replace(QStringLiteral(" « %1 »").arg(file), QString());
    if (!why.isEmpty())
        why[0] = why[0].toUpper();
    QString text = QStringLiteral("Les erreurs de l'exercice n'ont pas pu être enregistrées dans le fichier :\n") + path;
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    Msg::error(parent, text);
}

void resetMistakeFailureNotice()
{
    g_failureSaid = false;
}

} // namespace quillaro
