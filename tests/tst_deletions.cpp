/*
 * Tests the two deletion items of the first page, one for the shown pupil's results and one for
 * the whole class's results, through the teacher fixtures. Each test writes a small school into a
 * WorkDir, opens the first start page, enters the starting password to unlock the items, and
 * triggers an item while answering its confirmation. It then checks which files remain and what
 * the first page shows and enables. Teacher settings are redirected once per run into m_settings,
 * and every window is closed after each test so the next one starts from no window at all.
 */
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "app/Startup.h"

#include <QDir>
#include <QMenu>
#include <memory>

using namespace quillaro;
using namespace testing;

namespace {
// Object names of the pupil and class deletion items, looked up on the first page by item() and
// trigger().
const QString kPupilItem = QStringLiteral("mnuSupRésultElevChoisi");
const QString kClassItem = QStringLiteral("mnuSuppRésultatsElèves");
// The class confirmation must match this text exactly, since the tests compare the list of message
// texts returned by run() against it.
const QString kClassQuestion =
    QStringLiteral("Voulez-vous réellement effacer les résultats de tous les élèves de cette classe ?");

// CLASSES.txt: CE2, CM1; CM1: Léa, Hugo, Zoé (Zoé never finished a run);
// CE2: Paul. Léa of CM1 is the default pupil. Every pupil, Zoé too, has a
// mistakes record.
void writeSchool(const WorkDir &dir)
{
    // Classes are listed CE2 before CM1, and the CM1 list is in the order Hugo, Léa, Zoé, so the
    // tests can check which lines survive and in what order.
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"),
              crlf({QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé")}));
    dir.write(QStringLiteral("ELEVESCE2.txt"), crlf({QStringLiteral("Paul")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
    // Zoé is left out here on purpose: she has a Diagnostic file but no results file, which
    // wholeClass uses to show that a missing results file is skipped.
    for (const QString &pupil : {QStringLiteral("Léa"), QStringLiteral("Hugo"), QStringLiteral("Paul")})
        dir.write(pupil + QStringLiteral(".txt"), results({resultLine(4, 80)}));
    QDir(dir.path()).mkdir(QStringLiteral("Diagnostic"));
    for (const QString &pupil : {QStringLiteral("Léa"), QStringLiteral("Hugo"), QStringLiteral("Paul"), QStringLiteral("Zoé")})
        dir.write(QStringLiteral("Diagnostic/%1.csv").arg(pupil),
                  "date;niveau;produit;essai;juste;erreurs\r\n2026-03-05T09:07:03;4;7x8;1;0;table:7x8\r\n");
}

// The password comes first because the deletion items stay locked without it. Returns the text of
// each message box shown, in order, with answer pressed on the confirmation.
QStringList run(const QString &itemName, QMessageBox::StandardButton answer)
{
    enterPassword(kStartingPassword);
    return trigger(firstPage(), itemName, answer);
}

// What the first page shows and enables after a deletion.
void checkFirstPage(const QString &className, const QString &pupil, bool levelButtons)
{
    QCOMPARE(labelText(firstPage(), QStringLiteral("lblClasse")), className);
    QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), pupil);
    for (int level = 1; level <= 7; ++level)
        QCOMPARE(child<QPushButton>(firstPage(), QStringLiteral("cmd%1").arg(level))->isEnabled(), levelButtons);
    QVERIFY(!item(firstPage(), QStringLiteral("mnuLectRésultElève"))->isEnabled());
    for (const QString &name : {kPupilItem, kClassItem, QStringLiteral("mnuImpRésultElèveChoisi"),
                                QStringLiteral("mnuEleveDefaut"), QStringLiteral("mnuEnleverEleveDefaut")})
        QVERIFY2(!item(firstPage(), name)->isEnabled(), qPrintable(name));
}
} // namespace

class TestDeletions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Points the teacher settings at m_settings, a QTemporaryDir that lives as long as the test
    // object, so no test reads or writes the user's own settings.
    void initTestCase() { isolateTeacherSettings(m_settings); }
    // Closing every window after each test lets openFirstStartPage build a fresh first page for
    // the next one.
    void cleanup() { closeAllWindows(); }

    // Léa shares CM1 with Hugo and Zoé: her file goes, the list keeps the
    // others, the class stays shown; the second page is left as it was.
    void pupilWithClassmates()
    {
        WorkDir dir;
        writeSchool(dir);
        openFirstStartPage();
        // The second page is opened before the deletion so the test can check afterwards that it
        // still shows Léa and CM1.
        click(firstPage(), QStringLiteral("cmdSuite"));
        QCOMPARE(run(kPupilItem, QMessageBox::Ok),
                 QStringList{QStringLiteral("Voulez-vous réellement effacer les résultats de Léa ?")});

        QVERIFY(!dir.exists(QStringLiteral("Léa.txt")));
        QVERIFY(!dir.exists(QStringLiteral("Diagnostic/Léa.csv")));
        QVERIFY(dir.exists(QStringLiteral("Diagnostic/Hugo.csv")));
        // Only Léa's line leaves the list; Hugo and Zoé keep their order, and CLASSES.txt is
        // unchanged because CM1 still has pupils.
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")), crlf({QStringLiteral("Hugo"), QStringLiteral("Zoé")}));
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), crlf({QStringLiteral("CE2"), QStringLiteral("CM1")}));
        QVERIFY(dir.exists(QStringLiteral("Hugo.txt")));
        // DEFAUT.txt survives even though it names the deleted pupil.
        QVERIFY(dir.exists(QStringLiteral("DEFAUT.txt")));
        // The pupil label is emptied while the class stays, and with no pupil shown the level
        // buttons are disabled.
        checkFirstPage(QStringLiteral("CM1"), QString(), false);
        QWidget *second = window(QStringLiteral("frmSuite"));
        QCOMPARE(labelText(second, QStringLiteral("lblNomElève")), QStringLiteral("Léa"));
        QCOMPARE(labelText(second, QStringLiteral("lblClasse")), QStringLiteral("CM1"));
    }

