// The record files under hostile conditions: a process killed in the middle
// of a rewrite, a working directory where nothing can be written, files or
// the working directory itself missing, and lists of 2,000 names. Every
// operation either works or answers that it failed, and nothing is lost.

#include "TeacherFixtures.h"
#include "TestSupport.h"

#include "core/Shell.h"
#include "app/StartPages.h"
#include "app/Startup.h"
#include "core/TeacherLock.h"
#include "records/ResultStore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillaro;
using namespace quillaro::ResultStore;

namespace {

const QString className = QStringLiteral("CM1 A");

// Two lists of 2,000 different names and sizes: a file holding anything
// else than one of them whole (empty, cut, mixed) is caught.
QStringList bigList(char which)
{
    QStringList names;
    names.reserve(2000);
    for (int i = 1; i <= 2000; ++i)
        names << (which == 'A' ? QStringLiteral("Élève A%1").arg(i, 4, 10, QLatin1Char('0'))
                               : QStringLiteral("Pupille au nom bien plus long B%1").arg(i, 4, 10, QLatin1Char('0')));
    return names;
}

QByteArray listBytes(const QStringList &names)
{
    QByteArray bytes;
    for (const QString &name : names)
        bytes += name.toLatin1() + "\r\n";  // these names are Latin-1, the same bytes in Windows-1252
    return bytes;
}

ResultRecord someRecord()
{
    ResultRecord record;
    record.level = 12;
    record.score = 84;
    record.date = QDate(2007, 3, 5);
    record.tables.chosen[2] = record.tables.chosen[7] = true;
    return record;
}

// Child process modes: the test program runs itself with one of these as
// its first argument and the working directory as its second.
const char *const rewriteMode = "--rewrite-lists";
const char *const appendMode = "--append-results";

// Rewrites the list of the class forever, alternating between the two big
// lists; says "ready" once the first list is there.
[[noreturn]] void rewriteForever()
{
    const QStringList lists[2] = {bigList('A'), bigList('B')};
    for (long i = 0;; ++i) {
        if (!savePupilNames(className, lists[i % 2]))
            std::_Exit(3);
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

// Appends the same record forever.
[[noreturn]] void appendForever()
{
    const ResultRecord record = someRecord();
    for (long i = 0;; ++i) {
        if (!appendResult(QStringLiteral("Léa"), record))
            std::_Exit(3);
        if (i == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}

// Every file of the directory, by name, with its content.
QMap<QString, QByteArray> snapshot(const QString &path)
{
    QMap<QString, QByteArray> files;
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

// While alive, the working directory takes no writes: its mode is read
// only (which stops anyone but root) and no file may grow (which stops
// root too).
class NothingWritable
{
public:
    explicit NothingWritable(const QString &path) : m_path(path.toLocal8Bit())
    {
        ::chmod(m_path.constData(), 0555);
    }
    ~NothingWritable() { ::chmod(m_path.constData(), 0700); }

private:
    QByteArray m_path;
    testing::FileSizeLimit m_limit{0};
};

enum class Operation {
    SaveClasses,
    SavePupils,
    SavePupilsOfNewClass,
    AppendToExisting,
    AppendToNew,
    SaveDefault,
    RemoveDefault,
    RemovePupil,
    RemoveOnlyPupil,
    RemoveClass,
    DeleteResults,
    DeletePupilList,
};

// The store every operation starts from.
void fillStore(const testing::WorkDir &dir)
{
    dir.write("CLASSES.txt", "CM1 A\r\nCE2\r\n");
    dir.write("ELEVESCM1 A.txt", "L\xE9" "a\r\nTom\r\n");
    dir.write("ELEVESCE2.txt", "Zo\xE9\r\n");
    dir.write(QStringLiteral("Léa.txt"), formatResultLine(someRecord()).toLatin1() + "\r\n\r\n");
    dir.write("DEFAUT.txt", "CM1 A\r\nTom\r\n");
}

// Runs the operation; answers whether it says it worked, and the files it
// should leave when it did (name -> content; an empty content means the
// file is gone).
bool run(Operation operation, QString *error, QMap<QString, QByteArray> *expected)
{
    const QString lea = QStringLiteral("Léa.txt");
    switch (operation) {
    case Operation::SaveClasses:
        expected->insert("CLASSES.txt", "CM1 A\r\nCE2\r\nCM2\r\n");
        return saveClassNames({"CM1 A", "CE2", "CM2"});
    case Operation::SavePupils:
        expected->insert("ELEVESCM1 A.txt", "L\xE9" "a\r\nTom\r\nNo\xE9\r\n");
        return savePupilNames(className, {"Léa", "Tom", "Noé"});
    case Operation::SavePupilsOfNewClass:
        expected->insert("ELEVESCM2.txt", "Tom\r\n");
        return savePupilNames("CM2", {"Tom"});
    case Operation::AppendToExisting: {
        const QByteArray pair = formatResultLine(someRecord()).toLatin1() + "\r\n\r\n";
        expected->insert(lea, pair + pair);
        return appendResult("Léa", someRecord(), error);
    }
    case Operation::AppendToNew:
        expected->insert("Tom.txt", formatResultLine(someRecord()).toLatin1() + "\r\n\r\n");
        return appendResult("Tom", someRecord(), error);
    case Operation::SaveDefault:
        expected->insert("DEFAUT.txt", "CE2\r\nZo\xE9\r\n");
        return saveDefaultPupil("CE2", "Zoé");
    case Operation::RemoveDefault:
        expected->insert("DEFAUT.txt", {});
        removeDefaultPupil();
        return !QFileInfo::exists("DEFAUT.txt");
    case Operation::RemovePupil:
        expected->insert("ELEVESCM1 A.txt", "Tom\r\n");
        removePupilFromClass(className, "Léa");
        return loadPupilNames(className) == QStringList{"Tom"};
    case Operation::RemoveOnlyPupil:
        expected->insert("ELEVESCE2.txt", {});
        return removePupilFromClass("CE2", "Zoé");
    case Operation::RemoveClass:
        expected->insert("CLASSES.txt", "CM1 A\r\n");
        removeClass("CE2");
        return loadClassNames() == QStringList{"CM1 A"};
    case Operation::DeleteResults:
        expected->insert(lea, {});
        return deleteResults("Léa");
    case Operation::DeletePupilList:
        expected->insert("ELEVESCE2.txt", {});
        return deletePupilList("CE2");
    }
    return false;
}

void addOperationRows()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("save the class list") << Operation::SaveClasses;
    QTest::newRow("save a pupil list") << Operation::SavePupils;
    QTest::newRow("save the pupil list of a new class") << Operation::SavePupilsOfNewClass;
    QTest::newRow("append a result") << Operation::AppendToExisting;
    QTest::newRow("append the first result of a pupil") << Operation::AppendToNew;
    QTest::newRow("save the default pupil") << Operation::SaveDefault;
    QTest::newRow("remove the default pupil") << Operation::RemoveDefault;
    QTest::newRow("remove a pupil from a class") << Operation::RemovePupil;
    QTest::newRow("remove the only pupil of a class") << Operation::RemoveOnlyPupil;
    QTest::newRow("remove a class") << Operation::RemoveClass;
    QTest::newRow("delete results") << Operation::DeleteResults;
    QTest::newRow("delete a pupil list") << Operation::DeletePupilList;
}

} // namespace

Q_DECLARE_METATYPE(Operation)

class TestRobustness : public QObject
{
    Q_OBJECT

    // Starts this program in a child mode in the directory and waits until
    // it has written once.
    static bool startChild(QProcess &child, const char *mode, const QString &path)
    {
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QString::fromLatin1(mode), path});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start();
        return child.waitForStarted(10000) && child.waitForReadyRead(10000)
               && child.readAll().startsWith("ready");
    }

    static void kill(QProcess &child)
    {
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

private Q_SLOTS:
    void cleanup() { testing::closeAllWindows(); }

    void killDuringListRewrite_data()
    {
        QTest::addColumn<int>("delayMicroseconds");
        for (const int us : {0, 150, 400, 700, 1000, 1500, 2300, 3100, 4700, 6000, 8900, 12000, 17000, 25000})
            QTest::addRow("after %d us", us) << us;
    }
    void killDuringListRewrite()
    {
        QFETCH(int, delayMicroseconds);
        testing::WorkDir dir;
        const QByteArray a = listBytes(bigList('A'));
        const QByteArray b = listBytes(bigList('B'));
        // Several kills per delay: each lands at its own moment of the loop.
        for (int round = 0; round < 4; ++round) {
            QProcess child;
            QVERIFY(startChild(child, rewriteMode, dir.path()));
            ::usleep(useconds_t(delayMicroseconds + round * 97));
            kill(child);
            const QByteArray list = dir.read("ELEVESCM1 A.txt");
            QVERIFY2(list == a || list == b,
                     qPrintable(QStringLiteral("list of %1 bytes after the kill").arg(list.size())));
            const QStringList names = loadPupilNames(className);
            QVERIFY(names == bigList('A') || names == bigList('B'));
        }
    }

    void killDuringAppend()
    {
        testing::WorkDir dir;
        const QByteArray pair = formatResultLine(someRecord()).toLatin1() + "\r\n\r\n";
        for (const int us : {0, 300, 1000, 2500, 5000, 9000}) {
            QProcess child;
            QVERIFY(startChild(child, appendMode, dir.path()));
            ::usleep(useconds_t(us));
            kill(child);
            // Only whole records: every line a result line or empty, in pairs.
            const QByteArray results = dir.read(QStringLiteral("Léa.txt"));
            QVERIFY(!results.isEmpty());
            QCOMPARE(results.size() % pair.size(), 0);
            QCOMPARE(results, pair.repeated(results.size() / pair.size()));
        }
    }

    // Nothing can be written: each operation either does its work or
    // answers that it failed and leaves every file as it was; none leaves
    // an empty file behind, and reading still works.
    void readOnlyWorkingDirectory_data() { addOperationRows(); }
    void readOnlyWorkingDirectory()
    {
        QFETCH(Operation, operation);
        testing::WorkDir dir;
        fillStore(dir);
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        QString error;
        QMap<QString, QByteArray> expected;
        bool worked = false;
        {
            NothingWritable blocked(dir.path());
            worked = run(operation, &error, &expected);
            QCOMPARE(loadPupilNames("CE2").isEmpty(), operation == Operation::RemoveOnlyPupil
                                                             || operation == Operation::DeletePupilList);
            QCOMPARE(readResultLines("Léa").isEmpty(), operation == Operation::DeleteResults);
        }
        const QMap<QString, QByteArray> after = snapshot(dir.path());
        if (worked) {
            QMap<QString, QByteArray> wanted = before;
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                if (it.value().isEmpty())
                    wanted.remove(it.key());
                else
                    wanted.insert(it.key(), it.value());
            }
            QCOMPARE(after, wanted);
        } else {
            QCOMPARE(after, before);
        }
        if (operation == Operation::AppendToExisting || operation == Operation::AppendToNew) {
            QCOMPARE(worked, error.isEmpty());
            if (!worked)
                QVERIFY(error.startsWith(QStringLiteral("Le résultat n'a pas été enregistré")));
        }
    }

    // The working directory was removed while the program ran: nothing can
    // be read or written, and every operation says so or does nothing.
    void missingWorkingDirectory_data() { addOperationRows(); }
    void missingWorkingDirectory()
    {
        QFETCH(Operation, operation);
        testing::WorkDir dir;
        fillStore(dir);
        QVERIFY(QDir(dir.path()).removeRecursively());
        QString error;
        QMap<QString, QByteArray> expected;
        const bool worked = run(operation, &error, &expected);
        // Only deletions may answer that the file is gone: it is.
        const bool deletion = operation == Operation::RemoveDefault || operation == Operation::DeleteResults
                              || operation == Operation::DeletePupilList;
        QCOMPARE(worked, deletion);
        if (operation == Operation::AppendToExisting || operation == Operation::AppendToNew)
            QVERIFY(error.startsWith(QStringLiteral("Le résultat n'a pas été enregistré")));
        QVERIFY(loadClassNames().isEmpty());
        QVERIFY(loadPupilNames(className).isEmpty());
        QVERIFY(!loadDefaultPupil());
        QVERIFY(!hasResults("Léa"));
        QVERIFY(readResultLines("Léa").isEmpty());
        QVERIFY(!QDir(dir.path()).exists());
    }

    // One file of the store is missing while the others name it.
    void missingFile_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("class list") << "CLASSES.txt";
        QTest::newRow("pupil list") << "ELEVESCM1 A.txt";
        QTest::newRow("results") << "Léa.txt";
        QTest::newRow("default pupil") << "DEFAUT.txt";
    }
    void missingFile()
    {
        QFETCH(QString, missing);
        testing::WorkDir dir;
        fillStore(dir);
        QVERIFY(QFile::remove(missing));
        QMap<QString, QByteArray> files = snapshot(dir.path());

        // Deleting what is missing succeeds and creates nothing.
        QVERIFY(!removePupilFromClass("CM1 B", "Léa"));
        removeClass("CM2");
        QVERIFY(deleteResults("Noé"));
        QVERIFY(deletePupilList("CM2"));
        QCOMPARE(snapshot(dir.path()), files);

        // Deleting one pupil's results, then a whole class, as the
        // deletions do it; the missing file stays missing.
        deleteResults("Léa");
        if (removePupilFromClass(className, "Léa"))
            removeClass(className);
        QVERIFY(!loadPupilNames(className).contains("Léa"));
        for (const QString &pupil : loadPupilNames(className))
            QVERIFY(deleteResults(pupil));
        QVERIFY(deletePupilList(className));
        removeClass(className);
        QVERIFY(!loadClassNames().contains(className));
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(loadPupilNames("CE2"), QStringList{"Zoé"});
        QCOMPARE(QFileInfo::exists("CLASSES.txt"), missing != "CLASSES.txt");

        // The results of a pupil whose file is missing read as none, and a
        // first result creates it.
        QVERIFY(readResultsText("Tom").isEmpty());
        QVERIFY(appendResult("Tom", someRecord()));
        QCOMPARE(readResultLines("Tom").size(), 2);
    }

    // A folder standing where a file of the store should be: every reader
    // sees no file, and every writer fails without touching it.
    void folderInPlaceOfAFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("class list") << "CLASSES.txt";
        QTest::newRow("pupil list") << "ELEVESCM1 A.txt";
        QTest::newRow("results") << "Tom.txt";
        QTest::newRow("default pupil") << "DEFAUT.txt";
    }
    void folderInPlaceOfAFile()
    {
        QFETCH(QString, folder);
        testing::WorkDir dir;
        QVERIFY(QDir(dir.path()).mkpath(folder + "/inside"));
        QVERIFY(loadClassNames().isEmpty());
        QVERIFY(loadPupilNames(className).isEmpty());
        QVERIFY(!loadDefaultPupil());
        QVERIFY(readResultLines("Tom").isEmpty());
        QString error;
        const bool appended = appendResult("Tom", someRecord(), &error);
        QCOMPARE(appended, folder != "Tom.txt");
        QCOMPARE(error.isEmpty(), appended);
        QCOMPARE(saveClassNames({"CM1 A"}), folder != "CLASSES.txt");
        QCOMPARE(savePupilNames(className, {"Tom"}), folder != "ELEVESCM1 A.txt");
        QCOMPARE(saveDefaultPupil(className, "Tom"), folder != "DEFAUT.txt");
        QVERIFY(QFileInfo(folder + "/inside").isDir());
    }

