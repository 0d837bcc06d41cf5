#include "app/Startup.h"

#include "core/Platform.h"
#include "core/Shell.h"
#include "core/UserSettings.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

#include <QDir>

namespace quillaro {

bool chooseDataFolder(const QString &optionFolder)
{
    QString folder = optionFolder;
    if (folder.isEmpty())
        folder = UserSettings::open().value(QLatin1String(dataFolderSetting)).toString();
    if (folder.isEmpty()) {
        ResultStore::setDataFolder(QString());
        return true;
    }
    const QString problem = ResultStore::dataFolderProblem(folder);
    if (!problem.isEmpty()) {
        Msg::error(nullptr, problem
                                + QStringLiteral(" Quillaro ne peut pas démarrer sans son dossier des classes : "
                                                 "vérifiez le partage réseau, puis relancez Quillaro."));
        return false;
    }
    ResultStore::setDataFolder(QDir(folder).absolutePath());
    return true;
}

void openFirstStartPage()
{
    Shell::bringToFront(Shell::firstPage());
}

} // namespace quillaro
