// What a screen reader hears: after every validation, help and correction
// on a level page and in the drill, the result the pupil sees is announced
// (an element with the notification role shows with the text); the pages
// are windows, the checkable menu items say whether they are checked, and
// within a menu no two items share an accelerator letter.

#include "LevelDriving.h"

#include "app/StartPages.h"
#include "core/Features.h"
#include "core/Platform.h"
#include "core/Shell.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>

using namespace quillaro;
using namespace leveltest;

namespace {

QStringList g_heard;

// What the accessibility bridge would be told: the texts of the
// notification elements as they show.
void listen(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::ObjectShow)
        return;
    if (QAccessibleInterface *iface = event->accessibleInterface(); iface && iface->role() == QAccessible::Notification)
        g_heard << iface->text(QAccessible::Name);
}

// Qt passes accessibility events on only while a bridge to the screen
// readers is active, which the offscreen platform has not: the test runs a
// second time on a virtual display with its own session bus (CMake).
#define REQUIRE_BRIDGE()                                                                                    \
    do {                                                                                                    \
        if (!QAccessible::isActive())                                                                       \
            QSKIP("no accessibility bridge is active on this platform: see the run under a virtual display"); \
    } while (false)

// What is heard while `action` runs.
QStringList heardDuring(const std::function<void()> &action)
{
    g_heard.clear();
    action();
    return g_heard;
}

void typeCells(QWidget *page, const QStringList &cells, const QStringList &digits)
{
    for (int i = 0; i < cells.size(); ++i)
        type(page, cells[i], digits[i]);
}

// The accelerator letter of a caption ("Im&pression" -> "p"), or an empty text.
QString accelerator(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return QString();
}

// The items of that list sharing a letter: "p: Im&pression…, &Progrès…".
QStringList sharedLetters(const QList<QAction *> &actions)
{
    QMap<QString, QStringList> byLetter;
    for (QAction *a : actions)
        if (!a->isSeparator() && !accelerator(a->text()).isEmpty())
            byLetter[accelerator(a->text())] << a->text();
    QStringList shared;
    for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
        if (it.value().size() > 1)
            shared << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return shared;
}

QList<QWidget *> bothStartPages()
{
    return {Shell::firstPage(), Shell::secondPage()};
}

} // namespace

