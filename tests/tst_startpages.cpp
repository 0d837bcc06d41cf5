/*
 * Checks the two start pages, "frmDébut" and "frmSuite", as Shell makes them in a fresh work
 * directory. A DEFAUT.txt holding a class line and then a pupil line enables each page's seven
 * level buttons and the first page's results item. The sound switch is one state, shown by the
 * "mnuSons" item of both pages. Blocking dialogs keep the first page disabled until the last of
 * them closes. Quitting the first page and clicking "cmdDébut" on the second makes the first page
 * anew. Every test makes its own testing::WorkDir, and cleanup closes every window so the next
 * test opens the first page afresh.
 */
#include "TestSupport.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "app/Startup.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quillaro;

namespace {
// Reads the enabled state of the buttons "cmd<from>" through "cmd<to>", both ends included, in
// that order. The first page holds 1 to 7 and the second 8 to 14, so each call here gives seven
// values.
QList<bool> levelButtonsEnabled(QWidget *page, int from, int to)
{
    QList<bool> enabled;
    for (int i = from; i <= to; ++i)
        enabled << testing::child<QPushButton>(page, QStringLiteral("cmd%1").arg(i))->isEnabled();
    return enabled;
}

// Finds the item through StartPage::item by its object name, converted from UTF-8 because the
// names carry accented letters such as "é".
bool itemEnabled(StartPage *page, const char *name)
{
    return page->item(QString::fromUtf8(name))->isEnabled();
}

// Items that stay disabled on the first page even after a default pupil has enabled its levels;
// the tests check them after the start and again after the default pupil is saved.
const char *const kTeacherAndOptionItems[] = {
    "mnuImpRésultElèveChoisi", "mnuLectRésultElèves", "mnuImpRésultatsElèves", "mnuSupRésultElevChoisi",
    "mnuSuppRésultatsElèves",  "mnuEleveDefaut",      "mnuEnleverEleveDefaut"};
} // namespace

class TestStartPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Closes every window after each test, so a page or dialog left open cannot change the enabled
    // states the next test reads.
    void cleanup() { testing::closeAllWindows(); }

    // With no DEFAUT.txt, all seven level buttons are disabled, Label8 shows and the pupil results
    // item is disabled; "cmdSuite" then opens the second page without hiding the first.
    void startWithoutDefaultPupil()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("QUILLARO"));
        QCOMPARE(levelButtonsEnabled(first, 1, 7), QList<bool>(7, false));
        QVERIFY(!testing::child<QLabel>(first, QStringLiteral("Label8"))->isHidden());
        QVERIFY(!itemEnabled(Shell::firstPage(), "mnuLectRésultElève"));

        QTest::mouseClick(testing::child<QPushButton>(first, QStringLiteral("cmdSuite")), Qt::LeftButton);
        QWidget *second = testing::window(QStringLiteral("frmSuite"));
        QVERIFY(second && second->isVisible());
        QCOMPARE(levelButtonsEnabled(second, 8, 14), QList<bool>(7, false));
        QVERIFY(first->isVisible());
    }

    // The reader accepts CR LF or LF alone, and the last line needs no line end: both rows must
    // give class "CM1" and pupil "Julie".
    void startWithDefaultPupil_data()
    {
        QTest::addColumn<QByteArray>("defaut");
        QTest::newRow("CR LF") << QByteArray("CM1\r\nJulie\r\n");
        QTest::newRow("LF only, no final line end") << QByteArray("CM1\nJulie");
    }

    void startWithDefaultPupil()
    {
        QFETCH(QByteArray, defaut);
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), defaut);
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        QCOMPARE(first->pupilLabel()->text(), QStringLiteral("Julie"));
        QCOMPARE(first->classLabel()->text(), QStringLiteral("CM1"));
        QCOMPARE(levelButtonsEnabled(first, 1, 7), QList<bool>(7, true));
        QVERIFY(testing::child<QLabel>(first, QStringLiteral("Label8"))->isHidden());
        QVERIFY(itemEnabled(first, "mnuLectRésultElève"));
        for (const char *name : kTeacherAndOptionItems)
            QVERIFY2(!itemEnabled(first, name), name);

        // The second page copies the names and enables its buttons.
        StartPage *second = Shell::secondPage();
        QCOMPARE(second->pupilLabel()->text(), QStringLiteral("Julie"));
        QCOMPARE(second->classLabel()->text(), QStringLiteral("CM1"));
        QCOMPARE(levelButtonsEnabled(second, 8, 14), QList<bool>(7, true));
        // Unlike on the first page, the second page's pupil results item stays disabled even with
        // a default pupil.
        QVERIFY(!itemEnabled(second, "mnuLectRésultElève"));
    }

    // A file holding only the class line counts as no file: both names stay empty and the levels
    // stay disabled.
    void defaultPupilFileWithOneLineCountsAsAbsent()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\n");
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        QVERIFY(first->pupilLabel()->text().isEmpty());
        QVERIFY(first->classLabel()->text().isEmpty());
        QCOMPARE(levelButtonsEnabled(first, 1, 7), QList<bool>(7, false));
    }

    // The sound state lives in Shell::soundOn(); triggering either page's checkable item flips
    // that state and updates the checked mark of both items.
    void soundSwitchFollowsBothPages()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        StartPage *second = Shell::secondPage();
        QAction *firstSons = first->item(QStringLiteral("mnuSons"));
        QAction *secondSons = second->item(QStringLiteral("mnuSons"));
        // The second page shows the real state: sounds are off at start.
        QVERIFY(!Shell::soundOn());
        QVERIFY(!secondSons->isChecked());

        // trigger() toggles a checkable action, so each call here flips the switch: on, then off,
        // then on again.
        secondSons->trigger();
        QVERIFY(Shell::soundOn());
        QVERIFY(firstSons->isChecked() && secondSons->isChecked());
        firstSons->trigger();
        QVERIFY(!Shell::soundOn());
        QVERIFY(!firstSons->isChecked() && !secondSons->isChecked());
        firstSons->trigger();
        QVERIFY(Shell::soundOn() && secondSons->isChecked());
    }

    void secondPageCreatedAfterSoundOnShowsIt()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        Shell::firstPage()->item(QStringLiteral("mnuSons"))->trigger();
        // The toggle made the second page in the background; close it and
        // make it again: its item still shows the switch.
        Shell::secondPage()->close();
        // Lets the close be handled before Shell::secondPage() is asked again, so the page
        // returned then is made anew and its item must read the switch.
        QCoreApplication::processEvents();
        QVERIFY(Shell::secondPage()->item(QStringLiteral("mnuSons"))->isChecked());
    }

    // The first page made again by "Début" starts with sounds off; the
    // second page's item says so too.
    void soundItemsAgreeAfterFirstPageIsMadeAgain()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        Shell::firstPage()->item(QStringLiteral("mnuSons"))->trigger();
        StartPage *second = Shell::secondPage();
        Shell::bringToFront(second);
        QVERIFY(second->item(QStringLiteral("mnuSons"))->isChecked());
        // Quitting the first page and clicking "cmdDébut" on the second makes a new first page;
        // both items must then equal Shell::soundOn(), whatever value it holds.
        Shell::firstPage()->item(QStringLiteral("mnuQuitter"))->trigger();
        QCoreApplication::processEvents();
        QTest::mouseClick(testing::child<QPushButton>(second, QStringLiteral("cmdDébut")), Qt::LeftButton);
        QCOMPARE(second->item(QStringLiteral("mnuSons"))->isChecked(), Shell::soundOn());
        QCOMPARE(Shell::firstPage()->item(QStringLiteral("mnuSons"))->isChecked(), Shell::soundOn());
    }

    // Several blocking windows open together: the first page stays
    // disabled until the last of them closes.
    void firstPageWaitsForTheLastDialog()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nJulie\r\n");
        dir.write(QStringLiteral("CLASSES.txt"), "CM1\r\n");
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        StartPage *second = Shell::secondPage();

        // The class dialog closes the pupil dialog, but is itself open.
        second->item(QStringLiteral("mnuEntChoixElève"))->trigger();
        QVERIFY(testing::window(QStringLiteral("frmEntréeChoixElève")));
        second->item(QStringLiteral("mnuEntChoixClasse"))->trigger();
        // Lets the pupil dialog's closing be handled, since the class dialog closes it when it
        // opens.
        QCoreApplication::processEvents();
        QVERIFY(!testing::window(QStringLiteral("frmEntréeChoixElève")));
        QWidget *classes = testing::window(QStringLiteral("frmEntréeChoixClasse"));
        QVERIFY(classes);
        // One blocking window is still open, so the first page must stay disabled.
        QVERIFY(!first->isEnabled());
        auto *edit = testing::child<QLineEdit>(classes, QStringLiteral("Combo1Texte"));
        edit->setText(QStringLiteral("CM1"));
        QTest::mouseClick(testing::child<QPushButton>(classes, QStringLiteral("cmdOK")), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!testing::window(QStringLiteral("frmEntréeChoixClasse")));
        // OK closed the last blocking window, so the first page is enabled again.
        QVERIFY(first->isEnabled());

        // About, then the password box; OK in About leaves the password box open.
        second->item(QStringLiteral("mnuApropos"))->trigger();
        second->item(QStringLiteral("mnuMotDePasse"))->trigger();
        QWidget *password = testing::window(QStringLiteral("frmMotDePasse"));
        QVERIFY(password);
        QTest::mouseClick(testing::child<QPushButton>(testing::window(QStringLiteral("frmApropos")),
                                                      QStringLiteral("cmdOK")),
                          Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(!testing::window(QStringLiteral("frmApropos")));
        // About has closed but the password box is still open, so the first page stays disabled.
        QVERIFY(!first->isEnabled());
        // The first page made again meanwhile waits as well.
        first->close();
        QCoreApplication::processEvents();
        QTest::mouseClick(testing::child<QPushButton>(second, QStringLiteral("cmdDébut")), Qt::LeftButton);
        // The page is asked from Shell again, because "cmdDébut" made a new first page and the old
        // pointer refers to the closed one.
        first = Shell::firstPage();
        QVERIFY(!first->isEnabled());
        QTest::mouseClick(testing::child<QPushButton>(password, QStringLiteral("cmdAnnuler")), Qt::LeftButton);
        QCoreApplication::processEvents();
        // Cancelling the password box closes the last blocking window, which enables the new first
        // page as well.
        QVERIFY(first->isEnabled());
    }

    void classItemEmptiesOnlyItsOwnPage()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nJulie\r\n");
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        StartPage *second = Shell::secondPage();
        second->item(QStringLiteral("mnuEntChoixClasse"))->trigger();
        // Choosing a class from the second page empties that page's class and pupil, while the
        // first page keeps "CM1" and "Julie".
        QVERIFY(second->classLabel()->text().isEmpty());
        QVERIFY(second->pupilLabel()->text().isEmpty());
        QCOMPARE(first->pupilLabel()->text(), QStringLiteral("Julie"));
        QCOMPARE(first->classLabel()->text(), QStringLiteral("CM1"));
    }

    void pupilItemWithoutClassSaysSo()
    {
        testing::WorkDir dir;
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        // withMessageBoxes collects the texts of the message boxes shown while the action runs, so
        // the test checks the text without a user closing the box.
        const QStringList texts = testing::withMessageBoxes(
            [&] { first->item(QStringLiteral("mnuEntChoixElève"))->trigger(); });
        QCOMPARE(texts, QStringList{QStringLiteral("Vous n'avez pas choisi la classe !")});
        // A pupil cannot be chosen before a class, so the levels stay disabled.
        QCOMPARE(levelButtonsEnabled(first, 1, 7), QList<bool>(7, false));
    }

    void fileQuitClosesOnlyItsPage()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nJulie\r\n");
        openFirstStartPage();
        Shell::bringToFront(Shell::secondPage());
        // The second page is brought forward first; quitting from the first page's File menu must
        // close only "frmDébut".
        Shell::firstPage()->item(QStringLiteral("mnuQuitter"))->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!testing::window(QStringLiteral("frmDébut")));
        QWidget *second = testing::window(QStringLiteral("frmSuite"));
        QVERIFY(second && second->isVisible());
        // "Début" makes the first page again, and its load reads the default pupil again.
        QTest::mouseClick(testing::child<QPushButton>(second, QStringLiteral("cmdDébut")), Qt::LeftButton);
        QWidget *first = testing::window(QStringLiteral("frmDébut"));
        QVERIFY(first && first->isVisible());
        // The new first page reads DEFAUT.txt again, so Shell::pupilName() is again "Julie".
        QCOMPARE(Shell::pupilName(), QStringLiteral("Julie"));
    }

    void defaultPupilItems()
    {
        testing::WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), "CM1\r\nJulie\r\n");
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        // Both default-pupil items are disabled while a default pupil exists (they are in
        // kTeacherAndOptionItems), so the test enables each one before triggering it.
        first->item(QStringLiteral("mnuEnleverEleveDefaut"))->setEnabled(true);
        first->item(QStringLiteral("mnuEnleverEleveDefaut"))->trigger();
        // Removing the default pupil deletes DEFAUT.txt but leaves the pupil shown on the page;
        // only the results item turns off.
        QVERIFY(!dir.exists(QStringLiteral("DEFAUT.txt")));
        QCOMPARE(first->pupilLabel()->text(), QStringLiteral("Julie"));
        QVERIFY(!itemEnabled(first, "mnuLectRésultElève"));

        first->pupilLabel()->setText(QStringLiteral("Léa"));
        first->item(QStringLiteral("mnuEleveDefaut"))->setEnabled(true);
        first->item(QStringLiteral("mnuEleveDefaut"))->trigger();
        // Saving writes the class and the shown label with CR LF endings, and "é" as the single
        // byte E9, not as UTF-8.
        QCOMPARE(dir.read(QStringLiteral("DEFAUT.txt")), QByteArray("CM1\r\nL\xE9" "a\r\n"));
        QVERIFY(itemEnabled(first, "mnuLectRésultElève"));
        for (const char *name : kTeacherAndOptionItems)
            QVERIFY2(!itemEnabled(first, name), name);
    }
};

// QTEST_MAIN makes a full application object, because the pages and dialogs are widgets.
QTEST_MAIN(TestStartPages)
#include "tst_startpages.moc"