    // The Options items of the first start page, where nothing can be
    // written: "DEFAUT.txt" stays as it was and the teacher is told.
    void defaultPupilItemsSayWhatFailed_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("message");
        QTest::newRow("set, nothing writable")
            << "mnuEleveDefaut" << "Léa"
            << "L'élève par défaut n'a pas été enregistré : le fichier « DEFAUT.txt » n'a pas pu être écrit "
               "(dossier protégé ou disque plein ?).";
        QTest::newRow("set, no pupil shown")
            << "mnuEleveDefaut" << ""
            << "L'élève par défaut n'a pas été enregistré : Le nom de l'élève ne peut pas être vide.";
    }
    void defaultPupilItemsSayWhatFailed()
    {
        QFETCH(QString, item);
        QFETCH(QString, pupil);
        QFETCH(QString, message);
        testing::WorkDir dir;
        fillStore(dir);
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        first->pupilLabel()->setText(pupil);
        first->item(item)->setEnabled(true);
        QStringList boxes;
        {
            NothingWritable blocked(dir.path());
            boxes = testing::withMessageBoxes([&] { first->item(item)->trigger(); });
        }
        QCOMPARE(boxes, QStringList{message});
        QCOMPARE(dir.read("DEFAUT.txt"), QByteArray("CM1 A\r\nTom\r\n"));
    }

    // "DEFAUT.txt" cannot be deleted (a folder stands in its place, which
    // stops root too): the teacher is told.
    void removingTheDefaultPupilSaysWhatFailed()
    {
        testing::WorkDir dir;
        QVERIFY(QDir(dir.path()).mkpath("DEFAUT.txt/inside"));
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        first->item("mnuEnleverEleveDefaut")->setEnabled(true);
        const QStringList boxes
            = testing::withMessageBoxes([&] { first->item("mnuEnleverEleveDefaut")->trigger(); });
        QCOMPARE(boxes, QStringList{"L'élève par défaut n'a pas été enlevé : le fichier « DEFAUT.txt » "
                                    "n'a pas pu être supprimé (dossier protégé ?)."});
        QVERIFY(QFileInfo("DEFAUT.txt/inside").isDir());
    }

    // OK in the class and pupil dialogs where nothing can be written: the
    // choice holds for this run, the list file stays as it was, and the
    // teacher is told that the list was not kept.
    void choiceDialogsSayWhenTheListIsNotSaved_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("class") << "mnuEntChoixClasse" << "frmEntréeChoixClasse" << "lblClasse" << "CLASSES.txt"
                               << "La liste des classes n'a pas été enregistrée : le fichier « CLASSES.txt » "
                                  "n'a pas pu être écrit (dossier protégé ou disque plein ?).";
        QTest::newRow("pupil") << "mnuEntChoixElève" << "frmEntréeChoixElève" << "lblNomElève"
                               << "ELEVESCM1 A.txt"
                               << "La liste des élèves n'a pas été enregistrée : le fichier « ELEVESCM1 A.txt » "
                                  "n'a pas pu être écrit (dossier protégé ou disque plein ?).";
    }
    void choiceDialogsSayWhenTheListIsNotSaved()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, dialogName);
        QFETCH(QString, label);
        QFETCH(QString, file);
        QFETCH(QString, message);
        testing::WorkDir dir;
        fillStore(dir);
        const QMap<QString, QByteArray> before = snapshot(dir.path());
        openFirstStartPage();
        QWidget *first = testing::firstPage();
        QCOMPARE(testing::trigger(first, menuItem), QStringList());
        QWidget *dialog = testing::window(dialogName);
        QVERIFY(dialog);
        testing::typeInto(testing::comboText(dialog), QStringLiteral("Noé"));
        QCOMPARE(testing::click(dialog, QStringLiteral("cmdAjouter")), QStringList());
        testing::clickEntry(testing::comboList(dialog), QStringLiteral("Noé"));
        QStringList boxes;
        {
            NothingWritable blocked(dir.path());
            boxes = testing::click(dialog, QStringLiteral("cmdOK"));
        }
        QCOMPARE(boxes, QStringList{message});
        QTRY_VERIFY(!testing::window(dialogName));
        QCOMPARE(testing::labelText(first, label), QStringLiteral("Noé"));
        QCOMPARE(snapshot(dir.path()), before);
        QVERIFY(!dir.read(file).isEmpty());
    }

    // Deletions that cannot delete or rewrite a file say which, after
    // doing all they can.
    void deletionsSayWhatWasLeft_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("folderInstead");  // a folder where this file would be
        QTest::addColumn<bool>("blockWrites");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("left");  // files still there afterwards
        const QString start = QStringLiteral("Tout n'a pas pu être effacé ; ces fichiers n'ont pas pu être "
                                             "supprimés ou réécrits (dossier protégé ?) : ");
        QTest::newRow("pupil, list not rewritten")
            << "mnuSupRésultElevChoisi" << "" << true << start + "« ELEVESCM1 A.txt »."
            << QStringList{"CLASSES.txt", "DEFAUT.txt", "ELEVESCE2.txt", "ELEVESCM1 A.txt", "Léa.txt"};
        QTest::newRow("pupil, results not deleted")
            << "mnuSupRésultElevChoisi" << "Tom.txt" << false << start + "« Tom.txt »."
            << QStringList{"CLASSES.txt", "DEFAUT.txt", "ELEVESCE2.txt", "ELEVESCM1 A.txt", "Léa.txt"};
        QTest::newRow("class, results not deleted")
            << "mnuSuppRésultatsElèves" << "Tom.txt" << false << start + "« Tom.txt »."
            << QStringList{"CLASSES.txt", "DEFAUT.txt", "ELEVESCE2.txt"};
        QTest::newRow("class, class list not rewritten")
            << "mnuSuppRésultatsElèves" << "" << true << start + "« CLASSES.txt »."
            << QStringList{"CLASSES.txt", "DEFAUT.txt", "ELEVESCE2.txt"};
    }
    void deletionsSayWhatWasLeft()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, folderInstead);
        QFETCH(bool, blockWrites);
        QFETCH(QString, message);
        QFETCH(QStringList, left);
        testing::WorkDir dir;
        fillStore(dir);
        if (!folderInstead.isEmpty()) {
            QFile::remove(folderInstead);
            QVERIFY(QDir(dir.path()).mkpath(folderInstead + "/inside"));
        }
        openFirstStartPage();
        StartPage *first = Shell::firstPage();
        first->pupilLabel()->setText(QStringLiteral("Tom"));
        TeacherLock::unlock();
        QStringList boxes;
        {
            std::optional<testing::FileSizeLimit> limit;
            if (blockWrites)
                limit.emplace(0);
            boxes = testing::trigger(first, menuItem);
        }
        QCOMPARE(boxes.size(), 2);  // the confirmation, then what was left
        QCOMPARE(boxes.at(1), message);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), left);
    }

    // Lists far longer than a class: saving, reading and removing names
    // keep every other name, in order.
    void fullListOf2000Names()
    {
        testing::WorkDir dir;
        const QStringList pupils = bigList('A');
        QVERIFY(savePupilNames(className, pupils));
        QCOMPARE(dir.read("ELEVESCM1 A.txt"), listBytes(pupils));
        QCOMPARE(loadPupilNames(className), pupils);

        QStringList left = pupils;
        for (const int i : {1999, 1000, 0}) {
            QVERIFY(!removePupilFromClass(className, pupils.at(i)));
            left.removeAll(pupils.at(i));
            QCOMPARE(loadPupilNames(className), left);
        }
        QVERIFY(savePupilNames(className, {pupils.first()}));
        QVERIFY(removePupilFromClass(className, pupils.first()));
        QVERIFY(!hasPupilList(className));

        QStringList classes;
        for (int i = 1; i <= 2000; ++i)
            classes << QStringLiteral("Classe %1").arg(i);
        QVERIFY(saveClassNames(classes));
        QCOMPARE(loadClassNames(), classes);
        removeClass("Classe 1000");
        classes.removeAll("Classe 1000");
        QCOMPARE(loadClassNames(), classes);

        // Deleting a whole class of 2,000 pupils with results.
        QVERIFY(savePupilNames("Classe 1", pupils));
        for (const QString &pupil : pupils)
            QVERIFY(appendResult(pupil, someRecord()));
        for (const QString &pupil : loadPupilNames("Classe 1"))
            QVERIFY(deleteResults(pupil));
        QVERIFY(deletePupilList("Classe 1"));
        removeClass("Classe 1");
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"CLASSES.txt"});
        QCOMPARE(loadClassNames().size(), 1998);
    }

    // The dialogs and deletions with 2,000 names: every name is shown and
    // kept, the one chosen is removed and no other.
    void dialogsAndDeletionsWith2000Names()
    {
        testing::WorkDir dir;
        QStringList classes;
        for (int i = 1; i <= 2000; ++i)
            classes << QStringLiteral("Classe %1").arg(i, 4, 10, QLatin1Char('0'));
        QVERIFY(saveClassNames(classes));
        const QStringList pupils = bigList('A');
        QVERIFY(savePupilNames(classes.at(1499), pupils));
        for (const QString &pupil : pupils.mid(0, 3))
            QVERIFY(appendResult(pupil, someRecord()));
        openFirstStartPage();
        QWidget *first = testing::firstPage();

        QCOMPARE(testing::trigger(first, "mnuEntChoixClasse"), QStringList());
        QWidget *dialog = testing::window("frmEntréeChoixClasse");
        QVERIFY(dialog);
        QCOMPARE(testing::entries(testing::comboList(dialog)), classes);
        testing::clickEntry(testing::comboList(dialog), classes.at(1499));
        QCOMPARE(testing::click(dialog, "cmdOK"), QStringList());
        QCOMPARE(loadClassNames(), classes);

        QCOMPARE(testing::trigger(first, "mnuEntChoixElève"), QStringList());
        dialog = testing::window("frmEntréeChoixElève");
        QVERIFY(dialog);
        QCOMPARE(testing::entries(testing::comboList(dialog)).size(), 2000);
        testing::clickEntry(testing::comboList(dialog), pupils.at(1));
        QCOMPARE(testing::click(dialog, "cmdOK"), QStringList());
        QCOMPARE(loadPupilNames(classes.at(1499)), pupils);

        TeacherLock::unlock();
        QCOMPARE(testing::trigger(first, "mnuSupRésultElevChoisi").size(), 1);  // the confirmation
        QStringList left = pupils;
        left.removeAt(1);
        QCOMPARE(loadPupilNames(classes.at(1499)), left);
        QVERIFY(!hasResults(pupils.at(1)));
        QVERIFY(hasResults(pupils.at(0)) && hasResults(pupils.at(2)));

        Shell::firstPage()->classLabel()->setText(classes.at(1499));
        TeacherLock::unlock();
        QCOMPARE(testing::trigger(first, "mnuSuppRésultatsElèves").size(), 1);
        QVERIFY(!hasPupilList(classes.at(1499)));
        QVERIFY(!hasResults(pupils.at(0)) && !hasResults(pupils.at(2)));
        classes.removeAt(1499);
        QCOMPARE(loadClassNames(), classes);
    }
};

int main(int argc, char *argv[])
{
    if (argc == 3 && (qstrcmp(argv[1], rewriteMode) == 0 || qstrcmp(argv[1], appendMode) == 0)) {
        if (!QDir::setCurrent(QString::fromLocal8Bit(argv[2])))
            return 2;
        if (qstrcmp(argv[1], rewriteMode) == 0)
            rewriteForever();
        appendForever();
    }
    QApplication app(argc, argv);
    TestRobustness test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_robustness.moc"
