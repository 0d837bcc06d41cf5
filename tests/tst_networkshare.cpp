// The class folder on a real network share: a folder of a private SSH
// server mounted through sshfs (default options) by three computers, each
// with its own host name, machine id, process table and mount. Names and
// results written on all of them at once are all kept, whole and once,
// with nothing refused; a lock is never taken from a live holder, neither
// by a computer cloned from the same disk image nor by one whose clock is
// minutes apart; a share that goes away makes every write fail and say so,
// with nothing written on the local disk instead.

#include "SshShare.h"
#include "TeacherFixtures.h"
#include "TestSupport.h"
#include "WorkerRecords.h"

#include "app/Startup.h"
#include "records/Mistakes.h"
#include "records/NameChoice.h"
#include "records/ResultStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QSet>
#include <QTest>
#include <memory>
#include <sys/mount.h>

using namespace quillaro;
using namespace testing;

namespace {

const QString kClass = QStringLiteral("CM1");
const QString kPupil = QStringLiteral("Léa");
const QString kWorker = QStringLiteral(QUILLARO_STORE_WORKER);

const Computer kComputerB{QStringLiteral("poste-b"), "5c0ffee0000000000000000000000b0b", {}};
const Computer kComputerC{QStringLiteral("poste-c"), "5c0ffee0000000000000000000000c0c", {}};

// The lines a worker printed.
QStringList linesOf(QProcess &worker)
{
    QStringList lines = QString::fromUtf8(worker.readAllStandardOutput()).split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

// Waits for a worker to end; its lines.
QStringList finish(QProcess &worker)
{
    if (!worker.waitForFinished(120000))
        worker.kill();
    return linesOf(worker);
}

// Waits until the worker prints that line (or ends).
bool waitForLine(QProcess &worker, const QString &wanted, QStringList *seen)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000) {
        worker.waitForReadyRead(100);
        *seen += linesOf(worker);
        if (seen->contains(wanted))
            return true;
        if (worker.state() == QProcess::NotRunning && worker.bytesAvailable() == 0)
            return false;
    }
    return false;
}

QStringList names(const QString &prefix, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("%1 %2").arg(prefix).arg(i, 2, 10, QLatin1Char('0'));
    return list;
}

QStringList with(const QString &word, const QStringList &list)
{
    QStringList lines;
    for (const QString &item : list)
        lines << word + QLatin1Char(' ') + item;
    return lines;
}

// The bytes of a file as the server holds it.
QByteArray onServer(const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putOnServer(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The files of the folder other than the record files themselves: locks
// and temporary files left behind.
QStringList leftovers(const QString &folder)
{
    QStringList left;
    const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : all)
        if (!name.endsWith(QLatin1String(".txt")))
            left << name;
    return left;
}

} // namespace

