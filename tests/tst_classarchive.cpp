// The archive of a class's year: its entries and bytes read back with the
// zip library and listed by unzip, the deletion that starts a new year
// (only what the archive holds, as it holds it), and a folder that cannot
// be written, which deletes nothing; from the store and from the menu.

#include "TeacherFixtures.h"

#include "app/Startup.h"
#include "core/Platform.h"
#include "records/ClassArchive.h"
#include "records/ClassResults.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

using namespace quillaro;
using namespace testing;

namespace {
const QString kArchiveItem = QStringLiteral("mnuArchiverClasse");
const QString kNewYearQuestion =
    QStringLiteral("Effacer les résultats de la classe pour commencer une nouvelle année ?");
const QDateTime kWhen(QDate(2027, 7, 2), QTime(16, 30, 5));

const QByteArray kMistakes("date;niveau;produit;essai;juste;erreurs\r\n2026-03-05T09:07:03;4;7x8;1;0;table:7x8\r\n");

// CM1: Hugo, Léa, Zoé (Zoé never finished a run), its work file; CE2:
// Paul. Every pupil has a mistakes record; Léa of CM1 is the default pupil.
void writeSchool(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"), crlf({QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé")}));
    dir.write(QStringLiteral("ELEVESCE2.txt"), crlf({QStringLiteral("Paul")}));
    dir.write(QStringLiteral("TRAVAILCM1.txt"), crlf({QStringLiteral("4;6 7;2;90;05/03/2026;")}));
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("Hugo.txt"), results({resultLine(4, 80), resultLine(5, 92)}));
    dir.write(QStringLiteral("Léa.txt"), results({resultLine(7, 100)}));
    dir.write(QStringLiteral("Paul.txt"), results({resultLine(3, 60)}));
    QDir(dir.path()).mkdir(QStringLiteral("Diagnostic"));
    for (const QString &pupil : {QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé"), QStringLiteral("Paul")})
        dir.write(QStringLiteral("Diagnostic/%1.csv").arg(pupil), kMistakes + pupil.toUtf8() + "\r\n");
}

const QStringList kClassFiles{"ELEVESCM1.txt",      "TRAVAILCM1.txt", "Hugo.txt", "Diagnostic/Hugo.csv",
                              "Léa.txt",            "Diagnostic/Léa.csv",       "Diagnostic/Zoé.csv"};

const ZipLibrary *zipLibrary()
{
    const auto get = reinterpret_cast<GetZipLibrary>(Modules::resolve(QStringLiteral("quillaro_archive"), kGetZipLibrary));
    return get ? get() : nullptr;
}

QByteArray entryBytes(ZipReader &reader, const QString &name)
{
    QByteArray bytes;
    if (!reader.read(name, [&](QByteArrayView piece) {
            bytes += piece;
            return true;
        }))
        return QByteArray("<unreadable>");
    return bytes;
}

// Every file of the folder, relative to it, sorted.
QStringList filesIn(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
} // namespace

class TestClassArchive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        isolateTeacherSettings(m_settings);
        QVERIFY2(zipLibrary(), "the archive module quillaro_archive is not built");
    }
    void cleanup()
    {
        closeAllWindows();
        Clock::setNow(std::nullopt);
    }

    // The archive holds the class's files under their names in the data
    // folder, byte for byte, and the class's CSV export; nothing of CE2.
    void entriesAndBytes()
    {
        WorkDir dir;
        writeSchool(dir);
        QTemporaryDir out;
        const QString path = out.filePath(ClassArchive::fileName(QStringLiteral("CM1"), kWhen));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Quillaro-CM1-20270702-163005.zip"));
        const ClassArchive::Written written = ClassArchive::write(*zipLibrary(), QStringLiteral("CM1"), path, kWhen);
        QVERIFY2(written.ok, qPrintable(written.problem));

        QString error;
        const std::unique_ptr<ZipReader> reader = zipLibrary()->open(path, &error);
        QVERIFY2(reader, qPrintable(error));
        const QString csvName = QStringLiteral("Quillaro-CM1-20270702-163005.csv");
        const QStringList everyEntry = QStringList(kClassFiles) << csvName;
        QCOMPARE(sorted(reader->entries()), sorted(everyEntry));
        for (const QString &name : kClassFiles)
            QVERIFY2(entryBytes(*reader, name) == dir.read(name), qPrintable(name));
        QCOMPARE(entryBytes(*reader, csvName), classResultsCsv(QStringLiteral("CM1")));
        QVERIFY(classResultsCsv(QStringLiteral("CM1")).contains("CM1;Hugo;5;92;"));
        QCOMPARE(written.members.size(), kClassFiles.size() + 1);
        // Writing changed nothing in the data folder.
        QCOMPARE(dir.read(QStringLiteral("Léa.txt")), results({resultLine(7, 100)}));

        // Any archive manager reads it: here unzip, when installed.
        if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
            QSKIP("unzip is not installed (tools/deps.sh installs it)");
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), path});
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);
        const QString listing = QString::fromUtf8(unzip.readAllStandardOutput());
        for (const QString &name : everyEntry)
            QVERIFY2(listing.contains(QStringLiteral("   ") + name + QLatin1Char('\n')), qPrintable(listing));
        QVERIFY2(listing.contains(QStringLiteral("%1 files").arg(kClassFiles.size() + 1)), qPrintable(listing));
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), path});
        QVERIFY(unzip.waitForFinished(30000));
        QCOMPARE(unzip.exitCode(), 0);
    }

    // The new year deletes the results files and mistakes records the
    // archive holds, and only while they hold what it holds: a result
    // recorded since is kept, and so is a file another computer holds. The
    // lists, the work file, the default pupil and the other class are kept.
    void clearOnlyWhatTheArchiveHolds()
    {
        WorkDir dir;
        writeSchool(dir);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("archive.zip"));
        const ClassArchive::Written written = ClassArchive::write(*zipLibrary(), QStringLiteral("CM1"), path, kWhen);
        QVERIFY2(written.ok, qPrintable(written.problem));
        // Meanwhile Hugo finished a run, and Zoé, not in the archive's
        // list, got a results file.
        ResultStore::appendResult(QStringLiteral("Hugo"), {6, 84, QDate(2027, 7, 2), tableSelection({2})});
        ResultStore::appendResult(QStringLiteral("Zoé"), {6, 84, QDate(2027, 7, 2), tableSelection({2})});

        // And another computer holds Hugo's mistakes record.
        ResultStore::setLockWait(200);
        auto held = std::make_unique<QLockFile>(dir.file(QStringLiteral("Diagnostic/Hugo.csv.lock")));
        QVERIFY(held->tryLock(0));

        const ClassArchive::Cleared cleared = ClassArchive::clearArchivedRecords(*zipLibrary(), path, written.members);
        held.reset();
        ResultStore::setLockWait(5000);
        QCOMPARE(sorted(cleared.deleted), sorted({"Léa.txt", "Diagnostic/Léa.csv", "Diagnostic/Zoé.csv"}));
        QCOMPARE(cleared.changed, QStringList{"Hugo.txt"});
        QCOMPARE(cleared.failed, QStringList{"Diagnostic/Hugo.csv"});
        QVERIFY(cleared.busy);
        QCOMPARE(filesIn(dir.path()), sorted({"CLASSES.txt", "DEFAUT.txt", "ELEVESCE2.txt", "ELEVESCM1.txt",
                                              "TRAVAILCM1.txt", "Hugo.txt", "Zoé.txt", "Paul.txt",
                                              "Diagnostic/Hugo.csv", "Diagnostic/Paul.csv"}));
        QCOMPARE(dir.read(QStringLiteral("ELEVESCM1.txt")),
                 crlf({QStringLiteral("Hugo"), QStringLiteral("Léa"), QStringLiteral("Zoé")}));
    }

    // A folder where the archive cannot be written leaves no archive and no
    // piece of one.
    void folderThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("missing folder") << false;
        QTest::newRow("full disk") << true;
    }

    void folderThatCannotBeWritten()
    {
        QFETCH(bool, fullDisk);
        WorkDir dir;
        writeSchool(dir);
        QTemporaryDir out;
        const QString folder = fullDisk ? out.path() : out.filePath(QStringLiteral("absent"));
        const QString path = QDir(folder).filePath(QStringLiteral("archive.zip"));
        ClassArchive::Written written;
        {
            std::optional<FileSizeLimit> limit;
            if (fullDisk)
                limit.emplace(100);
            written = ClassArchive::write(*zipLibrary(), QStringLiteral("CM1"), path, kWhen);
        }
        QVERIFY(!written.ok);
        QVERIFY2(written.problem.contains(QStringLiteral("n'a pas pu être écrite")), qPrintable(written.problem));
        QVERIFY(filesIn(out.path()).isEmpty());
    }

    // From the menu: the archive lands in the documents folder and a notice
    // gives its whole path; "Non" (the default) deletes nothing, "Oui"
    // deletes the class's results and mistakes and keeps its list.
    void fromTheMenu_data()
    {
        QTest::addColumn<bool>("newYear");
        QTest::newRow("Non") << false;
        QTest::newRow("Oui") << true;
    }

    void fromTheMenu()
    {
        QFETCH(bool, newYear);
        WorkDir dir;
        writeSchool(dir);
        Clock::setNow(kWhen);
        openFirstStartPage();
        QVERIFY(item(firstPage(), QStringLiteral("mnuLectRésultElève"))->isEnabled());
        enterPassword(kStartingPassword);
        QVERIFY(item(firstPage(), kArchiveItem)->isEnabled());

        QStringList texts;
        bool noIsDefault = false;
        whileModal([] { item(firstPage(), kArchiveItem)->trigger(); }, [&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box || !box->isVisible())
                return;
            texts << box->text();
            if (box->button(QMessageBox::No)) {
                noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
                box->button(newYear ? QMessageBox::Yes : QMessageBox::No)->click();
            } else {
                box->button(QMessageBox::Ok)->click();
            }
        });
        const QString path = QDir(Documents::folder()).absoluteFilePath(QStringLiteral("Quillaro-CM1-20270702-163005.zip"));
        QVERIFY(QFileInfo(path).isFile());
        QVERIFY(texts.size() >= 2);
        QCOMPARE(texts[0], QStringLiteral("L'année de la classe CM1 est archivée dans le fichier ") + path);
        QCOMPARE(texts[1], kNewYearQuestion);
        QVERIFY(noIsDefault);
        QVERIFY(!item(firstPage(), kArchiveItem)->isEnabled());

        for (const QString &name : kClassFiles) {
            const bool kept = !newYear || name == QLatin1String("ELEVESCM1.txt") || name == QLatin1String("TRAVAILCM1.txt");
            QVERIFY2(dir.exists(name) == kept, qPrintable(name));
        }
        for (const char *name : {"Paul.txt", "Diagnostic/Paul.csv", "CLASSES.txt", "DEFAUT.txt", "ELEVESCE2.txt"})
            QVERIFY2(dir.exists(QString::fromUtf8(name)), name);
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblClasse")), QStringLiteral("CM1"));
        QCOMPARE(labelText(firstPage(), QStringLiteral("lblNomElève")), QStringLiteral("Léa"));
        // Léa's results are gone with the new year.
        QCOMPARE(item(firstPage(), QStringLiteral("mnuLectRésultElève"))->isEnabled(), !newYear);
        QCOMPARE(texts.size(), newYear ? 3 : 2);
    }

    // When the archive cannot be written, the teacher is told and nothing
    // is asked or deleted.
    void failureDeletesNothing()
    {
        WorkDir dir;
        writeSchool(dir);
        openFirstStartPage();
        enterPassword(kStartingPassword);
        QStringList texts;
        {
            FileSizeLimit limit(100);
            texts = trigger(firstPage(), kArchiveItem, QMessageBox::Yes);
        }
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(QStringLiteral("L'année de la classe n'a pas été archivée : ")), qPrintable(texts[0]));
        QVERIFY2(texts[0].endsWith(QStringLiteral("Rien n'a été effacé.")), qPrintable(texts[0]));
        for (const QString &name : kClassFiles)
            QVERIFY2(dir.exists(name), qPrintable(name));
        QVERIFY(QDir(Documents::folder()).entryList({QStringLiteral("*.zip*")}, QDir::Files | QDir::Hidden).isEmpty());
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestClassArchive)
#include "tst_classarchive.moc"