    // The only pupil of the only class: the results, the pupil list and
    // "CLASSES.txt" all go, and both names leave the first page. Without
    // "CLASSES.txt" the deletion goes on and does not make one.
    void lastPupilOfOnlyClass_data()
    {
        QTest::addColumn<bool>("withClassList");
        QTest::newRow("CLASSES.txt present") << true;
        QTest::newRow("CLASSES.txt missing") << false;
    }

    void lastPupilOfOnlyClass()
    {
        QFETCH(bool, withClassList);
        WorkDir dir;
        // Each data row decides whether CLASSES.txt exists before the deletion.
        if (withClassList)
            dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Léa")}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
        dir.write(QStringLiteral("Léa.txt"), results({resultLine(4, 80)}));
        openFirstStartPage();
        // Exactly one box, the confirmation: when CLASSES.txt is missing, no error box is shown
        // either.
        QCOMPARE(run(kPupilItem, QMessageBox::Ok).size(), 1);

        QVERIFY(!dir.exists(QStringLiteral("Léa.txt")));
        QVERIFY(!dir.exists(QStringLiteral("ELEVESCM1.txt")));
        // In both rows CLASSES.txt ends up absent: it is deleted when it named only CM1, and it is
        // not created when it was missing.
        QVERIFY(!dir.exists(QStringLiteral("CLASSES.txt")));
        QVERIFY(dir.exists(QStringLiteral("DEFAUT.txt")));
        checkFirstPage(QString(), QString(), false);
    }

