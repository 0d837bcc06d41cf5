// A pupil list made elsewhere, read from its bytes (plain lists and CSV
// exports in their encodings), judged against the class's list, and
// imported through the file dialog and "frmImport" as the teacher does.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "records/NameChoice.h"
#include "records/PupilListImport.h"

#include <QFileDialog>
#include <QScrollArea>
#include <QStringEncoder>

using namespace quillaro;
using namespace testing;

namespace {
const QString kImportItem = QStringLiteral("mnuImporterElèves");

QByteArray windows1252(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(text);
}

QByteArray utf16WithMark(const QString &text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Runs `action`, choosing `path` in the file dialog (or cancelling it when
// empty) and answering every message box with OK; returns the texts of the
// boxes, and whether a file dialog of Qt's own was shown.
QStringList chooseFile(const std::function<void()> &action, const QString &path, bool *dialogShown = nullptr)
{
    QStringList texts;
    whileModal(action, [&](QWidget *modal) {
        if (!modal->isVisible())
            return;
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            if (dialogShown)
                *dialogShown = files->testOption(QFileDialog::DontUseNativeDialog);
            if (path.isEmpty()) {
                files->reject();
                return;
            }
            // The whole path typed in the file name box, then OK (later, so
            // that a box the dialog might show is answered too).
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    return texts;
}

// The names shown by frmImport's list, each with its check mark and
// whether it can be ticked.
QStringList shownNames(QWidget *import)
{
    QStringList shown;
    auto *list = child<QListWidget>(import, QStringLiteral("lstImport"));
    for (int i = 0; list && i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        shown << item->text() + (item->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"))
                     + (item->flags() & Qt::ItemIsEnabled ? QString() : QStringLiteral(" refusé"));
    }
    return shown;
}

// CM1 holds Hugo; Hugo of CM1 is the default pupil.
void writeClass(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Hugo")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
}

QWidget *openImport(const WorkDir &dir, const QString &listName, const QByteArray &bytes)
{
    dir.write(listName, bytes);
    openFirstStartPage();
    enterPassword(kStartingPassword);
    bool qtDialog = false;
    const QStringList messages = chooseFile([] { item(firstPage(), kImportItem)->trigger(); }, dir.file(listName),
                                            &qtDialog);
    if (!messages.isEmpty() || !qtDialog)
        qWarning() << "messages:" << messages << "Qt's own dialog:" << qtDialog;
    return window(QStringLiteral("frmImport"));
}
} // namespace

class TestPupilImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup() { closeAllWindows(); }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");

        QTest::newRow("plain list, blank lines and blanks around names")
            << QByteArray("L\xC3\xA9" "a B\r\n\r\n   Hugo  \r\n\t\r\nZo\xC3\xA9\nMa\xC3\xABl") << QStringList{"Léa B", "Hugo", "Zoé", "Maël"};
        QTest::newRow("plain list in Windows-1252")
            << windows1252(QStringLiteral("Jérôme\r\nAnaïs\r\nFrançois\r\n")) << QStringList{"Jérôme", "Anaïs", "François"};
        QTest::newRow("';' CSV, extra columns, accents, Windows-1252")
            << windows1252(QStringLiteral("Classe;NOM;Prénom;Né(e) le;Sexe\r\n"
                                          "CM1;DUPONT;Léa;01/02/2015;F\r\n"
                                          ";;;;\r\n"
                                          "CM1;MARTIN;Jérôme;12/11/2014;M\r\n"
                                          "CM1;LEFÈVRE;Anaïs;\r\n"))
            << QStringList{"Léa DUPONT", "Jérôme MARTIN", "Anaïs LEFÈVRE"};
        QTest::newRow("',' CSV, quoted fields, byte-order mark")
            << QByteArray("\xEF\xBB\xBF\"Prenom\",\"Nom\",\"Adresse\"\r\n"
                          "\"Jean-Pierre\",\"Le Goff\",\"3, rue de Brest\"\r\n"
                          "\"Zo\xC3\xA9\",\"Dupont\",\"une adresse\r\nsur deux lignes\"\r\n"
                          "\"Anne \"\"Nanou\"\"\",\"Roux\",\r\n"
                          "\"\",\"Seul\",\"x\"\r\n")
            << QStringList{"Jean-Pierre Le Goff", "Zoé Dupont", "Anne \"Nanou\" Roux", "Seul"};
        QTest::newRow("tab-separated, titles in lower case without accents")
            << QByteArray("nom\tprenom\r\nDurand\tPaul\r\n  Petit  \t  Lou  \r\n") << QStringList{"Paul Durand", "Lou Petit"};
        QTest::newRow("header after a title line")
            << QByteArray("Liste de la classe CM1;;\r\n\r\nPr\xC3\xA9nom;Nom;Classe\r\nL\xC3\xA9" "a;B;CM1\r\n")
            << QStringList{"Léa B"};
        QTest::newRow("UTF-16 with its byte-order mark (Unicode text of a spreadsheet)")
            << utf16WithMark(QStringLiteral("Nom\tPrénom\r\nÉluard\tPaul\r\n")) << QStringList{"Paul Éluard"};
        QTest::newRow("no Prénom column: one name per line")
            << QByteArray("Nom;Classe\r\nDupont;CM1\r\n") << QStringList{"Nom;Classe", "Dupont;CM1"};
        QTest::newRow("a lone CR ends a line") << QByteArray("L\xC3\xA9" "a\rHugo\r") << QStringList{"Léa", "Hugo"};
        QTest::newRow("nothing but blanks") << QByteArray(" \r\n\r\n\t\n") << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }

    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        const PupilListReading reading = readPupilList(bytes);
        QCOMPARE(reading.problem, QString());
        QCOMPARE(reading.names, names);
    }

    // A spreadsheet's own file or binary data is not taken for a list.
    void notAList_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("starts");
        QTest::newRow(".xlsx or .ods") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << "Ce fichier est un classeur";
        QTest::newRow(".xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00", 10) << "Ce fichier est un classeur";
        QTest::newRow("binary") << QByteArray("L\xC3\xA9" "a\r\n\x00\x01\x02", 9) << "Ce fichier n'est pas un texte";
    }

    void notAList()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, starts);
        const PupilListReading reading = readPupilList(bytes);
        QVERIFY2(reading.problem.startsWith(starts), qPrintable(reading.problem));
        QVERIFY(reading.names.isEmpty());
    }

    // Names the list already holds, repeated names, names the name rules
    // refuse and names too long are refused with their reason; the same
    // name in other letter case is another pupil.
    void judging()
    {
        const QString tooLong(maxNameLength + 1, QLatin1Char('a'));
        const QList<ImportCandidate> judged = judgeImportedNames(
            {QStringLiteral("Léa"), QStringLiteral("Hugo"), QStringLiteral("Zoé/B"), QStringLiteral("Léa"),
             QStringLiteral("léa"), QStringLiteral("CLASSES"), tooLong},
            {QStringLiteral("Hugo"), QStringLiteral("Paul")});
        QStringList seen;
        for (const ImportCandidate &candidate : judged)
            seen << candidate.name + QStringLiteral(": ") + candidate.refusal;
        QCOMPARE(seen, QStringList({
                           QStringLiteral("Léa: "),
                           QStringLiteral("Hugo: Ce nom est déjà dans la liste de la classe."),
                           QStringLiteral("Zoé/B: ") + pupilNameProblem(QStringLiteral("Zoé/B")),
                           QStringLiteral("Léa: Ce nom est déjà plus haut dans le fichier."),
                           QStringLiteral("léa: "),
                           QStringLiteral("CLASSES: ") + pupilNameProblem(QStringLiteral("CLASSES")),
                           tooLong + QStringLiteral(": ") + nameLengthProblem(tooLong),
                       }));
        QVERIFY(!judged[2].refusal.isEmpty() && !judged[5].refusal.isEmpty() && !judged[6].refusal.isEmpty());
    }

    // A spreadsheet's export of a class of 28, with a byte-order mark and
    // the columns of an administration software, is imported in one step.
    void wholeClassFromSpreadsheet()
    {
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        // Hugo is the default pupil, in no list yet.
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Hugo")}));
        QByteArray csv("\xEF\xBB\xBF" "INE;Nom;Pr\xC3\xA9nom;Date de naissance;Classe\r\n");
        QStringList expected;
        for (int i = 1; i <= 28; ++i) {
            const QString last = QStringLiteral("Élève%1").arg(i, 2, 10, QLatin1Char('0'));
            const QString first = QStringLiteral("Prénom%1").arg(i);
            csv += QStringLiteral("0%1AB;%2;%3;01/01/2015;CM1\r\n").arg(i).arg(last, first).toUtf8();
            expected << first + QLatin1Char(' ') + last;
        }
        QWidget *import = openImport(dir, QStringLiteral("classe.csv"), csv);
        QVERIFY(import);
        QCOMPARE(import->windowTitle(), QStringLiteral("Importer des élèves dans la classe CM1"));
        QCOMPARE(child<QListWidget>(import, QStringLiteral("lstImport"))->count(), 28);
        QVERIFY(!firstPage()->isEnabled());
        QVERIFY(click(import, QStringLiteral("cmdOK")).isEmpty());
        QVERIFY(!window(QStringLiteral("frmImport")));
        QVERIFY(firstPage()->isEnabled());
        std::sort(expected.begin(), expected.end(), &NameChoice::before);
        QCOMPARE(ResultStore::loadPupilNames(QStringLiteral("CM1")), expected);
    }

    // Refused names are shown unticked with their reasons; a name the
    // teacher unticks is not added; the list keeps its order and its names.
    void refusedAndUnticked()
    {
        WorkDir dir;
        writeClass(dir);
        QWidget *import = openImport(dir, QStringLiteral("liste.txt"),
                                     QByteArray("Z\xC3\xA9lie\r\nHugo\r\nL\xC3\xA9" "a/B\r\nAdam\r\nZ\xC3\xA9lie\r\nMarc\r\n"));
        QVERIFY(import);
        QCOMPARE(shownNames(import), QStringList({"Zélie [x]", "Hugo [ ] refusé", "Léa/B [ ] refusé", "Adam [x]",
                                                  "Zélie [ ] refusé", "Marc [x]"}));
        const QString refusals = labelText(import, QStringLiteral("lblRefusés"));
        for (const QString &line : {QStringLiteral("« Hugo » : Ce nom est déjà dans la liste de la classe."),
                                    QString(QStringLiteral("« Léa/B » : ") + pupilNameProblem(QStringLiteral("Léa/B"))),
                                    QStringLiteral("« Zélie » : Ce nom est déjà plus haut dans le fichier.")})
            QVERIFY2(refusals.contains(line), qPrintable(refusals));

        // Marc is unticked with the keyboard, as the teacher would.
        auto *list = child<QListWidget>(import, QStringLiteral("lstImport"));
        list->setFocus();
        list->setCurrentRow(5);
        QTest::keyClick(list, Qt::Key_Space);
        // A refused name cannot be ticked.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(shownNames(import).at(5), QStringLiteral("Marc [ ]"));
        QCOMPARE(shownNames(import).at(1), QStringLiteral("Hugo [ ] refusé"));

        QVERIFY(click(import, QStringLiteral("cmdOK")).isEmpty());
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")),
                 crlf({QStringLiteral("Adam"), QStringLiteral("Hugo"), QStringLiteral("Zélie")}));
    }

    // "&Annuler", or a file dialog left without a file, changes nothing.
    void cancelled()
    {
        WorkDir dir;
        writeClass(dir);
        QWidget *import = openImport(dir, QStringLiteral("liste.txt"), QByteArray("Adam\r\n"));
        QVERIFY(import);
        QVERIFY(click(import, QStringLiteral("cmdAnnuler")).isEmpty());
        QVERIFY(!window(QStringLiteral("frmImport")));
        QVERIFY(firstPage()->isEnabled());
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")), crlf({QStringLiteral("Hugo")}));

        enterPassword(kStartingPassword);
        QVERIFY(chooseFile([] { item(firstPage(), kImportItem)->trigger(); }, QString()).isEmpty());
        QVERIFY(!window(QStringLiteral("frmImport")));
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")), crlf({QStringLiteral("Hugo")}));
    }

    // A file that holds no name, or a spreadsheet's own file, is said so
    // and opens no window.
    void nothingToImport_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank") << QByteArray("\r\n  \r\n") << "Aucun nom d'élève n'a été trouvé dans le fichier";
        QTest::newRow("spreadsheet") << QByteArray("PK\x03\x04rest", 8) << "Ce fichier est un classeur";
    }

    void nothingToImport()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        WorkDir dir;
        writeClass(dir);
        dir.write(QStringLiteral("liste.csv"), bytes);
        openFirstStartPage();
        enterPassword(kStartingPassword);
        const QStringList messages =
            chooseFile([] { item(firstPage(), kImportItem)->trigger(); }, dir.file(QStringLiteral("liste.csv")));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(message), qPrintable(messages[0]));
        QVERIFY(!window(QStringLiteral("frmImport")));
    }

    // The item is a teacher item: enabled by the password when a class is
    // shown, locked again by its use.
    void lockedLikeTheOtherTeacherItems()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QVERIFY(!item(firstPage(), kImportItem)->isEnabled());
        enterPassword(kStartingPassword);
        QVERIFY(item(firstPage(), kImportItem)->isEnabled());
        chooseFile([] { item(firstPage(), kImportItem)->trigger(); }, QString());
        QVERIFY(!item(firstPage(), kImportItem)->isEnabled());
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestPupilImport)
#include "tst_pupilimport.moc"
