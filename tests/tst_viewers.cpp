/*
 * Drives the two results viewers through the first page's menus against a temporary working
 * directory that writeClass fills with a class list, a pupil list, a default-pupil file and
 * per-pupil results files. Each test writes its files first, then opens the first start page,
 * triggers a menu item and finds the viewer window by its object name. Class-viewer checks go
 * through show(), which retypes the level, presses the display button and reads the whole list
 * back. The pupil viewer is checked through its plain text. cleanup closes every window and
 * restores the latest-records limit, so a limit set by one test never reaches the next.
 */
#include "TeacherFixtures.h"

#include "core/Features.h"
#include "app/Startup.h"
#include "records/ResultStore.h"
#include "reports/ResultsListing.h"

#include <QPlainTextEdit>

using namespace quillaro;
using namespace testing;

namespace {
const QString kPupilViewer = QStringLiteral("frmLecRésElCh");
const QString kClassViewer = QStringLiteral("frmLectRésultElèves");

const QString kLea7a = resultLine(7, 80, QStringLiteral("02/10/2006"));
const QString kLea1 = resultLine(1, 60, QStringLiteral("03/10/2006"), QStringLiteral("Toutes les tables"));
// Level 12 line: its whole level "12" differs from "1", so the "1" row lists kLea1 alone and the
// "12" row lists only this line.
const QString kLea12 = QStringLiteral("   12          100              04/10/2006          2 3 ");
const QString kLea7b = resultLine(7, 95, QStringLiteral("05/10/2006"));
const QString kHugo4 = resultLine(4, 72);

// Class CM1: Léa (four records), Hugo (one level 4 record) and Zoé, who
// never finished a run; the list file is not in alphabetical order.
void writeClass(const WorkDir &dir)
{
    dir.write(QStringLiteral("CLASSES.txt"), crlf({QStringLiteral("CM1")}));
    dir.write(QStringLiteral("ELEVESCM1.txt"),
              crlf({QStringLiteral("Léa"), QStringLiteral("Hugo"), QStringLiteral("Zoé")}));
    // Holds the class, then the pupil whose results the pupil viewer opens; the window title is
    // built from both.
    dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), QStringLiteral("Léa")}));
    dir.write(QStringLiteral("Léa.txt"), results({kLea7a, kLea1, kLea12, kLea7b}));
    dir.write(QStringLiteral("Hugo.txt"), results({kHugo4}));
}

// Needs the first start page already open; it enters the starting password before using the menu
// item. Returns null when no window has that name, so callers QVERIFY the result.
QWidget *openClassViewer()
{
    enterPassword(kStartingPassword);
    item(firstPage(), QStringLiteral("mnuLectRésultElèves"))->trigger();
    return window(kClassViewer);
}

// Only the level field is cleared, not the list, so entries shown earlier stay at the front of the
// returned list.
QStringList show(QWidget *viewer, const QString &level)
{
    auto *field = child<QLineEdit>(viewer, QStringLiteral("txtNiveau"));
    field->clear();
    typeInto(field, level);
    click(viewer, QStringLiteral("cmdAfficher"));
    return entries(child<QListWidget>(viewer, QStringLiteral("lstRésultElèves")));
}
} // namespace

