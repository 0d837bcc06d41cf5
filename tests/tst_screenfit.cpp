// Every window fits its screen, from a 1024 x 768 screen at 100 % to a
// laptop at 200 %, and the full-screen mode fills a class whiteboard with
// the whole page scaled up around its own place.
//
// The program runs here on three offscreen screens: "ecole" (1024 x 768,
// the primary one), "portable" (1920 x 1080 at 200 %: 960 x 540 logical
// pixels) and "tableau" (1920 x 1080 at 100 %).

#include "LevelDriving.h"
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "core/Shell.h"
#include "core/Ui.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>

using namespace quillaro;
using namespace leveltest;
using testing::screenNamed;

namespace {

// Puts a window on a screen, as when it opens there, and fits it.
void openOn(QWidget *window, QScreen *screen)
{
    window->setScreen(screen);
    window->move(screen->availableGeometry().topLeft() + QPoint(10, 10));
    ui::fitWindow(window, Shell::fullScreen() && ui::isFullScreenPage(window));
    QCoreApplication::processEvents();

}

bool inside(const QRect &frame, const QRect &area)
{
    return area.contains(frame.topLeft()) && area.contains(frame.bottomRight());
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The windows to try: every page, the drill and the dialogs that are
// opened without a question first.
struct Opener
{
    const char *name;
    std::function<void()> open;
};

std::vector<Opener> openers()
{
    std::vector<Opener> list;
    list.push_back({"frmDébut", [] { openFirstStartPage(); }});
    list.push_back({"frmSuite", [] { Shell::bringToFront(Shell::secondPage()); }});
    for (int level = 1; level <= 14; ++level)
        list.push_back({levelPageName(level), [level] { showLevelPage(level); }});
    list.push_back({"frmTable", [] { showTableDrill(6); }});
    list.push_back({"frmApropos", [] { showAboutBox(); }});
    list.push_back({"frmMotDePasse", [] { showPasswordDialog(); }});
    list.push_back({"frmEntréeChoixClasse", [] { showClassDialog(); }});
    return list;
}

} // namespace

// Opens the window of that index among openers(), the first start page
// showing Paul of CM1 first; answers the window's name.
QString openWithPupil(const testing::WorkDir &dir, int index)
{
    dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
    const std::vector<Opener> list = openers();
    const Opener &o = list[std::size_t(index)];
    openFirstStartPage();
    o.open();
    return QString::fromUtf8(o.name);
}

class TestScreenFit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        testing::isolateSettings(m_settings);
        QVERIFY(screenNamed(QStringLiteral("ecole")));
        QVERIFY(screenNamed(QStringLiteral("portable")));
        QVERIFY(screenNamed(QStringLiteral("tableau")));
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("ecole"));
    }
    void cleanup()
    {
        Shell::setFullScreen(false);
        testing::resetPages();
    }

    // On the 1024 x 768 screen every window opens at its designed size,
    // wholly inside the screen.
    void designedSizeOnSmallScreen_data()
    {
        QTest::addColumn<int>("index");
        const auto list = openers();
        for (int i = 0; i < int(list.size()); ++i)
            QTest::newRow(list[std::size_t(i)].name) << i;
    }
    void designedSizeOnSmallScreen()
    {
        QFETCH(int, index);
        testing::WorkDir dir;
        const QString name = openWithPupil(dir, index);
        QWidget *w = testing::window(name);
        QVERIFY(w);
        QCoreApplication::processEvents();
        QScreen *ecole = screenNamed(QStringLiteral("ecole"));
        QVERIFY2(inside(w->frameGeometry(), ecole->availableGeometry()), qPrintable(describe(w->frameGeometry())));
        QWidget *root = w->findChild<QWidget *>(QStringLiteral("client"));
        QCOMPARE(ui::scaleOf(root ? root : w), 1.0);
        if (name.startsWith(QStringLiteral("frmCalcProdSans")))
            QCOMPARE(w->size(), QSize(ui::px(11850), ui::px(8490)));
    }

    // At 200 % on a 1920 x 1080 screen the pages are too tall: they are
    // scaled down as a whole to fit, menu bar included.
    void scaledDownAt200_data() { designedSizeOnSmallScreen_data(); }
    void scaledDownAt200()
    {
        QFETCH(int, index);
        testing::WorkDir dir;
        const QString name = openWithPupil(dir, index);
        QWidget *w = testing::window(name);
        QVERIFY(w);
        QScreen *portable = screenNamed(QStringLiteral("portable"));
        QVERIFY(portable->availableGeometry().height() < 600);
        openOn(w, portable);
        QVERIFY2(inside(w->frameGeometry(), portable->availableGeometry()),
                 qPrintable(describe(w->frameGeometry()) + QStringLiteral(" in ")
                            + describe(portable->availableGeometry())));
        // Scaled down, not cut: the page's designed size, times the scale.
        QWidget *root = w->findChild<QWidget *>(QStringLiteral("client"));
        root = root ? root : w;
        const double s = ui::scaleOf(root);
        QVERIFY(s <= 1.0);
        QCOMPARE(root->width(), qRound(ui::designSize(root).width() * s));
        // Fitted again (shown again), it keeps its scale: nothing to redo.
        openOn(w, portable);
        QCOMPARE(ui::scaleOf(root), s);
    }

    // A scaled page keeps its proportions: each control stands where its
    // designed place says, times the scale, fonts included.
    void scaledPageKeepsItsPlaces()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        openFirstStartPage();
        showLevelPage(4);
        QWidget *page = testing::window(QStringLiteral("frmCalcProdSans"));
        QVERIFY(page);
        const QRect valider = widget(page, QStringLiteral("cmdValider"))->geometry();
        const QRect square = widget(page, member(QStringLiteral("Carré"), 46))->geometry();
        const double points = widget(page, QStringLiteral("lblNiveau"))->font().pointSizeF();

        openOn(page, screenNamed(QStringLiteral("portable")));
        const double s = ui::scaleOf(page);
        QVERIFY(s < 1.0 && s > 0.8);
        auto near = [s](const QRect &now, const QRect &designed) {
            return qAbs(now.x() - designed.x() * s) <= 1 && qAbs(now.y() - designed.y() * s) <= 1
                && qAbs(now.width() - designed.width() * s) <= 2 && qAbs(now.height() - designed.height() * s) <= 2;
        };
        QVERIFY(near(widget(page, QStringLiteral("cmdValider"))->geometry(), valider));
        QVERIFY(near(widget(page, member(QStringLiteral("Carré"), 46))->geometry(), square));
        QCOMPARE(widget(page, QStringLiteral("lblNiveau"))->font().pointSizeF(), points * s);

        // What the run moves while the page is scaled is scaled too: the
        // tables caption goes to its place at the start.
        click(page, member(QStringLiteral("Carré"), 46));
        click(page, QStringLiteral("cmdCommencer"));
        ui::applyScaleNow(page);
        QCOMPARE(widget(page, QStringLiteral("Label1"))->x(), qRound(ui::px(1120) * s));
        QCOMPARE(widget(page, QStringLiteral("Label1"))->font().pointSizeF(), 16 * s);
    }

    // The scale follows what the code does in designed values: a move, a
    // new font, a designed geometry that happens to equal what is shown.
    void scaleFollowsTheCode()
    {
        QWidget root;
        root.resize(200, 100);
        auto *child = new QLabel(QStringLiteral("7"), &root);
        child->setGeometry(10, 10, 20, 30);
        child->setFont(ui::font(QStringLiteral("Times New Roman"), 12));
        ui::setScale(&root, 2.0, QPoint(5, 0));
        QCOMPARE(child->geometry(), QRect(25, 20, 40, 60));
        QCOMPARE(child->font().pointSizeF(), 24.0);

        child->move(30, 40);
        QFont f = child->font();
        f.setPointSizeF(18);
        child->setFont(f);
        ui::applyScaleNow(&root);
        QCOMPARE(child->geometry(), QRect(65, 80, 40, 60));
        QCOMPARE(child->font().pointSizeF(), 36.0);
        // The bold the code adds to the shown font keeps the size.
        f = child->font();
        f.setBold(true);
        child->setFont(f);
        ui::applyScaleNow(&root);
        QCOMPARE(child->font().pointSizeF(), 36.0);

        ui::setDesignGeometry(child, QRect(65, 80, 20, 30));
        QCOMPARE(child->geometry(), QRect(135, 160, 40, 60));

        ui::setScale(&root, 1.0);
        QCOMPARE(child->geometry(), QRect(65, 80, 20, 30));
        QCOMPARE(child->font().pointSizeF(), 18.0);
    }

    // "Plein écran": both start pages' items follow each other, the setting
    // is remembered, a level page fills the whiteboard scaled up around its
    // centre, and Esc brings it back to its size.
    void fullScreenOnTheWhiteboard()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        openFirstStartPage();
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QWidget *second = Shell::secondPage();
        auto *item1 = first->findChild<QAction *>(QStringLiteral("mnuPleinEcran"));
        auto *item2 = second->findChild<QAction *>(QStringLiteral("mnuPleinEcran"));
        QVERIFY(item1 && item2);
        QVERIFY(item1->isCheckable());
        QCOMPARE(item1->text(), QStringLiteral("Plein &écran"));
        QVERIFY(!item1->isChecked());

        showLevelPage(4);
        QWidget *page = testing::window(QStringLiteral("frmCalcProdSans"));
        QVERIFY(page);
        QScreen *tableau = screenNamed(QStringLiteral("tableau"));
        openOn(page, tableau);
        const QSize designed = page->size();
        const QRect valider = widget(page, QStringLiteral("cmdValider"))->geometry();
        const QRect titre = widget(page, QStringLiteral("lblTitre"))->geometry();

        item2->trigger();
        QCoreApplication::processEvents();
        QVERIFY(item1->isChecked());
        QVERIFY(Shell::fullScreen());
        QVERIFY(QSettings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"))
                    .value(QStringLiteral("affichage/pleinEcran"))
                    .toBool());
        QVERIFY(page->windowState() & Qt::WindowFullScreen);
        QCOMPARE(page->geometry(), tableau->geometry());

        const double s = ui::scaleOf(page);
        QVERIFY(qAbs(s - 1080.0 / designed.height()) < 0.01);
        // Centred: the same room left and right.
        const int left = qRound((1920 - designed.width() * s) / 2);
        auto placed = [&](const QRect &designedRect) {
            return QRect(qRound(designedRect.x() * s) + left, qRound(designedRect.y() * s),
                         qRound(designedRect.width() * s), qRound(designedRect.height() * s));
        };
        const QRect v = widget(page, QStringLiteral("cmdValider"))->geometry();
        QVERIFY2((v.topLeft() - placed(valider).topLeft()).manhattanLength() <= 2, qPrintable(describe(v)));
        QVERIFY(qAbs(v.width() - placed(valider).width()) <= 2);
        const QRect t = widget(page, QStringLiteral("lblTitre"))->geometry();
        QVERIFY2((t.topLeft() - placed(titre).topLeft()).manhattanLength() <= 2, qPrintable(describe(t)));
        // The background is the page's own colour, all over the screen.
        QVERIFY(page->autoFillBackground());
        QCOMPARE(page->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));

        // Esc on the page returns to the normal size.
        QTest::keyClick(page, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!Shell::fullScreen());
        QVERIFY(!item1->isChecked() && !item2->isChecked());
        QVERIFY(!(page->windowState() & Qt::WindowFullScreen));
        QCOMPARE(page->size(), designed);
        QCOMPARE(widget(page, QStringLiteral("cmdValider"))->geometry(), valider);
        // Back in the middle of the screen, its frame included.
        const QRect frame = page->frameGeometry(), area = tableau->availableGeometry();
        QVERIFY2(qAbs(frame.center().x() - area.center().x()) <= 1 && qAbs(frame.center().y() - area.center().y()) <= 1,
                 qPrintable(describe(frame)));
    }

    // A page opened while the mode is on opens full screen.
    void openedInFullScreen()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        openFirstStartPage();
        Shell::setFullScreen(true);
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QVERIFY(first->windowState() & Qt::WindowFullScreen);
        QCoreApplication::processEvents();
        // The start page's client area fills the screen under its menu bar,
        // its controls scaled up together.
        QWidget *client = first->findChild<QWidget *>(QStringLiteral("client"));
        QVERIFY(client);
        QCOMPARE(first->geometry(), first->screen()->geometry());
        QCOMPARE(client->width(), first->width());
        const double s = ui::scaleOf(client);
        QVERIFY(s > 1.0);
        QCOMPARE(widget(client, QStringLiteral("cmd1"))->font().pointSizeF(), 18 * s);
        QVERIFY(qAbs(widget(client, QStringLiteral("cmd1"))->height() - ui::px(495) * s) <= 2);
        showTableDrill(3);
        QWidget *drill = testing::window(QStringLiteral("frmTable"));
        QVERIFY(drill);
        QCoreApplication::processEvents();
        QVERIFY(drill->windowState() & Qt::WindowFullScreen);
        QCOMPARE(drill->geometry(), drill->screen()->geometry());
        QVERIFY(ui::scaleOf(drill) > 1.0);
    }

private:
    QTemporaryDir m_settings;
};

int main(int argc, char **argv)
{
    const testing::OffscreenScreens screens{testing::offscreenScreen("ecole", 0, 0, 1024, 768),
                                            testing::offscreenScreen("portable", 1024, 0, 1920, 1080, 2),
                                            testing::offscreenScreen("tableau", 4000, 0, 1920, 1080)};
    QApplication app(argc, argv);
    TestScreenFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenfit.moc"
