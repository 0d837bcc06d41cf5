#include "exercise/MistakeLog.h"

#include "core/Platform.h"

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
    const QString file = MistakeStore::fileName(pupil);
    QString text = QStringLiteral("Les erreurs de l'exercice n'ont pas pu être enregistrées dans le fichier « %1 ».")
                       .arg(file.isEmpty() ? pupil + QStringLiteral(".csv") : file);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    Msg::error(parent, text);
}

void resetMistakeFailureNotice()
{
    g_failureSaid = false;
}

} // namespace quillaro
