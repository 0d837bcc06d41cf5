/*
 * Picks the data folder at program start and opens the first start page. chooseDataFolder takes
 * the option, else the stored setting; when both are empty it uses the working directory without
 * any check. A named folder with a problem stops startup. An accepted folder is made absolute,
 * handed to both ResultStore and Documents through useDataFolder, and checked for a shared mount.
 * main calls it before openFirstStartPage.
 */
#include "app/Startup.h"

#include "core/Platform.h"
#include "core/PixmapSharingStyle.h"
#include "core/Shell.h"
#include "core/UserSettings.h"
#include "app/StartPages.h"
#include "records/ResultStore.h"

#include <QDir>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quillaro {

namespace {
// Qt's own texts (standard buttons "Annuler", "Oui", "Non", the context
// menus of text fields) in French, from the system's Qt translations.
void loadQtFrench()
{
    // The static flag makes repeated calls install at most one translator; it is set before the
    // load, so a failed load is not tried again either.
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // Parented to the application so it lives as long as the application does; deleted at once
    // when no French qtbase file is found, leaving Qt's untranslated texts.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace
bool chooseDataFolder(const QString &optionFolder)
{
    QString folder = optionFolder;
    if (folder.isEmpty())
        folder = UserSettings::open().value(QLatin1String(dataFolderSetting)).toString();
    // Nothing is checked in this case: an empty folder means the working directory.
    if (folder.isEmpty()) {
        useDataFolder(QString());
        return true;
    }
    // A non-empty problem text refuses the folder, and the box adds the advice about the network
    // share.
    const QString problem = ResultStore::dataFolderProblem(folder);
    if (!problem.isEmpty()) {
        Msg::error(nullptr, problem
                                + QStringLiteral(" Quillaro ne peut pas démarrer sans son dossier des classes : "
                                                 "vérifiez le partage réseau, puis relancez Quillaro."));
        return false;
    }
    // absolutePath fixes a relative folder against the current directory now, so a later change of
    // directory does not move the records.
    useDataFolder(QDir(folder).absolutePath());
    // Only a notice: startup goes on.
    warnAboutSharedMount(nullptr, folder);
    return true;
}

void warnAboutSharedMount(QWidget *parent, const QString &folder)
{
    const QString problem = ResultStore::sharedMountProblem(folder);
    if (!problem.isEmpty())
        Msg::notice(parent, problem);
}

void useDataFolder(const QString &folder)
{
    ResultStore::setDataFolder(folder);
    Documents::setDataFolder(folder);
}

void openFirstStartPage()
{
    // Translator and style are installed before the page is built and loaded.
    loadQtFrench();
    installPixmapSharingStyle();
    drawFirstFrameInPlace();
    Shell::bringToFront(Shell::firstPage());
}

} // namespace quillaro