    // The whole class: every results file of the list (a missing one is
    // skipped), the list, and the class's line go; other classes stay.
    void wholeClass()
    {
        WorkDir dir;
        writeSchool(dir);
        openFirstStartPage();
        // Only the confirmation appears; Zoé having no results file adds no box.
        QCOMPARE(run(kClassItem, QMessageBox::Ok), QStringList{kClassQuestion});

        for (const QString &gone : {QStringLiteral("Léa.txt"), QStringLiteral("Hugo.txt"), QStringLiteral("ELEVESCM1.txt"),
                                    QStringLiteral("Diagnostic/Léa.csv"), QStringLiteral("Diagnostic/Hugo.csv"),
                                    QStringLiteral("Diagnostic/Zoé.csv")})
            QVERIFY2(!dir.exists(gone), qPrintable(gone));
        // The other class keeps its Diagnostic file, results file and pupil list.
        QVERIFY(dir.exists(QStringLiteral("Diagnostic/Paul.csv")));
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), crlf({QStringLiteral("CE2")}));
        QVERIFY(dir.exists(QStringLiteral("Paul.txt")));
        QVERIFY(dir.exists(QStringLiteral("ELEVESCE2.txt")));
        QVERIFY(dir.exists(QStringLiteral("DEFAUT.txt")));
        checkFirstPage(QString(), QString(), false);
    }

    // Cancel changes no file and no name; the items stay locked.
    void cancelled_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::newRow("pupil") << kPupilItem;
        QTest::newRow("class") << kClassItem;
    }

    void cancelled()
    {
        QFETCH(QString, itemName);
        WorkDir dir;
        writeSchool(dir);
        openFirstStartPage();
        // One box, the confirmation, answered with Cancel.
        QCOMPARE(run(itemName, QMessageBox::Cancel).size(), 1);
        for (const QString &kept : {QStringLiteral("Léa.txt"), QStringLiteral("Hugo.txt"),
                                    QStringLiteral("ELEVESCM1.txt"), QStringLiteral("CLASSES.txt"),
                                    QStringLiteral("Diagnostic/Léa.csv"), QStringLiteral("Diagnostic/Hugo.csv")})
            QVERIFY2(dir.exists(kept), qPrintable(kept));
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")),
                 crlf({QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé")}));
        // After a cancel the names stay and the level buttons remain enabled, but the deletion
        // items are still locked again.
        checkFirstPage(QStringLiteral("CM1"), QStringLiteral("Léa"), true);
    }

    // Qt's own texts read French: the confirmation's buttons and the
    // context menu of a text field.
    void standardTextsAreFrench()
    {
        WorkDir dir;
        writeSchool(dir);
        openFirstStartPage();
        enterPassword(kStartingPassword);
        QStringList buttons;
        // The first lambda triggers the item; the second runs on each modal widget, ignores any
        // that is not a QMessageBox, and records the button texts without the '&' mnemonic
        // markers. It then clicks Cancel, so nothing is deleted, as checked below.
        whileModal([&] { item(firstPage(), kPupilItem)->trigger(); }, [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::Cancel)->click();
        });
        // Sorting makes the check independent of the order the platform lays the buttons out in.
        buttons.sort();
        QCOMPARE(buttons, QStringList({QStringLiteral("Annuler"), QStringLiteral("OK")}));
        QVERIFY(dir.exists(QStringLiteral("Léa.txt")));

        QLineEdit edit;
        // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes
        // it at the end of the test.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Coller")) && texts.contains(QStringLiteral("Copier")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }

    // A pupil deletion that cannot name what it would delete says why and
    // deletes nothing.
    void pupilDeletionRefused_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("message");
        // One row has an empty pupil label; the other names CM2, which has no ELEVESCM2.txt in the
        // school that writeSchool sets up.
        QTest::newRow("no pupil shown") << "CM1" << ""
                                        << "Vous n'avez pas choisi l'élève : rien n'a été effacé.";
        QTest::newRow("class without pupil list") << "CM2" << "Léa"
            << "La classe CM2 n'a pas de liste d'élèves : rien n'a été effacé.";
    }

    void pupilDeletionRefused()
    {
        QFETCH(QString, className);
        QFETCH(QString, pupil);
        QFETCH(QString, message);
        WorkDir dir;
        writeSchool(dir);
        // DEFAUT.txt is rewritten so the first page opens showing the row's class with Léa.
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({className, QStringLiteral("Léa")}));
        openFirstStartPage();
        // The names change after the password, as the second page's
        // items allow.
        enterPassword(kStartingPassword);
        // The pupil label is set directly, so the empty-pupil case can be reached once the items
        // are unlocked.
        Shell::firstPage()->pupilLabel()->setText(pupil);
        // trigger is given no answer: the only box expected is the refusal, with no confirmation
        // before it.
        QCOMPARE(trigger(firstPage(), kPupilItem), QStringList{message});
        QVERIFY(dir.exists(QStringLiteral("Léa.txt")));
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), crlf({QStringLiteral("CE2"), QStringLiteral("CM1")}));
        // A refusal leaves the class label as it was.
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblClasse")), className);
    }

    void classDeletionWithoutClass()
    {
        WorkDir dir;
        writeSchool(dir);
        openFirstStartPage();
        // The class label is cleared and deleteClassResults is called directly, without the menu
        // or the password; the only box is the refusal.
        Shell::firstPage()->classLabel()->clear();
        QCOMPARE(withMessageBoxes([] { deleteClassResults(); }),
                 QStringList{QStringLiteral("Vous n'avez pas choisi la classe !")});
        QVERIFY(dir.exists(QStringLiteral("ELEVESCM1.txt")));
        // The read-results item is still disabled after the refusal.
        QVERIFY(!item(firstPage(), QStringLiteral("mnuLectRésultElève"))->isEnabled());
    }

    // A class chosen but without a pupil list: the pupil name goes, the
    // class stays, nothing is deleted.
    void classWithoutPupilList()
    {
        WorkDir dir;
        writeSchool(dir);
        // CM2 is the shown class and is listed in CLASSES.txt, but it has no pupil list. The
        // confirmation is still asked; after it CLASSES.txt keeps both lines, Léa.txt stays and
        // only the pupil name is cleared.
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM2"), QStringLiteral("Léa")}));
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("CM2")}));
        openFirstStartPage();
        QCOMPARE(run(kClassItem, QMessageBox::Ok), QStringList{kClassQuestion});
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), crlf({QStringLiteral("CM1"), QStringLiteral("CM2")}));
        QVERIFY(dir.exists(QStringLiteral("Léa.txt")));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblClasse")), QStringLiteral("CM2"));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QString());
    }

    // A pupil list edited by hand to name the store's own files: deleting
    // the class removes only results files.
    void listNamingStoreFiles()
    {
        WorkDir dir;
        writeSchool(dir);
        // The pupil list names the store's own files as if they were pupils. The class deletion
        // removes Léa.txt only: CLASSES.txt loses just its CM1 line, while DEFAUT.txt and
        // ELEVESCE2.txt stay.
        dir.write(QStringLiteral("ELEVESCM1.txt"),
                  crlf({QStringLiteral("Léa"), QStringLiteral("CLASSES"), QStringLiteral("DEFAUT"),
                        QStringLiteral("ELEVESCE2")}));
        openFirstStartPage();
        QCOMPARE(run(kClassItem, QMessageBox::Ok), QStringList{kClassQuestion});
        QVERIFY(!dir.exists(QStringLiteral("Léa.txt")));
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), crlf({QStringLiteral("CE2")}));
        QVERIFY(dir.exists(QStringLiteral("DEFAUT.txt")));
        QVERIFY(dir.exists(QStringLiteral("ELEVESCE2.txt")));
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestDeletions)
#include "tst_deletions.moc"