class TestNetworkShare : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateTeacherSettings(m_settings);
        m_problem = SshShare::enterOwnMountNamespace();
        if (m_problem.isEmpty()) {
            m_share = std::make_unique<SshShare>();
            m_problem = m_share->problem();
        }
    }
    void cleanupTestCase() { m_share.reset(); }
    void init()
    {
        if (!m_problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no network share here: ") + m_problem));
        QDir server(m_share->serverFolder());
        server.removeRecursively();
        QDir().mkpath(m_share->serverFolder());
    }
    void cleanup()
    {
        if (!m_here.isEmpty())
            m_share->unmountHere(m_here);
        m_here.clear();
        closeAllWindows();
        ResultStore::setDataFolder(QString());
        ResultStore::setLockWait(5000);
    }

    // Three computers add pupils to one class at once: one through the
    // pupil dialog, open while the two others add theirs one by one. Every
    // name is kept, once; no OK and no change is refused.
    void pupilsAddedOnThreeComputers()
    {
        const QString server = m_share->serverFolder();
        putOnServer(server, QStringLiteral("CLASSES.txt"), crlf({kClass}));
        putOnServer(server, QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Zoé")}));
        QVERIFY(mountHereAsDataFolder());
        QStringList expected{QStringLiteral("Zoé")};
        for (int round = 0; round < 3; ++round) {
            openFirstStartPage();
            Shell::firstPage()->classLabel()->setText(kClass);
            trigger(firstPage(), QStringLiteral("mnuEntChoixElève"));
            QWidget *dialog = window(QStringLiteral("frmEntréeChoixElève"));
            QVERIFY(dialog);
            const QStringList mine = names(QStringLiteral("Ici%1").arg(round), 5);
            for (const QString &name : mine) {
                typeInto(comboText(dialog), name);
                QCOMPARE(click(dialog, QStringLiteral("cmdAjouter")), QStringList());
            }
            const QStringList ofB = names(QStringLiteral("B%1").arg(round), 15);
            const QStringList ofC = names(QStringLiteral("C%1").arg(round), 15);
            auto b = m_share->startOnComputer(kComputerB, kWorker,
                                              QStringList{QStringLiteral("add-pupils"), m_share->computerMountPoint(), kClass} + ofB);
            auto c = m_share->startOnComputer(kComputerC, kWorker,
                                              QStringList{QStringLiteral("add-pupils"), m_share->computerMountPoint(), kClass} + ofC);
            // The dialog stays open a moment while the others write.
            wait(800 + 400 * round);
            clickEntry(comboList(dialog), mine.first());
            QCOMPARE(click(dialog, QStringLiteral("cmdOK")), QStringList());
            QTRY_VERIFY(!window(QStringLiteral("frmEntréeChoixElève")));
            QCOMPARE(finish(*b), with(QStringLiteral("ok"), ofB));
            QCOMPARE(finish(*c), with(QStringLiteral("ok"), ofC));
            QCOMPARE(b->exitCode(), 0);
            QCOMPARE(c->exitCode(), 0);
            expected << mine << ofB << ofC;
            QCOMPARE(QString::fromLatin1(onServer(server, QStringLiteral("ELEVESCM1.txt"))).split(QStringLiteral("\r\n"),
                                                                                               Qt::SkipEmptyParts),
                     NameChoice(expected, nullptr).names());
            closeAllWindows();
        }
        QCOMPARE(leftovers(server), QStringList());
    }

    // Three computers append results to one pupil's file at once: every
    // record is there, whole, once, and none was refused.
    void resultsAppendedOnThreeComputers()
    {
        const QString server = m_share->serverFolder();
        QVERIFY(mountHereAsDataFolder());
        constexpr int count = 40;
        auto b = m_share->startOnComputer(kComputerB, kWorker,
                                          {QStringLiteral("append"), m_share->computerMountPoint(), kPupil,
                                           QStringLiteral("1"), QString::number(count)});
        auto c = m_share->startOnComputer(kComputerC, kWorker,
                                          {QStringLiteral("append"), m_share->computerMountPoint(), kPupil,
                                           QStringLiteral("2"), QString::number(count)});
        QStringList refusedHere;
        for (int i = 0; i < count; ++i) {
            QString error;
            if (!ResultStore::appendResult(kPupil, workerRecord(0, i), &error))
                refusedHere << error;
            wait(5);
        }
        QCOMPARE(refusedHere, QStringList());
        for (auto *worker : {b.get(), c.get()}) {
            const QStringList lines = finish(*worker);
            QCOMPARE(lines.filter(QStringLiteral("echec")), QStringList());
            QCOMPARE(lines.size(), count);
        }
        const QByteArray bytes = onServer(server, QStringLiteral("Léa.txt"));
        QVERIFY(bytes.endsWith("\r\n\r\n"));
        const QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        QSet<QString> expected;
        for (int w = 0; w < 3; ++w)
            for (int i = 0; i < count; ++i)
                expected << workerLine(w, i);
        QStringList records;
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            QCOMPARE(lines.at(i + 1), QString());
            records << lines.at(i);
        }
        QCOMPARE(records.size(), 3 * count);
        QCOMPARE(QSet<QString>(records.begin(), records.end()), expected);
        QCOMPARE(leftovers(server), QStringList());
    }

    // A pupil removed on this computer while another adds pupils: the list
    // loses that pupil only.
    void pupilRemovedWhileAnotherAdds()
    {
        const QString server = m_share->serverFolder();
        const QStringList six = names(QStringLiteral("Classe"), 6);
        putOnServer(server, QStringLiteral("ELEVESCM1.txt"), crlf(six));
        QVERIFY(mountHereAsDataFolder());
        QCOMPARE(ResultStore::loadPupilNames(kClass), six);
        const QStringList added = names(QStringLiteral("Nouveau"), 12);
        auto b = m_share->startOnComputer(kComputerB, kWorker,
                                          QStringList{QStringLiteral("add-pupils"), m_share->computerMountPoint(), kClass} + added);
        QStringList expected = six + added;
        for (int i = 0; i < 3; ++i) {
            wait(300);
            ResultStore::loadPupilNames(kClass);
            QCOMPARE(ResultStore::removePupilFromClass(kClass, six.at(i)), false);
            expected.removeAll(six.at(i));
        }
        QCOMPARE(finish(*b), with(QStringLiteral("ok"), added));
        const QStringList listed = QString::fromLatin1(onServer(server, QStringLiteral("ELEVESCM1.txt")))
                                       .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(QSet<QString>(listed.begin(), listed.end()), QSet<QString>(expected.begin(), expected.end()));
        QCOMPARE(listed.size(), expected.size());
    }

    // Another computer deleted a pupil's results just after this one looked
    // at them: the next result is saved, alone in a new file.
    void resultSavedAfterAnotherComputerDeletedTheFile()
    {
        const QString server = m_share->serverFolder();
        QVERIFY(mountHereAsDataFolder());
        QVERIFY(ResultStore::appendResult(kPupil, workerRecord(0, 1)));
        QVERIFY(ResultStore::hasResults(kPupil));
        QCOMPARE(ResultStore::readResultLines(kPupil).size(), 2);
        QVERIFY(QFile::remove(QDir(server).filePath(QStringLiteral("Léa.txt"))));
        QString error;
        QVERIFY2(ResultStore::appendResult(kPupil, workerRecord(0, 2), &error), qPrintable(error));
        QCOMPARE(onServer(server, QStringLiteral("Léa.txt")), workerLine(0, 2).toLatin1() + "\r\n\r\n");
    }

    // Computers made from one disk image share a machine id: one of them
    // never takes a lock that another holds; it waits, then says the folder
    // is busy.
    void clonedComputersKeepEachOthersLocks()
    {
        const QString server = m_share->serverFolder();
        putOnServer(server, QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Zoé")}));
        Computer clone = kComputerC;
        clone.machineId = kComputerB.machineId;
        auto holder = m_share->startOnComputer(kComputerB, kWorker,
                                               {QStringLiteral("hold"), m_share->computerMountPoint(),
                                                QStringLiteral("ELEVESCM1.txt"), QStringLiteral("5000")});
        QStringList held;
        QVERIFY2(waitForLine(*holder, QStringLiteral("tenu"), &held), qPrintable(held.join(QLatin1Char('|'))));
        qputenv("STORE_WORKER_LOCK_WAIT", "1500");
        auto other = m_share->startOnComputer(clone, kWorker,
                                              {QStringLiteral("add-pupils"), m_share->computerMountPoint(), kClass,
                                               QStringLiteral("Bruno")});
        qunsetenv("STORE_WORKER_LOCK_WAIT");
        QCOMPARE(finish(*other), QStringList{QStringLiteral("occupe Bruno")});
        QCOMPARE(held + finish(*holder), (QStringList{QStringLiteral("tenu"), QStringLiteral("intact")}));
        QCOMPARE(onServer(server, QStringLiteral("ELEVESCM1.txt")), crlf({QStringLiteral("Zoé")}));
    }

    // A computer whose clock is minutes apart from the server's neither
    // takes a live lock nor waits for one left by a crash.
    void clockMinutesApart_data()
    {
        QTest::addColumn<QString>("shift");
        QTest::newRow("2 minutes ahead") << "+2m";
        QTest::newRow("2 minutes behind") << "-2m";
        QTest::newRow("30 seconds ahead") << "+30s";
    }
    void clockMinutesApart()
    {
        QFETCH(QString, shift);
        const QString clockProblem = SshShare::clockShiftProblem();
        if (!clockProblem.isEmpty())
            QSKIP(qPrintable(clockProblem));
        const QString server = m_share->serverFolder();
        putOnServer(server, QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Zoé")}));
        Computer apart = kComputerC;
        apart.clockShift = shift;

        // A live lock: the change waits for it, then is made.
        auto holder = m_share->startOnComputer(kComputerB, kWorker,
                                               {QStringLiteral("hold"), m_share->computerMountPoint(),
                                                QStringLiteral("ELEVESCM1.txt"), QStringLiteral("2500")});
        QStringList held;
        QVERIFY2(waitForLine(*holder, QStringLiteral("tenu"), &held), qPrintable(held.join(QLatin1Char('|'))));
        auto waiting = m_share->startOnComputer(apart, kWorker,
                                                {QStringLiteral("add-pupils"), m_share->computerMountPoint(), kClass,
                                                 QStringLiteral("Bruno")});
        QCOMPARE(finish(*waiting), QStringList{QStringLiteral("ok Bruno")});
        QCOMPARE(held + finish(*holder), (QStringList{QStringLiteral("tenu"), QStringLiteral("intact")}));

        // A lock left 15 seconds ago by a computer that stopped dead (older
        // than the stale time on the server's clock): taken over at once.
        const QString lock = QDir(server).filePath(QStringLiteral("ELEVESCM1.txt.lock"));
        putOnServer(server, QStringLiteral("ELEVESCM1.txt.lock"), "4242\nquillaro\nposte-eteint\n");
        QFile lockFile(lock);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addSecs(-15), QFileDevice::FileModificationTime));
        lockFile.close();
        qputenv("STORE_WORKER_LOCK_WAIT", "3000");
        auto taking = m_share->startOnComputer(apart, kWorker,
                                               {QStringLiteral("add-pupils"), m_share->computerMountPoint(), kClass,
                                                QStringLiteral("Chloé")});
        qunsetenv("STORE_WORKER_LOCK_WAIT");
        QCOMPARE(finish(*taking), QStringList{QStringLiteral("ok Chloé")});
        QCOMPARE(onServer(server, QStringLiteral("ELEVESCM1.txt")),
                 crlf({QStringLiteral("Bruno"), QStringLiteral("Chloé"), QStringLiteral("Zoé")}));
    }

    // The share goes away between two writes (unmounted, or lost): every
    // write fails and says so, and nothing is written on the local disk
    // under the empty mount point, whether the data folder is a folder of
    // the share or the mount point itself.
    void shareGoesAway_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::newRow("a folder of the share") << "ecole";
        QTest::newRow("the mount point itself") << "";
    }
    void shareGoesAway()
    {
        QFETCH(QString, inside);
        const QString server = m_share->serverFolder();
        QDir(server).mkpath(inside.isEmpty() ? QStringLiteral(".") : inside);
        const QString here = m_share->mountHere();
        QVERIFY2(!here.isEmpty(), qPrintable(m_share->problem()));
        const QString folder = inside.isEmpty() ? here : QDir(here).filePath(inside);
        ResultStore::setDataFolder(folder);
        const MistakeEntry mistake{QDateTime(QDate(2024, 3, 5), QTime(10, 0)), QStringLiteral("4"), QStringLiteral("7x8"),
                                   1, false, {QStringLiteral("table:7x8")}};
        QVERIFY(ResultStore::appendResult(kPupil, workerRecord(0, 1)));
        QVERIFY(ResultStore::addPupilNames(kClass, {QStringLiteral("Zoé")}));
        QVERIFY(MistakeStore::append(kPupil, mistake));
        const QString serverFolder = QDir(server).filePath(inside);
        const QStringList before = QDir(serverFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        m_share->unmountHere(here);
        QDir().mkpath(here);  // the empty mount point stays on the local disk
        QString error;
        QVERIFY(!ResultStore::appendResult(kPupil, workerRecord(0, 2), &error));
        QVERIFY2(error.startsWith(QStringLiteral("Le résultat n'a pas été enregistré : ")), qPrintable(error));
        QVERIFY(!MistakeStore::append(kPupil, mistake, &error));
        QVERIFY(!ResultStore::addPupilNames(kClass, {QStringLiteral("Tom")}));
        QVERIFY(!ResultStore::saveDefaultPupil(kClass, QStringLiteral("Zoé")));
        QVERIFY(!ResultStore::addClassNames({kClass}));
        QCOMPARE(QDir(here).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(QDir(serverFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }

    // A folder where nothing can be written is said at once, without the
    // wait meant for another computer's lock.
    void unwritableFolderIsSaidAtOnce()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.path());
        QVERIFY(::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0);
        QVERIFY(::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0);
        ResultStore::setDataFolder(dir.path());
        ResultStore::setLockWait(4000);
        QElapsedTimer took;
        took.start();
        QString error;
        QVERIFY(!ResultStore::appendResult(kPupil, workerRecord(0, 1), &error));
        QVERIFY(!ResultStore::lastChangeWasBusy());
        QVERIFY(!ResultStore::addPupilNames(kClass, {QStringLiteral("Zoé")}));
        QVERIFY(!ResultStore::lastChangeWasBusy());
        QVERIFY2(took.elapsed() < 2000, qPrintable(QString::number(took.elapsed())));
        ::umount2(path.constData(), MNT_DETACH);
    }

    // Choosing a folder on the sshfs share (default options) says nothing:
    // the program reads past its cache.
    void choosingTheShareSaysNothing()
    {
        QVERIFY(mountHereAsDataFolder());
        QCOMPARE(withMessageBoxes([&] { QVERIFY(chooseDataFolder(m_here)); }), QStringList());
        QCOMPARE(ResultStore::dataFolder(), m_here);
    }

private:
    // Mounts the share on this computer and makes it the data folder.
    bool mountHereAsDataFolder()
    {
        m_here = m_share->mountHere();
        if (m_here.isEmpty())
            qWarning("%s", qPrintable(m_share->problem()));
        ResultStore::setDataFolder(m_here);
        return !m_here.isEmpty();
    }

    QTemporaryDir m_settings;
    QString m_here;
    QString m_problem;
    std::unique_ptr<SshShare> m_share;
};

QTEST_MAIN(TestNetworkShare)
#include "tst_networkshare.moc"
