// A pupil renamed, or moved to another class: every file bearing the name
// follows, a name already taken is refused, and a failure midway (a file
// that cannot be renamed, a file another computer holds, a full disk)
// leaves every file as it was; from the store and from the menu.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "records/PupilChanges.h"

#include <QComboBox>
#include <QMenu>
#include <QDirIterator>
#include <QLockFile>
#include <QProcess>

#include <optional>

using namespace quillaro;
using namespace testing;

namespace {
const QByteArray kMistakes("date;niveau;produit;essai;juste;erreurs\r\n2026-03-05T09:07:03;4;7x8;1;0;table:7x8\r\n");

// CM1: Hugo, Léa, Zoé; CE2: Léa, Paul; CE1 has no list. Léa and Hugo have
// results and mistakes; Max has a results file and no list; Zed only a
// mistakes record. Léa of CE2 is the default pupil. CM1's work: one piece
// for the class, one for Hugo and Léa, one for Léa alone.
void writeSchool(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CE1"), QStringLiteral("CE2"), QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé")}));
    dir.write(QStringLiteral("ELEVESCE2.txt"), crlf({QStringLiteral("Léa"), QStringLiteral("Paul")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("TRAVAILCM1.txt"), crlf({QStringLiteral("3;2;1;80;05/03/2026;"),
                                                      QStringLiteral("4;6 7;2;90;05/03/2026;Hugo|Léa"),
                                                      QStringLiteral("5;3;1;80;05/03/2026;Léa")}));
    dir.write(QStringLiteral("Léa.txt"), results({resultLine(4, 80), resultLine(7, 100)}));
    dir.write(QStringLiteral("Hugo.txt"), results({resultLine(5, 60)}));
    dir.write(QStringLiteral("Max.txt"), results({resultLine(3, 40)}));
    QDir(dir.path()).mkdir(QStringLiteral("Diagnostic"));
    for (const QString &pupil : {QStringLiteral("Léa"), QStringLiteral("Hugo"), QStringLiteral("Zed")})
        dir.write(QStringLiteral("Diagnostic/%1.csv").arg(pupil), kMistakes + pupil.toUtf8() + "\r\n");
}

// Every file of the folder and its bytes.
QMap<QString, QByteArray> snapshot(const WorkDir &dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(dir.path()).relativeFilePath(it.next());
        files.insert(name, dir.read(name));
    }
    return files;
}

// Makes a folder's entries impossible to rename, even for root, while alive.
class Immutable
{
public:
    explicit Immutable(const QString &folder) : m_folder(folder)
    {
        m_set = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}) == 0;
    }
    ~Immutable()
    {
        if (m_set)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_folder});
    }
    bool isSet() const { return m_set; }

private:
    QString m_folder;
    bool m_set = false;
};

// The ways a change fails midway.
enum class Failure { None, Immutable, Locked, FullDisk };

} // namespace

Q_DECLARE_METATYPE(Failure)

namespace {
// Runs `change` while the failure holds.
template<class Change>
PupilChanges::Outcome failing(const WorkDir &dir, Failure failure, const QString &file, Change change)
{
    std::optional<Immutable> immutable;
    std::unique_ptr<QLockFile> held;
    std::optional<FileSizeLimit> limit;
    switch (failure) {
    case Failure::None: break;
    case Failure::Immutable:
        immutable.emplace(dir.file(file));
        if (!immutable->isSet())
            return {false, QStringLiteral("<chattr>")};
        break;
    case Failure::Locked:
        ResultStore::setLockWait(200);
        held = std::make_unique<QLockFile>(dir.file(file + QStringLiteral(".lock")));
        if (!held->tryLock(0))
            return {false, QStringLiteral("<lock>")};
        break;
    case Failure::FullDisk: limit.emplace(1); break;
    }
    const PupilChanges::Outcome outcome = change();
    ResultStore::setLockWait(5000);
    return outcome;
}

QWidget *openWithPassword(const WorkDir &dir, const QStringList &defaultPupil)
{
    writeSchool(dir);
    dir.write(QStringLiteral("DEFAUT.txt"), crlf(defaultPupil));
    openFirstStartPage();
    click(firstPage(), QStringLiteral("cmdSuite"));
    enterPassword(kStartingPassword);
    return firstPage();
}
} // namespace

class TestPupilChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup() { closeAllWindows(); }

    // Léa of CM1 and CE2 becomes "Léa Martin": her results and mistakes
    // keep their bytes under the new name, both lists hold the new name at
    // its place, the default pupil follows.
    void renameEverywhere()
    {
        WorkDir dir;
        writeSchool(dir);
        const QMap<QString, QByteArray> before = snapshot(dir);
        const PupilChanges::Outcome outcome = PupilChanges::rename(QStringLiteral("Léa"), QStringLiteral("Adèle"));
        QVERIFY2(outcome.ok, qPrintable(outcome.problem));

        QMap<QString, QByteArray> expected = before;
        expected.insert(QStringLiteral("Adèle.txt"), expected.take(QStringLiteral("Léa.txt")));
        expected.insert(QStringLiteral("Diagnostic/Adèle.csv"), expected.take(QStringLiteral("Diagnostic/Léa.csv")));
        expected.insert(QStringLiteral("ELEVESCM1.txt"),
                        crlf({QStringLiteral("Adèle"), QStringLiteral("Hugo"), QStringLiteral("Zoé")}));
        expected.insert(QStringLiteral("ELEVESCE2.txt"), crlf({QStringLiteral("Adèle"), QStringLiteral("Paul")}));
        expected.insert(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("Adèle")}));
        expected.insert(QStringLiteral("TRAVAILCM1.txt"), crlf({QStringLiteral("3;2;1;80;05/03/2026;"),
                                                                QStringLiteral("4;6 7;2;90;05/03/2026;Hugo|Adèle"),
                                                                QStringLiteral("5;3;1;80;05/03/2026;Adèle")}));
        QCOMPARE(snapshot(dir), expected);
    }

    // A name that is another pupil's (in a list, or a file of its own) or
    // that the name rules refuse is refused, and nothing changes.
    void renameRefused_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("problem");
        QTest::newRow("in the same class") << "Hugo" << "« Hugo » est déjà le nom d'un élève de la classe CM1.";
        QTest::newRow("in another class") << "Paul" << "« Paul » est déjà le nom d'un élève de la classe CE2.";
        QTest::newRow("a results file") << "Max" << "« Max » est déjà le nom d'un élève : le fichier « Max.txt » existe.";
        QTest::newRow("a mistakes record") << "Zed"
                                           << "« Zed » est déjà le nom d'un élève : le fichier « Diagnostic/Zed.csv » existe.";
        QTest::newRow("a store's own file") << "DEFAUT" << pupilNameProblem(QStringLiteral("DEFAUT"));
        QTest::newRow("a forbidden character") << "Léa/B" << pupilNameProblem(QStringLiteral("Léa/B"));
        QTest::newRow("empty") << "" << pupilNameProblem(QString());
        const QString tooLong(maxNameLength + 1, QLatin1Char('x'));
        QTest::newRow("too long") << tooLong << nameLengthProblem(tooLong);
    }

    void renameRefused()
    {
        QFETCH(QString, newName);
        QFETCH(QString, problem);
        WorkDir dir;
        writeSchool(dir);
        const QMap<QString, QByteArray> before = snapshot(dir);
        QVERIFY(!problem.isEmpty());
        QCOMPARE(PupilChanges::renameProblem(QStringLiteral("Léa"), newName), problem);
        const PupilChanges::Outcome outcome = PupilChanges::rename(QStringLiteral("Léa"), newName);
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.problem, problem);
        QCOMPARE(snapshot(dir), before);
    }

    // A failure midway undoes what was already done: every file is as before.
    void renameFailsMidway_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("file");
        QTest::newRow("the mistakes record cannot be renamed") << Failure::Immutable << "Diagnostic";
        QTest::newRow("another computer holds the mistakes record") << Failure::Locked << "Diagnostic/Léa.csv";
        QTest::newRow("another computer holds a list") << Failure::Locked << "ELEVESCE2.txt";
        QTest::newRow("another computer holds DEFAUT.txt") << Failure::Locked << "DEFAUT.txt";
        QTest::newRow("another computer holds the class's work") << Failure::Locked << "TRAVAILCM1.txt";
        QTest::newRow("full disk") << Failure::FullDisk << "";
    }

    void renameFailsMidway()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, file);
        WorkDir dir;
        writeSchool(dir);
        const QMap<QString, QByteArray> before = snapshot(dir);
        const PupilChanges::Outcome outcome = failing(dir, failure, file, [] {
            return PupilChanges::rename(QStringLiteral("Léa"), QStringLiteral("Adèle"));
        });
        if (outcome.problem == QLatin1String("<chattr>"))
            QSKIP("chattr +i is not possible here (not root, or a file system without it)");
        QVERIFY(!outcome.ok);
        // Another computer's lock is said as such; nothing was left changed.
        QCOMPARE(outcome.problem == ResultStore::busyReason(), failure == Failure::Locked);
        QVERIFY2(failure == Failure::Locked || outcome.problem.endsWith(QStringLiteral("rien n'a été modifié.")),
                 qPrintable(outcome.problem));
        QCOMPARE(snapshot(dir), before);
    }

    // From the menu: the current name is offered selected; the new name
    // reaches both start pages; a clash keeps the dialog open.
    void renameFromTheMenu()
    {
        WorkDir dir;
        openWithPassword(dir, {QStringLiteral("CE2"), QStringLiteral("Léa")});
        QVERIFY(item(firstPage(), QStringLiteral("mnuRenommerElève"))->isEnabled());
        trigger(firstPage(), QStringLiteral("mnuRenommerElève"));
        QWidget *dialog = window(QStringLiteral("frmRenommer"));
        QVERIFY(dialog);
        QVERIFY(!firstPage()->isEnabled());
        QVERIFY(!item(firstPage(), QStringLiteral("mnuRenommerElève"))->isEnabled());
        auto *name = child<QLineEdit>(dialog, QStringLiteral("txtNom"));
        QCOMPARE(name->text(), QStringLiteral("Léa"));
        QCOMPARE(name->selectedText(), QStringLiteral("Léa"));

        typeInto(name, QStringLiteral("Hugo"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")),
                 QStringList{QStringLiteral("L'élève n'a pas été renommé : « Hugo » est déjà le nom d'un élève de la "
                                            "classe CM1.")});
        QVERIFY(window(QStringLiteral("frmRenommer")));

        name->selectAll();
        typeInto(name, QStringLiteral("Léa Martin"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
        QVERIFY(!window(QStringLiteral("frmRenommer")));
        QVERIFY(firstPage()->isEnabled());
        QCOMPARE(dir.read(QStringLiteral("Léa Martin.txt")), results({resultLine(4, 80), resultLine(7, 100)}));
        QVERIFY(!dir.exists(QStringLiteral("Léa.txt")));
        for (QWidget *page : {firstPage(), window(QStringLiteral("frmSuite"))}) {
            QCOMPARE(labelText(page, QStringLiteral("lblNomElève")), QStringLiteral("Léa Martin"));
            QCOMPARE(labelText(page, QStringLiteral("lblClasse")), QStringLiteral("CE2"));
        }
        QVERIFY(item(firstPage(), QStringLiteral("mnuLectRésultElève"))->isEnabled());
    }

    // "&Annuler" changes nothing; an exercise open on this computer, which
    // would write under the old name, stops the renaming.
    void renameCancelledOrRefused()
    {
        WorkDir dir;
        openWithPassword(dir, {QStringLiteral("CE2"), QStringLiteral("Léa")});
        const QMap<QString, QByteArray> before = snapshot(dir);
        trigger(firstPage(), QStringLiteral("mnuRenommerElève"));
        QWidget *dialog = window(QStringLiteral("frmRenommer"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtNom")), QStringLiteral("Adèle"));
        QCOMPARE(click(dialog, QStringLiteral("cmdAnnuler")), QStringList());
        QVERIFY(!window(QStringLiteral("frmRenommer")));
        QCOMPARE(snapshot(dir), before);

        click(firstPage(), QStringLiteral("cmd4"));
        QVERIFY(window(QStringLiteral("frmCalcProdSans")));
        enterPassword(kStartingPassword);
        trigger(firstPage(), QStringLiteral("mnuRenommerElève"));
        dialog = window(QStringLiteral("frmRenommer"));
        typeInto(child<QLineEdit>(dialog, QStringLiteral("txtNom")), QStringLiteral("Adèle"));
        const QStringList messages = click(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Fermez d'abord les exercices ouverts")), qPrintable(messages[0]));
        QCOMPARE(snapshot(dir), before);
    }

    // Léa leaves CM1 for CE1 (which had no list): both lists change, the
    // default pupil follows, the results and mistakes stay as they are.
    void move()
    {
        WorkDir dir;
        writeSchool(dir);
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
        QMap<QString, QByteArray> expected = snapshot(dir);
        const PupilChanges::Outcome outcome =
            PupilChanges::move(QStringLiteral("Léa"), QStringLiteral("CM1"), QStringLiteral("CE1"));
        QVERIFY2(outcome.ok, qPrintable(outcome.problem));
        expected.insert(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Hugo"), QStringLiteral("Zoé")}));
        expected.insert(QStringLiteral("ELEVESCE1.txt"), crlf({QStringLiteral("Léa")}));
        expected.insert(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE1"), QStringLiteral("Léa")}));
        // The old class's work no longer names her; what was set for her alone goes.
        expected.insert(QStringLiteral("TRAVAILCM1.txt"),
                        crlf({QStringLiteral("3;2;1;80;05/03/2026;"), QStringLiteral("4;6 7;2;90;05/03/2026;Hugo")}));
        QCOMPARE(snapshot(dir), expected);
    }

    // The default pupil follows only when it named this pupil in the class
    // she leaves; a class left empty keeps its place in CLASSES.txt.
    void moveDefaultPupilAndLastPupil()
    {
        WorkDir dir;
        writeSchool(dir); // Léa of CE2 is the default pupil
        PupilChanges::Outcome outcome =
            PupilChanges::move(QStringLiteral("Léa"), QStringLiteral("CM1"), QStringLiteral("CE1"));
        QVERIFY2(outcome.ok, qPrintable(outcome.problem));
        QCOMPARE(dir.read(QStringLiteral("DEFAUT.txt")), crlf({QStringLiteral("CE2"), QStringLiteral("Léa")}));

        outcome = PupilChanges::move(QStringLiteral("Léa"), QStringLiteral("CE1"), QStringLiteral("CM1"));
        QVERIFY2(outcome.ok, qPrintable(outcome.problem));
        QVERIFY(!dir.exists(QStringLiteral("ELEVESCE1.txt")));
        QCOMPARE(dir.read(QStringLiteral("CLASSES.txt")),
                 crlf({QStringLiteral("CE1"), QStringLiteral("CE2"), QStringLiteral("CM1")}));
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")),
                 crlf({QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé")}));
    }

    void moveFailsMidway_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("file");
        QTest::newRow("another computer holds the new class's list") << Failure::Locked << "ELEVESCE1.txt";
        QTest::newRow("another computer holds the old class's list") << Failure::Locked << "ELEVESCM1.txt";
        QTest::newRow("another computer holds DEFAUT.txt") << Failure::Locked << "DEFAUT.txt";
        QTest::newRow("full disk") << Failure::FullDisk << "";
    }

    void moveFailsMidway()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, file);
        WorkDir dir;
        writeSchool(dir);
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
        const QMap<QString, QByteArray> before = snapshot(dir);
        const PupilChanges::Outcome outcome = failing(dir, failure, file, [] {
            return PupilChanges::move(QStringLiteral("Léa"), QStringLiteral("CM1"), QStringLiteral("CE1"));
        });
        QVERIFY(!outcome.ok);
        // Another computer's lock is said as such; nothing was left changed.
        QCOMPARE(outcome.problem == ResultStore::busyReason(), failure == Failure::Locked);
        QVERIFY2(failure == Failure::Locked || outcome.problem.endsWith(QStringLiteral("rien n'a été modifié.")),
                 qPrintable(outcome.problem));
        QCOMPARE(snapshot(dir), before);
    }

    // From the menu: the other classes, in order; the pupil stays shown, in
    // the class she joined, on both pages.
    void moveFromTheMenu()
    {
        WorkDir dir;
        openWithPassword(dir, {QStringLiteral("CM1"), QStringLiteral("Léa")});
        QVERIFY(item(firstPage(), QStringLiteral("mnuChangerClasse"))->isEnabled());
        trigger(firstPage(), QStringLiteral("mnuChangerClasse"));
        QWidget *dialog = window(QStringLiteral("frmChangerClasse"));
        QVERIFY(dialog);
        QVERIFY(!firstPage()->isEnabled());
        auto *classes = child<QComboBox>(dialog, QStringLiteral("cboClasse"));
        QStringList offered;
        for (int i = 0; i < classes->count(); ++i)
            offered << classes->itemText(i);
        QCOMPARE(offered, QStringList({QStringLiteral("CE1"), QStringLiteral("CE2")}));
        classes->setFocus();
        QTest::keyClick(classes, Qt::Key_Down);
        QCOMPARE(classes->currentText(), QStringLiteral("CE2"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
        QVERIFY(!window(QStringLiteral("frmChangerClasse")));
        QVERIFY(firstPage()->isEnabled());
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")), crlf({QStringLiteral("Hugo"), QStringLiteral("Zoé")}));
        QCOMPARE(dir.read(QStringLiteral("ELEVESCE2.txt")), crlf({QStringLiteral("Léa"), QStringLiteral("Paul")}));
        QCOMPARE(dir.read(QStringLiteral("DEFAUT.txt")), crlf({QStringLiteral("CE2"), QStringLiteral("Léa")}));
        for (QWidget *page : {firstPage(), window(QStringLiteral("frmSuite"))}) {
            QCOMPARE(labelText(page, QStringLiteral("lblNomElève")), QStringLiteral("Léa"));
            QCOMPARE(labelText(page, QStringLiteral("lblClasse")), QStringLiteral("CE2"));
        }
    }

    // With no other class there is nowhere to go: the teacher is told how
    // to add one.
    void moveWithoutOtherClass()
    {
        WorkDir dir;
        openWithPassword(dir, {QStringLiteral("CM1"), QStringLiteral("Léa")});
        dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
        const QStringList messages = trigger(firstPage(), QStringLiteral("mnuChangerClasse"));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith(QStringLiteral("Il n'y a pas d'autre classe")), qPrintable(messages[0]));
        QVERIFY(!window(QStringLiteral("frmChangerClasse")));
    }

    // The four items of a class's year sit after the other teacher items,
    // and the password unlocks them when a pupil is shown.
    void menuItems()
    {
        WorkDir dir;
        openWithPassword(dir, {QStringLiteral("CM1"), QStringLiteral("Léa")});
        const QStringList year{QStringLiteral("mnuImporterElèves"), QStringLiteral("mnuRenommerElève"),
                               QStringLiteral("mnuChangerClasse"), QStringLiteral("mnuArchiverClasse")};
        QStringList names;
        for (QAction *action : firstPage()->findChild<QMenu *>(QStringLiteral("mnuElèves"))->actions())
            names << action->objectName();
        QCOMPARE(names.mid(names.size() - 4), year);
        QCOMPARE(enabledItems(firstPage(), year), year);
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestPupilChanges)
#include "tst_pupilchanges.moc"