class TestSpokenResults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The bridge connects to the accessibility bus once the event loop runs.
        if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
            (void)QTest::qWaitFor([] { return QAccessible::isActive(); }, 15000);
        QAccessible::installUpdateHandler(listen);
    }
    void cleanup() { testing::resetPages(); }

    // A column level, step by step: a wrong answer, the help, a wrong answer
    // again, the correction, then right answers to the end and the end window.
    void columnLevel()
    {
        REQUIRE_BRIDGE();
        testing::WorkDir dir;
        QList<double> script;
        for (int i = 0; i < 5; ++i)
            script << rnd(99, 23) << rnd(9, 7); // 23 x 7 = 161
        Rng::setPageScript(script);
        QWidget *page = openLevelForPaul(dir, 8);
        QVERIFY(page);
        click(page, member(QStringLiteral("CarréD"), 6)); // the table of 7
        click(page, QStringLiteral("cmdCommencer"));
        QVERIFY(!shown(page, QStringLiteral("cmdCommencer")));
        const QStringList cells = {QStringLiteral("Text5"), QStringLiteral("TextRetenue"), QStringLiteral("Text6"),
                                   QStringLiteral("Text7")};
        const QStringList wrong = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("1")};
        const QStringList right = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("1")};

        typeCells(page, cells, wrong);
        QCOMPARE(heardDuring([&] { click(page, QStringLiteral("cmdValider")); }),
                 QStringList{QStringLiteral("Faux. Tu peux demander de l'aide.")});

        // The help is said as the page shows it.
        const QStringList help = heardDuring([&] { click(page, QStringLiteral("cmdAide")); });
        QCOMPARE(help.size(), 1);
        QVERIFY2(help[0].startsWith(QStringLiteral("Aide : ")), qPrintable(help[0]));
        int helpShown = 0;
        for (QLabel *l : page->findChildren<QLabel *>()) {
            if (l->objectName().startsWith(QStringLiteral("lblAide")) && l->isVisible() && !l->text().isEmpty()) {
                QVERIFY2(help[0].contains(l->text()), qPrintable(help[0] + QStringLiteral(" / ") + l->text()));
                ++helpShown;
            }
        }
        QVERIFY(helpShown > 0);

        typeCells(page, cells, wrong);
        QCOMPARE(heardDuring([&] { click(page, QStringLiteral("cmdValider")); }),
                 QStringList{QStringLiteral("Faux. Tu peux voir la correction.")});
        QCOMPARE(heardDuring([&] { click(page, QStringLiteral("cmdCorrection")); }),
                 QStringList{QStringLiteral("Correction : 23 fois 7 égale 161.")});

        for (int n = 2; n <= 5; ++n) {
            click(page, QStringLiteral("cmdSuivant"));
            typeCells(page, cells, right);
            QCOMPARE(heardDuring([&] { click(page, QStringLiteral("cmdValider")); }),
                     QStringList{n < 5 ? QStringLiteral("Juste.") : QStringLiteral("Juste. Score : 80 sur 100.")});
        }
        QCOMPARE(heardDuring([&] { tick(page, QStringLiteral("Timer3")); }), QStringList{QStringLiteral("Fin.")});
    }

    // A level where the pupil types the product: the correction gives it.
    void tablesLevel()
    {
        REQUIRE_BRIDGE();
        testing::WorkDir dir;
        QWidget *page = openLevelForPaul(dir, 4);
        QVERIFY(page);
        startRun(page, {7});
        const int product = shownProduct(page);
        const QString shown = text(page, QStringLiteral("lblNb1")) + QStringLiteral(" fois ")
                              + text(page, QStringLiteral("lblNb2"));
        QCOMPARE(heardDuring([&] { answer(page, QString::number(product + 1)); }),
                 QStringList{QStringLiteral("Faux. Tu peux demander de l'aide.")});
        const QStringList help = heardDuring([&] { click(page, QStringLiteral("cmdAide")); });
        QCOMPARE(help.size(), 1);
        QVERIFY2(help[0].startsWith(QStringLiteral("Aide : ")) && help[0].size() > 10, qPrintable(help[0]));
        answer(page, QString::number(product + 1));
        QCOMPARE(heardDuring([&] { click(page, QStringLiteral("cmdCorrection")); }),
                 QStringList{QStringLiteral("Correction : %1 égale %2.").arg(shown).arg(product)});
        click(page, QStringLiteral("cmdSuivant"));
        QCOMPARE(heardDuring([&] { answerRight(page); }), QStringList{QStringLiteral("Juste.")});
    }

    // The drill says each row it checked, then the correction.
    void drill()
    {
        REQUIRE_BRIDGE();
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nPaul\r\n");
        openFirstStartPage();
        Rng::setPageScript({0.05, 0.4, 0.8}); // rows 1, 4 and 8: 2, 5 and 9 times 7
        showTableDrill(7);
        QWidget *drill = testing::window(QStringLiteral("frmTable"));
        QVERIFY(drill);
        click(drill, QStringLiteral("cmdEffacer"));
        type(drill, QStringLiteral("txtRésult(1)"), QStringLiteral("14"));
        type(drill, QStringLiteral("txtRésult(4)"), QStringLiteral("36"));
        type(drill, QStringLiteral("txtRésult(8)"), QStringLiteral("63"));
        QCOMPARE(heardDuring([&] { click(drill, QStringLiteral("cmdValider")); }),
                 QStringList{QStringLiteral("2 fois 7 : juste. 5 fois 7 : faux. 9 fois 7 : juste. "
                                            "Tu peux voir la correction.")});
        QCOMPARE(heardDuring([&] { click(drill, QStringLiteral("cmdCorrection")); }),
                 QStringList{QStringLiteral("Correction : 2 fois 7 égale 14, 5 fois 7 égale 35, 9 fois 7 égale 63.")});
    }

    // Level pages and the drill are windows; the progress bar says what it counts.
    void pagesAreWindows_data()
    {
        QTest::addColumn<int>("level"); // 0: the drill
        for (int level = 1; level <= 14; ++level)
            QTest::addRow("level %d", level) << level;
        QTest::newRow("drill") << 0;
    }
    void pagesAreWindows()
    {
        QFETCH(int, level);
        testing::WorkDir dir;
        QWidget *page = nullptr;
        if (level > 0) {
            page = openLevelForPaul(dir, level);
        } else {
            openFirstStartPage();
            showTableDrill(5);
            page = testing::window(QStringLiteral("frmTable"));
        }
        QVERIFY(page);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), page->windowTitle());
        if (level > 0) {
            auto *bar = page->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
            QVERIFY(bar);
            QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name),
                     QStringLiteral("Score sur 100"));
        }
    }

    // Every checkable item of the start pages' menus is a check box that
    // says whether it is checked, ticked or not.
    void checkableItems()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        int checkable = 0;
        for (QWidget *page : bothStartPages()) {
            for (QMenu *menu : page->findChildren<QMenu *>()) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
                for (int i = 0; i < iface->childCount(); ++i) {
                    QAccessibleInterface *item = iface->child(i);
                    auto *action = qobject_cast<QAction *>(item->object());
                    if (!action || !action->isCheckable())
                        continue;
                    ++checkable;
                    for (int turn = 0; turn < 2; ++turn) {
                        QCOMPARE(item->role(), QAccessible::CheckBox);
                        QVERIFY2(item->state().checkable, qPrintable(action->objectName()));
                        QCOMPARE(bool(item->state().checked), action->isChecked());
                        QCOMPARE(item->text(QAccessible::Name), QString(action->text()).remove(QLatin1Char('&')));
                        action->toggle();
                    }
                }
            }
        }
        QVERIFY(checkable >= 4); // "&Sons" and "Plein &écran" on both pages
    }

    // Within each menu of both start pages, and in their menu bars, no two
    // items share an accelerator letter: the letter reaches one item.
    void acceleratorsDiffer()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        for (QWidget *page : bothStartPages()) {
            const QList<QMenuBar *> bars = page->findChildren<QMenuBar *>();
            QVERIFY(!bars.isEmpty());
            for (QMenuBar *bar : bars)
                QVERIFY2(sharedLetters(bar->actions()).isEmpty(),
                         qPrintable(sharedLetters(bar->actions()).join(QStringLiteral("; "))));
            const QList<QMenu *> menus = page->findChildren<QMenu *>();
            QVERIFY(menus.size() >= 4);
            for (QMenu *menu : menus)
                QVERIFY2(sharedLetters(menu->actions()).isEmpty(),
                         qPrintable(page->objectName() + QStringLiteral(" ") + menu->objectName() + QStringLiteral(": ")
                                    + sharedLetters(menu->actions()).join(QStringLiteral("; "))));
        }
    }
};

QTEST_MAIN(TestSpokenResults)
#include "tst_spokenresults.moc"
