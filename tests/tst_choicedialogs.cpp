/*
 * Drives the class and pupil choice dialogs through their real widgets, as the teacher uses them
 * from the first and second pages. Most tests write their starting files into a fresh WorkDir,
 * then open the start page. They reach a dialog through openDialog or a menu item, type into the
 * combo's field and click buttons. They then compare the messages each click returns, the labels
 * on both pages and the files left on disk. One test checks the sort order of NameChoice alone,
 * without windows, and another uses ResultStore to show that the longest accepted names still make
 * files that can be written.
 */
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "app/Startup.h"
#include "records/NameChoice.h"
#include "records/ResultStore.h"

using namespace quillaro;
using namespace testing;

namespace {
// Window names that window() looks up; tests use them both to find an open dialog and to wait
// until it has gone.
const QString kClassDialog = QStringLiteral("frmEntréeChoixClasse");
const QString kPupilDialog = QStringLiteral("frmEntréeChoixElève");

// Opens the dialog of that kind as the teacher would from the first page.
QWidget *openDialog(const QString &kind)
{
    // Any kind other than "class" opens the pupil dialog; the result may be null, so callers check
    // it with QVERIFY before use.
    QWidget *first = firstPage();
    trigger(first, kind == QLatin1String("class") ? QStringLiteral("mnuEntChoixClasse")
                                                   : QStringLiteral("mnuEntChoixElève"));
    return window(kind == QLatin1String("class") ? kClassDialog : kPupilDialog);
}
} // namespace

