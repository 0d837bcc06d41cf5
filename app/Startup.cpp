#include "app/Startup.h"

#include "core/Shell.h"
#include "app/StartPages.h"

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
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

void openFirstStartPage()
{
    loadQtFrench();
    Shell::bringToFront(Shell::firstPage());
}

} // namespace quillaro
