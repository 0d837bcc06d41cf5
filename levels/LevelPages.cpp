#include "levels/LevelPages.h"

#include "app/Features.h"
#include "app/Shell.h"

#include <QWidget>

namespace quillaro {

namespace {
struct LevelEntry
{
    const char *pageName;
    QWidget *(*create)();
};

constexpr LevelEntry kLevels[] = {
    {"frmProduit", createFrmProduit},
    {"frmQuadrillage", createFrmQuadrillage},
    {"frmCalcProdAvec", createFrmCalcProdAvec},
    {"frmCalcProdSans", createFrmCalcProdSans},
    {"frm11a19nb1ch", createFrm11a19nb1ch},
    {"frmProdDizUni", createFrmProdDizUni},
    {"frm11a99nb1ch", createFrm11a99nb1ch},
    {"frm11a99nb1ch2", createFrm11a99nb1ch2},
    {"frm101a999nb1ch", createFrm101a999nb1ch},
    {"frm11a99nb2ch", createFrm11a99nb2ch},
    {"frm11a99nb2ch2", createFrm11a99nb2ch2},
    {"frm101a999nb2ch", createFrm101a999nb2ch},
    {"frm101a999nb3ch", createFrm101a999nb3ch},
    {"frmnbdec", createFrmnbdec},
};
} // namespace

const char *levelPageName(int level)
{
    if (level < 1 || level > 14)
        return "";
    return kLevels[level - 1].pageName;
}

void showLevelPage(int level)
{
    if (level < 1 || level > 14)
        return;
    const LevelEntry &entry = kLevels[level - 1];
    Shell::showWindow(QString::fromUtf8(entry.pageName), entry.create);
}

QWidget *createPlaceholderPage(const char *pageName)
{
    auto *page = new QWidget;
    page->setObjectName(QString::fromUtf8(pageName));
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setWindowTitle(QStringLiteral("QUILLARO"));
    page->resize(790, 566);
    return page;
}

} // namespace quillaro