// Each data row sets up its own files and windows, so rows do not depend on one another.
class TestChoiceDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs cleanup after every test function and every data row, so no dialog or page from
    // one row is still open in the next.
    void cleanup() { closeAllWindows(); }

    // Alphabetical order: accents and capitals do not count, except to
    // settle names that differ by them alone.
    void sortedPlaces()
    {
        // Traced order: ignoring accents, "Émeraude" compares as "Emeraude" and comes before
        // "Etoile" since m < t. "Azur" and "azur" are equal when case is ignored, so the tie is
        // settled by putting the capital first.
        NameChoice choice({QStringLiteral("Etoile"), QStringLiteral("azur"), QStringLiteral("CM2")}, nullptr);
        QCOMPARE(choice.add(QStringLiteral("Émeraude")), AddOutcome::Added);
        // "Azur" is Added although "azur" is already listed: names that differ only by case are
        // different entries.
        QCOMPARE(choice.add(QStringLiteral("Azur")), AddOutcome::Added);
        QCOMPARE(choice.names(), QStringList({QStringLiteral("Azur"), QStringLiteral("azur"), QStringLiteral("CM2"),
                                              QStringLiteral("Émeraude"), QStringLiteral("Etoile")}));
    }

    // The captions and tool tips the pupils and the teacher read.
    void texts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // A null QString compares equal to an empty one, so these rows require the control to have
        // no tool tip at all.
        const QString none;
        // Captions are compared character for character, so the double space before "tapez" and
        // the spacing around the semicolons must stay exactly as written.
        QTest::newRow("class Label1") << "class" << "Label1"
            << "Si le nom de la classe n'est pas dans la liste, cliquez sur le bouton Nouvelle classe;  tapez le nom "
               "de la classe dans la case vide ; cliquez ensuite sur Ajouter." << none;
        QTest::newRow("class Label3") << "class" << "Label3"
            << "Cliquez ici sur  le nom de la classe ; au besoin, faites défiler la liste en utilisant les flèches."
            << none;
        QTest::newRow("class Label4") << "class" << "Label4" << "Cliquez enfin sur OK." << none;
        QTest::newRow("class cmdNouvelle") << "class" << "cmdNouvelle" << "&Nouvelle classe"
                                           << "Clique ici pour effacer la case d'à côté.";
        QTest::newRow("class cmdAjouter") << "class" << "cmdAjouter" << "&Ajouter"
                                          << "Clique ici pour ajouter ton nom dans la liste.";
        QTest::newRow("class cmdOK") << "class" << "cmdOK" << "&OK" << "Clique ici pour retourner au jeu.";
        QTest::newRow("pupil Label1") << "pupil" << "Label1"
            << "Si le nom de l'élève n'est pas dans la liste, cliquez sur Nouveau, puis tapez son prénom et son nom "
               "de famille dans la case Nouveau. Cliquez ensuite sur Ajouter." << none;
        QTest::newRow("pupil Label3") << "pupil" << "Label3"
            << "Cliquez ici sur le nom de l'élève. Au besoin, faites défiler la liste en utilisant les flèches."
            << none;
        QTest::newRow("pupil cmdNouveau") << "pupil" << "cmdNouveau" << "&Nouveau"
                                          << "Clique ici pour effacer la case d'à côté.";
        QTest::newRow("pupil cmdOK") << "pupil" << "cmdOK" << "&OK" << "Clique ici pour retourner au jeu.";
    }

    void texts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        WorkDir dir;
        // DEFAUT.txt names class CM1 and pupil Hugo, so the start page opens as it does for a
        // returning class.
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
        openFirstStartPage();
        QWidget *dialog = openDialog(kind);
        QVERIFY(dialog);
        QWidget *widget = child(dialog, control);
        QVERIFY(widget);
        // Controls that are not labels are read as push buttons, whose captions keep the & that
        // marks the keyboard shortcut.
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), text);
        else
            QCOMPARE(qobject_cast<QPushButton *>(widget)->text(), text);
        QCOMPARE(widget->toolTip(), toolTip);
        // Combo1 has the same tool tip in both dialogs, and every row checks it.
        QCOMPARE(child(dialog, QStringLiteral("Combo1"))->toolTip(),
                 QStringLiteral("Tape ton nom à côté de Nouveau ou clique dans la liste."));
    }

    // Each message of the two dialogs leaves the dialog open and the files
    // as they were; after "&Ajouter" the field is empty.
    void messages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // The names the combo lists after the click; every row expects the list as written to
        // disk, because no refused or unconfirmed name may be shown.
        QTest::addColumn<QStringList>("listAfter");

        const QStringList classes{QStringLiteral("CM1")};
        const QStringList pupils{QStringLiteral("Hugo")};
        QTest::newRow("class OK, nothing typed") << "class" << "" << "cmdOK"
            << "Tu n'as pas cliqué sur le nom de ta classe !" << classes;
        QTest::newRow("class OK, name not added") << "class" << "CE2" << "cmdOK"
            << "Tu n'as pas cliqué sur Ajouter ; le nom de ta classe n'est pas dans la liste !" << classes;
        QTest::newRow("class add, nothing typed") << "class" << "" << "cmdAjouter"
            << "Tu n'as pas tapé le nom de ta classe dans la case Nouvelle classe !" << classes;
        QTest::newRow("class add, already listed") << "class" << "CM1" << "cmdAjouter"
            << "Le nom de ta classe est déjà dans la liste !" << classes;
        // The exact wording of refusals comes from classNameProblem, so these rows follow any
        // change to that text.
        QTest::newRow("class add, refused name") << "class" << "CM1/B" << "cmdAjouter"
            << classNameProblem(QStringLiteral("CM1/B")) << classes;
        QTest::newRow("pupil OK, nothing typed") << "pupil" << "" << "cmdOK"
            << "Tu n'as pas cliqué sur ton nom !" << pupils;
        QTest::newRow("pupil OK, name not added") << "pupil" << "Léa" << "cmdOK"
            << "Tu n'as pas cliqué sur Ajouter ; ton nom n'est pas dans la liste !" << pupils;
        QTest::newRow("pupil add, nothing typed") << "pupil" << "" << "cmdAjouter"
            << "Tu n'as pas tapé ton nom dans la case Nouveau !" << pupils;
        QTest::newRow("pupil add, already listed") << "pupil" << "Hugo" << "cmdAjouter"
            << "Ton nom est déjà dans la liste !" << pupils;
        // "CLASSES" is refused as a pupil name; CLASSES.txt is the file that holds the class list.
        QTest::newRow("pupil add, name of a store file") << "pupil" << "CLASSES" << "cmdAjouter"
            << pupilNameProblem(QStringLiteral("CLASSES")) << pupils;
        QTest::newRow("pupil add, path") << "pupil" << "../Hugo" << "cmdAjouter"
            << pupilNameProblem(QStringLiteral("../Hugo")) << pupils;
        // maxNameLength copies of é plus one x: 100 + 1 = 101 characters, as the class row's
        // literal message states. In UTF-8 each é is two bytes (201 bytes in all), so the message
        // counts characters.
        const QString tooLong = QString(maxNameLength, QChar(0xE9)) + QLatin1Char('x');
        QTest::newRow("class add, too long") << "class" << tooLong << "cmdAjouter"
            << QStringLiteral("Le nom est trop long : il a 101 caractères, et un nom ne peut pas en avoir plus de 100.")
            << classes;
        // The pupil row builds its expected text with nameLengthProblem rather than a literal.
        QTest::newRow("pupil add, too long") << "pupil" << tooLong << "cmdAjouter"
            << nameLengthProblem(tooLong) << pupils;
    }

    void messages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, message);
        QFETCH(QStringList, listAfter);
        // An empty message column would let a click with no message pass unnoticed, so each row
        // must name one.
        QVERIFY(!message.isEmpty());

        WorkDir dir;
        const QByteArray classes = crlf({QStringLiteral("CM1")});
        const QByteArray pupils = crlf({QStringLiteral("Hugo")});
        dir.write(QStringLiteral("CLASSES.txt"), classes);
        dir.write(QStringLiteral("ELEVESCM1.txt"), pupils);
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
        openFirstStartPage();
        QWidget *dialog = openDialog(kind);
        QVERIFY(dialog);
        // While a choice dialog is open, the first page as a whole is disabled.
        QVERIFY(!firstPage()->isEnabled());

        typeInto(comboText(dialog), typed);
        QCOMPARE(click(dialog, button), QStringList{message});

        // The same dialog object must still be the one found by name, not a fresh one reopened
        // after the message.
        QCOMPARE(window(kind == QLatin1String("class") ? kClassDialog : kPupilDialog), dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!firstPage()->isEnabled());
        QCOMPARE(entries(comboList(dialog)), listAfter);
        // After cmdAjouter the field is emptied even when the name was refused; after cmdOK the
        // typed text is left in place.
        QCOMPARE(comboText(dialog)->text(), button == QLatin1String("cmdAjouter") ? QString() : typed);
        // Byte-for-byte comparison: a refused click must not rewrite either file, not even with
        // the same names.
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), classes);
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")), pupils);
    }

    // OK writes the whole sorted list, names added but not chosen
    // included, and sets the class on both pages; the first page keeps
    // its pupil when the class item was used on the second page.
    void classOkWritesSortedList()
    {
        WorkDir dir;
        // CLASSES.txt starts unsorted (Etoile before CM2), so the dialog's sorted list and the
        // rewritten file can be told apart from the input.
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("Etoile"), QStringLiteral("CM2")}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM2"), QStringLiteral("Julie")}));
        openFirstStartPage();
        click(firstPage(), QStringLiteral("cmdSuite"));
        QWidget *second = window(QStringLiteral("frmSuite"));
        QVERIFY(second);
        trigger(second, QStringLiteral("mnuEntChoixClasse"));
        // Opening the class dialog from the second page clears that page's class label while the
        // first page keeps its pupil.
        QCOMPARE(labelText(second, QStringLiteral("lblClasse")), QString());
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Julie"));

        QWidget *dialog = window(kClassDialog);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Entrée et choix de la classe"));
        QCOMPARE(entries(comboList(dialog)), QStringList({QStringLiteral("CM2"), QStringLiteral("Etoile")}));
        // All four names are accepted without a message: "cm2" differs from "CM2" only by case,
        // and a name of three spaces is also taken.
        for (const QString &name : {QStringLiteral("Émeraude"), QStringLiteral("Azur"), QStringLiteral("cm2"),
                                    QStringLiteral("   ")}) {
            typeInto(comboText(dialog), name);
            QCOMPARE(click(dialog, QStringLiteral("cmdAjouter")), QStringList());
        }
        // Ajouter alone writes nothing: no CLASSES.txt.new is left, and the file still holds its
        // original two lines.
        QVERIFY(!dir.exists(QStringLiteral("CLASSES.txt.new")));
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")), crlf({QStringLiteral("Etoile"), QStringLiteral("CM2")}));

        // Clicking an entry in the list copies it into the field, which is what OK then reads.
        clickEntry(comboList(dialog), QStringLiteral("cm2"));
        QCOMPARE(comboText(dialog)->text(), QStringLiteral("cm2"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
        // QTRY_VERIFY retries until the dialog is gone, so a close that happens after the click
        // returns is still seen.
        QTRY_VERIFY(!window(kClassDialog));

        // Written order: the three spaces sort before any letter; CM2 comes before cm2 by the
        // capital tie-break; Émeraude comes before Etoile as e-m before e-t.
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")),
                 crlf({QStringLiteral("   "), QStringLiteral("Azur"), QStringLiteral("CM2"), QStringLiteral("cm2"),
                       QStringLiteral("Émeraude"), QStringLiteral("Etoile")}));
        QVERIFY(firstPage()->isEnabled());
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblClasse")), QStringLiteral("cm2"));
        QCOMPARE(labelText(second, QStringLiteral("lblClasse")), QStringLiteral("cm2"));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Julie"));
    }

    // The longest names taken are kept, and every file built from them can
    // be written: the class's pupil list and the pupil's results.
    void longestNamesFitInFiles()
    {
        WorkDir dir;
        // 99 è plus C is exactly maxNameLength (100) characters, the longest name accepted.
        const QString klass = QString(maxNameLength - 1, QChar(0xE8)) + QLatin1Char('C');
        const QString pupil = QString(maxNameLength - 1, QChar(0xE9)) + QLatin1Char('P');
        openFirstStartPage();
        // The class comes first, so the pupil dialog then adds the pupil to that long class.
        for (const QString &kind : {QStringLiteral("class"), QStringLiteral("pupil")}) {
            QWidget *dialog = openDialog(kind);
            QVERIFY(dialog);
            const QString name = kind == QLatin1String("class") ? klass : pupil;
            typeInto(comboText(dialog), name);
            QCOMPARE(click(dialog, QStringLiteral("cmdAjouter")), QStringList());
            clickEntry(comboList(dialog), name);
            QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
            QTRY_VERIFY(!window(kind == QLatin1String("class") ? kClassDialog : kPupilDialog));
        }
        // No DEFAUT.txt or CLASSES.txt was written, so the long name is the only class.
        QCOMPARE(ResultStore::loadClassNames(), QStringList{klass});
        // The pupil list is read back through the long class name, which is part of that list
        // file's name (ELEVESCM1.txt for class CM1).
        QCOMPARE(ResultStore::loadPupilNames(klass), QStringList{pupil});
        QVERIFY(ResultStore::appendResult(pupil, ResultRecord{4, 92, QDate(2007, 3, 5), tableSelection({2})}));
        // Two lines come back after one append to the new results file named after the long pupil
        // name.
        QCOMPARE(ResultStore::readResultLines(pupil).size(), 2);
    }

    // Enter presses "&Nouvelle classe" / "&Nouveau", which empties the
    // field; Esc acts as OK.
    void keys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("class") << "class";
        QTest::newRow("pupil") << "pupil";
    }

    void keys()
    {
        QFETCH(QString, kind);
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
        openFirstStartPage();
        QWidget *dialog = openDialog(kind);
        QVERIFY(dialog);

        typeInto(comboText(dialog), QStringLiteral("Zoé"));
        // Return with "Zoé" typed gives no message and empties the field, so Zoé is neither added
        // nor confirmed, and the dialog stays open.
        QCOMPARE(withMessageBoxes([&] { QTest::keyClick(comboText(dialog), Qt::Key_Return); }), QStringList());
        QCOMPARE(comboText(dialog)->text(), QString());
        QVERIFY(dialog->isVisible());

        // The field was just cleared, so Esc, acting as OK, reports that nothing was clicked.
        const QString emptyMessage = kind == QLatin1String("class")
                                         ? QStringLiteral("Tu n'as pas cliqué sur le nom de ta classe !")
                                         : QStringLiteral("Tu n'as pas cliqué sur ton nom !");
        QCOMPARE(withMessageBoxes([&] { QTest::keyClick(comboText(dialog), Qt::Key_Escape); }),
                 QStringList{emptyMessage});
        QVERIFY(dialog->isVisible());

        typeInto(comboText(dialog), QStringLiteral("Zoé"));
        click(dialog, QStringLiteral("cmdAjouter"));
        clickEntry(comboList(dialog), QStringLiteral("Zoé"));
        // Once Zoé is added and chosen, Esc confirms it like OK, with no message, and the dialog
        // closes.
        QCOMPARE(withMessageBoxes([&] { QTest::keyClick(comboText(dialog), Qt::Key_Escape); }), QStringList());
        QTRY_VERIFY(!window(kind == QLatin1String("class") ? kClassDialog : kPupilDialog));
        QVERIFY(firstPage()->isEnabled());
        const QString label = kind == QLatin1String("class") ? QStringLiteral("lblClasse") : QStringLiteral("lblNomElève");
        QCOMPARE(labelText(firstPage(), label), QStringLiteral("Zoé"));
    }

    // A pupil confirmed in a new class: the list file holds that one name,
    // both pages show the pupil, the results item follows the results
    // file, and the name is remembered for the rest of the run.
    void pupilOk_data()
    {
        // Switches whether a results file exists for Léa before the run.
        QTest::addColumn<bool>("hasResults");
        QTest::newRow("never finished a run") << false;
        QTest::newRow("with a results file") << true;
    }

    void pupilOk()
    {
        QFETCH(bool, hasResults);
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        // The results file takes the pupil's name; no DEFAUT.txt is written, so no pupil is chosen
        // at start.
        if (hasResults)
            dir.write(QStringLiteral("Léa.txt"), results({resultLine(4, 92)}));
        openFirstStartPage();
        click(firstPage(), QStringLiteral("cmdSuite"));
        QWidget *second = window(QStringLiteral("frmSuite"));

        // CM1 is confirmed first, so the pupil dialog works on CM1's list, and its title ends with
        // the class name.
        QWidget *classes = openDialog(QStringLiteral("class"));
        clickEntry(comboList(classes), QStringLiteral("CM1"));
        QCOMPARE(click(classes, QStringLiteral("cmdOK")), QStringList());

        QWidget *dialog = openDialog(QStringLiteral("pupil"));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Entrée et choix des élèves     CM1"));
        // The level buttons are enabled as soon as the dialog opens (the
        // first page as a whole is disabled meanwhile).
        QVERIFY(child<QPushButton>(firstPage(), QStringLiteral("cmd1"))->isEnabledTo(firstPage()));
        // cmd14 on the second page is enabled too while the pupil dialog is open.
        QVERIFY(child<QPushButton>(second, QStringLiteral("cmd14"))->isEnabled());
        // No ELEVESCM1.txt exists yet, so the new class lists no pupils.
        QCOMPARE(entries(comboList(dialog)), QStringList());

        typeInto(comboText(dialog), QStringLiteral("Léa"));
        click(dialog, QStringLiteral("cmdAjouter"));
        typeInto(comboText(dialog), QStringLiteral("léa"));
        // "léa" is accepted after "Léa" without a message, since case alone makes a different
        // name.
        QCOMPARE(click(dialog, QStringLiteral("cmdAjouter")), QStringList());
        clickEntry(comboList(dialog), QStringLiteral("Léa"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
        QTRY_VERIFY(!window(kPupilDialog));

        // Both names are written, with the capital first by the tie-break, though only Léa was
        // chosen.
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")), crlf({QStringLiteral("Léa"), QStringLiteral("léa")}));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Léa"));
        QCOMPARE(labelText(second, QStringLiteral("lblNomElève")), QStringLiteral("Léa"));
        QCOMPARE(confirmedPupil(), QStringLiteral("Léa"));
        // The results menu item on each page is enabled only when Léa.txt exists.
        QCOMPARE(item(firstPage(), QStringLiteral("mnuLectRésultElève"))->isEnabled(), hasResults);
        QCOMPARE(item(second, QStringLiteral("mnuLectRésultElève"))->isEnabled(), hasResults);
        QVERIFY(firstPage()->isEnabled());
    }

    // Opening the class dialog closes a pupil dialog without saving it.
    void classDialogClosesPupilDialog()
    {
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
        openFirstStartPage();
        // The pupil dialog is opened from the first page, which leaves that page disabled.
        QWidget *pupils = openDialog(QStringLiteral("pupil"));
        QVERIFY(pupils);
        typeInto(comboText(pupils), QStringLiteral("Hugo"));
        click(pupils, QStringLiteral("cmdAjouter"));
        clickEntry(comboList(pupils), QStringLiteral("Hugo"));

        click(firstPage(), QStringLiteral("cmdSuite")); // the first page is disabled: go through the second
        QWidget *second = window(QStringLiteral("frmSuite"));
        QVERIFY(second);
        // Choosing a class from the second page replaces the open pupil dialog with the class
        // dialog.
        trigger(second, QStringLiteral("mnuEntChoixClasse"));
        QTRY_VERIFY(!window(kPupilDialog));
        QVERIFY(window(kClassDialog));
        // Hugo was added and picked but never confirmed with OK, so no pupil list file was
        // written.
        QVERIFY(!dir.exists(QStringLiteral("ELEVESCM1.txt")));
        // The first page stays disabled because the class dialog is now open in place of the pupil
        // dialog.
        QVERIFY(!firstPage()->isEnabled());
    }
};

// QTEST_MAIN sets up a full application object, which the pages and dialogs need.
QTEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
