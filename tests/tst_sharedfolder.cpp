// One data folder shared by several computers: real processes change the
// store at the same time, a lock held by another computer makes a change
// wait and then fail saying so, a lock left by a crashed computer is taken
// over, and a full disk loses no result reported saved.

#include "TeacherFixtures.h"
#include "TestSupport.h"
#include "WorkerRecords.h"

#include "app/Startup.h"
#include "records/NameChoice.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QFileDialog>
#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QSysInfo>
#include <QTest>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

using namespace quillaro;
using namespace testing;

namespace {

const QString kClass = QStringLiteral("CM1");
const QString kPupil = QStringLiteral("Léa");

std::unique_ptr<QProcess> startWorker(const QStringList &arguments)
{
    auto worker = std::make_unique<QProcess>();
    worker->setProgram(QStringLiteral(QUILLARO_STORE_WORKER));
    worker->setArguments(arguments);
    worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker->start();
    return worker;
}

// The records of a results file, checking that it holds whole records
// only: a result line, then an empty line, each ending in CR LF.
QStringList wholeRecords(const QByteArray &bytes, QString *problem)
{
    QStringList records;
    const QList<QByteArray> parts = bytes.split('\n');
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n\r\n"))
        *problem = QStringLiteral("the file does not end with a whole record");
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QByteArray line = parts.at(i);
        if (!line.endsWith('\r') || parts.at(i + 1) != "\r" || line.contains('\0'))
            *problem = QStringLiteral("broken record at line %1: %2").arg(i + 1).arg(QString::fromLatin1(line));
        records << QString::fromLatin1(line.chopped(line.endsWith('\r') ? 1 : 0));
    }
    return records;
}