class TestViewers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The temporary settings directory is a member so it outlives every test that uses it.
    void initTestCase() { isolateTeacherSettings(m_settings); }
    void cleanup()
    {
        closeAllWindows();
        // Restored after each test because some tests set a limit of 3 or 2 before opening a
        // viewer.
        setLatestRecordsShown(0);
    }

    void pupilViewer_data()
    {
        QTest::addColumn<QString>("pupil");
        QTest::addColumn<QString>("text");
        // Hugo's file is rewritten in the test to hold kHugo4 then kLea7a, and each record is
        // shown followed by a blank line.
        QTest::newRow("two records") << "Hugo"
                                     << kHugo4 + QStringLiteral("\n\n") + kLea7a + QStringLiteral("\n\n");
        // Zoé has no results file; the viewer still opens and shows empty text.
        QTest::newRow("no results file") << "Zoé" << QString();
    }

    void pupilViewer()
    {
        QFETCH(QString, pupil);
        QFETCH(QString, text);
        WorkDir dir;
        writeClass(dir);
        // Written after writeClass so it replaces the one-record file.
        dir.write(QStringLiteral("Hugo.txt"), results({kHugo4, kLea7a}));
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CM1"), pupil}));
        openFirstStartPage();
        item(firstPage(), QStringLiteral("mnuLectRésultElève"))->trigger();
        QWidget *viewer = window(kPupilViewer);
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Résultats de ") + pupil + QStringLiteral("     CM1"));
        QCOMPARE(child<QPlainTextEdit>(viewer, QStringLiteral("txtRésultats"))->toPlainText(), text);
        // The first page stays disabled while the viewer is open, and is enabled again once it
        // closes.
        QVERIFY(!firstPage()->isEnabled());
        for (const QString &heading : {QStringLiteral("lblNiveau"), QStringLiteral("lblScore"),
                                       QStringLiteral("lblDate"), QStringLiteral("lblTables")})
            QVERIFY(child<QLabel>(viewer, heading));

        click(viewer, QStringLiteral("cmdFermer"));
        // QTRY_VERIFY retries until the window is gone, so a close that is not immediate still
        // passes.
        QTRY_VERIFY(!window(kPupilViewer));
        QVERIFY(firstPage()->isEnabled());
    }

    // The typed level is compared with the whole level number of each
    // line: "1" lists level 1 only, "12" level 12.
    void classViewer_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QStringList>("listing");
        const QString none;
        // Each pupil in list-file order gives its name, its matching records, then one empty entry
        // as a separator, even with no match.
        QTest::newRow("7") << "7"
                           << QStringList{"Léa", kLea7a, kLea7b, none, "Hugo", none, "Zoé", none};
        QTest::newRow("1") << "1" << QStringList{"Léa", kLea1, none, "Hugo", none, "Zoé", none};
        QTest::newRow("12") << "12" << QStringList{"Léa", kLea12, none, "Hugo", none, "Zoé", none};
        QTest::newRow("4") << "4" << QStringList{"Léa", none, "Hugo", kHugo4, none, "Zoé", none};
        // A leading blank makes the typed text differ from every level number, so no record
        // matches.
        QTest::newRow("blank before 7") << " 7" << QStringList{"Léa", none, "Hugo", none, "Zoé", none};
        // An empty level gives one empty entry per record plus the separator: Léa's 4 records give
        // 5 empties, Hugo's 1 gives 2, Zoé with no file gives 1.
        QTest::newRow("nothing typed: one empty entry per record")
            << "" << QStringList{"Léa", none, none, none, none, none, "Hugo", none, none, "Zoé", none};
    }

    void classViewer()
    {
        QFETCH(QString, level);
        QFETCH(QStringList, listing);
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *viewer = openClassViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Lecture des résultats des élèves pour le niveau choisi"));
        // The menu item that opened the viewer stays disabled while it is open.
        QVERIFY(!item(firstPage(), QStringLiteral("mnuLectRésultElèves"))->isEnabled());
        QVERIFY(!firstPage()->isEnabled());
        QCOMPARE(entries(child<QListWidget>(viewer, QStringLiteral("lstRésultElèves"))), QStringList());
        QCOMPARE(show(viewer, level), listing);
    }

    // "&Afficher" appends (Enter presses it), "&Effacer" empties, and
    // "&Fermer" leaves the teacher items locked.
    void classViewerButtons()
    {
        WorkDir dir;
        writeClass(dir);
        openFirstStartPage();
        QWidget *viewer = openClassViewer();
        QVERIFY(viewer);
        const QStringList once{"Léa", kLea12, QString(), "Hugo", QString(), "Zoé", QString()};
        QCOMPARE(show(viewer, QStringLiteral("12")), once);
        // Enter in the field presses the display button again, so the same listing is appended a
        // second time.
        QTest::keyClick(child<QLineEdit>(viewer, QStringLiteral("txtNiveau")), Qt::Key_Return);
        QCOMPARE(entries(child<QListWidget>(viewer, QStringLiteral("lstRésultElèves"))), once + once);

        click(viewer, QStringLiteral("cmdEffacer"));
        QCOMPARE(entries(child<QListWidget>(viewer, QStringLiteral("lstRésultElèves"))), QStringList());

        // Escape in the field closes the viewer.
        QTest::keyClick(child<QLineEdit>(viewer, QStringLiteral("txtNiveau")), Qt::Key_Escape);
        QTRY_VERIFY(!window(kClassViewer));
        QVERIFY(firstPage()->isEnabled());
        // The page is enabled again, but these three items stay disabled after the viewer closes.
        for (const QString &name : {QStringLiteral("mnuLectRésultElèves"), QStringLiteral("mnuImpRésultElèveChoisi"),
                                    QStringLiteral("mnuEleveDefaut")})
            QVERIFY(!item(firstPage(), name)->isEnabled());
    }

    // The pupil viewer shows the latest records only: at the limit the
    // whole file, above it the latest records under a line saying so.
    void pupilViewerShowsTheLatestRecords_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<QString>("text");
        const QString r1 = resultLine(4, 60, QStringLiteral("01/10/2006"));
        const QString r2 = resultLine(4, 72, QStringLiteral("02/10/2006"));
        const QString r3 = resultLine(7, 80, QStringLiteral("03/10/2006"));
        const QString r4 = resultLine(9, 96, QStringLiteral("04/10/2006"));
        // With 3 records and a limit of 3, the whole file is shown with no note.
        QTest::newRow("at the limit") << 3 << r1 + "\n\n" + r2 + "\n\n" + r3 + "\n\n";
        // With 4 records the oldest, r1, is dropped; the note line comes first, followed by a
        // single newline, then the latest three records.
        QTest::newRow("one above the limit")
            << 4 << olderResultsNote() + "\n" + r2 + "\n\n" + r3 + "\n\n" + r4 + "\n\n";
    }

    void pupilViewerShowsTheLatestRecords()
    {
        QFETCH(int, records);
        QFETCH(QString, text);
        WorkDir dir;
        writeClass(dir);
        const QStringList all{resultLine(4, 60, QStringLiteral("01/10/2006")),
                              resultLine(4, 72, QStringLiteral("02/10/2006")),
                              resultLine(7, 80, QStringLiteral("03/10/2006")),
                              resultLine(9, 96, QStringLiteral("04/10/2006"))};
        // Writes the first `records` lines of the four.
        dir.write(QStringLiteral("Léa.txt"), results(all.mid(0, records)));
        // Set before the page opens, so the viewer is created under the limit of 3.
        setLatestRecordsShown(3);
        openFirstStartPage();
        item(firstPage(), QStringLiteral("mnuLectRésultElève"))->trigger();
        QWidget *viewer = window(kPupilViewer);
        QVERIFY(viewer);
        QCOMPARE(child<QPlainTextEdit>(viewer, QStringLiteral("txtRésultats"))->toPlainText(), text);
    }

    // A damaged region of a results file (NUL bytes of a disk error, a
    // record cut short by a crash, a huge line) hides none of the whole
    // records around it, in either viewer.
    void damagedFileKeepsItsWholeRecords_data()
    {
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<QStringList>("recovered");  // whole records at the end of damaged lines
        const QString appended = resultLine(7, 50, QStringLiteral("04/10/2006"));
        QTest::newRow("NUL bytes") << QByteArray(5000, '\0') << QStringList();
        // A line that starts like a record and then holds NULs gives no record back.
        QTest::newRow("NUL bytes inside a line")
            << "   7           8" + QByteArray(300, '\0') + "\r\n\r\n" << QStringList();
        // The first 30 characters of a record followed by a whole record on the same line: only
        // the appended record is recovered, because it is whole at the end of the damaged line.
        QTest::newRow("a record cut short, then appended to")
            << (resultLine(7, 90).left(30) + appended).toLatin1() + "\r\n\r\n" << QStringList{appended};
        QTest::newRow("a huge line") << QByteArray(3 * 1024 * 1024, 'x') + "\r\n" << QStringList();
        // The length 24 is given so the embedded NUL bytes stay in the array.
        QTest::newRow("bytes of another file")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR   7  \r\n\r\n", 24) << QStringList();
    }

    void damagedFileKeepsItsWholeRecords()
    {
        QFETCH(QByteArray, damage);
        QFETCH(QStringList, recovered);
        WorkDir dir;
        writeClass(dir);
        // The damage sits between two pairs of whole records, so records both before and after it
        // must survive.
        dir.write(QStringLiteral("Léa.txt"), results({kLea7a, kLea1}) + damage + results({kLea12, kLea7b}));
        // Expected records in file order, with any recovered ones in the damaged region's place.
        const QStringList records = QStringList{kLea7a, kLea1} + recovered + QStringList{kLea12, kLea7b};
        const QString none;
        QStringList level7{"Léa"}, empties{"Léa"}, text;
        for (const QString &record : records) {
            // The expected level-7 list uses ResultStore::levelKey, so the recovered level-7
            // record joins kLea7a and kLea7b in that row.
            if (ResultStore::levelKey(record) == QStringLiteral("7"))
                level7 << record;
            // One empty entry per record for the empty-level listing, and each record followed by
            // an empty line for the pupil viewer's text.
            empties << none;
            text << record << none;
        }
        openFirstStartPage();
        QWidget *viewer = openClassViewer();
        QVERIFY(viewer);
        // The leading empty entry is Léa's separator.
        const QStringList others{none, "Hugo", none, "Zoé", none};
        QCOMPARE(show(viewer, QStringLiteral("7")), level7 + others);
        click(viewer, QStringLiteral("cmdEffacer"));
        // Hugo's one record adds an empty entry before his separator.
        const QStringList otherEmpties{none, "Hugo", none, none, "Zoé", none};
        QCOMPARE(show(viewer, QString()), empties + otherEmpties);
        click(viewer, QStringLiteral("cmdFermer"));
        QTRY_VERIFY(!window(kClassViewer));

        item(firstPage(), QStringLiteral("mnuLectRésultElève"))->trigger();
        QWidget *pupilViewer = window(kPupilViewer);
        QVERIFY(pupilViewer);
        // Joining with newlines and adding one more gives each record followed by "\n\n", as in
        // pupilViewer.
        QCOMPARE(child<QPlainTextEdit>(pupilViewer, QStringLiteral("txtRésultats"))->toPlainText(),
                 text.join('\n') + '\n');
    }

    // The class listing keeps the latest lines of a pupil too.
    void classListingShowsTheLatestLines()
    {
        WorkDir dir;
        writeClass(dir);
        const QString kLea7c = resultLine(7, 60, QStringLiteral("06/10/2006"));
        dir.write(QStringLiteral("Léa.txt"), results({kLea7a, kLea1, kLea7b, kLea7c}));
        // With a limit of 2 and four records, the note replaces the older ones: kLea7a is not
        // listed, although it is level 7.
        setLatestRecordsShown(2);
        openFirstStartPage();
        QWidget *viewer = openClassViewer();
        QVERIFY(viewer);
        const QString none;
        QCOMPARE(show(viewer, QStringLiteral("7")),
                 QStringList({"Léa", olderResultsNote(), kLea7b, kLea7c, none, "Hugo", none, "Zoé", none}));
    }

    // A class without a pupil list shows nothing.
    void classWithoutList()
    {
        WorkDir dir;
        // No writeClass call: CE2 has neither a class list entry nor a pupil list file.
        dir.write(QStringLiteral("DEFAUT.txt"), crlf({QStringLiteral("CE2"), QStringLiteral("Léa")}));
        openFirstStartPage();
        QWidget *viewer = openClassViewer();
        QVERIFY(viewer);
        QCOMPARE(show(viewer, QStringLiteral("4")), QStringList());
    }

private:
    QTemporaryDir m_settings;
};

QTEST_MAIN(TestViewers)
#include "tst_viewers.moc"