// A lock file as another computer leaves it, written `age` seconds ago;
// `empty` when its program stopped dead before writing in it.
void foreignLock(const QString &path, int ageSeconds, bool empty)
{
    QFile lock(path);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    if (!empty)
        lock.write("4242\nquillaro\nautre-poste\n");
    lock.flush();
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// A tiny tmpfs mounted on a temporary folder while alive, when the system
// allows it (root, mount permitted).
class TinyDisk
{
public:
    explicit TinyDisk(int kib)
    {
        if (::geteuid() != 0 || !m_dir.isValid())
            return;
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData())
                    == 0;
    }
    ~TinyDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace

class TestSharedFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup()
    {
        closeAllWindows();
        ResultStore::setDataFolder(QString());
        ResultStore::setLockWait(5000);
    }

    // Several computers add pupils to one class at the same time: every
    // name is kept, once, in alphabetical order.
    void concurrentPupilAdditions()
    {
        QTemporaryDir folder;
        constexpr int writers = 4;
        constexpr int names = 25;
        QStringList all;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int w = 0; w < writers; ++w) {
            QStringList mine;
            for (int i = 0; i < names; ++i)
                mine << QStringLiteral("Élève %1-%2").arg(w).arg(i, 2, 10, QLatin1Char('0'));
            all << mine;
            workers.push_back(startWorker(QStringList{QStringLiteral("add-pupils"), folder.path(), kClass} + mine));
        }
        for (auto &worker : workers) {
            QVERIFY(worker->waitForFinished(120000));
            QCOMPARE(worker->exitCode(), 0);
        }
        ResultStore::setDataFolder(folder.path());
        const QStringList listed = ResultStore::loadPupilNames(kClass);
        QCOMPARE(listed, NameChoice(all, nullptr).names());
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("ELEVESCM1.txt.lock"))));
    }

    // Several computers append results to one pupil's file at the same
    // time: every record is there, whole, once.
    void concurrentAppends()
    {
        QTemporaryDir folder;
        constexpr int writers = 4;
        constexpr int count = 60;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int w = 0; w < writers; ++w)
            workers.push_back(startWorker({QStringLiteral("append"), folder.path(), kPupil, QString::number(w),
                                           QString::number(count)}));
        for (auto &worker : workers) {
            QVERIFY(worker->waitForFinished(120000));
            QCOMPARE(worker->exitCode(), 0);
        }
        QFile file(folder.filePath(QStringLiteral("Léa.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString problem;
        const QStringList records = wholeRecords(file.readAll(), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(records.size(), writers * count);
        QSet<QString> expected;
        for (int w = 0; w < writers; ++w)
            for (int i = 0; i < count; ++i)
                expected << workerLine(w, i);
        QCOMPARE(QSet<QString>(records.begin(), records.end()), expected);
    }

    // The pupil dialog is open on this computer while another one adds a
    // pupil to the same class: OK keeps the other's pupil.
    void dialogKeepsAPupilAddedMeanwhile()
    {
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({kClass}));
        dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Zoé")}));
        openFirstStartPage();
        Shell::firstPage()->classLabel()->setText(kClass);
        trigger(firstPage(), QStringLiteral("mnuEntChoixElève"));
        QWidget *dialog = window(QStringLiteral("frmEntréeChoixElève"));
        QVERIFY(dialog);
        typeInto(comboText(dialog), QStringLiteral("Alice"));
        QCOMPARE(click(dialog, QStringLiteral("cmdAjouter")), QStringList());

        const auto other = startWorker({QStringLiteral("add-pupils"), dir.path(), kClass, QStringLiteral("Bruno")});
        QVERIFY(other->waitForFinished(60000));
        QCOMPARE(other->exitCode(), 0);

        clickEntry(comboList(dialog), QStringLiteral("Alice"));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
        QTRY_VERIFY(!window(QStringLiteral("frmEntréeChoixElève")));
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")),
                 crlf({QStringLiteral("Alice"), QStringLiteral("Bruno"), QStringLiteral("Zoé")}));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Alice"));
    }

    // Another computer holds the list's lock: OK waits, then says that the
    // folder is busy and changes nothing; the dialog stays open and a later
    // OK works.
    void busyListChangesNothing_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("start");
        QTest::newRow("class") << "mnuEntChoixClasse" << "frmEntréeChoixClasse" << "CLASSES.txt"
                               << "La liste des classes n'a pas été enregistrée : ";
        QTest::newRow("pupil") << "mnuEntChoixElève" << "frmEntréeChoixElève" << "ELEVESCM1.txt"
                               << "La liste des élèves n'a pas été enregistrée : ";
    }
    void busyListChangesNothing()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, dialogName);
        QFETCH(QString, file);
        QFETCH(QString, start);
        WorkDir dir;
        dir.write(QStringLiteral("CLASSES.txt"), crlf({kClass}));
        dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Zoé")}));
        const QByteArray before = dir.read(file);
        openFirstStartPage();
        Shell::firstPage()->classLabel()->setText(kClass);
        trigger(firstPage(), menuItem);
        QWidget *dialog = window(dialogName);
        QVERIFY(dialog);
        typeInto(comboText(dialog), QStringLiteral("CE2"));
        click(dialog, QStringLiteral("cmdAjouter"));
        clickEntry(comboList(dialog), QStringLiteral("CE2"));

        ResultStore::setLockWait(300);
        auto held = std::make_unique<QLockFile>(dir.file(file + QStringLiteral(".lock")));
        QVERIFY(held->tryLock(0));
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList{start + ResultStore::busyReason()});
        QCOMPARE(dir.read(file), before);
        QVERIFY(window(dialogName));
        QVERIFY(!firstPage()->isEnabled());

        held.reset();
        QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
        QTRY_VERIFY(!window(dialogName));
        QVERIFY(dir.read(file).contains("CE2\r\n"));
    }

    // A lock left by a crashed computer is taken over once it is older
    // than the stale time (an empty one, whose program stopped before
    // writing in it, after two seconds); a younger one makes the change
    // fail, saying so.
    void lockOfAnotherComputer_data()
    {
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("saved");
        const int stale = ResultStore::staleLockMilliseconds / 1000;
        QTest::newRow("fresh: busy") << 0 << false << false;
        QTest::newRow("younger than the stale time: busy") << stale - 4 << false << false;
        QTest::newRow("left by a crash: taken over") << stale + 50 << false << true;
        QTest::newRow("empty, just made: busy") << 0 << true << false;
        QTest::newRow("empty, left by a crash: taken over") << 5 << true << true;
    }
    void lockOfAnotherComputer()
    {
        QFETCH(int, ageSeconds);
        QFETCH(bool, empty);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        ResultStore::setDataFolder(folder.path());
        ResultStore::setLockWait(300);
        foreignLock(folder.filePath(QStringLiteral("Léa.txt.lock")), ageSeconds, empty);
        ResultRecord record{4, 92, QDate(2007, 3, 5), tableSelection({2, 3})};
        QString error;
        QCOMPARE(ResultStore::appendResult(kPupil, record, &error), saved);
        QCOMPARE(ResultStore::hasResults(kPupil), saved);
        QCOMPARE(ResultStore::lastChangeWasBusy(), !saved);
        if (!saved)
            QCOMPARE(error, QStringLiteral("Le résultat n'a pas été enregistré : ") + ResultStore::busyReason());
        // The other changes wait for the lock the same way.
        QCOMPARE(ResultStore::addPupilNames(kClass, {QStringLiteral("Tom")}), true);
        foreignLock(folder.filePath(QStringLiteral("ELEVESCM1.txt.lock")), ageSeconds, empty);
        QCOMPARE(ResultStore::addPupilNames(kClass, {QStringLiteral("Noé")}), saved);
        QCOMPARE(ResultStore::removePupilFromClass(kClass, QStringLiteral("Tom")), false);
        QCOMPARE(ResultStore::loadPupilNames(kClass).contains(QStringLiteral("Tom")), !saved);
    }

    // A lock whose holder is known to be gone is taken over at once, but
    // only on the holder's own computer: the same host name, machine id and
    // boot. Anywhere else (a computer cloned from the same disk image, the
    // same one after a restart) a fresh lock is waited for.
    void lockHolder_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QByteArray>("machine");
        QTest::addColumn<QByteArray>("boot");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("taken");
        const QString host = QSysInfo::machineHostName();
        QFile idFile(QStringLiteral("/etc/machine-id"));
        QByteArray machine = idFile.open(QIODevice::ReadOnly) ? idFile.readLine().trimmed() : QByteArray();
        if (machine.isEmpty())
            machine = QSysInfo::machineUniqueId();
        const QByteArray boot = QSysInfo::bootUniqueId();
        QTest::newRow("this computer, holder gone") << host << machine << boot << false << true;
        QTest::newRow("this computer, holder running") << host << machine << boot << true << false;
        QTest::newRow("same machine id, another host name") << "poste-clone" << machine << boot << false << false;
        QTest::newRow("same host and machine id, another boot") << host << machine
                                                               << QByteArray("00000000-0000-0000-0000-000000000000")
                                                               << false << false;
        QTest::newRow("another machine id") << host << QByteArray("0123456789abcdef0123456789abcdef") << boot << false
                                            << false;
    }
    void lockHolder()
    {
        QFETCH(QString, host);
        QFETCH(QByteArray, machine);
        QFETCH(QByteArray, boot);
        QFETCH(bool, running);
        QFETCH(bool, taken);
        if (machine.isEmpty() || boot.isEmpty())
            QSKIP("this system gives no machine id or boot id");
        qint64 process = QCoreApplication::applicationPid();
        if (!running) {
            // The number of a process that has just ended.
            QProcess gone;
            gone.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.1")});
            QVERIFY(gone.waitForStarted(10000));
            process = gone.processId();
            QVERIFY(gone.waitForFinished(10000));
        }
        QTemporaryDir folder;
        ResultStore::setDataFolder(folder.path());
        ResultStore::setLockWait(300);
        QFile lock(folder.filePath(QStringLiteral("Léa.txt.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(process) + '\n'
                   + QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' + host.toUtf8()
                   + '\n' + machine + '\n' + boot + '\n');
        lock.close();
        QCOMPARE(ResultStore::appendResult(kPupil, ResultRecord{4, 92, QDate(2007, 3, 5), tableSelection({2, 3})}), taken);
        QCOMPARE(ResultStore::lastChangeWasBusy(), !taken);
        QCOMPARE(QFileInfo::exists(lock.fileName()), !taken);
    }

    // Appenders fill a tiny disk: every result reported saved is in the
    // file, once, no other is, and the file holds whole records only.
    void fullDisk()
    {
        TinyDisk disk(16);
        if (!disk.mounted())
            QSKIP("needs root and a system that lets it mount a tmpfs");
        constexpr int writers = 3;
        std::vector<std::unique_ptr<QProcess>> workers;
        for (int w = 0; w < writers; ++w)
            workers.push_back(startWorker({QStringLiteral("append"), disk.path(), kPupil, QString::number(w),
                                           QStringLiteral("600")}));
        QSet<QString> reported;
        int failures = 0;
        for (int w = 0; w < writers; ++w) {
            QVERIFY(workers[size_t(w)]->waitForFinished(120000));
            const QList<QByteArray> lines = workers[size_t(w)]->readAllStandardOutput().split('\n');
            for (const QByteArray &line : lines) {
                if (line.startsWith("ok "))
                    reported << workerLine(w, line.mid(3).toInt());
                else if (line.startsWith("echec "))
                    ++failures;
            }
        }
        QVERIFY2(failures > 0, "the disk never filled up");
        QVERIFY(!reported.isEmpty());
        QFile file(QDir(disk.path()).filePath(QStringLiteral("Léa.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString problem;
        const QStringList records = wholeRecords(file.readAll(), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(records.size(), reported.size());
        QCOMPARE(QSet<QString>(records.begin(), records.end()), reported);
    }

    // At start the data folder is the one of the option "--dossier", else
    // of the setting "donnees/dossier", else the working directory; a
    // folder named but missing is refused with a box that names it.
    void startupDataFolder_data()
    {
        QTest::addColumn<QString>("option");  // "a", "missing" or nothing
        QTest::addColumn<QString>("setting"); // "b", "missing" or nothing
        QTest::addColumn<QString>("chosen");  // "a", "b", or the working directory
        QTest::newRow("neither") << "" << "" << "";
        QTest::newRow("option") << "a" << "" << "a";
        QTest::newRow("setting") << "" << "b" << "b";
        QTest::newRow("option before setting") << "a" << "b" << "a";
        QTest::newRow("missing option") << "missing" << "b" << "";
        QTest::newRow("missing setting") << "" << "missing" << "";
    }
    void startupDataFolder()
    {
        QFETCH(QString, option);
        QFETCH(QString, setting);
        QFETCH(QString, chosen);
        QTemporaryDir a, b;
        const QString missing = a.filePath(QStringLiteral("absent"));
        const auto path = [&](const QString &which) {
            return which == QLatin1String("a") ? a.path() : which == QLatin1String("b") ? b.path()
                   : which.isEmpty()           ? QString()
                                               : missing;
        };
        QSettings settings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"));
        if (setting.isEmpty())
            settings.remove(QLatin1String(dataFolderSetting));
        else
            settings.setValue(QLatin1String(dataFolderSetting), path(setting));
        settings.sync();

        bool started = false;
        const QStringList boxes = withMessageBoxes([&] { started = chooseDataFolder(path(option)); });
        const bool refused = option == QLatin1String("missing") || (option.isEmpty() && setting == QLatin1String("missing"));
        QCOMPARE(started, !refused);
        if (refused) {
            QCOMPARE(boxes.size(), 1);
            QVERIFY2(boxes.first().startsWith(QStringLiteral("Le dossier « %1 » n'existe pas").arg(missing)),
                     qPrintable(boxes.first()));
        } else {
            QCOMPARE(boxes, QStringList());
            QCOMPARE(ResultStore::dataFolder(), path(chosen));
        }
        settings.remove(QLatin1String(dataFolderSetting));
    }

    // The teacher item "&Dossier des classes…" chooses the folder, keeps it
    // in the settings and reads the default pupil from there; a folder
    // where nothing can be written is refused, and nothing changes.
    void teacherChoosesTheDataFolder()
    {
        WorkDir dir;
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({kClass, kPupil}));
        QTemporaryDir school;
        QFile other(QDir(school.path()).filePath(QStringLiteral("DEFAUT.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(crlf({QStringLiteral("CE2"), QStringLiteral("Tom")}));
        other.close();
        openFirstStartPage();
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), kPupil);
        QAction *choose = item(firstPage(), QStringLiteral("mnuDossierClasses"));
        QVERIFY(choose);
        QCOMPARE(choose->text(), QStringLiteral("&Dossier des classes…"));
        QVERIFY(!choose->isEnabled());

        const auto chooseFolder = [&](const QString &folder) {
            QStringList boxes;
            whileModal([&] { choose->trigger(); },
                       [&](QWidget *modal) {
                           if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                               dialog->setDirectory(folder);
                               static_cast<QDialog *>(dialog)->accept(); // as the "Choose" button
                           } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                               boxes << box->text();
                               box->accept();
                           }
                       });
            return boxes;
        };
        enterPassword(kStartingPassword);
        QVERIFY(choose->isEnabled());
        QCOMPARE(chooseFolder(school.path()), QStringList());
        QVERIFY(!choose->isEnabled());
        QCOMPARE(ResultStore::dataFolder(), school.path());
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblClasse")), QStringLiteral("CE2"));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Tom"));
        QSettings settings(QStringLiteral("Quillaro"), QStringLiteral("Quillaro"));
        QCOMPARE(settings.value(QLatin1String(dataFolderSetting)).toString(), school.path());
        QCOMPARE(QFile::permissions(settings.fileName()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        // Results now go to the chosen folder.
        QVERIFY(ResultStore::appendResult(QStringLiteral("Tom"), ResultRecord{4, 92, QDate(2007, 3, 5), tableSelection({2})}));
        QVERIFY(QFileInfo::exists(QDir(school.path()).filePath(QStringLiteral("Tom.txt"))));
        QVERIFY(!dir.exists(QStringLiteral("Tom.txt")));

        enterPassword(kStartingPassword);
        QStringList boxes;
        {
            FileSizeLimit full(0);
            boxes = chooseFolder(dir.path());
        }
        QCOMPARE(boxes, QStringList{QStringLiteral("Le dossier « %1 » ne peut pas être écrit (dossier protégé ou disque "
                                                   "plein ?). Le dossier des classes n'a pas été changé.")
                                        .arg(QDir::toNativeSeparators(dir.path()))});
        QCOMPARE(ResultStore::dataFolder(), school.path());
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Tom"));
        settings.remove(QLatin1String(dataFolderSetting));
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
